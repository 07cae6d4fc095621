#include "output/explanation.h"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "league/criteria.h"
#include "output/cells.h"
#include "output/columns.h"
#include "output/files.h"
#include "text/utf8.h"

namespace punktomat::output {

namespace {

using standings::GrupaRemisowa;
using standings::Krok;
using league::Criterion;
using standings::Runda;
using standings::Slad;

constexpr std::string_view kTytul = "Wyjaśnienie kolejności";
constexpr std::string_view kWciecieKroku = "  ";
constexpr std::string_view kWciecieTresci = "    ";
// Unplayed matches named one by one; beyond that only their number.
constexpr std::size_t kNajwyzejMeczow = 5;

// The compared value as the explanation names it, from the catalogue.
std::string NazwaKryterium(Criterion k) {
  const league::CriterionRow& r = league::row(k);
  std::string s(r.name);
  if (!r.compared_as.empty()) {
    s += ' ';
    s += r.compared_as;
  }
  return s;
}

// An average or ratio key in thousandths, as the value that was compared:
// 1462 -> "1.462" (three decimals, as the tables write averages).
std::string Tysieczne(Int v) {
  std::string s;
  trzy_miejsca(s, static_cast<double>(v) / 1000.0);
  return s;
}

std::string ZPlusem(Int v) {
  std::string s;
  z_plusem(s, v);
  return s;
}

class Pisarz {
 public:
  Pisarz(const Liga& liga, const Slad& slad) : liga_(liga), slad_(slad) {
    miejsce_.assign(liga.nazwa.size(), 0);
    for (std::size_t p = 0; p < liga.miejsce.size(); ++p) {
      const auto t = static_cast<std::size_t>(liga.miejsce[p]);
      if (t < miejsce_.size()) {
        miejsce_[t] = p;
      }
    }
  }

  Wyjasnienie dokument() {
    w_.tytul = kTytul;
    Wykluczeni();
    if (slad_.grupy.empty()) {
      w_.uwagi.push_back("Brak remisów: żadne dwie drużyny nie mają " + std::string(TejSamej(slad_.podstawowe)) + ".");
    }
    for (const GrupaRemisowa& g : slad_.grupy) {
      Grupa(g);
    }
    return std::move(w_);
  }

 private:
  static std::string_view TejSamej(Criterion k) {
    switch (k) {
      case Criterion::points_average:
        return "tej samej średniej punktów";
      case Criterion::points_ratio:
        return "tego samego ilorazu punktów";
      default:
        return "tej samej liczby punktów";
    }
  }

  std::string Nazwa(int t) const {
    const auto i = static_cast<std::size_t>(t);
    return t >= 0 && i < liga_.nazwa.size() ? liga_.nazwa[i] : std::string("?");
  }

  // The teams in the order of the final table.
  std::vector<int> PoMiejscach(std::vector<int> druzyny) const {
    std::stable_sort(druzyny.begin(), druzyny.end(), [&](int a, int b) { return Miejsce(a) < Miejsce(b); });
    return druzyny;
  }
  std::size_t Miejsce(int t) const {
    const auto i = static_cast<std::size_t>(t);
    return i < miejsce_.size() ? miejsce_[i] : 0;
  }

  // "A", "A i B", "A, B i C".
  std::string Wyliczenie(const std::vector<int>& druzyny) const {
    std::string s;
    for (std::size_t i = 0; i < druzyny.size(); ++i) {
      if (i > 0) {
        s += i + 1 == druzyny.size() ? " i " : ", ";
      }
      s += Nazwa(druzyny[i]);
    }
    return s;
  }

