#include "window/pane.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QFontDatabase>
#include <QMenu>
#include <QScrollBar>
#include <QStyle>
#include <QTextBlock>
#include <QTextCursor>
#include <algorithm>
#include <memory>

#include "window/layout.h"

namespace punktomat::window {

void BuforOkienka::line(std::string_view tekst) {
  if (kawalki_.empty() || kawalki_.back().size() + tekst.size() + 1 > wielkosc_kawalka) {
    kawalki_.emplace_back();
    kawalki_.back().reserve(std::max(wielkosc_kawalka, tekst.size()));
  } else {
    kawalki_.back() += '\n';
  }
  kawalki_.back().append(tekst);
}

QFont CzcionkaOkienka() {
  // Preferred families first; the system's fixed font only when none of them
  // is there with every Polish letter.
  static const QString polskie = QStringLiteral("ąćęłńóśźżĄĆĘŁŃÓŚŹŻ");
  const QStringList zainstalowane = QFontDatabase::families();
  for (const char* rodzina : {"DejaVu Sans Mono", "Liberation Mono", "Noto Sans Mono", "Ubuntu Mono", "Cousine",
                              "Source Code Pro", "Consolas", "Courier New"}) {
    if (!zainstalowane.contains(QLatin1String(rodzina))) {
      continue;
    }
    QFont f(QLatin1String(rodzina), 9);
    f.setStyleHint(QFont::TypeWriter);
    const QFontMetrics m(f);
    if (std::all_of(polskie.begin(), polskie.end(), [&](QChar c) { return m.inFont(c); })) {
      return f;
    }
  }
  QFont f = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  f.setPointSize(9);
  return f;
}

Okienko::Okienko(QWidget* rodzic) : QPlainTextEdit(rodzic) {
  setObjectName(QStringLiteral("-OKIENKO_NOTATNIKA-"));
  setReadOnly(true);
  setUndoRedoEnabled(false);
  setAcceptDrops(false);
  // Tables are fixed-width lines; wrapping would break their columns.
  setLineWrapMode(QPlainTextEdit::NoWrap);
  setFont(CzcionkaOkienka());
  // Small enough for a 1024x600 screen; the tab gives it the room there is.
  const QFontMetrics m(font());
  setMinimumSize(m.horizontalAdvance(QString(30, QLatin1Char('0'))), m.lineSpacing() * 5);
  // The text is laid out lazily, so the scroll ranges grow after the append.
  // Queued: the pane sets its own scroll position after announcing the range.
  for (QScrollBar* pasek : {verticalScrollBar(), horizontalScrollBar()}) {
    connect(
        pasek, &QScrollBar::rangeChanged, this,
        [this] {
          if (trzymaj_poczatek_) {
            Przewin();
          }
        },
        Qt::QueuedConnection);
    connect(pasek, &QScrollBar::actionTriggered, this, [this](int) { trzymaj_poczatek_ = false; });
  }
}

QSize Okienko::sizeHint() const {
  const QFontMetrics m(font());
  const int ramka = 2 * frameWidth() + static_cast<int>(2 * document()->documentMargin());
  return {m.horizontalAdvance(QString(znakow_w_szerokosci, QLatin1Char('0'))) + ramka +
              verticalScrollBar()->sizeHint().width(),
          m.lineSpacing() * 16 + ramka};
}

void Okienko::Dopisz(const QStringList& uwagi, const std::vector<std::string>& kawalki) {
  if (uwagi.isEmpty() && kawalki.empty()) {
    return;
  }
  const int poczatek = puste_ ? 0 : document()->blockCount();
  QTextCursor kursor(document());
  kursor.movePosition(QTextCursor::End);
  kursor.beginEditBlock();
  // One edit and one scroll for all pieces: each scroll lays out the lines
  // at the end, which for a wide cross table is costly.
  auto wstaw = [&](const QString& tekst) {
    if (!puste_) {
      kursor.insertBlock();
    }
    kursor.insertText(tekst);
    puste_ = false;
  };
  for (const QString& u : uwagi) {
    wstaw(u);
  }
  for (const std::string& tekst : kawalki) {
    wstaw(Q(tekst));
  }
  kursor.endEditBlock();
  poczatki_.push_back(poczatek);
  Przytnij();
  // The cursor at the start of the new text: left at the end of a wide last
  // line, it would scroll the pane sideways past the places and names.
  setTextCursor(QTextCursor(document()->findBlockByNumber(poczatki_.back())));
  trzymaj_poczatek_ = true;
  Przewin();
}

void Okienko::Przewin() {
  verticalScrollBar()->setValue(poczatki_.empty() ? 0 : poczatki_.back());
  horizontalScrollBar()->setValue(0);
}

void Okienko::Przytnij() {
  while (poczatki_.size() > 1 && document()->characterCount() > limit_znakow_) {
    const int usuniete = poczatki_[1];
    QTextCursor kursor(document());
    kursor.setPosition(document()->findBlockByNumber(usuniete).position(), QTextCursor::KeepAnchor);
    kursor.removeSelectedText();
    poczatki_.pop_front();
    for (int& p : poczatki_) {
      p -= usuniete;
    }
  }
}

void Okienko::Wyczysc() {
  clear();
  puste_ = true;
  poczatki_.clear();
  trzymaj_poczatek_ = false;
}

QMenu* Okienko::MenuKontekstowe(const QPoint& gdzie) {
  QMenu* menu = createStandardContextMenu(gdzie);
  menu->addSeparator();
  QAction* wyczysc = menu->addAction(QStringLiteral("Wyczyść"));
  wyczysc->setEnabled(!puste_);
  connect(wyczysc, &QAction::triggered, this, &Okienko::Wyczysc);
  return menu;
}

void Okienko::contextMenuEvent(QContextMenuEvent* zdarzenie) {
  std::unique_ptr<QMenu> menu(MenuKontekstowe(zdarzenie->pos()));
  menu->exec(zdarzenie->globalPos());
}

}  // namespace punktomat::window
