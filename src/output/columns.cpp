#include "output/columns.h"

#include "output/cells.h"

namespace punktomat::output {

namespace {

// Quotient cells of an average or ratio: 0.000 / 0 when there is nothing to
// divide by, so no cell ever shows "nan" or "inf".
template <class Mianownik>
void iloraz(std::string& out, bool csv, Int licznik, Mianownik mianownik) {
  if (mianownik == 0) {
    out.append(csv ? "0" : "0.000");
    return;
  }
  const double q = static_cast<double>(licznik) / static_cast<double>(mianownik);
  if (csv) {
    csv_float(out, q);
  } else {
    trzy_miejsca(out, q);
  }
}

void komorka(std::string& out, bool csv, Rodzaj rodzaj, Int a, Int b, league::Szeroka maks) {
  switch (rodzaj) {
    case Rodzaj::liczba:
      out.append(Liczba(a).tekst());
      return;
    case Rodzaj::roznica:
      if (csv) {
        out.append(Liczba(a - b).tekst());
      } else {
        z_plusem(out, a - b);
      }
      return;
    case Rodzaj::iloraz_bramek:
      if (b != 0) {
        iloraz(out, csv, a, b);
      } else if (a == 0) {
        out.append(csv ? "1" : "1.000");
      } else {
        out.append("+inf");
      }
      return;
    case Rodzaj::srednia:
      iloraz(out, csv, a, b);
      return;
    case Rodzaj::iloraz_punktow:
      iloraz(out, csv, a, maks);
      return;
  }
}

}  // namespace

void KomorkaTekstu(std::string& out, Rodzaj rodzaj, Int a, Int b, league::Szeroka maks) {
  komorka(out, false, rodzaj, a, b, maks);
}

void KomorkaCsv(std::string& out, Rodzaj rodzaj, Int a, Int b, league::Szeroka maks) {
  komorka(out, true, rodzaj, a, b, maks);
}

namespace {
using namespace kolumny;
}  // namespace

const std::array<KomorkaBloku, 7> kBlokCalosci = {{{&mecze, " "},
                                                   {&punkty, " "},
                                                   {&zbramki, " "},
                                                   {&sbramki, ":"},
                                                   {&zwyciestwa, " "},
                                                   {&remisy, kKreska, true},
                                                   {&porazki, kKreska, true}}};
const std::array<KomorkaBloku, 5> kBlokDomowy = {{{&zbramki_dom, "  "},
                                                  {&sbramki_dom, ":"},
                                                  {&zwyciestwa_dom, " "},
                                                  {&remisy_dom, kKreska, true},
                                                  {&porazki_dom, kKreska, true}}};
const std::array<KomorkaBloku, 5> kBlokWyjazdowy = {{{&zbramki_wyjazd, "  "},
                                                     {&sbramki_wyjazd, ":"},
                                                     {&zwyciestwa_wyjazd, " "},
                                                     {&remisy_wyjazd, kKreska, true},
                                                     {&porazki_wyjazd, kKreska, true}}};

std::size_t SzerokoscBloku(std::span<const KomorkaBloku> blok, const SzerokosciKolumn& s) {
  std::size_t w = 0;
  for (const KomorkaBloku& k : blok) {
    w += text::utf8_length(k.przed) + szer(Szerokosc(s, *k.kolumna));
  }
  return w;
}

namespace {

void komorka_bloku(std::string& linia, const KomorkaBloku& k, std::string_view tekst, const SzerokosciKolumn& s) {
  linia.append(k.przed);
  const std::size_t w = szer(Szerokosc(s, *k.kolumna));
  k.kreski ? dash_left(linia, tekst, w) : pad_left(linia, tekst, w);
}

}  // namespace

void GlowaBloku(std::string& linia, std::span<const KomorkaBloku> blok, const SzerokosciKolumn& s) {
  for (const KomorkaBloku& k : blok) {
    komorka_bloku(linia, k, k.kolumna->glowka, s);
  }
}

void WierszBloku(std::string& linia, std::span<const KomorkaBloku> blok, const SzerokosciKolumn& s, const Liga& liga,
                 std::size_t t) {
  for (const KomorkaBloku& k : blok) {
    komorka_bloku(linia, k, Liczba(wartosc(liga.*k.kolumna->a, t)).tekst(), s);
  }
}

void NaglowekCsvBloku(std::string& rekord, std::span<const KomorkaBloku> blok) {
  for (const KomorkaBloku& k : blok) {
    rekord.push_back(';');
    rekord.append(k.kolumna->naglowek_csv);
  }
}

void RekordBloku(std::string& rekord, std::span<const KomorkaBloku> blok, const Liga& liga, std::size_t t) {
  for (const KomorkaBloku& k : blok) {
    pole(rekord, wartosc(liga.*k.kolumna->a, t));
  }
}

}  // namespace punktomat::output