  // A compared value as the tables write it. The goal ratio was compared
  // normalised within the group; the team's own ratio is what the reader knows.
  std::string Wartosc(bool mini, Criterion k, int t, Int v) const {
    switch (k) {
      case Criterion::points_average:
      case Criterion::points_ratio:
        return Tysieczne(v);
      case Criterion::goal_difference:
        return ZPlusem(v);
      case Criterion::goal_ratio:
        if (!mini) {
          const auto i = static_cast<std::size_t>(t);
          if (i < liga_.zbramki.size() && i < liga_.sbramki.size()) {
            std::string s;
            KomorkaTekstu(s, Rodzaj::iloraz_bramek, liga_.zbramki[i], liga_.sbramki[i], 0);
            return s;
          }
        }
        return std::to_string(v);
      default:
        return std::to_string(v);
    }
  }

  void Wykluczeni() {
    if (slad_.wykluczeni.empty()) {
      return;
    }
    const std::vector<int> druzyny = PoMiejscach(slad_.wykluczeni);
    std::string s = druzyny.size() == 1 ? "Drużyna przesunięta" : "Drużyny przesunięte";
    s += " na ostatnie miejsca (przy ustalaniu kolejności -100 pkt za każde wskazanie): ";
    for (std::size_t i = 0; i < druzyny.size(); ++i) {
      s += i > 0 ? ", " : "";
      s += Nazwa(druzyny[i]);
    }
    s += '.';
    w_.uwagi.push_back(std::move(s));
  }

  void Grupa(const GrupaRemisowa& g) {
    std::string s = "Miejsca " + std::to_string(g.pozycja_start + 1) + "-" + std::to_string(g.pozycja_stop) + ": " +
                    Wyliczenie(PoMiejscach(g.druzyny)) + ", ";
    switch (slad_.podstawowe) {
      case Criterion::points_average:
        s += "średnia punktów po " + Tysieczne(g.wartosc);
        break;
      case Criterion::points_ratio:
        s += "iloraz punktów po " + Tysieczne(g.wartosc);
        break;
      default:
        s += "po " + std::to_string(g.wartosc) + " pkt";
        break;
    }
    const bool z_wykluczonym = std::any_of(g.druzyny.begin(), g.druzyny.end(), [&](int t) {
      return std::find(slad_.wykluczeni.begin(), slad_.wykluczeni.end(), t) != slad_.wykluczeni.end();
    });
    if (z_wykluczonym) {
      s += " (po odjęciu punktów za przesunięcie)";
    }
    s += '.';
    w_.grupy.push_back({std::move(s), {}});

    for (const Krok& k : g.kroki) {
      // A step on only some of the group's teams names them.
      const bool cala_grupa = k.druzyny.size() == g.druzyny.size();
      if (k.rodzaj == Krok::Rodzaj::mini_tabela) {
        MiniTabela(k);
      } else if (k.rodzaj == Krok::Rodzaj::criteria_before) {
        CriteriaBefore(k);
      } else {
        DalszeKryteria(k, cala_grupa);
      }
    }
  }

  // A new step of the current group; its sentences follow.
  KrokWyjasnienia& NowyKrok() { return w_.grupy.back().kroki.emplace_back(); }
  void Zdanie(std::string zdanie) { w_.grupy.back().kroki.back().zdania.push_back(std::move(zdanie)); }

  void MiniTabela(const Krok& k) {
    KrokWyjasnienia& krok = NowyKrok();
    std::string naglowek = "Mecze bezpośrednie";
    if (k.poziom > 0) {
      naglowek += " ponownie, tylko między " + Wyliczenie(PoMiejscach(k.druzyny));
    }
    if (!k.zastosowano) {
      naglowek += " pominięte: nie rozegrano ";
      if (k.brakujace.size() > kNajwyzejMeczow) {
        naglowek += std::to_string(k.brakujace.size()) + " meczów, w tym ";
      } else {
        naglowek += k.brakujace.size() == 1 ? "meczu " : "meczów ";
      }
      for (std::size_t i = 0; i < k.brakujace.size() && i < kNajwyzejMeczow; ++i) {
        naglowek += i > 0 ? ", " : "";
        naglowek += Nazwa(k.brakujace[i].gospodarz) + " - " + Nazwa(k.brakujace[i].gosc);
      }
      naglowek += '.';
      krok.naglowek = std::move(naglowek);
      return;
    }
    naglowek += ':';
    krok.naglowek = std::move(naglowek);
    krok.tabelka = TabelkaMini(k);
    Rundy(k, true);
    const bool nikogo = std::all_of(k.rundy.begin(), k.rundy.end(), [](const Runda& r) { return !Rozdziela(r); });
    if (nikogo) {
      Zdanie("Mecze bezpośrednie nikogo nie rozdzieliły.");
    }
  }

