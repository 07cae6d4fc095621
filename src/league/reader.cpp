#include "league/reader.h"

#include "league/cross_table_reader.h"
#include "league/read_warnings.h"

namespace punktomat::league {

namespace {

std::optional<OpisListy> WczytajTekst(Liga& liga, const Ustawienia& u, std::string tekst,
                                      const GraniceListy& granice) {
  if (std::optional<OpisListy> lista = WczytajListeMeczow(liga, u, tekst, granice)) {
    similar_names_warnings(liga.nazwa, liga.warnings);
    return lista;
  }
  if (granice.do_kolejki || granice.do_dnia) {
    ZglosBlad(liga, -1, -1,
              "Tabelę po kolejce lub na dzień można zbudować tylko z listy meczów, a ten plik jest tabelą krzyżową.",
              false, granice.do_kolejki ? FailureCause::round_limit : FailureCause::date_limit);
  }
  WczytajTabeleKrzyzowa(liga, u, tekst);
  similar_names_warnings(liga.nazwa, liga.warnings);
  return std::nullopt;
}

}  // namespace

std::optional<OpisListy> WczytajPlikLigi(Liga& liga, const Ustawienia& u, const std::string& sciezka,
                                         std::span<const Int> wykluczeni, const GraniceListy& granice) {
  liga.wykluczeni.assign(wykluczeni.begin(), wykluczeni.end());
  return WczytajTekst(liga, u, TekstPliku(liga, u, sciezka), granice);
}

std::optional<OpisListy> WczytajLigeZBajtow(Liga& liga, const Ustawienia& u, std::string_view bajty,
                                            std::span<const Int> wykluczeni, const GraniceListy& granice) {
  liga.wykluczeni.assign(wykluczeni.begin(), wykluczeni.end());
  return WczytajTekst(liga, u, TekstZBajtow(liga, u, bajty), granice);
}

}  // namespace punktomat::league
