// The "Kryteria" tab: the scoring system, the primary criterion, the further
// criteria and the two mini-table frames.

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <algorithm>
#include <array>
#include <span>

#include "text/collation.h"
#include "text/integer_text.h"
#include "window/layout.h"
#include "window/main_window.h"
#include "window/order_dialog.h"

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
  strona_kryteriow_ = strona;
  auto* uklad = new QVBoxLayout(strona);
  uklad->addWidget(ZbudujRegulamin());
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
    auto* naglowek = Wiersz();
    kolejnosc_ = new QLabel;
    kolejnosc_->setObjectName(QStringLiteral("-KOLEJNOSC_OPIS-"));
    kolejnosc_->setWordWrap(true);
    naglowek->addWidget(kolejnosc_, 1);
    auto* przycisk = new QPushButton(QStringLiteral("K&olejność…"));
    przycisk->setObjectName(QStringLiteral("-KOLEJNOSC-"));
    przycisk->setToolTip(QStringLiteral("Ustal, w jakiej kolejności działają kolejne kryteria"));
    connect(przycisk, &QPushButton::clicked, this, &OknoGlowne::UstalKolejnosc);
    naglowek->addWidget(przycisk, 0, Qt::AlignTop);
    Kolumna(ramka)->addLayout(naglowek);
    Kolumna(ramka)->addWidget(PoleWyboru(criterion_control(kHeadToHeadBox)));
    for (const Kontrolka& k : kHeadToHeadOptions) {
      Kolumna(ramka)->addWidget(PoleWyboru(k));
    }
    for (const CriterionBox& b : kCriterionBoxes) {
      Kolumna(ramka)->addWidget(PoleWyboru(criterion_control(b)));
    }
    uklad->addWidget(ramka);
  }

  {
    auto* wiersz = Wiersz();
    auto minitabelka = [&](const QString& tytul, std::span<const CriterionBox> pola) {
      auto* ramka = Ramka(tytul);
      for (const CriterionBox& b : pola) {
        Kolumna(ramka)->addWidget(PoleWyboru(criterion_control(b)));
      }
      wiersz->addWidget(ramka);
      zalezne_od_bezposrednich_.push_back(ramka);
    };
    minitabelka(QStringLiteral("Minitabelka dla 2 drużyn"), kMinitabelka2);
    minitabelka(QStringLiteral("Minitabelka dla 3+ drużyn"), kMinitabelka3);
    uklad->addLayout(wiersz);
  }
  uklad->addStretch();
  // Any control changed by hand may leave the preset behind.
  for (auto* przycisk : strona->findChildren<QCheckBox*>()) {
    connect(przycisk, &QAbstractButton::clicked, this, &OknoGlowne::SprawdzRegulamin);
    connect(przycisk, &QAbstractButton::clicked, this, &OknoGlowne::PokazKolejnosc);
  }
  for (auto* przycisk : strona->findChildren<QRadioButton*>()) {
    connect(przycisk, &QAbstractButton::clicked, this, &OknoGlowne::SprawdzRegulamin);
  }
  PokazKolejnosc();
  connect(limit_, &QLineEdit::textChanged, this, &OknoGlowne::SprawdzRegulamin);
  return strona;
}

namespace {

// The presets as the list shows them: the Polish competitions (kraj = Polska)
// first, each group in the Polish order of the names.
void sort_presets_for_list(std::vector<Regulamin>& presets) {
  const auto polish = [](const Regulamin& r) {
    return r.dokument.pobierz(sekcja_regulaminu, "kraj").value_or(std::string()) == "Polska";
  };
  text::PolskiPorzadek order;
  std::stable_sort(presets.begin(), presets.end(), [&](const Regulamin& a, const Regulamin& b) {
    if (polish(a) != polish(b)) {
      return polish(a);
    }
    return order.porownaj(a.nazwa, b.nazwa) < 0;
  });
}

}  // namespace

QWidget* OknoGlowne::ZbudujRegulamin() {
  regulaminy_ = WczytajRegulaminy(KatalogRegulaminow());
  sort_presets_for_list(regulaminy_);
  auto* pudelko = new QWidget;
  auto* kolumna = new QVBoxLayout(pudelko);
  kolumna->setContentsMargins(0, 0, 0, 0);
  auto* wiersz = Wiersz();
  wiersz->addWidget(new QLabel(QStringLiteral("Regulamin:")));
  regulamin_ = new QComboBox;
  regulamin_->setObjectName(QStringLiteral("-REGULAMIN-"));
  regulamin_->addItem(QStringLiteral("własne ustawienia"), QString());
  int biezacy = 0;
  for (const Regulamin& r : regulaminy_) {
    regulamin_->addItem(Q(r.nazwa), Q(r.id));
    if (r.id == stan_.rekord.regulamin && ZgodnyZRegulaminem(r, stan_.rekord)) {
      biezacy = regulamin_->count() - 1;
    }
  }
  regulamin_->setCurrentIndex(biezacy);
  wiersz->addWidget(regulamin_, 1);
  kolumna->addLayout(wiersz);
  uwagi_regulaminu_ = new QLabel;
  uwagi_regulaminu_->setObjectName(QStringLiteral("-UWAGI_REGULAMINU-"));
  uwagi_regulaminu_->setWordWrap(true);
  kolumna->addWidget(uwagi_regulaminu_);
  const auto pokaz_uwagi = [this](int indeks) {
    const Regulamin* r = indeks > 0 ? &regulaminy_[static_cast<std::size_t>(indeks - 1)] : nullptr;
    uwagi_regulaminu_->setText(r != nullptr ? Q(r->uwagi) : QString());
    uwagi_regulaminu_->setVisible(r != nullptr);
  };
  pokaz_uwagi(biezacy);
  connect(regulamin_, &QComboBox::activated, this, [this, pokaz_uwagi](int indeks) {
    pokaz_uwagi(indeks);
    if (indeks <= 0) {
      UstawTekst(stan_, "regulamin", "");
      return;
    }
    const Regulamin& r = regulaminy_[static_cast<std::size_t>(indeks - 1)];
    Ustawienia wzor = stan_.rekord;
    ZastosujRegulamin(r, wzor);
    for (const OpisUstawienia& o : TabelaUstawien()) {
      if (o.sekcja != sekcje_ustawien[0] && o.sekcja != sekcje_ustawien[1]) {
        continue;
      }
      if (o.liczba != nullptr) {
        UstawLiczbe(stan_, o.klucz, o.liczba(wzor));
      } else {
        UstawTekst(stan_, o.klucz, o.tekst(wzor));
      }
    }
    OdswiezKryteria();
  });
  return pudelko;
}

