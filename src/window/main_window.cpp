#include "window/main_window.h"

#include "output/html_page.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QScrollArea>
#include <QStandardPaths>
#include <QStringList>
#include <QTabBar>
#include <QCheckBox>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QLineEdit>
#include <QClipboard>
#include <QMimeData>
#include <QPrinter>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <filesystem>
#include <string>
#include <utility>
#include <system_error>

#include "app/build_info.h"
#include "app/run.h"
#include "text/integer_text.h"
#include "window/layout.h"
#include "window/drawn_tables.h"
#include "window/publishing.h"

namespace punktomat::window {

using namespace punktomat::app;

namespace {

QString excluded_hint() {
  return QStringLiteral(
      "Numery wierszy drużyn w pliku z tabelą krzyżową (pierwsza drużyna w pliku ma numer 1), "
      "a nie miejsca w tabeli. Kilka numerów oddziel przecinkami, np. 5,18.");
}

QString limit_hint() { return QStringLiteral("Limit remisów w systemie radzieckim: liczba całkowita, np. 10."); }

}  // namespace

MainWindow::MainWindow(SettingsState& state, Dialogs& dialogs, QWidget* parent)
    : QWidget(parent), state_(state), dialogs_(dialogs) {
  setWindowTitle(QStringLiteral("Punktomat"));
  setAcceptDrops(true);

  tabs_ = new QTabWidget;
  tabs_->setObjectName(QStringLiteral("-TABGROUP-"));
  // Each page scrolls when the window is smaller than it, so that the window
  // fits a small screen; the window starts at the size the pages ask for.
  QSize needed_value;
  for (const auto& [page, title] : {std::pair{build_criteria(), QStringLiteral("&Kryteria")},
                                      std::pair{build_tables(), QStringLiteral("&Tabele")},
                                      std::pair{build_settings(), QStringLiteral("&Ustawienia")}}) {
    needed_value = needed_value.expandedTo(page->sizeHint());
    auto* scrolled = new QScrollArea;
    scrolled->setWidget(page);
    scrolled->setWidgetResizable(true);
    scrolled->setFrameShape(QFrame::NoFrame);
    tabs_->addTab(scrolled, title);
  }

  // A focus ring that every style shows: the keyboard user must see where
  // Tab and Space will act. A widget's own sheet (the red frame of an
  // invalid entry) wins over it.
  setStyleSheet(QStringLiteral(
      "QCheckBox:focus, QRadioButton:focus { background-color: #dbe9ff; }"
      "QLineEdit { border: 1px solid #8c8c8c; border-radius: 2px; padding: 2px; background: palette(base); }"
      "QLineEdit:focus { border: 2px solid #1c5fb8; padding: 1px; }"
      "QLineEdit:disabled { background: palette(window); }"
      "QPushButton { border: 1px solid #8c8c8c; border-radius: 3px; padding: 4px 14px; background: palette(button); }"
      "QPushButton:default { border-width: 2px; padding: 3px 13px; }"
      "QPushButton:focus { border: 2px solid #1c5fb8; padding: 3px 13px; }"
      "QPushButton:pressed { background: palette(mid); }"));

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(tabs_);
  const QMargins m = layout->contentsMargins();
  needed_value += QSize(m.left() + m.right() + 8, m.top() + m.bottom() + tabs_->tabBar()->sizeHint().height() + 8);
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    needed_value = needed_value.boundedTo(screen->availableSize());
  }
  resize(needed_value);

  mark_entries();
  for (const char* key : {"-MECZE_BEZPOSREDNIE-", "-PUNKTACJA_RADZIECKA-"}) {
    connect(findChild<QAbstractButton*>(QLatin1String(key)), &QAbstractButton::toggled, this,
            &MainWindow::set_dependencies);
  }
  for (const char* key : {"-MECZE_BEZPOSREDNIE_TYLKO_WSZYSTKIE-", "-POWTARZAJ_MECZE_BEZPOSREDNIE-"}) {
    dependent_on_head_to_head_.push_back(findChild<QWidget*>(QLatin1String(key)));
  }
  set_dependencies();

