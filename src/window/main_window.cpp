#include "window/main_window.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyle>
#include <QTabWidget>
#include <QTextCursor>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <array>
#include <filesystem>
#include <string>
#include <system_error>

#include "app/build_info.h"
#include "app/run.h"
#include "text/integer_text.h"
#include "output/sink.h"

namespace punktomat::window {

using namespace punktomat::app;

namespace {

QString Q(std::string_view tekst) { return QString::fromUtf8(tekst.data(), static_cast<qsizetype>(tekst.size())); }

std::string Utf8(const QString& tekst) { return tekst.toStdString(); }

std::filesystem::path SciezkaUtf8(const std::string& tekst) {
  return std::filesystem::path(std::u8string(tekst.begin(), tekst.end()));
}

// Sizes are given in characters; the average character width of the widget's
// own font turns them into pixels.
int Znaki(const QWidget* w, int ile) { return w->fontMetrics().averageCharWidth() * ile; }

void SzerokoscPrzycisku(QRadioButton* r, int znaki) {
  const QStyle* s = r->style();
  const int wskaznik = s->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, r) +
                       s->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, nullptr, r);
  r->setMinimumWidth(std::max(wskaznik + Znaki(r, znaki), r->sizeHint().width()));
}

void SzerokoscPola(QLineEdit* p, int znaki) {
  // The frame and the text margins come on top of the characters.
  p->setFixedWidth(Znaki(p, std::max(znaki, 2)) + 12);
}

QLabel* Etykieta(const QString& tekst, int znaki = 0, Qt::Alignment wyrownanie = Qt::AlignLeft) {
  auto* l = new QLabel(tekst);
  l->setAlignment(wyrownanie | Qt::AlignVCenter);
  if (znaki > 0) {
    // Never narrower than its own text: a proportional font may need more.
    l->setFixedWidth(std::max(Znaki(l, znaki), l->fontMetrics().horizontalAdvance(tekst)));
  }
  return l;
}

QGroupBox* Ramka(const QString& tytul) {
  auto* r = new QGroupBox(tytul);
  auto* kolumna = new QVBoxLayout(r);
  kolumna->setSpacing(2);
  return r;
}

QVBoxLayout* Kolumna(QGroupBox* ramka) { return static_cast<QVBoxLayout*>(ramka->layout()); }

QHBoxLayout* Wiersz() {
  auto* w = new QHBoxLayout;
  w->setSpacing(6);
  return w;
}

// Collects the pane lines of one run so that the pane is filled in a few
// large blocks after the run, not repainted per line. The blocks hold whole
// lines and stay small enough that no huge buffer is grown and copied over and
// over: the cross table of a large league is tens of megabytes.
class BuforOkienka : public output::Sink {
 public:
  void line(std::string_view tekst) override {
    if (kawalki_.empty() || kawalki_.back().size() + tekst.size() + 1 > wielkosc_kawalka) {
      kawalki_.emplace_back();
      kawalki_.back().reserve(std::max(wielkosc_kawalka, tekst.size()));
    } else {
      kawalki_.back() += '\n';
    }
    kawalki_.back().append(tekst);
  }
  void detail(std::string_view tekst) override { szczegoly_.emplace_back(tekst); }

  bool pusty() const { return kawalki_.empty(); }
  // Pieces of the pane text; joined with line breaks they are the whole text.
  const std::vector<std::string>& kawalki() const { return kawalki_; }
  const std::vector<std::string>& szczegoly() const { return szczegoly_; }

 private:
  static constexpr std::size_t wielkosc_kawalka = std::size_t{1} << 20;
  std::vector<std::string> kawalki_;
  std::vector<std::string> szczegoly_;
};

struct Punktacja {
  const char* etykieta;
  const char* klucz;
  Int punkty_za_zwyciestwo;
  int flaga;  // index into kFlagiPunktacji, -1: none
};

// The order in which the nine values go into the document.
constexpr std::array<std::string_view, 8> kFlagiPunktacji = {"system_polski",    "system_albanski", "system_bulgarski",
                                                             "system_francuski", "system_grecki",   "system_iracki",
                                                             "system_irlandzki", "system_radziecki"};

