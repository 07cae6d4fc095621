#include "window/main_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QLineEdit>
#include <QMimeData>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <filesystem>
#include <string>
#include <system_error>

#include "app/build_info.h"
#include "app/run.h"
#include "window/layout.h"

namespace punktomat::window {

using namespace punktomat::app;

OknoGlowne::OknoGlowne(StanUstawien& stan, Dialogi& dialogi, QWidget* rodzic)
    : QWidget(rodzic), stan_(stan), dialogi_(dialogi) {
  setWindowTitle(QStringLiteral("Punktomat"));
  setAcceptDrops(true);

  zakladki_ = new QTabWidget;
  zakladki_->setObjectName(QStringLiteral("-TABGROUP-"));
  zakladki_->addTab(ZbudujKryteria(), QStringLiteral("Kryteria"));
  zakladki_->addTab(ZbudujTabele(), QStringLiteral("Tabele"));
  zakladki_->addTab(ZbudujUstawienia(), QStringLiteral("Ustawienia"));

  auto* uklad = new QVBoxLayout(this);
  uklad->addWidget(zakladki_);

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

void OknoGlowne::UruchomPrzebieg() {
  const std::string& sciezka = zlecenie_.plik;
  std::error_code blad;
  if (sciezka.empty() || !std::filesystem::is_regular_file(SciezkaUtf8(sciezka), blad)) {
    return;
  }
  BuforOkienka bufor;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const WynikPrzebiegu wynik = TworzTabele(zlecenie_, stan_.rekord, liga_, bufor);
  QApplication::restoreOverrideCursor();
  if (!bufor.pusty()) {
    okienko_->Dopisz(bufor.kawalki());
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

QUrl AdresPodrecznika() {
  const QString zainstalowany = Q(podrecznik_zainstalowany);
  if (QFileInfo::exists(zainstalowany)) {
    return QUrl::fromLocalFile(zainstalowany);
  }
  return QUrl::fromLocalFile(Q(podrecznik_zrodlowy));
}

QUrl AdresStronyDomowej() { return QUrl(Q(strona_domowa)); }

}  // namespace punktomat::window