  if (!state_.problem.empty()) {
    // Once the window is on screen, so that the message has something to sit on.
    QTimer::singleShot(0, this, [this] { dialogs_.warning(this, q(state_.problem)); });
  }
}

QCheckBox* MainWindow::choice_field(const Control& k) {
  const SettingDescriptor& description = element_setting(k.element);
  const Int value = description.number(state_.record);
  auto* field = new QCheckBox(q(k.label));
  field->setObjectName(q(k.element));
  field->setChecked(value != 0);
  if (value != 0 && value != 1) {
    set_number(state_, description.key, 1);
  }
  connect(field, &QCheckBox::toggled, this,
          [this, &description](bool checked_values) { set_number(state_, description.key, checked_values ? 1 : 0); });
  return field;
}

void MainWindow::set_encoding(std::string_view name) {
  static const SettingDescriptor& encoding = key_setting("kodowanie_znakow");
  set_text(state_, encoding.key, name);
}

void MainWindow::set_dependencies() {
  const bool head_to_head = findChild<QAbstractButton*>(QStringLiteral("-MECZE_BEZPOSREDNIE-"))->isChecked();
  for (QWidget* w : dependent_on_head_to_head_) {
    w->setEnabled(head_to_head);
  }
  limit_->setEnabled(findChild<QAbstractButton*>(QStringLiteral("-PUNKTACJA_RADZIECKA-"))->isChecked());
}

bool MainWindow::excluded_valid() const {
  return !job_.excluded.empty() || excluded_->text().trimmed().isEmpty();
}

bool MainWindow::valid_limit() const { return text::parse_integer_text(utf8(limit_->text())).has_value(); }

void MainWindow::mark_entries() {
  const QString frame = QStringLiteral("QLineEdit { border: 2px solid #d00000; }");
  auto mark = [&](QLineEdit* field, bool valid, const QString& hint) {
    field->setStyleSheet(valid ? QString() : frame);
    field->setToolTip(valid ? hint : QStringLiteral("Nieprawidłowy wpis, zostanie pominięty. ") + hint);
  };
  mark(excluded_, excluded_valid(), excluded_hint());
  mark(limit_, valid_limit(), limit_hint());
}

void MainWindow::choose_file() {
  const QString text = path_from_field(file_->text());
  const QFileInfo present(text);
  QString directory;
  if (!text.isEmpty() && present.absoluteDir().exists()) {
    directory = present.absolutePath();
  } else {
    directory = window_state()->value(QStringLiteral("ostatni_folder")).toString();
  }
  const QString chosen_one = dialogs_.choose_csv_file(this, directory);
  if (!chosen_one.isEmpty()) {
    window_state()->setValue(QStringLiteral("ostatni_folder"), QFileInfo(chosen_one).absolutePath());
    file_->setText(chosen_one);
  }
}