// In layout order.
constexpr std::array<Punktacja, 10> kPunktacje = {{
    {"3-1-0", "-PUNKTACJA_3-", 3, -1},
    {"2-1-0", "-PUNKTACJA_2-", 2, -1},
    {"albański", "-PUNKTACJA_ALBANSKA-", 2, 1},
    {"bułgarski", "-PUNKTACJA_BULGARSKA-", 2, 2},
    {"francuski", "-PUNKTACJA_FRANCUSKA-", 2, 3},
    {"grecki", "-PUNKTACJA_GRECKA-", 3, 4},
    {"iracki", "-PUNKTACJA_IRACKA-", 3, 5},
    {"irlandzki", "-PUNKTACJA_IRLANDZKA-", 3, 6},
    {"polski", "-PUNKTACJA_POLSKA-", 2, 0},
    {"radziecki z limitem", "-PUNKTACJA_RADZIECKA-", 2, 7},
}};

Int WartoscFlagi(const Ustawienia& u, int flaga) {
  switch (flaga) {
    case 0:
      return u.system_polski;
    case 1:
      return u.system_albanski;
    case 2:
      return u.system_bulgarski;
    case 3:
      return u.system_francuski;
    case 4:
      return u.system_grecki;
    case 5:
      return u.system_iracki;
    case 6:
      return u.system_irlandzki;
    case 7:
      return u.system_radziecki;
    default:
      return 0;
  }
}

struct Kodowanie {
  const char* etykieta;
  const char* nazwa;
};

constexpr std::array<std::array<Kodowanie, 4>, 2> kKodowaniaEuropejskie = {{
    {{{"Unicode (UTF-8)", "utf-8-sig"},
      {"Windows-1250", "windows-1250"},
      {"Mac OS CE", "mac_latin2"},
      {"ISO-8859-2", "iso-8859-2"}}},
    {{{"Windows-1251", "windows-1251"},
      {"Windows-1252", "windows-1252"},
      {"Windows-1257", "windows-1257"},
      {"ISO-8859-1", "iso-8859-1"}}},
}};

}  // namespace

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

QCheckBox* OknoGlowne::PoleWyboru(const char* etykieta, const char* klucz, std::string_view ustawienie, Int wartosc) {
  auto* pole = new QCheckBox(Q(etykieta));
  pole->setObjectName(QString::fromLatin1(klucz));
  pole->setChecked(wartosc != 0);
  if (wartosc != 0 && wartosc != 1) {
    UstawLiczbe(stan_, ustawienie, 1);
  }
  connect(pole, &QCheckBox::toggled, this,
          [this, ustawienie](bool zaznaczone) { UstawLiczbe(stan_, ustawienie, zaznaczone ? 1 : 0); });
  return pole;
}

