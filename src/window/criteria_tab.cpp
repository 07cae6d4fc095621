// The "Kryteria" tab: the scoring system, the primary criterion, the further
// criteria and the two mini-table frames.

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>
#include <array>
#include <span>

#include "text/integer_text.h"
#include "window/layout.h"
#include "window/main_window.h"

namespace punktomat::window {

using namespace punktomat::app;

QGroupBox* OknoGlowne::ZbudujPunktacje() {
  const OpisUstawienia& punkty = UstawienieKlucza("punkty_za_zwyciestwo");
  const OpisUstawienia& limit_remisow = UstawienieElementu(kLimitRemisow);
  std::array<const OpisUstawienia*, kRadiaPunktacji.size()> flagi{};
  for (std::size_t i = 0; i < kRadiaPunktacji.size(); ++i) {
    if (kRadiaPunktacji[i].ma_flage) {
      flagi[i] = &UstawienieElementu(kRadiaPunktacji[i].element);
    }
  }

  auto* ramka = Ramka(QStringLiteral("Sytem punktacji"));
  auto* grupa = new QButtonGroup(ramka);

  // The last system flag in layout order that is not 0 wins; without one the
  // points per win pick the plain system.
  std::size_t wybrana = punkty.liczba(stan_.rekord) == 3 ? 0 : 1;
  for (std::size_t i = 0; i < flagi.size(); ++i) {
    if (flagi[i] != nullptr && flagi[i]->liczba(stan_.rekord) != 0) {
      wybrana = i;
    }
  }

  const std::array<int, 3> wiersze = {2, 4, 4};
  std::size_t i = 0;
  for (int w : wiersze) {
    auto* wiersz = Wiersz();
    for (int k = 0; k < w; ++k, ++i) {
      const RadioPunktacji& p = kRadiaPunktacji[i];
      auto* radio = new QRadioButton(Q(p.etykieta));
      radio->setObjectName(Q(p.element));
      SzerokoscPrzycisku(radio, i + 1 == kRadiaPunktacji.size() ? 13 : 10);
      radio->setChecked(i == wybrana);
      grupa->addButton(radio);
      wiersz->addWidget(radio);
      // All nine values, the flags in the order the file holds them.
      connect(radio, &QRadioButton::clicked, this, [this, &p, &punkty, flagi, wlasna = flagi[i]] {
        UstawLiczbe(stan_, punkty.klucz, p.punkty_za_zwyciestwo);
        for (const OpisUstawienia& o : TabelaUstawien()) {
          if (std::find(flagi.begin(), flagi.end(), &o) != flagi.end()) {
            UstawLiczbe(stan_, o.klucz, &o == wlasna ? 1 : 0);
          }
        }
      });
    }
    if (i == kRadiaPunktacji.size()) {
      limit_ = new QLineEdit(QString::number(limit_remisow.liczba(stan_.rekord)));
      limit_->setObjectName(Q(kLimitRemisow));
      SzerokoscPola(limit_, 2);
      wiersz->addWidget(limit_);
      connect(limit_, &QLineEdit::textChanged, this, [this, &limit_remisow](const QString& tekst) {
        // Anything that is not a whole integer text leaves the last accepted limit.
        if (const auto wartosc = text::parse_integer_text(Utf8(tekst))) {
          UstawLiczbe(stan_, limit_remisow.klucz, *wartosc);
        }
        OznaczWpisy();
      });
    }
    wiersz->addStretch();
    Kolumna(ramka)->addLayout(wiersz);
  }
  return ramka;
}

QWidget* OknoGlowne::ZbudujKryteria() {
  auto* strona = new QWidget;
  strona->setObjectName(QStringLiteral("-TAB1-"));
  auto* uklad = new QVBoxLayout(strona);
  uklad->addWidget(ZbudujPunktacje());

  {
    auto* ramka = Ramka(QStringLiteral("Podstawowe kryterium"));
    auto* grupa = new QButtonGroup(ramka);
    std::array<const OpisUstawienia*, kRadiaPodstawowe.size()> opisy{};
    std::size_t wybrana = opisy.size();
    for (std::size_t i = 0; i < opisy.size(); ++i) {
      opisy[i] = &UstawienieElementu(kRadiaPodstawowe[i].element);
      if (opisy[i]->liczba(stan_.rekord) != 0) {
        wybrana = i;
      }
    }
    auto* wiersz = Wiersz();
    for (std::size_t i = 0; i < opisy.size(); ++i) {
      auto* radio = new QRadioButton(Q(kRadiaPodstawowe[i].etykieta));
      radio->setObjectName(Q(kRadiaPodstawowe[i].element));
      SzerokoscPrzycisku(radio, 12);
      radio->setChecked(i == wybrana);
      grupa->addButton(radio);
      wiersz->addWidget(radio);
      connect(radio, &QRadioButton::clicked, this, [this, opisy, i] {
        for (std::size_t j = 0; j < opisy.size(); ++j) {
          UstawLiczbe(stan_, opisy[j]->klucz, j == i ? 1 : 0);
        }
      });
    }
    wiersz->addStretch();
    Kolumna(ramka)->addLayout(wiersz);
    uklad->addWidget(ramka);
  }

  {
    auto* ramka = Ramka(QStringLiteral("Kolejne kryteria"));
    for (const Kontrolka& k : kKolejneKryteria) {
      Kolumna(ramka)->addWidget(PoleWyboru(k));
    }
    uklad->addWidget(ramka);
  }

  {
    auto* wiersz = Wiersz();
    auto minitabelka = [&](const QString& tytul, std::span<const Kontrolka> pola) {
      auto* ramka = Ramka(tytul);
      for (const Kontrolka& k : pola) {
        Kolumna(ramka)->addWidget(PoleWyboru(k));
      }
      wiersz->addWidget(ramka);
      zalezne_od_bezposrednich_.push_back(ramka);
    };
    minitabelka(QStringLiteral("Minitabelka dla 2 drużyn"), kMinitabelka2);
    minitabelka(QStringLiteral("Minitabelka dla 3+ drużyn"), kMinitabelka3);
    uklad->addLayout(wiersz);
  }
  uklad->addStretch();
  return strona;
}

}  // namespace punktomat::window
