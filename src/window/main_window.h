#pragma once

// The main window: the tabs "Kryteria", "Tabele" and "Ustawienia". Every
// element carries its event key as object name. Each change goes at once into
// the settings record and document; the file is written only after closing.

#include <QSettings>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/presets.h"
#include "app/run.h"
#include "app/settings_file.h"
#include "window/bindings.h"
#include "window/dialogs.h"
#include "window/pane.h"
#include "league/league.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QDragEnterEvent;
class QDropEvent;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace punktomat::window {

class MainWindow : public QWidget {
  Q_OBJECT

 public:
  // What a press of "Twórz Tabelę" would run: the path and excluded-teams fields.
  const app::Job& current_job() const { return job_; }
  MainWindow(app::SettingsState& state, Dialogs& dialogs, QWidget* parent = nullptr);

  // What "Twórz Tabelę" does: a run when the chosen path names an existing
  // file, its pane lines appended in one block; else one pane line saying
  // what is wrong with the path. Entries that were ignored get a line each.
  void start_run();
  QTabWidget* tabs() const { return tabs_; }

  // The buttons under "Twórz Tabelę", for the tables of the last successful run.
  // Kopiuj: the standard table (else the first) as HTML and aligned text.
  void copy_tables();
  void print();
  void save_tables_pdf();
  void save_table_image();

 protected:
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  QWidget* build_criteria();
  QWidget* build_tables();
  QWidget* build_settings();
  QGroupBox* build_scoring();
  QGroupBox* build_encoding();
  // "Regulamin:" with the note under it; choosing a preset sets the controls.
  QWidget* build_preset();
  // Shows the record's scoring and criteria in the controls of "Kryteria".
  void refresh_criteria();
  // Back to "własne ustawienia" once the controls no longer match the preset.
  void check_preset();
  // "Kolejność…": the order dialog, its answer into the record and the frame.
  void determine_order();
  // The line under "Kolejne kryteria" naming the switched-on criteria in order.
  void show_order();

  // A check box standing for the integer flag bound to `k.element`; a value
  // other than 0 shows it checked and is stored as 1 from the start.
  QCheckBox* choice_field(const Control& k);
  void set_encoding(std::string_view name);
  // Greys out the controls that have no effect under the current choices.
  void set_dependencies();
  // Marks the excluded-teams and draw-limit fields when they hold an entry
  // that is not used.
  void mark_entries();
  bool excluded_valid() const;
  bool valid_limit() const;
  void choose_file();
  QString proposed_path(const QString& extension) const;
  // What both save buttons do: the save dialog, then `zapisz`, a warning if it fails.
  void save_table_as(const QString& title, const QString& extension, const QString& filter,
                        const std::function<bool(const QString&, QString&)>& save_to);

  app::SettingsState& state_;
  Dialogs& dialogs_;
  league::League league_;
  output::TableSet tables_;  // of the last run that built its tables
  std::vector<QPushButton*> publishing_;       // enabled once tabele_ holds a run's tables
  app::Job job_;  // the path field and the excluded-teams field
  QTabWidget* tabs_ = nullptr;
  QLineEdit* file_ = nullptr;
  QLineEdit* other_code_ = nullptr;
  QLineEdit* excluded_ = nullptr;
  QLineEdit* limit_ = nullptr;
  QPushButton* create_ = nullptr;
  std::vector<QWidget*> dependent_on_head_to_head_;
  std::vector<app::Preset> presets_;
  QComboBox* preset_ = nullptr;
  QLabel* preset_notes_ = nullptr;
  QWidget* criteria_page_ = nullptr;
  QLabel* order_ = nullptr;
  Pane* pane_widget_ = nullptr;
};

// The path that the path field's text means: outer spaces dropped, one pair
// of enclosing quotes removed, a file:// address turned into its local path.
// " \"/x/liga.csv\" " -> "/x/liga.csv", "file:///x/a%20b.csv" -> "/x/a b.csv".
QString path_from_field(const QString& text);

// The window's own state kept between runs of the program (last folder,
// geometry), in the user's configuration folder, apart from punktomat.ini.
std::unique_ptr<QSettings> window_state();

// Writes the settings document after the window has closed; a failed save is
// reported and the program still ends.
void save_after_close(app::SettingsState& state, Dialogs& dialogs);

// The address that "pomoc" opens: the manual installed with the window program
// in `program_directory` (/usr/libexec/punktomat -> /usr/share/doc/punktomat/podrecznik.html),
// else the one where this build installs it, else the copy beside the program in
// a build folder; empty when there is none.
QUrl manual_address(const QString& program_directory);
QUrl manual_address();
// What "pomoc" says when there is no manual: where it should be.
QString no_manual(const QString& program_directory);
// What the desktop needs to start a browser, as this system has it.
struct BrowserSystem {
  bool opener = true;   // the program the desktop opens addresses with (xdg-open)
  bool display = true;  // a graphical session (DISPLAY or WAYLAND_DISPLAY)
};
BrowserSystem browser_system();
// What "pomoc" and "strona www" say when the browser does not start: the
// address, the likely reason from what the system lacks, and that the
// address can be opened by hand.
QString browser_not_started(const QUrl& address, const BrowserSystem& system);
// The home page that "strona www" opens, a value of the build; empty when
// the build has none.
QUrl home_page_address();
// What "strona www" says when the build has no home page.
QString no_home_page();
// The author or the contact as the frame "Informacje" shows it: the build's
// value, or, when the build has none, who sets it rather than a made-up one.
// "Jan Kowalski" -> "Jan Kowalski"; "" -> "nie podano (ustala wydawca pakietu)".
QString information_value(std::string_view value);

}  // namespace punktomat::window