QGroupBox* OknoGlowne::ZbudujPunktacje() {
  const Ustawienia& u = stan_.rekord;
  auto* ramka = Ramka(QStringLiteral("Sytem punktacji"));
  auto* grupa = new QButtonGroup(ramka);

  // The last system flag in layout order that is not 0 wins; without one the
  // points per win pick the plain system.
  int wybrana = u.punkty_za_zwyciestwo == 3 ? 0 : 1;
  for (int i = 2; i < static_cast<int>(kPunktacje.size()); ++i) {
    if (WartoscFlagi(u, kPunktacje[static_cast<std::size_t>(i)].flaga) != 0) {
      wybrana = i;
    }
  }

  const std::array<int, 3> wiersze = {2, 4, 4};
  std::size_t i = 0;
  for (int w : wiersze) {
    auto* wiersz = Wiersz();
    for (int k = 0; k < w; ++k, ++i) {
      const Punktacja& p = kPunktacje[i];
      auto* radio = new QRadioButton(Q(p.etykieta));
      radio->setObjectName(QString::fromLatin1(p.klucz));
      SzerokoscPrzycisku(radio, i + 1 == kPunktacje.size() ? 13 : 10);
      radio->setChecked(static_cast<int>(i) == wybrana);
      grupa->addButton(radio);
      wiersz->addWidget(radio);
      connect(radio, &QRadioButton::clicked, this, [this, &p] {
        UstawLiczbe(stan_, "punkty_za_zwyciestwo", p.punkty_za_zwyciestwo);
        for (std::size_t f = 0; f < kFlagiPunktacji.size(); ++f) {
          UstawLiczbe(stan_, kFlagiPunktacji[f], static_cast<int>(f) == p.flaga ? 1 : 0);
        }
      });
    }
    if (i == kPunktacje.size()) {
      auto* limit = new QLineEdit(QString::number(u.limit_remisow));
      limit->setObjectName(QStringLiteral("-LIMIT_REMISOW-"));
      SzerokoscPola(limit, 2);
      wiersz->addWidget(limit);
      connect(limit, &QLineEdit::textChanged, this, [this](const QString& tekst) {
        // Anything that is not a whole integer text leaves the last accepted limit.
        if (const auto wartosc = text::parse_integer_text(Utf8(tekst))) {
          UstawLiczbe(stan_, "limit_remisow", *wartosc);
        }
      });
    }
    wiersz->addStretch();
    Kolumna(ramka)->addLayout(wiersz);
  }
  return ramka;
}

