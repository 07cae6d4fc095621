#include "window/pane.h"

#include <QFontDatabase>
#include <QScrollBar>
#include <QStyle>
#include <QTextCursor>
#include <algorithm>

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

Okienko::Okienko(QWidget* rodzic) : QPlainTextEdit(rodzic) {
  setObjectName(QStringLiteral("-OKIENKO_NOTATNIKA-"));
  setReadOnly(true);
  setUndoRedoEnabled(false);
  setAcceptDrops(false);
  // Tables are fixed-width lines; wrapping would break their columns.
  setLineWrapMode(QPlainTextEdit::NoWrap);
  if (QFontDatabase::families().contains(QStringLiteral("Courier New"))) {
    setFont(QFont(QStringLiteral("Courier New"), 8));
  } else {
    setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  }
  {
    const QFontMetrics m(font());
    const int ramka = 2 * frameWidth() + 2 * static_cast<int>(document()->documentMargin());
    const int pasek = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    setMinimumSize(m.horizontalAdvance(QString(90, QLatin1Char('0'))) + ramka + pasek, m.lineSpacing() * 22 + ramka);
  }
  // The text is laid out lazily, so the scroll range grows after the append;
  // follow it to the end until the user scrolls by hand.
  // Queued: the pane sets its own scroll position after announcing the range.
  connect(
      verticalScrollBar(), &QScrollBar::rangeChanged, this,
      [this] {
        if (przewijaj_na_koniec_) {
          verticalScrollBar()->setValue(verticalScrollBar()->maximum());
        }
      },
      Qt::QueuedConnection);
  connect(verticalScrollBar(), &QScrollBar::actionTriggered, this, [this](int) { przewijaj_na_koniec_ = false; });
}

void Okienko::Dopisz(const std::vector<std::string>& kawalki) {
  QTextCursor kursor(document());
  kursor.movePosition(QTextCursor::End);
  kursor.beginEditBlock();
  // One edit and one scroll for all pieces: each scroll lays out the lines
  // at the end, which for a wide cross table is costly.
  for (const std::string& tekst : kawalki) {
    if (!puste_) {
      kursor.insertBlock();
    }
    kursor.insertText(Q(tekst));
    puste_ = false;
  }
  kursor.endEditBlock();
  moveCursor(QTextCursor::End);
  przewijaj_na_koniec_ = true;
  verticalScrollBar()->setValue(verticalScrollBar()->maximum());
}

}  // namespace punktomat::window
