#pragma once

// Shared by the window tests: one QApplication for the test program, a fresh
// working directory per test, dialogs answered in advance, and the window
// built from a hand-written punktomat.ini.

#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <QPrinter>
#include <QCoreApplication>
#include <QString>
#include <QUrl>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/scratch_folder.h"
#include "common/whole_files.h"
#include "app/settings_file.h"
#include "window/dialogs.h"
#include "window/main_window.h"
#include "window/order_dialog.h"

namespace punktomat::testing {

using namespace punktomat::window;

using namespace punktomat::app;

inline QApplication& application() {
  // The window tests never need a real display, however they are started.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
  }
  // The window's own remembered state goes to a scratch folder, never to the
  // user's configuration.
  static const std::filesystem::path kConfiguration = [] {
    const auto k = std::filesystem::temp_directory_path() / ("punktomat_okno_konfiguracja_" + std::to_string(::getpid()));
    std::filesystem::create_directories(k);
    qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(k.string()));
    return k;
  }();
  static int argc = 1;
  static char name[] = "window_tests";
  static char* argv[] = {name, nullptr};
  // Never destroyed: at exit Qt's own globals may already be gone, and a
  // QApplication destructor running after them crashes the test program.
  static QApplication* application = new QApplication(argc, argv);
  return *application;
}

class TestDialogs : public Dialogs {
 public:
  void warning(QWidget*, const QString& text) override { warnings.push_back(text); }
  QString choose_csv_file(QWidget*, const QString& directory) override {
    ++choices;
    choice_directory = directory;
    return file_to_choose;
  }
  bool open_address(const QUrl& address) override {
    addresses.push_back(address);
    return address_opens;
  }
  QString choose_file_to_save(QWidget*, const QString&, const QString& proposed_value, const QString&) override {
    proposed.push_back(proposed_value);
    return file_to_save;
  }
  bool choose_printer(QWidget*, QPrinter& printer) override {
    ++printouts;
    if (print_to.isEmpty()) {
      return false;
    }
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(print_to);
    return true;
  }
  bool determine_order(OrderDialog& window) override { return order ? order(window) : false; }

  // What the user does in the order dialog; true for "OK". Unset: cancelled.
  std::function<bool(OrderDialog&)> order;
  QString file_to_choose;
  QString file_to_save;            // the answer of every save dialog
  std::vector<QString> proposed;  // the names the save dialogs proposed
  int printouts = 0;
  QString print_to;  // where "Drukuj" prints, as a PDF; empty: the dialog is cancelled
  bool address_opens = true;
  int choices = 0;
  QString choice_directory;  // where the last file dialog opened
  std::vector<QString> warnings;
  std::vector<QUrl> addresses;
};

// Each test in its own empty working directory, since start-up and runs write
// into it; the previous directory comes back afterwards.
class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    application();
    folder_ = std::make_unique<ScratchFolder>("punktomat-okno", ScratchFolder::Enter::yes);
    directory_ = folder_->path();
    window_state()->clear();
  }

  void TearDown() override {
    window_.reset();
    folder_.reset();
  }

  // Start-up as the program does it, with `ini` as the settings file (none
  // when empty), then the window.
  MainWindow& build(const std::string& ini = {}) {
    if (!ini.empty()) {
      write_file(directory_ / "punktomat.ini", ini);
    }
    state_ = start_settings(std::filesystem::current_path());
    window_ = std::make_unique<MainWindow>(state_, dialogs_);
    return *window_;
  }

  template <typename T>
  T* element(const char* key) {
    T* e = window_->findChild<T*>(QString::fromLatin1(key));
    EXPECT_NE(e, nullptr) << key;
    return e;
  }

  std::string in_document(const char* section, const char* key) const {
    return state_.document.fetch(section, key).value_or("<brak>");
  }

  std::unique_ptr<ScratchFolder> folder_;
  std::filesystem::path directory_;
  SettingsState state_;
  TestDialogs dialogs_;
  std::unique_ptr<MainWindow> window_;
};

}  // namespace punktomat::testing