QWidget* OknoGlowne::ZbudujKryteria() {
  const Ustawienia& u = stan_.rekord;
  auto* strona = new QWidget;
  strona->setObjectName(QStringLiteral("-TAB1-"));
  auto* uklad = new QVBoxLayout(strona);
  uklad->addWidget(ZbudujPunktacje());

  {
    auto* ramka = Ramka(QStringLiteral("Podstawowe kryterium"));
    auto* grupa = new QButtonGroup(ramka);
    struct Podstawowe {
      const char* etykieta;
      const char* klucz;
      Int wartosc;
    };
    const std::array<Podstawowe, 3> radia = {{
        {"liczba punktów", "-LICZBA_PUNKTOW-", u.liczba_punktow},
        {"średnia punktów", "-SREDNIA_PUNKTOW-", u.srednia_punktow},
        {"iloraz punktów", "-ILORAZ_PUNKTOW-", u.iloraz_punktow},
    }};
    int wybrana = -1;
    for (int i = 0; i < 3; ++i) {
      if (radia[static_cast<std::size_t>(i)].wartosc != 0) {
        wybrana = i;
      }
    }
    auto* wiersz = Wiersz();
    for (int i = 0; i < 3; ++i) {
      auto* radio = new QRadioButton(Q(radia[static_cast<std::size_t>(i)].etykieta));
      radio->setObjectName(QString::fromLatin1(radia[static_cast<std::size_t>(i)].klucz));
      SzerokoscPrzycisku(radio, 12);
      radio->setChecked(i == wybrana);
      grupa->addButton(radio);
      wiersz->addWidget(radio);
      connect(radio, &QRadioButton::clicked, this, [this, i] {
        UstawLiczbe(stan_, "liczba_punktow", i == 0 ? 1 : 0);
        UstawLiczbe(stan_, "srednia_punktow", i == 1 ? 1 : 0);
        UstawLiczbe(stan_, "iloraz_punktow", i == 2 ? 1 : 0);
      });
    }
    wiersz->addStretch();
    Kolumna(ramka)->addLayout(wiersz);
    uklad->addWidget(ramka);
  }

  {
    auto* ramka = Ramka(QStringLiteral("Kolejne kryteria"));
    auto* k = Kolumna(ramka);
    k->addWidget(PoleWyboru("mecze bezpośrednie", "-MECZE_BEZPOSREDNIE-", "kryterium_meczow_bezposrednich",
                            u.kryterium_meczow_bezposrednich));
    k->addWidget(PoleWyboru("... tylko gdy rozegrano wszystkie", "-MECZE_BEZPOSREDNIE_TYLKO_WSZYSTKIE-",
                            "kryterium_meczow_bezposrednich_tylko_gdy_rozegrano_wszystkie",
                            u.kryterium_meczow_bezposrednich_tylko_gdy_rozegrano_wszystkie));
    k->addWidget(PoleWyboru("... powtarzaj dla mniejszego podzbioru", "-POWTARZAJ_MECZE_BEZPOSREDNIE-",
                            "powtarzaj_kryterium_meczow_bezposrednich", u.powtarzaj_kryterium_meczow_bezposrednich));
    k->addWidget(
        PoleWyboru("iloraz bramek", "-ILORAZ_BRAMEK-", "kryterium_ilorazu_bramek", u.kryterium_ilorazu_bramek));
    k->addWidget(
        PoleWyboru("różnica bramek", "-ROZNICA_BRAMEK-", "kryterium_roznicy_bramek", u.kryterium_roznicy_bramek));
    k->addWidget(
        PoleWyboru("bramki zdobyte", "-BRAMKI_ZDOBYTE-", "kryterium_bramek_zdobytych", u.kryterium_bramek_zdobytych));
    k->addWidget(PoleWyboru("zwycięstwa", "-ZWYCIESTWA-", "kryterium_liczby_zwyciestw", u.kryterium_liczby_zwyciestw));
    k->addWidget(PoleWyboru("zwycięstwa na wyjeżdzie", "-ZWYCIESTWA_WYJAZD-", "kryterium_liczby_zwyciestw_na_wyjezdzie",
                            u.kryterium_liczby_zwyciestw_na_wyjezdzie));
    k->addWidget(PoleWyboru("ranking", "-RANKING-", "kryterium_rankingu", u.kryterium_rankingu));
    k->addWidget(PoleWyboru("losowanie", "-LOSOWANIE-", "kryterium_losowania", u.kryterium_losowania));
    uklad->addWidget(ramka);
  }

  {
    auto* wiersz = Wiersz();
    auto* dla2 = Ramka(QStringLiteral("Minitabelka dla 2 drużyn"));
    Kolumna(dla2)->addWidget(PoleWyboru("różnica bramek", "-MINI_2_ROZNICA_BRAMEK-",
                                        "kryterium_roznicy_bramek_w_minitabelce_dla_2",
                                        u.kryterium_roznicy_bramek_w_minitabelce[0]));
    Kolumna(dla2)->addWidget(PoleWyboru("bramki zdobyte na wyjeździe", "-MINI_2_BRAMKI_WYJAZD-",
                                        "kryterium_bramek_zdobytych_na_wyjezdzie_w_minitabelce_dla_2",
                                        u.kryterium_bramek_zdobytych_na_wyjezdzie_w_minitabelce[0]));
    Kolumna(dla2)->addWidget(PoleWyboru("bramki zdobyte", "-MINI_2_BRAMKI_ZDOBYTE-",
                                        "kryterium_bramek_zdobytych_w_minitabelce_dla_2",
                                        u.kryterium_bramek_zdobytych_w_minitabelce[0]));
    auto* dla3 = Ramka(QStringLiteral("Minitabelka dla 3+ drużyn"));
    Kolumna(dla3)->addWidget(PoleWyboru("różnica bramek", "-MINI_3_ROZNICA_BRAMEK-",
                                        "kryterium_roznicy_bramek_w_minitabelce_dla_3",
                                        u.kryterium_roznicy_bramek_w_minitabelce[1]));
    Kolumna(dla3)->addWidget(PoleWyboru("bramki zdobyte na wyjeździe", "-MINI_3_BRAMKI_WYJAZD-",
                                        "kryterium_bramek_zdobytych_na_wyjezdzie_w_minitabelce_dla_3",
                                        u.kryterium_bramek_zdobytych_na_wyjezdzie_w_minitabelce[1]));
    Kolumna(dla3)->addWidget(PoleWyboru("bramki zdobyte", "-MINI_3_BRAMKI_ZDOBYTE-",
                                        "kryterium_bramek_zdobytych_w_minitabelce_dla_3",
                                        u.kryterium_bramek_zdobytych_w_minitabelce[1]));
    wiersz->addWidget(dla2);
    wiersz->addWidget(dla3);
    uklad->addLayout(wiersz);
  }
  uklad->addStretch();
  return strona;
}

