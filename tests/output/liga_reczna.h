#pragma once

// Leagues filled by hand for the writer tests, and a scratch working directory
// so that "./Tabele/" of one test never meets the files of another.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/settings.h"
#include "league/league.h"
#include "league/scoring.h"

namespace punktomat::output::reczna {

using league::Liga;
using league::PoziomMini;

struct Mecz {
  int gospodarz;
  int gosc;
  int g1;
  int g2;
  bool walkower = false;
};

// Season statistics tallied from the matches as the reader would, place order
// 0..n-1, nobody ex aequo, no head-to-head levels.
inline Liga liga_z_meczami(const std::vector<std::string>& nazwy, const std::vector<Mecz>& mecze, const Ustawienia& u) {
  Liga l;
  l.n = static_cast<int>(nazwy.size());
  const auto n = nazwy.size();
  l.nazwa = nazwy;
  for (auto* v : {&l.ranking,           &l.mecze,         &l.punkty,         &l.zbramki,        &l.sbramki,
                  &l.zwyciestwa,        &l.remisy,        &l.porazki,        &l.zbramki_dom,    &l.sbramki_dom,
                  &l.zwyciestwa_dom,    &l.remisy_dom,    &l.porazki_dom,    &l.zbramki_wyjazd, &l.sbramki_wyjazd,
                  &l.zwyciestwa_wyjazd, &l.remisy_wyjazd, &l.porazki_wyjazd, &l.mecze_dom,      &l.mecze_wyjazd}) {
    v->assign(n, 0);
  }
  l.mecze_zbramki.assign(n * n, league::brak_meczu);
  l.mecze_sbramki.assign(n * n, league::brak_meczu);
  l.walkower.assign(n * n, 0);
  l.znak_walkowera = u.oznaczenie_walkowera;
  for (const Mecz& m : mecze) {
    const auto h = static_cast<std::size_t>(m.gospodarz);
    const auto a = static_cast<std::size_t>(m.gosc);
    l.mecze_zbramki[h * n + a] = m.g1;
    l.mecze_sbramki[h * n + a] = m.g2;
    l.walkower[h * n + a] = m.walkower ? 1 : 0;
    ++l.mecze[h];
    ++l.mecze[a];
    ++l.mecze_dom[h];
    ++l.mecze_wyjazd[a];
    l.zbramki[h] += m.g1;
    l.sbramki[h] += m.g2;
    l.zbramki[a] += m.g2;
    l.sbramki[a] += m.g1;
    if (m.g1 > m.g2) {
      ++l.zwyciestwa[h];
    } else if (m.g1 < m.g2) {
      ++l.zwyciestwa[a];
      ++l.zwyciestwa_wyjazd[a];
    }
    const auto p = league::PunktyZaMecz(u, m.g1, m.g2, m.walkower, league::Wariant::sezon);
    l.punkty[h] += p.gospodarz;
    l.punkty[a] += p.gosc;
  }
  for (int t = 0; t < l.n; ++t) {
    l.miejsce.push_back(t);
  }
  l.czy_ex_aequo.assign(n, 0);
  return l;
}

// One head-to-head level with the given tied and applied teams; mini values
// are set by the test.
inline PoziomMini poziom(int n, const std::vector<int>& remisujace, const std::vector<int>& zastosowane) {
  PoziomMini p;
  p.lista_remisujacych = remisujace;
  p.lista_zastosowano = zastosowane;
  p.w_remisujacych.assign(static_cast<std::size_t>(n), 0);
  p.w_zastosowano.assign(static_cast<std::size_t>(n), 0);
  p.mini.assign(static_cast<std::size_t>(n), {});
  for (int t : remisujace) {
    p.w_remisujacych[static_cast<std::size_t>(t)] = 1;
  }
  for (int t : zastosowane) {
    p.w_zastosowano[static_cast<std::size_t>(t)] = 1;
  }
  return p;
}

inline std::string linie(const std::vector<std::string>& v) {
  std::string s;
  for (const auto& l : v) {
    s += l;
    s += '\n';
  }
  return s;
}

inline std::string czytaj(const std::filesystem::path& p) {
  std::ifstream f(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

// Runs each test in its own empty directory holding "Tabele".
class KatalogRoboczy : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string wzor = (std::filesystem::temp_directory_path() / "punktomat_pisarze_XXXXXX").string();
    ASSERT_NE(mkdtemp(wzor.data()), nullptr);
    katalog_ = wzor;
    poprzedni_ = std::filesystem::current_path();
    std::filesystem::current_path(katalog_);
    std::filesystem::create_directory("Tabele");
  }
  void TearDown() override {
    std::filesystem::current_path(poprzedni_);
    std::filesystem::remove_all(katalog_);
  }

 private:
  std::filesystem::path katalog_;
  std::filesystem::path poprzedni_;
};

}  // namespace punktomat::output::reczna