void OknoGlowne::OdswiezKryteria() {
  for (auto* pole : strona_kryteriow_->findChildren<QCheckBox*>()) {
    if (const OpisUstawienia* o = OpisElementu(Utf8(pole->objectName())); o != nullptr && o->liczba != nullptr) {
      const QSignalBlocker cisza(pole);
      pole->setChecked(o->liczba(stan_.rekord) != 0);
    }
  }
  for (const Kontrolka& k : kRadiaPodstawowe) {
    if (auto* radio = strona_kryteriow_->findChild<QRadioButton*>(Q(k.element))) {
      radio->setChecked(UstawienieElementu(k.element).liczba(stan_.rekord) != 0);
    }
  }
  // The same choice of scoring button as when the tab is built.
  std::size_t wybrana = UstawienieKlucza("punkty_za_zwyciestwo").liczba(stan_.rekord) == 3 ? 0 : 1;
  for (std::size_t i = 0; i < kRadiaPunktacji.size(); ++i) {
    if (kRadiaPunktacji[i].ma_flage && UstawienieElementu(kRadiaPunktacji[i].element).liczba(stan_.rekord) != 0) {
      wybrana = i;
    }
  }
  if (auto* radio = strona_kryteriow_->findChild<QRadioButton*>(Q(kRadiaPunktacji[wybrana].element))) {
    radio->setChecked(true);
  }
  {
    const QSignalBlocker cisza(limit_);
    limit_->setText(QString::number(UstawienieElementu(kLimitRemisow).liczba(stan_.rekord)));
  }
  UstawZaleznosci();
  PokazKolejnosc();
}

void OknoGlowne::UstalKolejnosc() {
  OknoKolejnosci okno(stan_.rekord, this);
  if (!dialogi_.UstalKolejnosc(okno)) {
    return;
  }
  for (std::size_t i = 0; i < league::kOrderableCount; ++i) {
    const auto c = static_cast<league::Criterion>(i);
    UstawLiczbe(stan_, league::switch_setting(c).klucz, okno.Wlaczone(c) ? 1 : 0);
  }
  // An unchanged order keeps the stored list as it was written.
  const league::FullOrder& full = stan_.rekord.kolejnosc_kryteriow.full();
  if (okno.Kolejnosc() != std::vector<league::Criterion>(full.begin(), full.end())) {
    UstawTekst(stan_, "kolejnosc_kryteriow", league::criteria_list_text(okno.Kolejnosc()));
  }
  const league::HeadToHeadFullOrder& mini = stan_.rekord.head_to_head_order.full();
  const std::vector<league::Criterion> chosen_mini = okno.head_to_head_order();
  if (chosen_mini != std::vector<league::Criterion>(mini.begin(), mini.end())) {
    league::HeadToHeadFullOrder full_mini{};
    std::copy(chosen_mini.begin(), chosen_mini.end(), full_mini.begin());
    UstawTekst(stan_, "kolejnosc_minitabeli", league::head_to_head_list_text(full_mini));
  }
  OdswiezKryteria();
  SprawdzRegulamin();
}

void OknoGlowne::PokazKolejnosc() {
  QStringList nazwy;
  const std::vector<league::Criterion> applied = league::applied_criteria(stan_.rekord);
  for (league::Criterion c : applied) {
    nazwy << Q(league::row(c).window_label);
  }
  // What counts is the order the switched-on criteria act in: a switched-off
  // one moved elsewhere changes nothing.
  std::vector<league::Criterion> fixed_applied;
  for (std::size_t i = 0; i < league::kOrderableCount; ++i) {
    const auto c = static_cast<league::Criterion>(i);
    if (wlaczone(stan_.rekord.*league::row(c).on)) {
      fixed_applied.push_back(c);
    }
  }
  const bool stala = applied == fixed_applied;
  kolejnosc_->setText((stala ? QStringLiteral("Kolejność stała: ") : QStringLiteral("Kolejność własna: ")) +
                      (nazwy.isEmpty() ? QStringLiteral("żadne kryterium") : nazwy.join(QStringLiteral(", "))));
}

void OknoGlowne::SprawdzRegulamin() {
  const int indeks = regulamin_->currentIndex();
  if (indeks > 0 && !ZgodnyZRegulaminem(regulaminy_[static_cast<std::size_t>(indeks - 1)], stan_.rekord)) {
    regulamin_->setCurrentIndex(0);
    uwagi_regulaminu_->setVisible(false);
    UstawTekst(stan_, "regulamin", "");
  }
}

}  // namespace punktomat::window