  // The mini-table in the order it left the teams: matches, points, the
  // compared average or ratio, goal difference and the goal criteria that are on.
  std::optional<TabelkaWyjasnienia> TabelkaMini(const Krok& k) const {
    if (k.rundy.empty()) {
      return std::nullopt;
    }
    // The first round holds every team with its primary value, sorted.
    const Runda& pierwsza = k.rundy.front();
    TabelkaWyjasnienia t;
    for (int d : pierwsza.druzyny) {
      t.druzyny.push_back(Nazwa(d));
    }
    const auto dodaj = [&](std::string glowka, std::string znaczenie, auto wartosc) {
      TabelkaWyjasnienia::Kolumna c{std::move(glowka), std::move(znaczenie) + " w meczach bezpośrednich", {}};
      for (std::size_t i = 0; i < pierwsza.druzyny.size(); ++i) {
        c.komorki.push_back(wartosc(i));
      }
      t.kolumny.push_back(std::move(c));
    };
    const auto mini = [&](std::size_t i) {
      const auto it = std::find(k.druzyny.begin(), k.druzyny.end(), pierwsza.druzyny[i]);
      const auto j = static_cast<std::size_t>(it - k.druzyny.begin());
      return j < k.mini.size() ? k.mini[j] : league::MiniWartosci{};
    };
    const auto ma = [&](Criterion c) { return std::find(k.kryteria.begin(), k.kryteria.end(), c) != k.kryteria.end(); };

    dodaj("M", "mecze", [&](std::size_t i) { return std::to_string(mini(i).mecze); });
    dodaj("P", "punkty", [&](std::size_t i) { return std::to_string(mini(i).punkty); });
    if (pierwsza.kryterium == Criterion::points_average || pierwsza.kryterium == Criterion::points_ratio) {
      const bool srednia = pierwsza.kryterium == Criterion::points_average;
      dodaj(srednia ? "ŚP" : "IP", NazwaKryterium(pierwsza.kryterium),
            [&](std::size_t i) { return Tysieczne(pierwsza.wartosci[i]); });
    }
    // The mini-table's criteria in the order compared; the goal difference
    // always, as the table's own measure of the matches: first when it was
    // not compared.
    std::vector<Criterion> kolumny_mini;
    if (!ma(Criterion::goal_difference)) {
      kolumny_mini.push_back(Criterion::goal_difference);
    }
    for (const Criterion c : k.kryteria) {
      if (std::find(league::kHeadToHeadOrder.begin(), league::kHeadToHeadOrder.end(), c) !=
          league::kHeadToHeadOrder.end()) {
        kolumny_mini.push_back(c);
      }
    }
    for (const Criterion c : kolumny_mini) {
      const league::CriterionRow& r = league::row(c);
      dodaj(std::string(r.essential.abbreviation), std::string(r.name), [&](std::size_t i) {
        const Int v = r.head_to_head_key(mini(i));
        return c == Criterion::goal_difference ? ZPlusem(v) : std::to_string(v);
      });
    }
    return t;
  }

  // The criteria the order puts before the head-to-head: they split the group
  // first, and only teams still level on all of them meet in a mini-table.
  void CriteriaBefore(const Krok& k) {
    NowyKrok().naglowek = "Kryteria przed meczami bezpośrednimi:";
    Rundy(k, false);
    const bool nikogo = std::all_of(k.rundy.begin(), k.rundy.end(), [](const Runda& r) { return !Rozdziela(r); });
    if (nikogo) {
      Zdanie("Nie rozdzieliły nikogo.");
    }
  }

