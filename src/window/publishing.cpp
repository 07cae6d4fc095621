#include "window/publishing.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QDate>
#include <QFile>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QLocale>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QTextDocument>
#include <unistd.h>
#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <vector>
#include <string>
#include <cerrno>
#include <filesystem>
#include <system_error>

#include "text/atomic_file.h"

namespace punktomat::window {

namespace {

constexpr double kPostWidth = 540;  // logical pixels; 1080 in the image

void write(FILE* stream, const QString& text) {
  const QByteArray b = text.toUtf8();
  std::fprintf(stream, "%s\n", b.constData());
}

// A line on standard error when a file takes more than a second to render,
// so that the wait of a large league is explained rather than silent.
class SlowRenderNotice {
 public:
  explicit SlowRenderNotice(const QString& what)
      : thread_([this, line = what.toUtf8()] {
          std::unique_lock lock(mutex_);
          if (!done_cv_.wait_for(lock, std::chrono::seconds(1), [this] { return done_; })) {
            std::fprintf(stderr, "%s\n", line.constData());
          }
        }) {}
  ~SlowRenderNotice() {
    {
      const std::lock_guard lock(mutex_);
      done_ = true;
    }
    done_cv_.notify_one();
    thread_.join();
  }
  SlowRenderNotice(const SlowRenderNotice&) = delete;
  SlowRenderNotice& operator=(const SlowRenderNotice&) = delete;

 private:
  std::mutex mutex_;
  std::condition_variable done_cv_;
  bool done_ = false;
  std::thread thread_;  // last: started once the rest is ready
};

}  // namespace

bool paint_pages(QPagedPaintDevice& device, const QString& html, const QString& league) {
  QTextDocument document;
  document.documentLayout()->setPaintDevice(&device);
  QFont font = document.defaultFont();
  font.setPointSizeF(9.5);
  document.setDefaultFont(font);

  const QRectF area = device.pageLayout().paintRectPixels(device.logicalDpiX());
  QFont head_row = font;
  head_row.setPointSizeF(8.5);
  const QFontMetricsF measure(head_row, &device);
  const double head_height = measure.height() * 2.2;
  const QSizeF page(area.width(), area.height() - head_height);
  document.setPageSize(page);
  // The page is set first: the text set later is laid out once, at the page's
  // width, not once without it and again for the page.
  document.setHtml(html);

  QPainter painter;
  if (!painter.begin(&device)) {
    return false;
  }
  const QString data = QLocale(QLocale::Polish, QLocale::Poland).toString(QDate::currentDate(), QStringLiteral("d MMMM yyyy"));
  const int page_count = document.pageCount();
  for (int i = 0; i < page_count; ++i) {
    if (i > 0) {
      device.newPage();
    }
    const QRectF line(0, 0, area.width(), measure.height());
    painter.setFont(head_row);
    painter.setPen(Qt::black);
    painter.drawText(line, Qt::AlignLeft | Qt::AlignVCenter, league);
    painter.drawText(line, Qt::AlignRight | Qt::AlignVCenter,
                    QStringLiteral("%1 · strona %2 z %3").arg(data).arg(i + 1).arg(page_count));
    painter.drawLine(QPointF(0, measure.height() * 1.3), QPointF(area.width(), measure.height() * 1.3));
    painter.save();
    painter.translate(0, head_height - i * page.height());
    document.drawContents(&painter, QRectF(0, i * page.height(), page.width(), page.height()));
    painter.restore();
  }
  return painter.end();
}

namespace {

// Why the folder of `plik` cannot take it, in Polish; empty when it can.
QString folder_problem(const QString& file) {
  namespace fs = std::filesystem;
  fs::path folder = fs::path(file.toStdString()).parent_path();
  if (folder.empty()) {
    folder = ".";
  }
  std::error_code ec;
  if (!fs::exists(folder, ec)) {
    return QStringLiteral("katalog „%1” nie istnieje").arg(QString::fromStdString(folder.string()));
  }
  if (!fs::is_directory(folder, ec)) {
    return QStringLiteral("„%1” nie jest katalogiem").arg(QString::fromStdString(folder.string()));
  }
  return {};
}

// Renders into memory, then writes the bytes as the table files are written
// (text::write_atomically: a temporary file beside, synced, renamed over `plik`,
// the mode of a replaced file kept), so a failure never leaves half a file
// and a link or a device at `plik` is refused, never written through; `blad`
// says why not.
template <class F>
bool save_through(const QString& file, QString& error, const QString& failure_description, F&& write) {
  const std::string target = QFile::encodeName(file).toStdString();
  if (const std::string refusal = text::export_target_refusal(target); !refusal.empty()) {
    error = QString::fromStdString(refusal);
    return false;
  }
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  if (!write(buffer)) {
    error = failure_description;
    return false;
  }
  buffer.close();
  if (const int err = text::write_atomically(target, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
      err != 0) {
    const QString folder = folder_problem(file);
    error = folder.isEmpty() ? QString::fromStdString(text::error_description(err)) : folder;
    return false;
  }
  return true;
}

}  // namespace

bool save_pdf(const QString& file, const QString& html, const QString& league, QString& error) {
  return save_through(file, error, QStringLiteral("nie można utworzyć dokumentu PDF"), [&](QIODevice& output) {
    QPdfWriter pdf(&output);
    pdf.setTitle(league);
    pdf.setCreator(QStringLiteral("Punktomat"));
    pdf.setResolution(300);
    pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(15, 12, 15, 15),
                                  QPageLayout::Millimeter));
    return paint_pages(pdf, html, league);
  });
}

