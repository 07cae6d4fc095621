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

constexpr double kSzerokoscPosta = 540;  // logical pixels; 1080 in the image

void Wypisz(FILE* strumien, const QString& tekst) {
  const QByteArray b = tekst.toUtf8();
  std::fprintf(strumien, "%s\n", b.constData());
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

bool RysujStrony(QPagedPaintDevice& urzadzenie, const QString& html, const QString& liga) {
  QTextDocument dokument;
  dokument.documentLayout()->setPaintDevice(&urzadzenie);
  QFont czcionka = dokument.defaultFont();
  czcionka.setPointSizeF(9.5);
  dokument.setDefaultFont(czcionka);

  const QRectF obszar = urzadzenie.pageLayout().paintRectPixels(urzadzenie.logicalDpiX());
  QFont glowka = czcionka;
  glowka.setPointSizeF(8.5);
  const QFontMetricsF miara(glowka, &urzadzenie);
  const double wysokosc_glowki = miara.height() * 2.2;
  const QSizeF strona(obszar.width(), obszar.height() - wysokosc_glowki);
  dokument.setPageSize(strona);
  // The page is set first: the text set later is laid out once, at the page's
  // width, not once without it and again for the page.
  dokument.setHtml(html);

  QPainter malarz;
  if (!malarz.begin(&urzadzenie)) {
    return false;
  }
  const QString data = QLocale(QLocale::Polish, QLocale::Poland).toString(QDate::currentDate(), QStringLiteral("d MMMM yyyy"));
  const int stron = dokument.pageCount();
  for (int i = 0; i < stron; ++i) {
    if (i > 0) {
      urzadzenie.newPage();
    }
    const QRectF linia(0, 0, obszar.width(), miara.height());
    malarz.setFont(glowka);
    malarz.setPen(Qt::black);
    malarz.drawText(linia, Qt::AlignLeft | Qt::AlignVCenter, liga);
    malarz.drawText(linia, Qt::AlignRight | Qt::AlignVCenter,
                    QStringLiteral("%1 · strona %2 z %3").arg(data).arg(i + 1).arg(stron));
    malarz.drawLine(QPointF(0, miara.height() * 1.3), QPointF(obszar.width(), miara.height() * 1.3));
    malarz.save();
    malarz.translate(0, wysokosc_glowki - i * strona.height());
    dokument.drawContents(&malarz, QRectF(0, i * strona.height(), strona.width(), strona.height()));
    malarz.restore();
  }
  return malarz.end();
}

namespace {

// Why the folder of `plik` cannot take it, in Polish; empty when it can.
QString FolderProblem(const QString& plik) {
  namespace fs = std::filesystem;
  fs::path folder = fs::path(plik.toStdString()).parent_path();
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
// (text::ZapiszAtomowo: a temporary file beside, synced, renamed over `plik`,
// the mode of a replaced file kept), so a failure never leaves half a file
// and a link or a device at `plik` is refused, never written through; `blad`
// says why not.
template <class F>
bool ZapiszPrzez(const QString& plik, QString& blad, const QString& opis_porazki, F&& pisz) {
  const std::string target = QFile::encodeName(plik).toStdString();
  if (const std::string refusal = text::export_target_refusal(target); !refusal.empty()) {
    blad = QString::fromStdString(refusal);
    return false;
  }
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  if (!pisz(buffer)) {
    blad = opis_porazki;
    return false;
  }
  buffer.close();
  if (const int err = text::ZapiszAtomowo(target, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
      err != 0) {
    const QString folder = FolderProblem(plik);
    blad = folder.isEmpty() ? QString::fromStdString(text::OpisBledu(err)) : folder;
    return false;
  }
  return true;
}

}  // namespace

bool ZapiszPdf(const QString& plik, const QString& html, const QString& liga, QString& blad) {
  return ZapiszPrzez(plik, blad, QStringLiteral("nie można utworzyć dokumentu PDF"), [&](QIODevice& wyjscie) {
    QPdfWriter pdf(&wyjscie);
    pdf.setTitle(liga);
    pdf.setCreator(QStringLiteral("Punktomat"));
    pdf.setResolution(300);
    pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(15, 12, 15, 15),
                                  QPageLayout::Millimeter));
    return RysujStrony(pdf, html, liga);
  });
}

QImage ObrazStrony(const QString& html) {
  QTextDocument dokument;
  dokument.setDocumentMargin(24);
  dokument.setHtml(html);
  // The widest line first, then the document laid out at that width.
  dokument.setTextWidth(100000);
  const double szerokosc = std::max(kSzerokoscPosta, std::ceil(dokument.idealWidth()));
  dokument.setTextWidth(szerokosc);
  const QSize rozmiar(static_cast<int>(szerokosc), static_cast<int>(std::ceil(dokument.size().height())));

  constexpr int skala = 2;
  QImage obraz(rozmiar * skala, QImage::Format_RGB32);
  obraz.setDevicePixelRatio(skala);
  obraz.fill(Qt::white);
  QPainter malarz(&obraz);
  malarz.setRenderHint(QPainter::Antialiasing);
  malarz.setRenderHint(QPainter::TextAntialiasing);
  dokument.drawContents(&malarz);
  malarz.end();
  return obraz;
}

bool ZapiszObraz(const QString& plik, const QString& html, QString& blad) {
  return ZapiszPrzez(plik, blad, QStringLiteral("nie można zapisać obrazu PNG"),
                     [&](QIODevice& wyjscie) { return ObrazStrony(html).save(&wyjscie, "PNG"); });
}

bool PoprosilORenderowanie(int argc, char** argv) { return argc > 1 && std::strcmp(argv[1], "--renderuj") == 0; }

int UruchomRenderowanie(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
  }
  // The arguments are read here and Qt is given the program's name alone: a
  // league or file name starting with "-" ("-platform") must never reach
  // Qt's own options.
  QString liga;
  struct Zadanie {
    bool pdf;
    QString strona;
    QString plik;
  };
  std::vector<Zadanie> zadania;
  const auto arg = [argv](int i) { return QString::fromLocal8Bit(argv[i]); };
  for (int i = 2; i < argc; ++i) {
    const std::string_view a = argv[i];
    if (a == "--liga" && i + 1 < argc) {
      liga = arg(++i);
    } else if ((a == "--pdf" || a == "--obraz") && i + 2 < argc) {
      zadania.push_back({a == "--pdf", arg(i + 1), arg(i + 2)});
      i += 2;
    } else {
      Wypisz(stderr, QStringLiteral("Nieznany argument: %1").arg(arg(i)));
      return 1;
    }
  }
  int argc_qt = 1;
  QGuiApplication aplikacja(argc_qt, argv);
  int wynik = 0;
  for (const Zadanie& z : zadania) {
    QFile zrodlo(z.strona);
    if (!zrodlo.open(QIODevice::ReadOnly)) {
      Wypisz(stderr, QStringLiteral("Nie można odczytać pliku %1.").arg(z.strona));
      return 1;
    }
    const QString html = QString::fromUtf8(zrodlo.readAll());
    QString blad;
    bool ok = false;
    {
      const SlowRenderNotice notice(QStringLiteral("Trwa tworzenie %1 %2…").arg(z.pdf ? QStringLiteral("pliku PDF") : QStringLiteral("obrazu"), z.plik));
      ok = z.pdf ? ZapiszPdf(z.plik, html, liga, blad) : ZapiszObraz(z.plik, html, blad);
    }
    if (!ok) {
      Wypisz(stdout, QStringLiteral("Nie można zapisać pliku %1.").arg(z.plik));
      Wypisz(stderr, QStringLiteral("%1: %2").arg(z.plik, blad));
      wynik = 3;
    }
  }
  return wynik;
}

}  // namespace punktomat::window