  void DalszeKryteria(const Krok& k, bool cala_grupa) {
    std::string naglowek = "Dalsze kryteria";
    if (!cala_grupa) {
      naglowek += " dla " + Wyliczenie(PoMiejscach(k.druzyny));
    }
    naglowek += ':';
    NowyKrok().naglowek = std::move(naglowek);
    if (k.kryteria.empty()) {
      Zdanie("żadne nie jest włączone.");
    }
    Rundy(k, false);
    for (const std::vector<int>& na_rowni : k.na_rowni) {
      Zdanie(Wyliczenie(na_rowni) + " pozostają na równi po wszystkich kryteriach: ex aequo.");
    }
  }

  // Whether a round's values differ at all (the teams are sorted by them).
  static bool Rozdziela(const Runda& r) {
    return std::adjacent_find(r.wartosci.begin(), r.wartosci.end(), std::not_equal_to<>()) != r.wartosci.end();
  }

  // "różnica bramek: -1 wobec -2, więc Czarni Jasło wyżej."
  void Rundy(const Krok& k, bool mini) {
    for (const Runda& r : k.rundy) {
      std::vector<std::string> teksty;
      for (std::size_t i = 0; i < r.druzyny.size(); ++i) {
        teksty.push_back(Wartosc(mini, r.kryterium, r.druzyny[i], r.wartosci[i]));
      }
      std::string s = NazwaKryterium(r.kryterium) + ": ";
      const bool rozdziela = Rozdziela(r);
      if (!rozdziela && std::adjacent_find(teksty.begin(), teksty.end(), std::not_equal_to<>()) == teksty.end()) {
        s += "po " + teksty.front();
      } else if (teksty.size() == 2) {
        s += teksty[0] + " wobec " + teksty[1];
      } else {
        for (std::size_t i = 0; i < teksty.size(); ++i) {
          s += i > 0 ? ", " : "";
          s += Nazwa(r.druzyny[i]) + " " + teksty[i];
        }
      }
      s += ", " + Rozstrzygniecie(r, rozdziela);
      // Goal ratios are compared on a scale from the group's worst to its
      // best, so ratios far below a best of +inf can come out level.
      bool rowne_klucze_rozne_teksty = false;
      for (std::size_t i = 1; i < teksty.size(); ++i) {
        rowne_klucze_rozne_teksty |= r.wartosci[i] == r.wartosci[i - 1] && teksty[i] != teksty[i - 1];
      }
      if (r.kryterium == Criterion::goal_ratio && rowne_klucze_rozne_teksty) {
        s += " (ilorazy porównane w skali 0-9999 od najgorszego do najlepszego w grupie)";
      }
      s += '.';
      Zdanie(std::move(s));
    }
  }

  // "więc A wyżej", "bez rozstrzygnięcia", "więc kolejność: A; B i C na równi; D".
  std::string Rozstrzygniecie(const Runda& r, bool rozdziela) const {
    if (!rozdziela) {
      return "bez rozstrzygnięcia";
    }
    if (r.druzyny.size() == 2) {
      return "więc " + Nazwa(r.druzyny.front()) + " wyżej";
    }
    std::vector<std::vector<int>> serie;
    for (std::size_t i = 0; i < r.druzyny.size(); ++i) {
      if (i == 0 || r.wartosci[i] != r.wartosci[i - 1]) {
        serie.emplace_back();
      }
      serie.back().push_back(r.druzyny[i]);
    }
    const bool pojedyncze = serie.size() == r.druzyny.size();
    std::string s = "więc kolejność: ";
    for (std::size_t i = 0; i < serie.size(); ++i) {
      s += i == 0 ? "" : pojedyncze ? ", " : "; ";
      s += Wyliczenie(serie[i]);
      if (serie[i].size() > 1) {
        s += " na równi";
      }
    }
    return s;
  }

