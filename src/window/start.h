#pragma once

#include <QStringList>

namespace punktomat::window {

// Installs Qt's own Polish translation (standard dialogs and menus) whatever
// the system locale; false when it is not installed.
bool load_qt_translation();

class MainWindow;

// The file the window is opened with (`punktomat --okno PLIK`, as the desktop
// entry starts it for a file opened in a file manager) chosen in the path
// field, not yet read; nothing without one. Arguments as QApplication gives them.
void choose_file_from_arguments(MainWindow& window, const QStringList& arguments);

// Builds the main window from the settings of the working directory, runs the
// event loop and saves the settings at close. Returns the exit status.
int start_window(int argc, char** argv);

}  // namespace punktomat::window
