#pragma once

// The run's tables in a PDF and in an image, written as the table files are
// written; the drawing itself is window/drawn_tables.h.

#include <QString>

#include "output/table_model.h"

namespace punktomat::window {

// A4 PDF of the tables (and the explanation when kept), replaced whole or
// not at all; `error` gets the reason.
bool save_pdf(const QString& file, const output::TableSet& set, QString& error);

// The image of the main table (window/drawn_tables.h), as PNG.
bool save_image(const QString& file, const output::TableSet& set, QString& error);

// The headless mode of the command line's --pdf and --obraz, given the run's
// kept tables as output/table_set_file.h writes them:
// punktomat-okno --renderuj --tabele TABELE [--pdf PLIK.pdf] [--obraz PLIK.png]
// Exit 0, 1 on wrong arguments, 3 when a file could not be written
// ("Nie można zapisać pliku …" on standard output, the reason on standard error).
bool asked_for_rendering(int argc, char** argv);
int start_rendering(int argc, char** argv);

}  // namespace punktomat::window
