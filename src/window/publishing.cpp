#include "window/publishing.h"

#include <QAbstractTextDocumentLayout>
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
#include <QSaveFile>
#include <QTextDocument>
#include <unistd.h>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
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

}  // namespace

bool RysujStrony(QPagedPaintDevice& urzadzenie, const QString& html, const QString& liga) {
  QTextDocument dokument;
  dokument.documentLayout()->setPaintDevice(&urzadzenie);
  QFont czcionka = dokument.defaultFont();
  czcionka.setPointSizeF(9.5);
  dokument.setDefaultFont(czcionka);
  dokument.setHtml(html);

  const QRectF obszar = urzadzenie.pageLayout().paintRectPixels(urzadzenie.logicalDpiX());
  QFont glowka = czcionka;
  glowka.setPointSizeF(8.5);
  const QFontMetricsF miara(glowka, &urzadzenie);
  const double wysokosc_glowki = miara.height() * 2.2;
  const QSizeF strona(obszar.width(), obszar.height() - wysokosc_glowki);
  dokument.setPageSize(strona);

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

// Why `plik` cannot be written, in Polish: Qt's own reasons are English, so
// the cause is looked up where the writer would have met it.
QString WhyNotWritable(const QString& plik, const QSaveFile& wyjscie) {
  namespace fs = std::filesystem;
  const fs::path path(plik.toStdString());
  fs::path folder = path.parent_path();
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
  if (fs::is_directory(path, ec)) {
    return QString::fromStdString(text::OpisBledu(EISDIR));
  }
  if (::access(folder.c_str(), W_OK) != 0) {
    return QString::fromStdString(text::OpisBledu(errno));
  }
  switch (wyjscie.error()) {
    case QFileDevice::WriteError:
    case QFileDevice::ResizeError:
      return QStringLiteral("błąd zapisu (np. brak miejsca na dysku)");
    case QFileDevice::PermissionsError:
      return QString::fromStdString(text::OpisBledu(EACCES));
    default:
      return QStringLiteral("nie można otworzyć pliku do zapisu");
  }
}

// Writes through a temporary file renamed over `plik` only once `pisz`
// succeeded, so a failure never leaves half a file; `blad` says why not.
template <class F>
bool ZapiszPrzez(const QString& plik, QString& blad, const QString& opis_porazki, F&& pisz) {
  QSaveFile wyjscie(plik);
  if (!wyjscie.open(QIODevice::WriteOnly)) {
    blad = WhyNotWritable(plik, wyjscie);
    return false;
  }
  if (!pisz(wyjscie)) {
    wyjscie.cancelWriting();
    blad = opis_porazki;
    return false;
  }
  if (!wyjscie.commit()) {
    blad = WhyNotWritable(plik, wyjscie);
    return false;
  }
  return true;
}

}  // namespace

bool ZapiszPdf(const QString& plik, const QString& html, const QString& liga, QString& blad) {
  return ZapiszPrzez(plik, blad, QStringLiteral("nie można utworzyć dokumentu PDF"), [&](QSaveFile& wyjscie) {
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
                     [&](QSaveFile& wyjscie) { return ObrazStrony(html).save(&wyjscie, "PNG"); });
}

bool PoprosilORenderowanie(int argc, char** argv) { return argc > 1 && std::strcmp(argv[1], "--renderuj") == 0; }

int UruchomRenderowanie(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
  }
  QGuiApplication aplikacja(argc, argv);
  const QStringList a = QGuiApplication::arguments();
  QString liga;
  struct Zadanie {
    bool pdf;
    QString strona;
    QString plik;
  };
  std::vector<Zadanie> zadania;
  for (qsizetype i = 2; i < a.size(); ++i) {
    if (a[i] == QLatin1String("--liga") && i + 1 < a.size()) {
      liga = a[++i];
    } else if ((a[i] == QLatin1String("--pdf") || a[i] == QLatin1String("--obraz")) && i + 2 < a.size()) {
      zadania.push_back({a[i] == QLatin1String("--pdf"), a[i + 1], a[i + 2]});
      i += 2;
    } else {
      Wypisz(stderr, QStringLiteral("Nieznany argument: %1").arg(a[i]));
      return 1;
    }
  }
  int wynik = 0;
  for (const Zadanie& z : zadania) {
    QFile zrodlo(z.strona);
    if (!zrodlo.open(QIODevice::ReadOnly)) {
      Wypisz(stderr, QStringLiteral("Nie można odczytać pliku %1.").arg(z.strona));
      return 1;
    }
    const QString html = QString::fromUtf8(zrodlo.readAll());
    QString blad;
    if (!(z.pdf ? ZapiszPdf(z.plik, html, liga, blad) : ZapiszObraz(z.plik, html, blad))) {
      Wypisz(stdout, QStringLiteral("Nie można zapisać pliku %1.").arg(z.plik));
      Wypisz(stderr, QStringLiteral("%1: %2").arg(z.plik, blad));
      wynik = 3;
    }
  }
  return wynik;
}

}  // namespace punktomat::window