QWidget* OknoGlowne::ZbudujTabele() {
  const Ustawienia& u = stan_.rekord;
  auto* strona = new QWidget;
  strona->setObjectName(QStringLiteral("-TAB2-"));
  auto* uklad = new QVBoxLayout(strona);

  {
    auto* ramka = Ramka(QStringLiteral("Tabela krzyżowa"));
    auto* wiersz = Wiersz();
    wiersz->addWidget(Etykieta(QStringLiteral("wybierz plik"), 15, Qt::AlignRight));
    plik_ = new QLineEdit;
    plik_->setObjectName(QStringLiteral("-WYBOR_PLIKU_CSV-"));
    plik_->setMinimumWidth(Znaki(plik_, 60));
    // A dropped file goes to the window, which takes only .csv files.
    plik_->setAcceptDrops(false);
    wiersz->addWidget(plik_, 1);
    auto* szukaj = new QPushButton(QStringLiteral("Szukaj"));
    szukaj->setObjectName(QStringLiteral("Szukaj"));
    wiersz->addWidget(szukaj);
    Kolumna(ramka)->addLayout(wiersz);
    uklad->addWidget(ramka);

    connect(plik_, &QLineEdit::textChanged, this, [this](const QString& tekst) {
      zlecenie_ = Zlecenie::DlaPliku(Utf8(tekst), std::move(zlecenie_.wykluczeni));
    });
    connect(szukaj, &QPushButton::clicked, this, [this] {
      const QFileInfo obecny(plik_->text());
      const QString katalog = plik_->text().isEmpty() ? QString() : obecny.absolutePath();
      const QString wybrany = dialogi_.WybierzPlikCsv(this, katalog);
      if (!wybrany.isEmpty()) {
        plik_->setText(wybrany);
      }
    });
  }

  {
    auto* ramka = Ramka(QStringLiteral("Preferowana tabela"));
    auto* k = Kolumna(ramka);
    k->addWidget(
        PoleWyboru("tabela istotna", "-TABELA_ISTOTNA-", "wynik_jako_tabela_istotna", u.wynik_jako_tabela_istotna));
    k->addWidget(PoleWyboru("tabela standardowa", "-TABELA_STANDARDOWA-", "wynik_jako_tabela_standardowa",
                            u.wynik_jako_tabela_standardowa));
    k->addWidget(PoleWyboru("tabela pełna", "-TABELA_PELNA-", "wynik_jako_tabela_pelna", u.wynik_jako_tabela_pelna));
    k->addWidget(PoleWyboru("tabela krzyżowa posortowana według miejsc", "-POSORTOWANA_TABELA_KRZYZOWA-",
                            "wynik_jako_posortowana_tabela_krzyzowa", u.wynik_jako_posortowana_tabela_krzyzowa));
    uklad->addWidget(ramka);
  }

  {
    auto* ramka = Ramka(QStringLiteral("Zapisz rezultat do pliku w podfolderze Tabele"));
    auto* k = Kolumna(ramka);
    k->addWidget(PoleWyboru("jako plik *.txt", "-ZAPIS_DO_PLIKU_TXT-", "zapis_wyniku_do_pliku_txt",
                            u.zapis_wyniku_do_pliku_txt));
    k->addWidget(PoleWyboru("jako plik *.csv", "-ZAPIS_DO_PLIKU_CSV-", "zapis_wyniku_do_pliku_csv",
                            u.zapis_wyniku_do_pliku_csv));
    uklad->addWidget(ramka);
  }

  {
    auto* wiersz = Wiersz();
    auto* przycisk = new QPushButton(QStringLiteral("Twórz Tabelę"));
    przycisk->setObjectName(QStringLiteral("-TWORZ-TABELE-"));
    przycisk->setDefault(true);
    wiersz->addStretch();
    wiersz->addWidget(przycisk);
    wiersz->addStretch();
    uklad->addLayout(wiersz);
    connect(przycisk, &QPushButton::clicked, this, &OknoGlowne::UruchomPrzebieg);
  }

  okienko_ = new QPlainTextEdit;
  okienko_->setObjectName(QStringLiteral("-OKIENKO_NOTATNIKA-"));
  okienko_->setReadOnly(true);
  okienko_->setUndoRedoEnabled(false);
  okienko_->setAcceptDrops(false);
  // Tables are fixed-width lines; wrapping would break their columns.
  okienko_->setLineWrapMode(QPlainTextEdit::NoWrap);
  if (QFontDatabase::families().contains(QStringLiteral("Courier New"))) {
    okienko_->setFont(QFont(QStringLiteral("Courier New"), 8));
  } else {
    okienko_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  }
  {
    const QFontMetrics m(okienko_->font());
    const int ramka = 2 * okienko_->frameWidth() + 2 * static_cast<int>(okienko_->document()->documentMargin());
    const int pasek = okienko_->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    okienko_->setMinimumSize(m.horizontalAdvance(QString(90, QLatin1Char('0'))) + ramka + pasek,
                             m.lineSpacing() * 22 + ramka);
  }
  // The text is laid out lazily, so the scroll range grows after the append;
  // follow it to the end until the user scrolls by hand.
  // Queued: the pane sets its own scroll position after announcing the range.
  connect(
      okienko_->verticalScrollBar(), &QScrollBar::rangeChanged, this,
      [this] {
        if (przewijaj_na_koniec_) {
          QScrollBar* pasek = okienko_->verticalScrollBar();
          pasek->setValue(pasek->maximum());
        }
      },
      Qt::QueuedConnection);
  connect(okienko_->verticalScrollBar(), &QScrollBar::actionTriggered, this,
          [this](int) { przewijaj_na_koniec_ = false; });
  uklad->addWidget(okienko_, 1);
  return strona;
}

