#include "window/pane.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QFontDatabase>
#include <QMenu>
#include <QScrollBar>
#include <QStyle>
#include <QTextBlock>
#include <QTextCursor>
#include <QTime>
#include <algorithm>
#include <memory>

#include "window/layout.h"

namespace punktomat::window {

void PaneBuffer::line(std::string_view text) {
  if (pieces_.empty() || pieces_.back().size() + text.size() + 1 > kPieceSize) {
    pieces_.emplace_back();
    pieces_.back().reserve(std::max(kPieceSize, text.size()));
  } else {
    pieces_.back() += '\n';
  }
  pieces_.back().append(text);
}

QFont pane_font() {
  // Preferred families first; the system's fixed font only when none of them
  // is there with every Polish letter.
  static const QString kPolishValues = QStringLiteral("ąćęłńóśźżĄĆĘŁŃÓŚŹŻ");
  const QStringList installed = QFontDatabase::families();
  for (const char* family : {"DejaVu Sans Mono", "Liberation Mono", "Noto Sans Mono", "Ubuntu Mono", "Cousine",
                              "Source Code Pro", "Consolas", "Courier New"}) {
    if (!installed.contains(QLatin1String(family))) {
      continue;
    }
    QFont f(QLatin1String(family), 9);
    f.setStyleHint(QFont::TypeWriter);
    const QFontMetrics m(f);
    if (std::all_of(kPolishValues.begin(), kPolishValues.end(), [&](QChar c) { return m.inFont(c); })) {
      return f;
    }
  }
  QFont f = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  f.setPointSize(9);
  return f;
}

Pane::Pane(QWidget* parent) : QPlainTextEdit(parent) {
  setObjectName(QStringLiteral("-OKIENKO_NOTATNIKA-"));
  setReadOnly(true);
  setUndoRedoEnabled(false);
  setAcceptDrops(false);
  // Tables are fixed-width lines; wrapping would break their columns.
  setLineWrapMode(QPlainTextEdit::NoWrap);
  setFont(pane_font());
  // Small enough for a 1024x600 screen; the tab gives it the room there is.
  const QFontMetrics m(font());
  setMinimumSize(m.horizontalAdvance(QString(30, QLatin1Char('0'))), m.lineSpacing() * 5);
  // The text is laid out lazily, so the scroll ranges grow after the append.
  // Queued: the pane sets its own scroll position after announcing the range.
  for (QScrollBar* bar : {verticalScrollBar(), horizontalScrollBar()}) {
    connect(
        bar, &QScrollBar::rangeChanged, this,
        [this] {
          if (keep_start_) {
            scroll();
          }
        },
        Qt::QueuedConnection);
    connect(bar, &QScrollBar::actionTriggered, this, [this](int) { keep_start_ = false; });
  }
}

QSize Pane::sizeHint() const {
  const QFontMetrics m(font());
  const int frame = 2 * frameWidth() + static_cast<int>(2 * document()->documentMargin());
  return {m.horizontalAdvance(QString(kCharactersInWidth, QLatin1Char('0'))) + frame +
              verticalScrollBar()->sizeHint().width(),
          m.lineSpacing() * 16 + frame};
}

void Pane::append(const QStringList& notes, const std::vector<std::string>& pieces) {
  if (notes.isEmpty() && pieces.empty()) {
    return;
  }
  QTextCursor cursor(document());
  cursor.movePosition(QTextCursor::End);
  cursor.beginEditBlock();
  // One edit and one scroll for all pieces: each scroll lays out the lines
  // at the end, which for a wide cross table is costly.
  auto insert = [&](const QString& text) {
    if (!empty_) {
      cursor.insertBlock();
    }
    cursor.insertText(text);
    empty_ = false;
  };
  // A rule with the time ends the press before, so that two runs of one
  // league, alike line for line, are told apart; it goes with that press
  // when the pane drops it.
  if (!empty_) {
    insert(rule(QTime::currentTime()));
  }
  const int start = empty_ ? 0 : document()->blockCount();
  for (const QString& u : notes) {
    insert(u);
  }
  for (const std::string& text : pieces) {
    insert(q(text));
  }
  cursor.endEditBlock();
  starts_.push_back(start);
  trim();
  // The cursor at the start of the new text: left at the end of a wide last
  // line, it would scroll the pane sideways past the places and names.
  setTextCursor(QTextCursor(document()->findBlockByNumber(starts_.back())));
  keep_start_ = true;
  scroll();
}

QString Pane::rule(const QTime& time) {
  const QString dash(QChar(0x2500));
  return dash.repeated(2) + QLatin1Char(' ') + time.toString(QStringLiteral("HH:mm:ss")) + QLatin1Char(' ') +
         dash.repeated(kRuleLength - 12);
}

void Pane::scroll() {
  verticalScrollBar()->setValue(starts_.empty() ? 0 : starts_.back());
  horizontalScrollBar()->setValue(0);
}

void Pane::trim() {
  while (starts_.size() > 1 && document()->characterCount() > character_limit_) {
    const int removed = starts_[1];
    QTextCursor cursor(document());
    cursor.setPosition(document()->findBlockByNumber(removed).position(), QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
    starts_.pop_front();
    for (int& p : starts_) {
      p -= removed;
    }
  }
}

void Pane::clear_pane() {
  clear();
  empty_ = true;
  starts_.clear();
  keep_start_ = false;
}

QMenu* Pane::context_menu(const QPoint& where) {
  QMenu* menu = createStandardContextMenu(where);
  menu->addSeparator();
  QAction* clear = menu->addAction(QStringLiteral("Wyczyść"));
  clear->setEnabled(!empty_);
  connect(clear, &QAction::triggered, this, &Pane::clear_pane);
  return menu;
}

void Pane::contextMenuEvent(QContextMenuEvent* event) {
  std::unique_ptr<QMenu> menu(context_menu(event->pos()));
  menu->exec(event->globalPos());
}

}  // namespace punktomat::window
