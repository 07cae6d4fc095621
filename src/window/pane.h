#pragma once

// The pane below "Twórz Tabelę": read-only fixed-width lines, filled in a few
// large blocks per run.

#include <QPlainTextEdit>
#include <QStringList>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "output/sink.h"

class QMenu;

namespace punktomat::window {

// Collects the pane lines of one run so that the pane is filled in a few
// large blocks after the run, not repainted per line. The blocks hold whole
// lines and stay small enough that no huge buffer is grown and copied over and
// over: the cross table of a large league is tens of megabytes.
class BuforOkienka : public output::Sink {
 public:
  void line(std::string_view tekst) override;
  void detail(std::string_view tekst) override { szczegoly_.emplace_back(tekst); }
  void warning(std::string_view text) override { warnings_.emplace_back(text); }

  bool pusty() const { return kawalki_.empty(); }
  // Pieces of the pane text; joined with line breaks they are the whole text.
  const std::vector<std::string>& kawalki() const { return kawalki_; }
  const std::vector<std::string>& szczegoly() const { return szczegoly_; }
  const std::vector<std::string>& warnings() const { return warnings_; }

 private:
  static constexpr std::size_t wielkosc_kawalka = std::size_t{1} << 20;
  std::vector<std::string> kawalki_;
  std::vector<std::string> szczegoly_;
  std::vector<std::string> warnings_;
};

// The pane keeps its text within a generous size: beyond it, whole earlier
// presses are dropped from the top, never part of the last one.
class Okienko : public QPlainTextEdit {
  Q_OBJECT

 public:
  explicit Okienko(QWidget* rodzic = nullptr);

  // Appends what one press of the button gives: `uwagi` (lines of our own)
  // and then the pieces of the run's text (whole lines each), below the
  // text. Then shows the start of what was added, from the left edge.
  void Dopisz(const QStringList& uwagi, const std::vector<std::string>& kawalki = {});
  void Wyczysc();
  // The standard menu with "Wyczyść" added; the caller owns it.
  QMenu* MenuKontekstowe(const QPoint& gdzie);
  void UstawLimitZnakow(qsizetype limit) { limit_znakow_ = limit; }
  // The block (line) where the last press's text starts.
  int PoczatekOstatniego() const { return poczatki_.empty() ? 0 : poczatki_.back(); }
  // Wide enough for the full table of an 18-team league, so that the window
  // opens with room for it where the screen allows.
  QSize sizeHint() const override;
  static constexpr int znakow_w_szerokosci = 78;

 protected:
  void contextMenuEvent(QContextMenuEvent* zdarzenie) override;

 private:
  void Przytnij();
  void Przewin();

  bool puste_ = true;
  // Until the user scrolls by hand, the lazily growing scroll range is
  // followed so that the start of the last press stays at the top.
  bool trzymaj_poczatek_ = false;
  std::deque<int> poczatki_;  // first block of each press still shown
  qsizetype limit_znakow_ = qsizetype{32} << 20;
};

// The best installed monospaced font with the Polish letters, at the pane's size.
QFont CzcionkaOkienka();

}  // namespace punktomat::window