QGroupBox* OknoGlowne::ZbudujKodowanie() {
  const Ustawienia& u = stan_.rekord;
  auto* ramka = Ramka(QStringLiteral("Plik z tabelą krzyżową"));
  auto* k = Kolumna(ramka);

  // Rows 1 to 3: right-aligned texts in a column of their own, fields beside them.
  {
    struct Tekstowe {
      const char* etykieta;
      const char* klucz;
      std::string_view ustawienie;
      const std::string& wartosc;
    };
    const std::array<Tekstowe, 3> pola = {{
        {"separator wyniku", "-SEPARATOR_WYNIKU-", "separator_wyniku", u.separator_wyniku},
        {"oznaczenie walkowera", "-OZNACZENIE_WALKOWERA-", "oznaczenie_walkowera", u.oznaczenie_walkowera},
        {"separator danych w pliku CSV", "-SEPARATOR_DANYCH-", "separator_danych_w_pliku_csv_z_danymi",
         u.separator_danych_w_pliku_csv_z_danymi},
    }};
    auto* siatka = new QGridLayout;
    siatka->setHorizontalSpacing(6);
    siatka->setVerticalSpacing(2);
    int r = 0;
    for (const Tekstowe& t : pola) {
      auto* pole = new QLineEdit(Q(t.wartosc));
      pole->setObjectName(QString::fromLatin1(t.klucz));
      SzerokoscPola(pole, 4);
      siatka->addWidget(Etykieta(Q(t.etykieta), 0, Qt::AlignRight), r, 0);
      siatka->addWidget(pole, r, 1);
      const std::string_view ustawienie = t.ustawienie;
      // Stored exactly as typed: a space or an empty text is a valid choice.
      connect(pole, &QLineEdit::textChanged, this,
              [this, ustawienie](const QString& tekst) { UstawTekst(stan_, ustawienie, Utf8(tekst)); });
      ++r;
    }
    siatka->setColumnStretch(2, 1);
    k->addLayout(siatka);
  }

  k->addWidget(PoleWyboru("pierwszy wiersz to nagłówki (np. nazwy, skróty, numery)", "-PIERWSZA_LINIA-",
                          "pomin_1_linie_w_pliku_csv_z_danymi", u.pomin_1_linie_w_pliku_csv_z_danymi));
  k->addWidget(PoleWyboru("pierwsza kolumna to numery, nazwy drużyn są w drugiej kolumnie", "-PIERWSZA_KOLUMNA-",
                          "pomin_1_kolumne_w_pliku_csv_z_danymi", u.pomin_1_kolumne_w_pliku_csv_z_danymi));
  k->addWidget(Etykieta(QStringLiteral("Kodowanie znaków"), 0, Qt::AlignRight), 0, Qt::AlignLeft);

  auto* grupa = new QButtonGroup(ramka);
  bool znane = false;
  auto radio_kodowania = [&](const char* etykieta, const char* nazwa) {
    auto* radio = new QRadioButton(Q(etykieta));
    radio->setObjectName(QStringLiteral("KOD-") + QString::fromLatin1(nazwa));
    SzerokoscPrzycisku(radio, 12);
    if (u.kodowanie_znakow == nazwa) {
      radio->setChecked(true);
      znane = true;
    }
    grupa->addButton(radio);
    const std::string_view n = nazwa;
    connect(radio, &QRadioButton::clicked, this, [this, n] { UstawKodowanie(n); });
    return radio;
  };

  // Rows 7 to 10 in a grid, so that the radios of the rows line up in columns.
  auto* siatka = new QGridLayout;
  siatka->setHorizontalSpacing(6);
  siatka->setVerticalSpacing(2);
  const std::array<const char*, 3> nazwy_wierszy = {"polskie", "europejskie", "amerykańskie"};
  for (std::size_t w = 0; w < nazwy_wierszy.size(); ++w) {
    siatka->addWidget(Etykieta(Q(nazwy_wierszy[w]), 12, Qt::AlignRight), static_cast<int>(w), 0);
  }
  for (std::size_t w = 0; w < kKodowaniaEuropejskie.size(); ++w) {
    int kolumna = 1;
    for (const Kodowanie& kod : kKodowaniaEuropejskie[w]) {
      siatka->addWidget(radio_kodowania(kod.etykieta, kod.nazwa), static_cast<int>(w), kolumna++);
    }
  }

  siatka->addWidget(radio_kodowania("ASCII", "ascii"), 2, 1);
  auto* inne = new QRadioButton(QStringLiteral("inne"));
  inne->setObjectName(QStringLiteral("-INNY-KOD-"));
  grupa->addButton(inne);
  inny_kod_ = new QLineEdit;
  inny_kod_->setObjectName(QStringLiteral("-INNY_KOD-WARTOSC-"));
  SzerokoscPola(inny_kod_, 16);
  if (!znane) {
    inne->setChecked(true);
    inny_kod_->setText(Q(u.kodowanie_znakow));
  }
  // Typing alone changes nothing: the text counts when "inne" is clicked.
  connect(inne, &QRadioButton::clicked, this, [this] {
    std::string nazwa = Utf8(inny_kod_->text());
    std::replace(nazwa.begin(), nazwa.end(), ' ', '-');
    UstawKodowanie(nazwa);
  });
  auto* wiersz_inne = Wiersz();
  wiersz_inne->addWidget(inne);
  wiersz_inne->addWidget(inny_kod_);
  wiersz_inne->addStretch();
  siatka->addLayout(wiersz_inne, 2, 2, 1, 3);

  siatka->addWidget(PoleWyboru("zastosuj także w plikach wynikowych", "-WYNIKOWE_KODOWANIE-",
                               "takie_samo_kodowanie_wynikowe", u.takie_samo_kodowanie_wynikowe),
                    3, 1, 1, 4);
  siatka->setColumnStretch(5, 1);
  k->addLayout(siatka);
  return ramka;
}