void MainWindow::start_run() {
  const QString path = q(job_.file);
  std::error_code error;
  const std::filesystem::path file = utf8_path(job_.file);
  QString problem;
  if (path.isEmpty()) {
    problem = QStringLiteral("Nie wybrano pliku z tabelą krzyżową.");
  } else if (std::filesystem::is_directory(file, error)) {
    problem = QStringLiteral("„%1” jest folderem, nie plikiem.").arg(path);
  } else if (!std::filesystem::exists(file, error)) {
    problem = QStringLiteral("Nie ma pliku „%1”.").arg(path);
  } else if (!std::filesystem::is_regular_file(file, error)) {
    problem = QStringLiteral("„%1” nie jest zwykłym plikiem.").arg(path);
  }
  if (!problem.isEmpty()) {
    pane_widget_->append({problem});
    return;
  }

  QStringList notes;
  if (!excluded_valid()) {
    notes << QStringLiteral(
                 "Wpis „%1” w polu drużyn przesuniętych na ostatnie miejsca nie jest listą numerów "
                 "i został pominięty: żadna drużyna nie została przesunięta.")
                 .arg(excluded_->text());
  }
  if (limit_->isEnabled() && !valid_limit()) {
    notes << QStringLiteral("Wpis „%1” w polu limitu remisów nie jest liczbą całkowitą i został pominięty; "
                            "obowiązuje limit %2.")
                 .arg(limit_->text())
                 .arg(state_.record.draw_limit);
  }
  PaneBuffer buffer;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  output::TableSet tables;
  const RunOutcome result = make_tables(job_, state_.record, league_, buffer, &tables);
  QApplication::restoreOverrideCursor();
  // The reader's warnings go with the notes of our own, above the run's text.
  for (const std::string& w : buffer.warnings()) {
    notes << q(w);
  }
  // The tables exist even when a file could not be written.
  // No tables when the file, or a request that does not fit it, stopped the run.
  const bool no_tables = result != RunOutcome::ok && result != RunOutcome::write_error;
  tables_ = no_tables ? output::TableSet{} : std::move(tables);
  for (QPushButton* button : publishing_) {
    button->setEnabled(!tables_.tables.empty());
  }
  if (no_tables) {
    // The reason goes below the report; the command line puts it on standard error.
    std::vector<std::string> pieces = buffer.pieces();
    pieces.insert(pieces.end(), buffer.details().begin(), buffer.details().end());
    pane_widget_->append(notes, pieces);
  } else {
    pane_widget_->append(notes, buffer.pieces());
  }
  if (result == RunOutcome::write_error) {
    // The tables are in the pane; only the files are missing, and the pane
    // would not say so.
    QString text = QStringLiteral("Nie udało się zapisać plików z tabelami.");
    for (const std::string& s : buffer.details()) {
      text += QLatin1Char('\n') + q(s);
    }
    dialogs_.warning(this, text);
  }
}

QString MainWindow::proposed_path(const QString& extension) const {
  return QDir(QDir::currentPath()).filePath(q(league_.league_name) + QLatin1Char('.') + extension);
}

void MainWindow::copy_tables() {
  const output::TableModel* t = tables_.main_table();
  if (t == nullptr) {
    return;
  }
  auto* mime_data = new QMimeData;
  mime_data->setHtml(QStringLiteral("<meta charset=\"utf-8\">") + q(output::html_table(tables_, *t)));
  mime_data->setText(q(output::table_as_text(tables_, *t)));
  QGuiApplication::clipboard()->setMimeData(mime_data);
}

void MainWindow::print() {
  if (tables_.tables.empty()) {
    return;
  }
  QPrinter printer(QPrinter::HighResolution);
  printer.setPageSize(QPageSize(QPageSize::A4));
  printer.setDocName(q(league_.league_name));
  if (dialogs_.choose_printer(this, printer) && !paint_pages(printer, tables_)) {
    dialogs_.warning(this, QStringLiteral("Nie udało się wydrukować tabel."));
  }
}

void MainWindow::save_tables_pdf() {
  save_table_as(QStringLiteral("Zapisz PDF"), QStringLiteral("pdf"), QStringLiteral("dokumenty PDF (*.pdf)"),
                   [this](const QString& file, QString& error) { return save_pdf(file, tables_, error); });
}

void MainWindow::save_table_image() {
  save_table_as(QStringLiteral("Zapisz obraz"), QStringLiteral("png"), QStringLiteral("obrazy PNG (*.png)"),
                   [this](const QString& file, QString& error) { return save_image(file, tables_, error); });
}