QImage page_image(const QString& html) {
  QTextDocument document;
  document.setDocumentMargin(24);
  document.setHtml(html);
  // The widest line first, then the document laid out at that width.
  document.setTextWidth(100000);
  const double width = std::max(kPostWidth, std::ceil(document.idealWidth()));
  document.setTextWidth(width);
  const QSize size(static_cast<int>(width), static_cast<int>(std::ceil(document.size().height())));

  constexpr int scale = 2;
  QImage image(size * scale, QImage::Format_RGB32);
  image.setDevicePixelRatio(scale);
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  document.drawContents(&painter);
  painter.end();
  return image;
}

bool save_image(const QString& file, const QString& html, QString& error) {
  return save_through(file, error, QStringLiteral("nie można zapisać obrazu PNG"),
                     [&](QIODevice& output) { return page_image(html).save(&output, "PNG"); });
}

bool asked_for_rendering(int argc, char** argv) { return argc > 1 && std::strcmp(argv[1], "--renderuj") == 0; }

int start_rendering(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
  }
  // The arguments are read here and Qt is given the program's name alone: a
  // league or file name starting with "-" ("-platform") must never reach
  // Qt's own options.
  QString league;
  struct Task {
    bool pdf;
    QString page;
    QString file;
  };
  std::vector<Task> tasks;
  const auto arg = [argv](int i) { return QString::fromLocal8Bit(argv[i]); };
  for (int i = 2; i < argc; ++i) {
    const std::string_view a = argv[i];
    if (a == "--liga" && i + 1 < argc) {
      league = arg(++i);
    } else if ((a == "--pdf" || a == "--obraz") && i + 2 < argc) {
      tasks.push_back({a == "--pdf", arg(i + 1), arg(i + 2)});
      i += 2;
    } else {
      write(stderr, QStringLiteral("Nieznany argument: %1").arg(arg(i)));
      return 1;
    }
  }
  int argc_qt = 1;
  QGuiApplication application(argc_qt, argv);
  int result = 0;
  for (const Task& z : tasks) {
    QFile source(z.page);
    if (!source.open(QIODevice::ReadOnly)) {
      write(stderr, QStringLiteral("Nie można odczytać pliku %1.").arg(z.page));
      return 1;
    }
    const QString html = QString::fromUtf8(source.readAll());
    QString error;
    bool ok = false;
    {
      const SlowRenderNotice notice(QStringLiteral("Trwa tworzenie %1 %2…").arg(z.pdf ? QStringLiteral("pliku PDF") : QStringLiteral("obrazu"), z.file));
      ok = z.pdf ? save_pdf(z.file, html, league, error) : save_image(z.file, html, error);
    }
    if (!ok) {
      write(stdout, QStringLiteral("Nie można zapisać pliku %1.").arg(z.file));
      write(stderr, QStringLiteral("%1: %2").arg(z.file, error));
      result = 3;
    }
  }
  return result;
}

}  // namespace punktomat::window
