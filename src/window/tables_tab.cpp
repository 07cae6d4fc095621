// The "Tabele" tab: the file, the tables wanted, the files to write, the
// button and the pane.

#include <QCheckBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <span>
#include <utility>

#include "window/layout.h"
#include "window/main_window.h"

namespace punktomat::window {

using namespace punktomat::app;

QWidget* OknoGlowne::ZbudujTabele() {
  auto* strona = new QWidget;
  strona->setObjectName(QStringLiteral("-TAB2-"));
  auto* uklad = new QVBoxLayout(strona);

  {
    auto* ramka = Ramka(QStringLiteral("Tabela krzyżowa"));
    auto* wiersz = Wiersz();
    wiersz->addWidget(Etykieta(QStringLiteral("wybierz plik"), 15, Qt::AlignRight));
    plik_ = new QLineEdit;
    plik_->setObjectName(QStringLiteral("-WYBOR_PLIKU_CSV-"));
    plik_->setMinimumWidth(Znaki(plik_, 30));
    // A dropped file goes to the window, which takes only .csv files.
    plik_->setAcceptDrops(false);
    wiersz->addWidget(plik_, 1);
    auto* szukaj = new QPushButton(QStringLiteral("Szukaj"));
    szukaj->setObjectName(QStringLiteral("Szukaj"));
    wiersz->addWidget(szukaj);
    Kolumna(ramka)->addLayout(wiersz);
    uklad->addWidget(ramka);

    connect(plik_, &QLineEdit::textChanged, this, [this](const QString& tekst) {
      zlecenie_ = Zlecenie::DlaPliku(Utf8(SciezkaZPola(tekst)), std::move(zlecenie_.wykluczeni));
    });
    connect(szukaj, &QPushButton::clicked, this, &OknoGlowne::WybierzPlik);
  }

  for (const auto& [tytul, pola] : {std::pair{QStringLiteral("Preferowana tabela"), std::span<const Kontrolka>(kPreferowaneTabele)},
                                    std::pair{QStringLiteral("Zapisz rezultat do pliku w podfolderze Tabele"),
                                              std::span<const Kontrolka>(kZapisDoPliku)}}) {
    auto* ramka = Ramka(tytul);
    for (const Kontrolka& k : pola) {
      Kolumna(ramka)->addWidget(PoleWyboru(k));
    }
    uklad->addWidget(ramka);
  }

  {
    auto* wiersz = Wiersz();
    tworz_ = new QPushButton(QStringLiteral("T&wórz Tabelę"));  // Alt+W
    tworz_->setObjectName(QStringLiteral("-TWORZ-TABELE-"));
    tworz_->setDefault(true);
    wiersz->addStretch();
    wiersz->addWidget(tworz_);
    wiersz->addStretch();
    uklad->addLayout(wiersz);
    connect(tworz_, &QPushButton::clicked, this, &OknoGlowne::UruchomPrzebieg);
    // The button is drawn as the default, so Enter in the path field presses it.
    connect(plik_, &QLineEdit::returnPressed, tworz_, &QPushButton::click);
  }

  {
    auto* wiersz = Wiersz();
    wiersz->addStretch();
    using Akcja = void (OknoGlowne::*)();
    const std::pair<const char*, std::pair<QString, Akcja>> przyciski[] = {
        {"-KOPIUJ_TABELE-", {QStringLiteral("Kopiuj tabelę"), &OknoGlowne::KopiujTabele}},
        {"-DRUKUJ-", {QStringLiteral("Drukuj…"), &OknoGlowne::Drukuj}},
        {"-ZAPISZ_PDF-", {QStringLiteral("Zapisz PDF…"), &OknoGlowne::ZapiszPdfTabel}},
        {"-ZAPISZ_OBRAZ-", {QStringLiteral("Zapisz obraz…"), &OknoGlowne::ZapiszObrazTabeli}},
    };
    for (const auto& [klucz, opis] : przyciski) {
      auto* przycisk = new QPushButton(opis.first);
      przycisk->setObjectName(QLatin1String(klucz));
      przycisk->setEnabled(false);
      przycisk->setAutoDefault(false);
      wiersz->addWidget(przycisk);
      connect(przycisk, &QPushButton::clicked, this, opis.second);
      publikacja_.push_back(przycisk);
    }
    wiersz->addStretch();
    uklad->addLayout(wiersz);
  }

  okienko_ = new Okienko;
  uklad->addWidget(okienko_, 1);
  return strona;
}

}  // namespace punktomat::window
