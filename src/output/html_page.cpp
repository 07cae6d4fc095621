#include "output/html_page.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <string>
#include <system_error>

#include "output/files.h"
#include "output/cells.h"
#include "text/csv.h"
#include "text/utf8.h"

namespace punktomat::output {

namespace {

enum class Typ { miejsce, druzyna, liczba, ulamek, roznica, wynik };

struct Kolumna {
  std::string krotka;  // the text table's head
  std::string tytul;   // its meaning, for <abbr title>
  std::string grupa;   // "dom", "wyjazd", "mecze bezpośrednie 2", or ""
  Typ typ = Typ::liczba;
};

struct Skrot {
  std::string_view pole;
  std::string_view krotka;
  std::string_view tytul;
};

// The CSV field names of the season columns and the heads the text tables
// give them ("stracome" is the full table's CSV spelling).
constexpr Skrot kSkroty[] = {
    {"mecze", "M", "mecze"},
    {"punkty", "P", "punkty"},
    {"średnia punktów", "ŚP", "średnia punktów"},
    {"iloraz punktów", "IP", "iloraz punktów"},
    {"iloraz bramek", "IB", "iloraz bramek"},
    {"różnica bramek", "RB", "różnica bramek"},
    {"bramki zdobyte", "BZ", "bramki zdobyte"},
    {"bramki stracone", "BS", "bramki stracone"},
    {"bramki stracome", "BS", "bramki stracone"},
    {"zwycięstwa", "Z", "zwycięstwa"},
    {"remisy", "R", "remisy"},
    {"porażki", "P", "porażki"},
    {"zwycięstwa wyjazd", "ZW", "zwycięstwa na wyjeździe"},
    {"ranking", "R", "ranking"},
    {"losowanie", "L", "losowanie"},
};

// Head-to-head columns of the essential table, after "mb ".
constexpr Skrot kSkrotyMini[] = {
    {"mecze", "m", "mecze w meczach bezpośrednich"},
    {"punkty", "p", "punkty w meczach bezpośrednich"},
    {"średnia punktów", "śp", "średnia punktów w meczach bezpośrednich"},
    {"iloraz punktów", "ip", "iloraz punktów w meczach bezpośrednich"},
    {"różnica bramek", "rb", "różnica bramek w meczach bezpośrednich"},
    {"bramki zdobyte wyjazd", "bzw", "bramki zdobyte na wyjeździe w meczach bezpośrednich"},
    {"bramki zdobyte", "bz", "bramki zdobyte w meczach bezpośrednich"},
};

Typ typ_pola(std::string_view nazwa) {
  if (nazwa.find("średnia") != std::string_view::npos || nazwa.find("iloraz") != std::string_view::npos) {
    return Typ::ulamek;
  }
  if (nazwa.find("różnica") != std::string_view::npos) {
    return Typ::roznica;
  }
  return Typ::liczba;
}

Kolumna kolumna_sezonu(std::string_view pole, std::string_view rodzaj) {
  Kolumna k;
  std::string_view nazwa = pole;
  if (rodzaj == "istotna" && nazwa.starts_with("mb ")) {
    nazwa.remove_prefix(3);
    k.grupa = "mecze bezpośrednie";
    // "mb punkty 2": the level's number ends the name when there are several.
    if (const auto spacja = nazwa.rfind(' ');
        spacja != std::string_view::npos && nazwa.find_first_not_of("0123456789", spacja + 1) == std::string_view::npos) {
      k.grupa += nazwa.substr(spacja);
      nazwa = nazwa.substr(0, spacja);
    }
    for (const Skrot& s : kSkrotyMini) {
      if (s.pole == nazwa) {
        k.krotka = s.krotka;
        k.tytul = s.tytul;
      }
    }
  } else {
    if (rodzaj == "pełna") {
      for (std::string_view przyrostek : {" dom", " wyjazd"}) {
        if (nazwa.ends_with(przyrostek)) {
          nazwa.remove_suffix(przyrostek.size());
          k.grupa = przyrostek.substr(1);
        }
      }
    }
    for (const Skrot& s : kSkroty) {
      if (s.pole == nazwa) {
        k.krotka = s.krotka;
        k.tytul = s.tytul;
      }
    }
    if (!k.grupa.empty()) {
      k.tytul += k.grupa == "dom" ? " u siebie" : " na wyjeździe";
    }
  }
  if (k.krotka.empty()) {
    k.krotka = pole;
  }
  k.typ = typ_pola(nazwa);
  return k;
}

std::vector<Kolumna> kolumny(const ZebranaTabela& t) {
  std::vector<Kolumna> k;
  if (t.liczba_wierszy() == 0) {
    return k;
  }
  const ZebranaTabela::Wiersz glowa = t.wiersz(0);
  k.push_back({"Msc.", "miejsce", "", Typ::miejsce});
  k.push_back({"Drużyna", "", "", Typ::druzyna});
  if (t.rodzaj == "krzyżowa") {
    // Columns stand for the teams in place order, headed by place numbers as in the text table.
    for (std::size_t i = 1; i < glowa.size(); ++i) {
      k.push_back({std::to_string(i), std::string(glowa[i]), "", Typ::wynik});
    }
    return k;
  }
  for (std::size_t i = 2; i < glowa.size(); ++i) {
    k.push_back(kolumna_sezonu(glowa[i], t.rodzaj));
  }
  return k;
}

// The cell as the text table shows it: three decimals for averages and
// ratios, a plus sign before a positive difference.
std::string wartosc_komorki(std::string_view pole, Typ typ) {
  if (typ == Typ::ulamek && pole != "+inf") {
    double v = 0;
    const auto [koniec, ec] = std::from_chars(pole.data(), pole.data() + pole.size(), v);
    if (ec == std::errc{} && koniec == pole.data() + pole.size()) {
      std::string tekst;
      trzy_miejsca(tekst, v);
      return tekst;
    }
  }
  if (typ == Typ::roznica && !pole.empty() && pole.front() != '-' && pole != "0") {
    return "+" + std::string(pole);
  }
  return std::string(pole);
}

void dopisz_komorke_wyniku(std::string& out, std::string_view pole, std::string_view znak) {
  if (!znak.empty() && pole.size() > znak.size() && pole.ends_with(znak)) {
    dopisz_html(out, pole.substr(0, pole.size() - znak.size()));
    out += "<abbr class=\"walkower\" title=\"walkower\">";
    dopisz_html(out, znak);
    out += "</abbr>";
    return;
  }
  dopisz_html(out, pole);
}

constexpr std::string_view kStyl = R"(:root { color-scheme: light; }
body { margin: 24px; color: #111; background: #fff;
  font-family: "Segoe UI", Roboto, "Noto Sans", "DejaVu Sans", Arial, sans-serif; line-height: 1.35; }
h1 { font-size: 24px; margin: 0 0 16px; }
section { margin: 0 0 32px; }
.przewijanie { overflow-x: auto; max-width: 100%; }
table { border-collapse: collapse; font-variant-numeric: tabular-nums lining-nums; }
caption { caption-side: top; text-align: left; font-weight: bold; font-size: 18px; padding: 0 0 8px; }
th, td { padding: 5px 10px; border-bottom: 1px solid #d8dde3; white-space: nowrap; background: #fff; }
thead th { background: #eef1f5; border-bottom: 2px solid #7a8594; font-weight: bold; text-align: right; }
thead th.druzyna, tbody th { text-align: left; }
thead tr.grupy th { text-align: center; border-bottom: 1px solid #7a8594; }
td { text-align: right; }
tbody th { font-weight: normal; }
.druzyna { position: sticky; left: 0; z-index: 1; box-shadow: 1px 0 0 #d8dde3; }
.przekatna { color: #7a8594; text-align: center; }
abbr[title] { text-decoration: none; }
thead abbr[title] { border-bottom: 1px dotted #7a8594; cursor: help; }
.walkower { color: #a33; }
/* Browsers draw no border on a sticky cell of a collapsed table. */
@supports (position: sticky) {
  table { border-collapse: separate; border-spacing: 0; }
}
@media (max-width: 640px) {
  body { margin: 8px; }
  caption { position: sticky; left: 0; max-width: calc(100vw - 16px); white-space: normal; }
  th, td { padding: 4px 6px; }
}
@media print {
  body { margin: 0; font-size: 10pt; }
  th, td, thead th { background: none; }
  .przewijanie { overflow: visible; }
  .druzyna { position: static; box-shadow: none; }
  section { break-inside: avoid; page-break-inside: avoid; }
  thead { display: table-header-group; }
  tr { break-inside: avoid; page-break-inside: avoid; }
}
)";

// Added only with the explanation, so that the page without it stays as it was.
constexpr std::string_view kStylWyjasnienia = R"(.wyjasnienie h2 { font-size: 20px; margin: 0 0 12px; }
.wyjasnienie h3 { font-size: 16px; margin: 20px 0 6px; }
.wyjasnienie p { margin: 6px 0; }
.wyjasnienie ul { margin: 4px 0; padding-left: 22px; }
.wyjasnienie li { margin: 3px 0; }
.wyjasnienie table { margin: 4px 0 8px; font-size: 14px; }
.wyjasnienie th, .wyjasnienie td { padding: 3px 8px; }
.wyjasnienie thead td { background: #eef1f5; border-bottom: 2px solid #7a8594; }
@media print {
  section.wyjasnienie { break-inside: auto; page-break-inside: auto; }
  .grupa { break-inside: avoid; page-break-inside: avoid; }
  .wyjasnienie thead td { background: none; }
}
)";

void dopisz_element(std::string& out, std::string_view znacznik, std::string_view tekst) {
  out += '<';
  out += znacznik;
  out += '>';
  dopisz_html(out, tekst);
  out += "</";
  out += znacznik;
  out += ">\n";
}

// A column head: its short text, with its full meaning in <abbr title> when
// it has one.
void dopisz_glowke(std::string& out, std::string_view krotka, std::string_view znaczenie) {
  if (znaczenie.empty()) {
    dopisz_html(out, krotka);
    return;
  }
  out += "<abbr title=\"";
  dopisz_html(out, znaczenie);
  out += "\">";
  dopisz_html(out, krotka);
  out += "</abbr>";
}

// A step's mini-table: the team names as row heads, the text's column heads
// with their meaning.
void dopisz_tabelke(std::string& out, const TabelkaWyjasnienia& t) {
  out += "<div class=\"przewijanie\" tabindex=\"0\">\n<table>\n<thead>\n<tr><td></td>";
  for (const TabelkaWyjasnienia::Kolumna& c : t.kolumny) {
    out += "<th scope=\"col\">";
    dopisz_glowke(out, c.glowka, c.znaczenie);
    out += "</th>";
  }
  out += "</tr>\n</thead>\n<tbody>\n";
  for (std::size_t i = 0; i < t.druzyny.size(); ++i) {
    out += "<tr><th scope=\"row\">";
    dopisz_html(out, t.druzyny[i]);
    out += "</th>";
    for (const TabelkaWyjasnienia::Kolumna& c : t.kolumny) {
      out += "<td>";
      dopisz_html(out, i < c.komorki.size() ? std::string_view(c.komorki[i]) : std::string_view());
      out += "</td>";
    }
    out += "</tr>\n";
  }
  out += "</tbody>\n</table>\n</div>\n";
}

// The explanation's own section: the notes as paragraphs, each tie group a
// heading over the list of its steps, each step's sentences a list under it.
void dopisz_wyjasnienie(std::string& out, const Wyjasnienie& w) {
  out += "<section class=\"wyjasnienie\" aria-labelledby=\"wyjasnienie\">\n<h2 id=\"wyjasnienie\">";
  dopisz_html(out, w.tytul);
  out += "</h2>\n";
  for (const std::string& uwaga : w.uwagi) {
    dopisz_element(out, "p", uwaga);
  }
  for (const GrupaWyjasnienia& g : w.grupy) {
    out += "<div class=\"grupa\">\n";
    dopisz_element(out, "h3", g.naglowek);
    out += "<ul>\n";
    for (const KrokWyjasnienia& k : g.kroki) {
      out += "<li>\n";
      dopisz_element(out, "p", k.naglowek);
      if (k.tabelka) {
        dopisz_tabelke(out, *k.tabelka);
      }
      if (!k.zdania.empty()) {
        out += "<ul>\n";
        for (const std::string& zdanie : k.zdania) {
          dopisz_element(out, "li", zdanie);
        }
        out += "</ul>\n";
      }
      out += "</li>\n";
    }
    out += "</ul>\n</div>\n";
  }
  out += "</section>\n";
}

}  // namespace

ZebranaTabela::Wiersz ZebranaTabela::wiersz(std::size_t w) const {
  const Miejsce& m = wiersze_[w];
  Wiersz r;
  if (m.rozbity >= 0) {
    const std::vector<std::string>& pola = rozbite_[static_cast<std::size_t>(m.rozbity)];
    r.pola_.assign(pola.begin(), pola.end());
    return r;
  }
  // Plain: no quotes and no line breaks, so the delimiters end the fields.
  const std::string_view tekst = std::string_view(bloki_[m.blok]).substr(m.od, m.dlugosc);
  std::size_t od = 0;
  for (std::size_t i = 0; i < tekst.size(); ++i) {
    if (tekst[i] == ';') {
      r.pola_.push_back(tekst.substr(od, i - od));
      od = i + 1;
    }
  }
  r.pola_.push_back(tekst.substr(od));
  return r;
}

void ZebranaTabela::dodaj_wiersz(std::string_view rekord) {
  // As a CSV text an empty record has no field, and a quoted one may span
  // lines; such records are split now. Nearly every record is plain.
  // One memchr per byte sought: find_first_of takes a call per character.
  const auto bez = [&](char c) { return std::memchr(rekord.data(), c, rekord.size()) == nullptr; };
  const bool zwykly = !rekord.empty() && bez('"') && bez('\n') && bez('\r');
  if (!zwykly) {
    std::vector<std::string> pola;
    text::przegladaj_csv(rekord, ";", [&](std::string_view pole) { pola.emplace_back(pole); }, [] {});
    wiersze_.push_back({0, 0, 0, static_cast<std::ptrdiff_t>(rozbite_.size())});
    rozbite_.push_back(std::move(pola));
    return;
  }
  constexpr std::size_t wielkosc_bloku = std::size_t{1} << 20;
  if (bloki_.empty() || bloki_.back().capacity() - bloki_.back().size() < rekord.size()) {
    bloki_.emplace_back().reserve(std::max(wielkosc_bloku, rekord.size()));
  }
  std::string& blok = bloki_.back();
  wiersze_.push_back({bloki_.size() - 1, blok.size(), rekord.size(), -1});
  blok.append(rekord);
}

void ZbieraczTabel::rekord(std::string_view rodzaj, std::string_view rekord) {
  if (tabele_.empty() || tabele_.back().rodzaj != rodzaj) {
    tabele_.emplace_back(std::string(rodzaj));
  }
  tabele_.back().dodaj_wiersz(rekord);
}

std::string sciezka_strony(std::string_view liga) {
  std::string s("./");
  s.append(folder_tabel);
  s.push_back('/');
  s.append(liga);
  s.append(".html");
  return s;
}

std::string NazwaRodzaju(std::string_view rodzaj) {
  if (rodzaj == "krzyżowa") {
    return "tabela krzyżowa posortowana według miejsc";
  }
  return "tabela " + std::string(rodzaj);
}

void dopisz_html(std::string& out, std::string_view tekst) {
  for (const char c : tekst) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&#39;"; break;
      default: out.push_back(c);
    }
  }
}

std::string TabelaHtml(std::string_view liga, const ZebranaTabela& t, std::string_view znak_walkowera) {
  const std::vector<Kolumna> k = kolumny(t);
  const bool krzyzowa = t.rodzaj == "krzyżowa";
  std::string out = "<table class=\"tabela-" ;
  dopisz_html(out, t.rodzaj);
  out += "\">\n<caption>";
  dopisz_html(out, liga);
  out += " \u2014 ";
  dopisz_html(out, NazwaRodzaju(t.rodzaj));
  out += "</caption>\n<thead>\n";

  if (std::any_of(k.begin(), k.end(), [](const Kolumna& c) { return !c.grupa.empty(); })) {
    out += "<tr class=\"grupy\">";
    for (std::size_t i = 0; i < k.size();) {
      std::size_t j = i + 1;
      while (j < k.size() && k[j].grupa == k[i].grupa) {
        ++j;
      }
      if (k[i].grupa.empty()) {
        for (; i < j; ++i) {
          out += i == 1 ? "<td class=\"druzyna\"></td>" : "<td></td>";
        }
        continue;
      }
      out += "<th scope=\"colgroup\" colspan=\"" + std::to_string(j - i) + "\">";
      dopisz_html(out, k[i].grupa);
      out += "</th>";
      i = j;
    }
    out += "</tr>\n";
  }
  out += "<tr>";
  for (const Kolumna& c : k) {
    out += c.typ == Typ::druzyna ? "<th scope=\"col\" class=\"druzyna\">" : "<th scope=\"col\">";
    dopisz_glowke(out, c.krotka, c.tytul);
    out += "</th>";
  }
  out += "</tr>\n</thead>\n<tbody>\n";

  for (std::size_t w = 1; w < t.liczba_wierszy(); ++w) {
    const ZebranaTabela::Wiersz r = t.wiersz(w);
    out += "<tr>";
    for (std::size_t i = 0; i < k.size(); ++i) {
      const std::string_view pole = i < r.size() ? r[i] : std::string_view();
      switch (k[i].typ) {
        case Typ::miejsce: {
          // Place numbers of the cross table's CSV are its row order; the
          // other tables leave the place of an ex aequo team blank.
          const std::string miejsce = krzyzowa ? std::to_string(w) : std::string(pole);
          if (miejsce.find_first_not_of(' ') == std::string::npos) {
            out += "<td class=\"miejsce ex-aequo\" title=\"ex aequo z drużyną wyżej\"></td>";
          } else {
            out += "<td class=\"miejsce\">";
            dopisz_html(out, miejsce);
            out += "</td>";
          }
          break;
        }
        case Typ::druzyna:
          out += "<th scope=\"row\" class=\"druzyna\">";
          dopisz_html(out, krzyzowa ? (r.empty() ? std::string_view() : r[0]) : pole);
          out += "</th>";
          break;
        case Typ::wynik: {
          const std::size_t kolumna = i - 1;  // the column team's place
          const std::string_view wynik = kolumna < r.size() ? r[kolumna] : std::string_view();
          if (kolumna == w) {
            out += "<td class=\"przekatna\">-</td>";
          } else {
            out += "<td>";
            dopisz_komorke_wyniku(out, wynik, znak_walkowera);
            out += "</td>";
          }
          break;
        }
        default:
          out += "<td>";
          dopisz_html(out, wartosc_komorki(pole, k[i].typ));
          out += "</td>";
      }
    }
    out += "</tr>\n";
  }
  out += "</tbody>\n</table>\n";
  return out;
}

std::string StronaHtml(const league::Liga& liga, const std::vector<ZebranaTabela>& tabele,
                       const Wyjasnienie* wyjasnienie) {
  return StronaHtml(liga.nazwa_ligi, liga.znak_walkowera, tabele, wyjasnienie);
}

std::string StronaHtml(std::string_view nazwa_ligi, std::string_view znak_walkowera,
                       const std::vector<ZebranaTabela>& tabele, const Wyjasnienie* wyjasnienie) {
  std::string out =
      "<!DOCTYPE html>\n<html lang=\"pl\">\n<head>\n<meta charset=\"utf-8\">\n"
      "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
      "<meta name=\"generator\" content=\"Punktomat\">\n<title>";
  dopisz_html(out, nazwa_ligi);
  out += " \u2014 tabele</title>\n<style>\n";
  out += kStyl;
  if (wyjasnienie != nullptr) {
    out += kStylWyjasnienia;
  }
  out += "</style>\n</head>\n<body>\n<main>\n<h1>";
  dopisz_html(out, nazwa_ligi);
  out += "</h1>\n";
  for (const ZebranaTabela& t : tabele) {
    out += "<section class=\"tabela\" aria-label=\"";
    dopisz_html(out, NazwaRodzaju(t.rodzaj));
    out += "\">\n<div class=\"przewijanie\" tabindex=\"0\">\n";
    out += TabelaHtml(nazwa_ligi, t, znak_walkowera);
    out += "</div>\n</section>\n";
  }
  if (wyjasnienie != nullptr) {
    dopisz_wyjasnienie(out, *wyjasnienie);
  }
  out += "</main>\n</body>\n</html>\n";
  return out;
}

std::string TabelaTekstem(const ZebranaTabela& t) {
  const std::vector<Kolumna> k = kolumny(t);
  std::vector<std::vector<std::string>> komorki;
  std::vector<std::string> glowa;
  for (const Kolumna& c : k) {
    glowa.push_back(c.typ == Typ::miejsce ? std::string() : c.krotka);
  }
  komorki.push_back(std::move(glowa));
  for (std::size_t w = 1; w < t.liczba_wierszy(); ++w) {
    const ZebranaTabela::Wiersz r = t.wiersz(w);
    std::vector<std::string> wiersz;
    for (std::size_t i = 0; i < k.size(); ++i) {
      const std::string pole(i < r.size() ? r[i] : std::string_view());
      switch (k[i].typ) {
        case Typ::miejsce: {
          const std::string m = t.rodzaj == "krzyżowa" ? std::to_string(w) : pole;
          wiersz.push_back(m.find_first_not_of(' ') == std::string::npos ? std::string() : m);
          break;
        }
        case Typ::druzyna:
          wiersz.emplace_back(t.rodzaj == "krzyżowa" ? (r.empty() ? std::string_view() : r[0]) : pole);
          break;
        case Typ::wynik:
          wiersz.emplace_back(i - 1 == w ? std::string_view("-") : (i - 1 < r.size() ? r[i - 1] : std::string_view()));
          break;
        default: wiersz.push_back(wartosc_komorki(pole, k[i].typ));
      }
    }
    komorki.push_back(std::move(wiersz));
  }
  std::vector<std::size_t> szerokosc(k.size(), 0);
  for (const auto& w : komorki) {
    for (std::size_t i = 0; i < w.size(); ++i) {
      szerokosc[i] = std::max(szerokosc[i], text::utf8_length(w[i]));
    }
  }
  std::string out;
  for (const auto& w : komorki) {
    std::string linia;
    for (std::size_t i = 0; i < w.size(); ++i) {
      if (i > 0) {
        linia += ' ';
      }
      if (k[i].typ == Typ::druzyna) {
        pad_right(linia, w[i], szerokosc[i]);
      } else {
        pad_left(linia, w[i], szerokosc[i]);
      }
    }
    linia.erase(linia.find_last_not_of(' ') + 1);
    out += linia;
    out += '\n';
  }
  return out;
}

const ZebranaTabela* GlownaTabela(const std::vector<ZebranaTabela>& tabele) {
  for (const ZebranaTabela& t : tabele) {
    if (t.rodzaj == "standardowa") {
      return &t;
    }
  }
  return tabele.empty() ? nullptr : &tabele.front();
}

bool ZapiszStroneHtml(const league::Liga& liga, const std::vector<ZebranaTabela>& tabele,
                      const Wyjasnienie* wyjasnienie, Sink& pane) {
  PlikWynikowy plik(sciezka_strony(liga.nazwa_ligi), "utf-8");
  const std::string strona = StronaHtml(liga, tabele, wyjasnienie);
  std::string_view reszta = strona;
  // The file takes lines; the page ends with a line break, so none is added.
  while (!reszta.empty()) {
    const auto koniec = reszta.find('\n');
    plik.line(reszta.substr(0, koniec));
    reszta.remove_prefix(koniec == std::string_view::npos ? reszta.size() : koniec + 1);
  }
  return zamknij_pliki({&plik}, pane);
}

}  // namespace punktomat::output