  const Liga& liga_;
  const Slad& slad_;
  std::vector<std::size_t> miejsce_;  // per team: its 0-based position in the final order
  Wyjasnienie w_;
};

// The mini-table in aligned columns under the step: names to the left, the
// values to the right, the heads over a blank name column.
void DopiszTabelke(std::vector<std::string>& linie, const TabelkaWyjasnienia& t) {
  std::size_t szerokosc_nazwy = 0;
  for (const std::string& nazwa : t.druzyny) {
    szerokosc_nazwy = std::max(szerokosc_nazwy, text::utf8_length(nazwa));
  }
  std::vector<std::size_t> szerokosci;
  for (const TabelkaWyjasnienia::Kolumna& c : t.kolumny) {
    std::size_t w = text::utf8_length(c.glowka);
    for (const std::string& komorka : c.komorki) {
      w = std::max(w, text::utf8_length(komorka));
    }
    szerokosci.push_back(w);
  }
  std::string glowa = std::string(kWciecieTresci) + std::string(szerokosc_nazwy, ' ');
  for (std::size_t c = 0; c < t.kolumny.size(); ++c) {
    glowa.push_back(' ');
    pad_left(glowa, t.kolumny[c].glowka, szerokosci[c]);
  }
  linie.push_back(std::move(glowa));
  for (std::size_t i = 0; i < t.druzyny.size(); ++i) {
    std::string wiersz(kWciecieTresci);
    pad_right(wiersz, t.druzyny[i], szerokosc_nazwy);
    for (std::size_t c = 0; c < t.kolumny.size(); ++c) {
      wiersz.push_back(' ');
      pad_left(wiersz, t.kolumny[c].komorki[i], szerokosci[c]);
    }
    linie.push_back(std::move(wiersz));
  }
}

}  // namespace

Wyjasnienie ZbudujWyjasnienie(const Liga& liga, const standings::Slad& slad) { return Pisarz(liga, slad).dokument(); }

std::vector<std::string> LinieWyjasnienia(const Wyjasnienie& w) {
  std::vector<std::string> linie{w.tytul};
  linie.insert(linie.end(), w.uwagi.begin(), w.uwagi.end());
  for (const GrupaWyjasnienia& g : w.grupy) {
    linie.emplace_back();
    linie.push_back(g.naglowek);
    for (const KrokWyjasnienia& k : g.kroki) {
      linie.push_back(std::string(kWciecieKroku) + k.naglowek);
      if (k.tabelka) {
        DopiszTabelke(linie, *k.tabelka);
      }
      for (const std::string& zdanie : k.zdania) {
        linie.push_back(std::string(kWciecieTresci) + zdanie);
      }
    }
  }
  return linie;
}

std::vector<std::string> LinieWyjasnienia(const Liga& liga, const standings::Slad& slad) {
  return LinieWyjasnienia(ZbudujWyjasnienie(liga, slad));
}

bool WypiszWyjasnienie(const Liga& liga, const Ustawienia& u, const standings::Slad& slad, Sink& pane,
                       Wyjasnienie* keep) {
  // Text only: the .csv switch does not apply to the explanation.
  std::optional<PlikWynikowy> txt;
  if (wlaczone(u.zapis_wyniku_do_pliku_txt)) {
    txt.emplace(sciezka_pliku(liga.nazwa_ligi, "wyjasnienie", "txt"), KodowanieWynikowe(u));
  }
  const Wyjasnienie w = ZbudujWyjasnienie(liga, slad);
  if (keep != nullptr) {
    *keep = w;
  }
  for (const std::string& linia : LinieWyjasnienia(w)) {
    pane.line(linia);
    if (txt) {
      txt->line(linia);
    }
  }
  return zamknij_pliki({txt ? &*txt : nullptr}, pane);
}

}  // namespace punktomat::output
