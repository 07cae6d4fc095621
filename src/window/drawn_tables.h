#pragma once

// The run's tables drawn from the table model with QPainter: on pages (a PDF,
// a printer) and as one image for social media. Each table gets the
// orientation and the type size that make it fit the page's width, a cross
// table too wide even at the smallest legible size is split into blocks of
// columns that repeat the place and team columns; header rows repeat on every
// page, a table that fits on one page is kept on one, and under each table a
// legend says what its abbreviations mean. Linear in the cells: each cell's
// text is made and measured once.

#include <QImage>

#include "output/table_model.h"

class QPagedPaintDevice;

namespace punktomat::window {

// Every table, then the explanation when the run kept one, on the pages of
// `device`, whose page size and margins are set; the title, the day of the
// data, today's date and the page number above each page. False when the
// device cannot be painted on.
bool paint_pages(QPagedPaintDevice& device, const output::TableSet& set);

// The main table whole on white, at twice the screen scale, at least 1080
// pixels wide (a social media post's width), with its title, legend and the
// day of the data and of making; its size is even in both directions.
QImage tables_image(const output::TableSet& set);

}  // namespace punktomat::window
