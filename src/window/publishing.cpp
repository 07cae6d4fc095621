#include "window/publishing.h"

#include <QBuffer>
#include <QFile>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <optional>
#include <vector>
#include <string>
#include <filesystem>
#include <system_error>

#include "output/table_set_file.h"
#include "text/atomic_file.h"
#include "window/drawn_tables.h"

namespace punktomat::window {

namespace {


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

bool save_pdf(const QString& file, const output::TableSet& set, QString& error) {
  return save_through(file, error, QStringLiteral("nie można utworzyć dokumentu PDF"), [&](QIODevice& output) {
    QPdfWriter pdf(&output);
    pdf.setTitle(QString::fromStdString(std::string(set.published_title())));
    pdf.setCreator(QStringLiteral("Punktomat"));
    pdf.setResolution(300);
    pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(15, 12, 15, 15),
                                  QPageLayout::Millimeter));
    return paint_pages(pdf, set);
  });
}

bool save_image(const QString& file, const output::TableSet& set, QString& error) {
  return save_through(file, error, QStringLiteral("nie można zapisać obrazu PNG"),
                      [&](QIODevice& output) { return tables_image(set).save(&output, "PNG"); });
}

bool asked_for_rendering(int argc, char** argv) { return argc > 1 && std::strcmp(argv[1], "--renderuj") == 0; }

int start_rendering(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
  }
  // The arguments are read here and Qt is given the program's name alone: a
  // league or file name starting with "-" ("-platform") must never reach
  // Qt's own options.
  QString tables_file;
  struct Task {
    bool pdf;
    QString file;
  };
  std::vector<Task> tasks;
  const auto arg = [argv](int i) { return QString::fromLocal8Bit(argv[i]); };
  for (int i = 2; i < argc; ++i) {
    const std::string_view a = argv[i];
    if (a == "--tabele" && i + 1 < argc) {
      tables_file = arg(++i);
    } else if ((a == "--pdf" || a == "--obraz") && i + 1 < argc) {
      tasks.push_back({a == "--pdf", arg(i + 1)});
      i += 1;
    } else {
      write(stderr, QStringLiteral("Nieznany argument: %1").arg(arg(i)));
      return 1;
    }
  }
  int argc_qt = 1;
  QGuiApplication application(argc_qt, argv);
  int result = 0;
  QFile source(tables_file);
  std::optional<output::TableSet> set;
  if (source.open(QIODevice::ReadOnly)) {
    const QByteArray bytes = source.readAll();
    set = output::table_set_from_bytes(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
  }
  if (!set) {
    write(stderr, QStringLiteral("Nie można odczytać tabel z pliku %1.").arg(tables_file));
    return 1;
  }
  for (const Task& z : tasks) {
    QString error;
    bool ok = false;
    {
      const SlowRenderNotice notice(QStringLiteral("Trwa tworzenie %1 %2…").arg(z.pdf ? QStringLiteral("pliku PDF") : QStringLiteral("obrazu"), z.file));
      ok = z.pdf ? save_pdf(z.file, *set, error) : save_image(z.file, *set, error);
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
