#include "window/main_window.h"

#include "output/html_page.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QScrollArea>
#include <QStringList>
#include <QTabBar>
#include <QCheckBox>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QLineEdit>
#include <QClipboard>
#include <QMimeData>
#include <QPrinter>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <filesystem>
#include <string>
#include <utility>
#include <system_error>

#include "app/build_info.h"
#include "app/run.h"
#include "text/integer_text.h"
#include "window/layout.h"
#include "window/publishing.h"

namespace punktomat::window {

using namespace punktomat::app;

namespace {

QString PodpowiedzWykluczonych() {
  return QStringLiteral(
      "Numery wierszy drużyn w pliku z tabelą krzyżową (pierwsza drużyna w pliku ma numer 1), "
      "a nie miejsca w tabeli. Kilka numerów oddziel przecinkami, np. 5,18.");
}

QString PodpowiedzLimitu() { return QStringLiteral("Limit remisów w systemie radzieckim: liczba całkowita, np. 10."); }

}  // namespace

OknoGlowne::OknoGlowne(StanUstawien& stan, Dialogi& dialogi, QWidget* rodzic)
    : QWidget(rodzic), stan_(stan), dialogi_(dialogi) {
  setWindowTitle(QStringLiteral("Punktomat"));
  setAcceptDrops(true);

  zakladki_ = new QTabWidget;
  zakladki_->setObjectName(QStringLiteral("-TABGROUP-"));
  // Each page scrolls when the window is smaller than it, so that the window
  // fits a small screen; the window starts at the size the pages ask for.
  QSize potrzebny;
  for (const auto& [strona, tytul] : {std::pair{ZbudujKryteria(), QStringLiteral("&Kryteria")},
                                      std::pair{ZbudujTabele(), QStringLiteral("&Tabele")},
                                      std::pair{ZbudujUstawienia(), QStringLiteral("&Ustawienia")}}) {
    potrzebny = potrzebny.expandedTo(strona->sizeHint());
    auto* przewijana = new QScrollArea;
    przewijana->setWidget(strona);
    przewijana->setWidgetResizable(true);
    przewijana->setFrameShape(QFrame::NoFrame);
    zakladki_->addTab(przewijana, tytul);
  }

  // A focus ring that every style shows: the keyboard user must see where
  // Tab and Space will act. A widget's own sheet (the red frame of an
  // invalid entry) wins over it.
  setStyleSheet(QStringLiteral(
      "QCheckBox:focus, QRadioButton:focus { background-color: #dbe9ff; }"
      "QLineEdit { border: 1px solid #8c8c8c; border-radius: 2px; padding: 2px; background: palette(base); }"
      "QLineEdit:focus { border: 2px solid #1c5fb8; padding: 1px; }"
      "QLineEdit:disabled { background: palette(window); }"
      "QPushButton { border: 1px solid #8c8c8c; border-radius: 3px; padding: 4px 14px; background: palette(button); }"
      "QPushButton:default { border-width: 2px; padding: 3px 13px; }"
      "QPushButton:focus { border: 2px solid #1c5fb8; padding: 3px 13px; }"
      "QPushButton:pressed { background: palette(mid); }"));

  auto* uklad = new QVBoxLayout(this);
  uklad->addWidget(zakladki_);
  const QMargins m = uklad->contentsMargins();
  potrzebny += QSize(m.left() + m.right() + 8, m.top() + m.bottom() + zakladki_->tabBar()->sizeHint().height() + 8);
  if (const QScreen* ekran = QGuiApplication::primaryScreen()) {
    potrzebny = potrzebny.boundedTo(ekran->availableSize());
  }
  resize(potrzebny);

  OznaczWpisy();
  for (const char* klucz : {"-MECZE_BEZPOSREDNIE-", "-PUNKTACJA_RADZIECKA-"}) {
    connect(findChild<QAbstractButton*>(QLatin1String(klucz)), &QAbstractButton::toggled, this,
            &OknoGlowne::UstawZaleznosci);
  }
  for (const char* klucz : {"-MECZE_BEZPOSREDNIE_TYLKO_WSZYSTKIE-", "-POWTARZAJ_MECZE_BEZPOSREDNIE-"}) {
    zalezne_od_bezposrednich_.push_back(findChild<QWidget*>(QLatin1String(klucz)));
  }
  UstawZaleznosci();

  if (!stan_.problem.empty()) {
    // Once the window is on screen, so that the message has something to sit on.
    QTimer::singleShot(0, this, [this] { dialogi_.Ostrzezenie(this, Q(stan_.problem)); });
  }
}

QCheckBox* OknoGlowne::PoleWyboru(const Kontrolka& k) {
  const OpisUstawienia& opis = UstawienieElementu(k.element);
  const Int wartosc = opis.liczba(stan_.rekord);
  auto* pole = new QCheckBox(Q(k.etykieta));
  pole->setObjectName(Q(k.element));
  pole->setChecked(wartosc != 0);
  if (wartosc != 0 && wartosc != 1) {
    UstawLiczbe(stan_, opis.klucz, 1);
  }
  connect(pole, &QCheckBox::toggled, this,
          [this, &opis](bool zaznaczone) { UstawLiczbe(stan_, opis.klucz, zaznaczone ? 1 : 0); });
  return pole;
}

void OknoGlowne::UstawKodowanie(std::string_view nazwa) {
  static const OpisUstawienia& kodowanie = UstawienieKlucza("kodowanie_znakow");
  UstawTekst(stan_, kodowanie.klucz, nazwa);
}

void OknoGlowne::UstawZaleznosci() {
  const bool bezposrednie = findChild<QAbstractButton*>(QStringLiteral("-MECZE_BEZPOSREDNIE-"))->isChecked();
  for (QWidget* w : zalezne_od_bezposrednich_) {
    w->setEnabled(bezposrednie);
  }
  limit_->setEnabled(findChild<QAbstractButton*>(QStringLiteral("-PUNKTACJA_RADZIECKA-"))->isChecked());
}

bool OknoGlowne::WykluczeniPoprawni() const {
  return !zlecenie_.wykluczeni.empty() || wykluczeni_->text().trimmed().isEmpty();
}

bool OknoGlowne::LimitPoprawny() const { return text::parse_integer_text(Utf8(limit_->text())).has_value(); }

void OknoGlowne::OznaczWpisy() {
  const QString ramka = QStringLiteral("QLineEdit { border: 2px solid #d00000; }");
  auto oznacz = [&](QLineEdit* pole, bool poprawne, const QString& podpowiedz) {
    pole->setStyleSheet(poprawne ? QString() : ramka);
    pole->setToolTip(poprawne ? podpowiedz : QStringLiteral("Nieprawidłowy wpis, zostanie pominięty. ") + podpowiedz);
  };
  oznacz(wykluczeni_, WykluczeniPoprawni(), PodpowiedzWykluczonych());
  oznacz(limit_, LimitPoprawny(), PodpowiedzLimitu());
}

void OknoGlowne::WybierzPlik() {
  const QString tekst = SciezkaZPola(plik_->text());
  const QFileInfo obecny(tekst);
  QString katalog;
  if (!tekst.isEmpty() && obecny.absoluteDir().exists()) {
    katalog = obecny.absolutePath();
  } else {
    katalog = StanOkna()->value(QStringLiteral("ostatni_folder")).toString();
  }
  const QString wybrany = dialogi_.WybierzPlikCsv(this, katalog);
  if (!wybrany.isEmpty()) {
    StanOkna()->setValue(QStringLiteral("ostatni_folder"), QFileInfo(wybrany).absolutePath());
    plik_->setText(wybrany);
  }
}

void OknoGlowne::UruchomPrzebieg() {
  const QString sciezka = Q(zlecenie_.plik);
  std::error_code blad;
  const std::filesystem::path plik = SciezkaUtf8(zlecenie_.plik);
  QString problem;
  if (sciezka.isEmpty()) {
    problem = QStringLiteral("Nie wybrano pliku z tabelą krzyżową.");
  } else if (std::filesystem::is_directory(plik, blad)) {
    problem = QStringLiteral("„%1” jest folderem, nie plikiem.").arg(sciezka);
  } else if (!std::filesystem::exists(plik, blad)) {
    problem = QStringLiteral("Nie ma pliku „%1”.").arg(sciezka);
  } else if (!std::filesystem::is_regular_file(plik, blad)) {
    problem = QStringLiteral("„%1” nie jest zwykłym plikiem.").arg(sciezka);
  }
  if (!problem.isEmpty()) {
    okienko_->Dopisz({problem});
    return;
  }

  QStringList uwagi;
  if (!WykluczeniPoprawni()) {
    uwagi << QStringLiteral(
                 "Wpis „%1” w polu drużyn przesuniętych na ostatnie miejsca nie jest listą numerów "
                 "i został pominięty: żadna drużyna nie została przesunięta.")
                 .arg(wykluczeni_->text());
  }
  if (limit_->isEnabled() && !LimitPoprawny()) {
    uwagi << QStringLiteral("Wpis „%1” w polu limitu remisów nie jest liczbą całkowitą i został pominięty; "
                            "obowiązuje limit %2.")
                 .arg(limit_->text())
                 .arg(stan_.rekord.limit_remisow);
  }
  BuforOkienka bufor;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  output::TableSet tabele;
  const WynikPrzebiegu wynik = TworzTabele(zlecenie_, stan_.rekord, liga_, bufor, &tabele);
  QApplication::restoreOverrideCursor();
  // The reader's warnings go with the notes of our own, above the run's text.
  for (const std::string& w : bufor.warnings()) {
    uwagi << Q(w);
  }
  // The tables exist even when a file could not be written.
  // No tables when the file, or a request that does not fit it, stopped the run.
  const bool no_tables = wynik != WynikPrzebiegu::ok && wynik != WynikPrzebiegu::blad_zapisu;
  tabele_ = no_tables ? output::TableSet{} : std::move(tabele);
  for (QPushButton* przycisk : publikacja_) {
    przycisk->setEnabled(!tabele_.tables.empty());
  }
  if (no_tables) {
    // The reason goes below the report; the command line puts it on standard error.
    std::vector<std::string> kawalki = bufor.kawalki();
    kawalki.insert(kawalki.end(), bufor.szczegoly().begin(), bufor.szczegoly().end());
    okienko_->Dopisz(uwagi, kawalki);
  } else {
    okienko_->Dopisz(uwagi, bufor.kawalki());
  }
  if (wynik == WynikPrzebiegu::blad_zapisu) {
    // The tables are in the pane; only the files are missing, and the pane
    // would not say so.
    QString tekst = QStringLiteral("Nie udało się zapisać plików z tabelami.");
    for (const std::string& s : bufor.szczegoly()) {
      tekst += QLatin1Char('\n') + Q(s);
    }
    dialogi_.Ostrzezenie(this, tekst);
  }
}

QString OknoGlowne::StronaTabel(bool tylko_glowna) const {
  return Q(output::StronaHtml(tabele_, tylko_glowna ? output::PageTables::main_only : output::PageTables::all));
}

QString OknoGlowne::ProponowanaSciezka(const QString& rozszerzenie) const {
  return QDir(QDir::currentPath()).filePath(Q(liga_.nazwa_ligi) + QLatin1Char('.') + rozszerzenie);
}

void OknoGlowne::KopiujTabele() {
  const output::TableModel* t = tabele_.main_table();
  if (t == nullptr) {
    return;
  }
  auto* dane = new QMimeData;
  dane->setHtml(QStringLiteral("<meta charset=\"utf-8\">") + Q(output::TabelaHtml(tabele_, *t)));
  dane->setText(Q(output::TabelaTekstem(tabele_, *t)));
  QGuiApplication::clipboard()->setMimeData(dane);
}

void OknoGlowne::Drukuj() {
  if (tabele_.tables.empty()) {
    return;
  }
  QPrinter drukarka(QPrinter::HighResolution);
  drukarka.setPageSize(QPageSize(QPageSize::A4));
  drukarka.setDocName(Q(liga_.nazwa_ligi));
  if (dialogi_.WybierzDrukarke(this, drukarka) && !RysujStrony(drukarka, StronaTabel(false), Q(liga_.nazwa_ligi))) {
    dialogi_.Ostrzezenie(this, QStringLiteral("Nie udało się wydrukować tabel."));
  }
}

void OknoGlowne::ZapiszPdfTabel() {
  ZapiszTabeleJako(QStringLiteral("Zapisz PDF"), QStringLiteral("pdf"), QStringLiteral("dokumenty PDF (*.pdf)"),
                   [this](const QString& plik, QString& blad) {
                     return ZapiszPdf(plik, StronaTabel(false), Q(liga_.nazwa_ligi), blad);
                   });
}

void OknoGlowne::ZapiszObrazTabeli() {
  ZapiszTabeleJako(QStringLiteral("Zapisz obraz"), QStringLiteral("png"), QStringLiteral("obrazy PNG (*.png)"),
                   [this](const QString& plik, QString& blad) { return ZapiszObraz(plik, StronaTabel(true), blad); });
}

void OknoGlowne::ZapiszTabeleJako(const QString& tytul, const QString& rozszerzenie, const QString& filtr,
                                  const std::function<bool(const QString&, QString&)>& zapisz) {
  if (tabele_.tables.empty()) {
    return;
  }
  const QString plik = dialogi_.WybierzPlikDoZapisu(this, tytul, ProponowanaSciezka(rozszerzenie), filtr);
  QString blad;
  if (!plik.isEmpty() && !zapisz(plik, blad)) {
    dialogi_.Ostrzezenie(this, QStringLiteral("Nie można zapisać pliku %1.\n%2").arg(plik, blad));
  }
}

void OknoGlowne::dragEnterEvent(QDragEnterEvent* zdarzenie) {
  for (const QUrl& adres : zdarzenie->mimeData()->urls()) {
    if (adres.isLocalFile() && adres.toLocalFile().endsWith(QStringLiteral(".csv"), Qt::CaseInsensitive)) {
      zdarzenie->acceptProposedAction();
      return;
    }
  }
}

void OknoGlowne::dropEvent(QDropEvent* zdarzenie) {
  for (const QUrl& adres : zdarzenie->mimeData()->urls()) {
    if (adres.isLocalFile() && adres.toLocalFile().endsWith(QStringLiteral(".csv"), Qt::CaseInsensitive)) {
      plik_->setText(adres.toLocalFile());
      zakladki_->setCurrentIndex(1);
      zdarzenie->acceptProposedAction();
      return;
    }
  }
}

void ZapiszPoZamknieciu(StanUstawien& stan, Dialogi& dialogi) {
  if (const auto blad = ZapiszUstawienia(stan)) {
    dialogi.Ostrzezenie(nullptr, Q(*blad));
  }
}

QString SciezkaZPola(const QString& tekst) { return Q(SciezkaZWpisu(Utf8(tekst))); }

std::unique_ptr<QSettings> StanOkna() {
  return std::make_unique<QSettings>(QStringLiteral("Punktomat"), QStringLiteral("punktomat-okno"));
}

QUrl AdresPodrecznika(const QString& katalog_programu) {
  const QString obok = QDir::cleanPath(QDir(katalog_programu).filePath(Q(podrecznik_obok_okna)));
  for (const QString& plik : {obok, Q(podrecznik_zainstalowany), QDir(katalog_programu).filePath(QStringLiteral("podrecznik.html"))}) {
    if (QFileInfo(plik).isFile()) {
      return QUrl::fromLocalFile(plik);
    }
  }
  return {};
}

QString BrakPodrecznika(const QString& katalog_programu) {
  return QStringLiteral(
             "Nie znaleziono podręcznika. Po instalacji programu jest on w pliku %1, a w programie "
             "uruchamianym z folderu budowania — w pliku %2.")
      .arg(Q(podrecznik_zainstalowany), QDir(katalog_programu).filePath(QStringLiteral("podrecznik.html")));
}

QUrl AdresPodrecznika() { return AdresPodrecznika(QCoreApplication::applicationDirPath()); }

QUrl AdresStronyDomowej() { return strona_domowa.empty() ? QUrl() : QUrl(Q(strona_domowa)); }

QString BrakStronyDomowej() {
  return QStringLiteral("Nie podano adresu strony www programu: ustala go wydawca pakietu z programem.");
}

QString WartoscInformacji(std::string_view wartosc) {
  return wartosc.empty() ? QStringLiteral("nie podano (ustala wydawca pakietu)") : Q(wartosc);
}

}  // namespace punktomat::window