QWidget* OknoGlowne::ZbudujUstawienia() {
  auto* strona = new QWidget;
  strona->setObjectName(QStringLiteral("-TAB3-"));
  auto* uklad = new QVBoxLayout(strona);

  {
    auto* ramka = Ramka(QStringLiteral("Drużyny przesunięte na ostatnie miejsca"));
    auto* wiersz = Wiersz();
    wiersz->addWidget(Etykieta(QStringLiteral("(np. 5,18)"), 0, Qt::AlignRight));
    auto* pole = new QLineEdit;
    pole->setObjectName(QStringLiteral("-WYKLUCZENI-"));
    SzerokoscPola(pole, 10);
    wiersz->addWidget(pole);
    wiersz->addStretch();
    Kolumna(ramka)->addLayout(wiersz);
    uklad->addWidget(ramka);
    connect(pole, &QLineEdit::textChanged, this,
            [this](const QString& tekst) { zlecenie_.wykluczeni = ParsujWykluczonych(Utf8(tekst)); });
  }

  uklad->addWidget(ZbudujKodowanie());

  {
    auto* ramka = Ramka(QStringLiteral("Informacje"));
    auto* k = Kolumna(ramka);
    k->addWidget(Etykieta(QStringLiteral("autor: ") + Q(autor), 0, Qt::AlignRight), 0,
                 Qt::AlignLeft);
    k->addWidget(Etykieta(QStringLiteral("kontakt: ") + Q(kontakt), 0, Qt::AlignRight), 0,
                 Qt::AlignLeft);
    k->addWidget(Etykieta(QStringLiteral("wersja: ") + Q(wersja), 0, Qt::AlignRight), 0, Qt::AlignLeft);
    k->addWidget(Etykieta(QStringLiteral("data: ") + Q(data_wydania), 0, Qt::AlignRight), 0, Qt::AlignLeft);
    auto* pomoc = new QPushButton(QStringLiteral("pomoc"));
    pomoc->setObjectName(QStringLiteral("-URL_POMOC-"));
    auto* strona_www = new QPushButton(QStringLiteral("strona www"));
    strona_www->setObjectName(QStringLiteral("-URL_STRONA-"));
    for (QPushButton* p : {pomoc, strona_www}) {
      auto* wiersz = Wiersz();
      wiersz->addWidget(p);
      wiersz->addStretch();
      k->addLayout(wiersz);
    }
    uklad->addWidget(ramka);

    auto otworz = [this](const QUrl& adres) {
      if (!dialogi_.OtworzAdres(adres)) {
        dialogi_.Ostrzezenie(this, QStringLiteral("Nie udało się otworzyć adresu %1 w przeglądarce.")
                                       .arg(adres.toString(QUrl::PreferLocalFile)));
      }
    };
    connect(pomoc, &QPushButton::clicked, this, [otworz] { otworz(AdresPodrecznika()); });
    connect(strona_www, &QPushButton::clicked, this, [otworz] { otworz(AdresStronyDomowej()); });
  }
  uklad->addStretch();
  return strona;
}

void OknoGlowne::UstawKodowanie(std::string_view nazwa) {
  UstawTekst(stan_, "kodowanie_znakow", nazwa);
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
    DopiszDoOkienka(bufor.kawalki());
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

void OknoGlowne::DopiszDoOkienka(const std::vector<std::string>& kawalki) {
  QTextCursor kursor(okienko_->document());
  kursor.movePosition(QTextCursor::End);
  kursor.beginEditBlock();
  // One edit and one scroll for all pieces: each scroll lays out the lines
  // at the end, which for a wide cross table is costly.
  for (const std::string& tekst : kawalki) {
    if (!okienko_puste_) {
      kursor.insertBlock();
    }
    kursor.insertText(Q(tekst));
    okienko_puste_ = false;
  }
  kursor.endEditBlock();
  okienko_->moveCursor(QTextCursor::End);
  przewijaj_na_koniec_ = true;
  QScrollBar* pasek = okienko_->verticalScrollBar();
  pasek->setValue(pasek->maximum());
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
