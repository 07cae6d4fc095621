#pragma once

// The pane below "Twórz Tabelę": read-only fixed-width lines, filled in a few
// large blocks per run.

#include <QPlainTextEdit>
#include <string>
#include <string_view>
#include <vector>

#include "output/sink.h"

namespace punktomat::window {

// Collects the pane lines of one run so that the pane is filled in a few
// large blocks after the run, not repainted per line. The blocks hold whole
// lines and stay small enough that no huge buffer is grown and copied over and
// over: the cross table of a large league is tens of megabytes.
class BuforOkienka : public output::Sink {
 public:
  void line(std::string_view tekst) override;
  void detail(std::string_view tekst) override { szczegoly_.emplace_back(tekst); }

  bool pusty() const { return kawalki_.empty(); }
  // Pieces of the pane text; joined with line breaks they are the whole text.
  const std::vector<std::string>& kawalki() const { return kawalki_; }
  const std::vector<std::string>& szczegoly() const { return szczegoly_; }

 private:
  static constexpr std::size_t wielkosc_kawalka = std::size_t{1} << 20;
  std::vector<std::string> kawalki_;
  std::vector<std::string> szczegoly_;
};

class Okienko : public QPlainTextEdit {
  Q_OBJECT

 public:
  explicit Okienko(QWidget* rodzic = nullptr);

  // Appends the pieces of one run's text (whole lines each) below the text.
  void Dopisz(const std::vector<std::string>& kawalki);

 private:
  bool puste_ = true;
  bool przewijaj_na_koniec_ = false;
};

}  // namespace punktomat::window
