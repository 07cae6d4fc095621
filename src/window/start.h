#pragma once

namespace punktomat::window {

// Builds the main window from the settings of the working directory, runs the
// event loop and saves the settings at close. Returns the exit status.
int UruchomOkno(int argc, char** argv);

}  // namespace punktomat::window
