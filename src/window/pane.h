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
class QTime;

namespace punktomat::window {

// Collects the pane lines of one run so that the pane is filled in a few
// large blocks after the run, not repainted per line. The blocks hold whole
// lines and stay small enough that no huge buffer is grown and copied over and
// over: the cross table of a large league is tens of megabytes.
class PaneBuffer : public output::Sink {
 public:
  void line(std::string_view text) override;
  void detail(std::string_view text) override { details_.emplace_back(text); }
  void warning(std::string_view text) override { warnings_.emplace_back(text); }

  bool empty_value() const { return pieces_.empty(); }
  // Pieces of the pane text; joined with line breaks they are the whole text.
  const std::vector<std::string>& pieces() const { return pieces_; }
  const std::vector<std::string>& details() const { return details_; }
  const std::vector<std::string>& warnings() const { return warnings_; }

 private:
  static constexpr std::size_t kPieceSize = std::size_t{1} << 20;
  std::vector<std::string> pieces_;
  std::vector<std::string> details_;
  std::vector<std::string> warnings_;
};

// The pane keeps its text within a generous size: beyond it, whole earlier
// presses are dropped from the top, never part of the last one.
class Pane : public QPlainTextEdit {
  Q_OBJECT

 public:
  explicit Pane(QWidget* parent = nullptr);

  // Appends what one press of the button gives: `uwagi` (lines of our own)
  // and then the pieces of the run's text (whole lines each), below the
  // text and a rule with the time that ends the press before. Then shows
  // the start of what was added, from the left edge.
  void append(const QStringList& notes, const std::vector<std::string>& pieces = {});
  void clear_pane();
  // The standard menu with "Wyczyść" added; the caller owns it.
  QMenu* context_menu(const QPoint& where);
  void set_character_limit(qsizetype limit) { character_limit_ = limit; }
  // The block (line) where the last press's text starts.
  int last_start() const { return starts_.empty() ? 0 : starts_.back(); }
  // Wide enough for the full table of an 18-team league, so that the window
  // opens with room for it where the screen allows.
  QSize sizeHint() const override;
  static constexpr int kCharactersInWidth = 78;
  // The line between two presses: "── 10:55:12 ────…", kRuleLength characters.
  static QString rule(const QTime& time);
  static constexpr int kRuleLength = 40;

 protected:
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  void trim();
  void scroll();

  bool empty_ = true;
  // Until the user scrolls by hand, the lazily growing scroll range is
  // followed so that the start of the last press stays at the top.
  bool keep_start_ = false;
  std::deque<int> starts_;  // first block of each press still shown
  qsizetype character_limit_ = qsizetype{32} << 20;
};

// The best installed monospaced font with the Polish letters, at the pane's size.
QFont pane_font();

}  // namespace punktomat::window