void MainWindow::save_table_as(const QString& title, const QString& extension, const QString& filter,
                                  const std::function<bool(const QString&, QString&)>& save_to) {
  if (tables_.tables.empty()) {
    return;
  }
  const QString file = dialogs_.choose_file_to_save(this, title, proposed_path(extension), filter);
  if (file.isEmpty()) {
    return;
  }
  QString error;
  if (!save_to(file, error)) {
    dialogs_.warning(this, QStringLiteral("Nie można zapisać pliku %1.\n%2").arg(file, error));
    return;
  }
  // The pane says where the file went, as it does for the table files.
  pane_widget_->append({QStringLiteral("Zapisano plik %1").arg(QDir::toNativeSeparators(file))});
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
  for (const QUrl& address : event->mimeData()->urls()) {
    if (address.isLocalFile() && address.toLocalFile().endsWith(QStringLiteral(".csv"), Qt::CaseInsensitive)) {
      event->acceptProposedAction();
      return;
    }
  }
}

void MainWindow::dropEvent(QDropEvent* event) {
  for (const QUrl& address : event->mimeData()->urls()) {
    if (address.isLocalFile() && address.toLocalFile().endsWith(QStringLiteral(".csv"), Qt::CaseInsensitive)) {
      file_->setText(address.toLocalFile());
      tabs_->setCurrentIndex(1);
      event->acceptProposedAction();
      return;
    }
  }
}

void save_after_close(SettingsState& state, Dialogs& dialogs) {
  if (const auto error = save_settings(state)) {
    dialogs.warning(nullptr, q(*error));
  }
}

QString path_from_field(const QString& text) { return q(path_from_entry(utf8(text))); }

std::unique_ptr<QSettings> window_state() {
  return std::make_unique<QSettings>(QStringLiteral("Punktomat"), QStringLiteral("punktomat-okno"));
}

QUrl manual_address(const QString& program_directory) {
  const QString beside = QDir::cleanPath(QDir(program_directory).filePath(q(manual_beside_window)));
  for (const QString& file : {beside, q(manual_installed), QDir(program_directory).filePath(QStringLiteral("podrecznik.html"))}) {
    if (QFileInfo(file).isFile()) {
      return QUrl::fromLocalFile(file);
    }
  }
  return {};
}

QString no_manual(const QString& program_directory) {
  return QStringLiteral(
             "Nie znaleziono podręcznika. Po instalacji programu jest on w pliku %1, a w programie "
             "uruchamianym z folderu budowania — w pliku %2.")
      .arg(q(manual_installed), QDir(program_directory).filePath(QStringLiteral("podrecznik.html")));
}

QUrl manual_address() { return manual_address(QCoreApplication::applicationDirPath()); }

BrowserSystem browser_system() {
  BrowserSystem system;
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
  // Qt hands the address to xdg-open; without a session it has no screen.
  system.opener = !QStandardPaths::findExecutable(QStringLiteral("xdg-open")).isEmpty();
  system.display = !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
#endif
  return system;
}

QString browser_not_started(const QUrl& address, const BrowserSystem& system) {
  QString reason;
  if (!system.display) {
    reason = QStringLiteral(
        "program działa bez sesji graficznej (nie ma zmiennej DISPLAY ani WAYLAND_DISPLAY), więc przeglądarka "
        "nie ma gdzie się otworzyć");
  } else if (!system.opener) {
    reason = QStringLiteral(
        "w systemie nie ma programu xdg-open, przez który programy otwierają adresy w przeglądarce "
        "(pakiet xdg-utils)");
  } else {
    reason = QStringLiteral(
        "system nie uruchomił przeglądarki; zwykle nie ma ustawionej przeglądarki domyślnej "
        "(pokazuje ją polecenie xdg-settings get default-web-browser)");
  }
  return QStringLiteral("Nie udało się otworzyć adresu %1 w przeglądarce: %2. Adres można otworzyć ręcznie, "
                        "wklejając go do przeglądarki.")
      .arg(address.toString(QUrl::PreferLocalFile), reason);
}

QUrl home_page_address() { return home_page.empty() ? QUrl() : QUrl(q(home_page)); }

QString no_home_page() {
  return QStringLiteral("Nie podano adresu strony www programu: ustala go wydawca pakietu z programem.");
}

QString information_value(std::string_view value) {
  return value.empty() ? QStringLiteral("nie podano (ustala wydawca pakietu)") : q(value);
}

}  // namespace punktomat::window
