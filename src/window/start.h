#pragma once

namespace punktomat::window {

// Installs Qt's own Polish translation (standard dialogs and menus) whatever
// the system locale; false when it is not installed.
bool ZaladujTlumaczenieQt();

// Builds the main window from the settings of the working directory, runs the
// event loop and saves the settings at close. Returns the exit status.
int UruchomOkno(int argc, char** argv);

}  // namespace punktomat::window
