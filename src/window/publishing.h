#pragma once

// The run's tables on paper, in a PDF and in an image: the page of the run
// (output/html_page.h) laid out by Qt's text document, no browser engine.

#include <QImage>
#include <QString>

class QPagedPaintDevice;

namespace punktomat::window {

// Lays the page out on A4-like pages of `urzadzenie` (a printer or a PDF
// writer, its page layout already set), the league's name and today's date
// above each page. False when the device cannot be painted on.
bool paint_pages(QPagedPaintDevice& device, const QString& html, const QString& league);

// A4 PDF of the page, replaced whole or not at all; `blad` gets the reason.
bool save_pdf(const QString& file, const QString& html, const QString& league, QString& error);

// The page at twice the screen scale on white, at least 1080 pixels wide
// (a social media post's width); its size is even in both directions.
QImage page_image(const QString& html);
bool save_image(const QString& file, const QString& html, QString& error);

// The headless mode of the command line's --pdf and --obraz:
// punktomat-okno --renderuj --liga NAZWA [--pdf STRONA.html PLIK.pdf] [--obraz STRONA.html PLIK.png]
// Exit 0, 1 on wrong arguments, 3 when a file could not be written
// ("Nie można zapisać pliku …" on standard output, the reason on standard error).
bool asked_for_rendering(int argc, char** argv);
int start_rendering(int argc, char** argv);

}  // namespace punktomat::window
