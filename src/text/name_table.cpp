#include "text/name_table.h"

namespace punktomat::text {

void NumeracjaNazw::dodaj_nowa(std::string_view nazwa, std::uint32_t wartosc, std::size_t dostepne) {
  if ((wpisy_.size() + 1) * 4 > sloty_.size()) {
    powieksz();
  }
  Wpis& w = wpisy_.emplace_back();
  w.bajty = Wczytaj(nazwa, dostepne);
  w.dlugosc = nazwa.size();
  w.nazwa = nazwa;
  w.wartosc = wartosc;
  wstaw(static_cast<std::uint32_t>(wpisy_.size() - 1));
}

std::uint32_t NumeracjaNazw::znajdz_dalej(std::string_view nazwa, const Bajty& b, std::size_t i) const {
  for (;; i = (i + 1) & maska_) {
    const std::uint32_t k = sloty_[i];
    if (k == brak) {
      return brak;
    }
    if (Rowne(wpisy_[k], b, nazwa.size()) && (nazwa.size() <= w_slocie || wpisy_[k].nazwa == nazwa)) {
      return wpisy_[k].wartosc;
    }
  }
}

void NumeracjaNazw::powieksz() {
  const std::size_t rozmiar = std::max<std::size_t>(slotow_na_poczatek, sloty_.size() * 2);
  sloty_.assign(rozmiar, brak);
  maska_ = rozmiar - 1;
  przesuniecie_ = 64 - std::countr_zero(rozmiar);
  for (std::size_t k = 0; k < wpisy_.size(); ++k) {
    wstaw(static_cast<std::uint32_t>(k));
  }
}

void NumeracjaNazw::wstaw(std::uint32_t k) {
  std::size_t i = hash_of(wpisy_[k].nazwa, wpisy_[k].bajty) >> przesuniecie_;
  while (sloty_[i] != brak) {
    i = (i + 1) & maska_;
  }
  sloty_[i] = k;
}

}  // namespace punktomat::text
