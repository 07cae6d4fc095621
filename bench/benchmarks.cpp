// Google Benchmark cases for each stage of a table-building run and for the
// whole run, on the synthetic leagues of bench/generator.h.
//
// Names are "<stage>/<teams>"; scripts/bench.sh reads them back by name.

#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/run.h"
#include "bench/generator.h"
#include "league/cross_table_reader.h"
#include "league/reader.h"
#include "league/reader_common.h"
#include "league/scoring.h"
#include "output/sink.h"
#include "output/widths.h"
#include "output/writers.h"
#include "standings/standings.h"
#include "text/csv.h"
#include "text/encoding.h"
#include "text/file_bytes.h"

namespace {

namespace fs = std::filesystem;
using punktomat::Ustawienia;
using punktomat::league::Liga;

// A pane that only counts what it is given.
struct LicznikBajtow : punktomat::output::Sink {
  void line(std::string_view text) override { bajty += text.size() + 1; }
  std::size_t bajty = 0;
};

std::size_t RozmiarPliku(const std::string& sciezka) {
  std::error_code ec;
  const auto r = fs::file_size(sciezka, ec);
  return ec ? 0 : static_cast<std::size_t>(r);
}

// One league size: its file, its bytes and a league read and placed once.
struct Liga1 {
  int n = 0;
  std::string sciezka;
  std::string bajty;
  Ustawienia z_powtarzaniem = punktomat::bench::UstawieniaPomiarowe(true);
  Ustawienia bez_powtarzania = punktomat::bench::UstawieniaPomiarowe(false);
  Liga liga;  // read and placed with repeat on
  std::string lista;  // its matches as a list in our own layout
  bool gotowa = false;
  std::string blad;
};

// The reader's tally alone: every played match of the result matrices, as the
// reader tallies them, without the text around it. `l` holds the matrices.
void Zlicz(const Ustawienia& u, Liga& l) {
  const auto n = static_cast<std::size_t>(l.n);
  for (auto* v :
       {&l.mecze, &l.punkty, &l.zbramki, &l.sbramki, &l.zwyciestwa, &l.remisy, &l.porazki, &l.zbramki_dom,
        &l.sbramki_dom, &l.zwyciestwa_dom, &l.remisy_dom, &l.porazki_dom, &l.zbramki_wyjazd, &l.sbramki_wyjazd,
        &l.zwyciestwa_wyjazd, &l.remisy_wyjazd, &l.porazki_wyjazd, &l.mecze_dom, &l.mecze_wyjazd}) {
    v->assign(n, 0);
  }
  punktomat::league::ZliczWszystkieMecze(l, u);
}

// The played matches of `l` as a match list of our own layout, row by row:
// the same league for the list reader. The generated names differ mostly at
// their end ("Orzeł Łódź 17", "Orzeł Łódź 161"), as many a league's do.
std::string JakoLista(const Liga& l) {
  std::string s = "Gospodarz;Gość;Wynik\n";
  for (int g = 0; g < l.n; ++g) {
    for (int h = 0; h < l.n; ++h) {
      if (g == h || !l.rozegrany(g, h)) {
        continue;
      }
      s += l.nazwa[static_cast<std::size_t>(g)];
      s += ';';
      s += l.nazwa[static_cast<std::size_t>(h)];
      s += ';';
      s += std::to_string(l.zbramki_meczu(g, h));
      s += '-';
      s += std::to_string(l.sbramki_meczu(g, h));
      if (l.walkower_meczu(g, h)) {
        s += '*';
      }
      s += '\n';
    }
  }
  return s;
}

template <class F>
benchmark::internal::Benchmark* Zarejestruj(const std::string& etap, Liga1& l, F f) {
  return benchmark::RegisterBenchmark((etap + "/" + std::to_string(l.n)).c_str(),
                                      [&l, f](benchmark::State& state) {
                                        if (!l.gotowa) {
                                          state.SkipWithError(l.blad.c_str());
                                          return;
                                        }
                                        f(state, l);
                                      })
      ->Unit(benchmark::kMillisecond);
}

// A stage whose writer uses a second thread for a large league: its time is
// the wall clock, which is what the run waits, and its CPU time that of the
// whole process, both threads.
benchmark::internal::Benchmark* ObaWatki(benchmark::internal::Benchmark* b) {
  return b->MeasureProcessCPUTime()->UseRealTime();
}

void ZarejestrujWszystko(std::vector<std::unique_ptr<Liga1>>& ligi) {
  using namespace punktomat;
  for (auto& wsk : ligi) {
    Liga1& l = *wsk;
    // The floor of the stages below: one memchr walk over the bytes in
    // memory, counting the delimiters.
    Zarejestruj("memchr_ogranicznikow", l, [](benchmark::State& state, Liga1& x) {
      const char ogranicznik = x.z_powtarzaniem.separator_danych_w_pliku_csv_z_danymi.front();
      for (auto _ : state) {
        std::size_t ile = 0;
        const char* p = x.bajty.data();
        const char* const koniec = p + x.bajty.size();
        while ((p = static_cast<const char*>(std::memchr(p, ogranicznik, static_cast<std::size_t>(koniec - p))))) {
          ++ile;
          ++p;
        }
        benchmark::DoNotOptimize(ile);
      }
    });
    Zarejestruj("odczyt_plik_dekodowanie_podzial", l, [](benchmark::State& state, Liga1& x) {
      for (auto _ : state) {
        // The same read and decoding as the program's reader.
        auto tekst = text::decode(text::CzytajPlik(x.sciezka).bajty, x.z_powtarzaniem.kodowanie_znakow);
        const text::PodzialCsv podzial(std::move(*tekst), x.z_powtarzaniem.separator_danych_w_pliku_csv_z_danymi);
        benchmark::DoNotOptimize(podzial.rekordy());
      }
    });
    Zarejestruj("dekodowanie_podzial", l, [](benchmark::State& state, Liga1& x) {
      for (auto _ : state) {
        auto tekst = text::decode(x.bajty, x.z_powtarzaniem.kodowanie_znakow);
        const text::PodzialCsv podzial(std::move(*tekst), x.z_powtarzaniem.separator_danych_w_pliku_csv_z_danymi);
        benchmark::DoNotOptimize(podzial.rekordy());
      }
    });
    Zarejestruj("wczytaj_z_bajtow", l, [](benchmark::State& state, Liga1& x) {
      for (auto _ : state) {
        Liga liga;
        league::WczytajZBajtow(liga, x.z_powtarzaniem, x.bajty);
        benchmark::DoNotOptimize(liga.punkty.data());
      }
    });
    Zarejestruj("wczytaj_liste_z_bajtow", l, [](benchmark::State& state, Liga1& x) {
      if (x.lista.size() > league::najwiekszy_rozmiar_pliku) {
        state.SkipWithError("lista meczów większa niż pliki, które program czyta");
        return;
      }
      for (auto _ : state) {
        Liga liga;
        league::WczytajLigeZBajtow(liga, x.z_powtarzaniem, x.lista);
        benchmark::DoNotOptimize(liga.punkty.data());
      }
    });
    Zarejestruj("wczytaj_z_pliku", l, [](benchmark::State& state, Liga1& x) {
      const Ustawienia& u = x.z_powtarzaniem;
      for (auto _ : state) {
        Liga liga;
        league::WczytajDaneOrazPoliczPunktyIBramki(liga, u, x.sciezka);
        benchmark::DoNotOptimize(liga.punkty.data());
      }
    });
    Zarejestruj("zliczanie", l, [](benchmark::State& state, Liga1& x) {
      Liga wynik = x.liga;
      for (auto _ : state) {
        Zlicz(x.z_powtarzaniem, wynik);
        benchmark::DoNotOptimize(wynik.punkty.data());
      }
    });
    Zarejestruj("miejsca_z_powtarzaniem", l, [](benchmark::State& state, Liga1& x) {
      Liga liga = x.liga;
      standings::Generator gen(1);
      for (auto _ : state) {
        standings::UstalMiejsca(liga, x.z_powtarzaniem, gen);
        benchmark::DoNotOptimize(liga.miejsce.data());
      }
      state.counters["poziomy"] = liga.liczba_powtorzen_kryterium_meczow_bezposrednich;
    });
    Zarejestruj("miejsca_bez_powtarzania", l, [](benchmark::State& state, Liga1& x) {
      Liga liga = x.liga;
      standings::Generator gen(1);
      for (auto _ : state) {
        standings::UstalMiejsca(liga, x.bez_powtarzania, gen);
        benchmark::DoNotOptimize(liga.miejsce.data());
      }
    });
    Zarejestruj("szerokosci", l, [](benchmark::State& state, Liga1& x) {
      for (auto _ : state) {
        auto s = output::ObliczSzerokosci(x.liga, x.z_powtarzaniem);
        benchmark::DoNotOptimize(s.ile_znakow_nazwa);
      }
    });
    // The writers alone: both file flags off, the pane counting the bytes of
    // the lines and keeping none.
    const auto pisarz = [](auto wypisz) {
      return [wypisz](benchmark::State& state, Liga1& x) {
        Ustawienia u = x.z_powtarzaniem;
        u.zapis_wyniku_do_pliku_txt = 0;
        u.zapis_wyniku_do_pliku_csv = 0;
        const auto s = output::ObliczSzerokosci(x.liga, u);
        std::size_t bajty = 0;
        for (auto _ : state) {
          LicznikBajtow pane;
          wypisz(x.liga, u, s, pane);
          bajty = pane.bajty;
        }
        // Text written per second (the lines with their line breaks).
        state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bajty));
      };
    };
    Zarejestruj("tabela_istotna", l, pisarz([](const Liga& liga, const Ustawienia& u, const auto& s, auto& pane) {
                  output::WypiszTabeleIstotna(liga, u, s, pane);
                }));
    Zarejestruj("tabela_standardowa", l, pisarz([](const Liga& liga, const Ustawienia& u, const auto& s, auto& pane) {
                  output::WypiszTabeleStandardowa(liga, u, s, pane);
                }));
    Zarejestruj("tabela_pelna", l, pisarz([](const Liga& liga, const Ustawienia& u, const auto& s, auto& pane) {
                  output::WypiszTabelePelna(liga, u, s, pane);
                }));
    Zarejestruj("tabela_krzyzowa", l, pisarz([](const Liga& liga, const Ustawienia& u, const auto&, auto& pane) {
                  output::PosortujOrazWypiszTabeleKrzyzowa(liga, u, pane);
                }));
    // The sorted cross table with both its files (.txt and .csv, synced and
    // renamed into place), the lines counted but kept nowhere: the writer as a
    // run uses it at the size where it matters.
    ObaWatki(Zarejestruj("tabela_krzyzowa_pliki", l, [](benchmark::State& state, Liga1& x) {
      const Ustawienia& u = x.z_powtarzaniem;
      LicznikBajtow pane;
      for (auto _ : state) {
        pane.bajty = 0;
        output::PosortujOrazWypiszTabeleKrzyzowa(x.liga, u, pane);
      }
      const std::size_t pliki = RozmiarPliku("Tabele/" + x.liga.nazwa_ligi + "_krzyżowa.txt") +
                                RozmiarPliku("Tabele/" + x.liga.nazwa_ligi + "_krzyżowa.csv");
      state.counters["bajty_plikow"] = static_cast<double>(pliki);
      state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * pliki));
    }));
    // Everything the button does, table files included.
    ObaWatki(Zarejestruj("caly_przebieg", l, [](benchmark::State& state, Liga1& x) {
      const Ustawienia& u = x.z_powtarzaniem;
      const app::Zlecenie z = app::Zlecenie::DlaPliku(x.sciezka);
      for (auto _ : state) {
        Liga liga;
        output::MemorySink pane;
        if (app::TworzTabele(z, u, liga, pane) != app::WynikPrzebiegu::ok) {
          state.SkipWithError("przebieg nie powiódł się");
          break;
        }
        benchmark::DoNotOptimize(pane.lines.data());
      }
    }));
  }
}

// The whole run of one league with input and table files in each encoding
// (the league's bytes encoded beforehand), against UTF-8 on the same league.
// Table files in .csv only: the text tables draw dashes that ISO 8859-2 has
// no code for.
void ZarejestrujKodowania(const Liga1& wzor) {
  for (const char* kodowanie : {"utf-8", "windows-1250", "iso-8859-2", "utf-16"}) {
    auto u = std::make_shared<Ustawienia>(wzor.z_powtarzaniem);
    u->kodowanie_znakow = kodowanie;
    u->takie_samo_kodowanie_wynikowe = 1;
    u->zapis_wyniku_do_pliku_txt = 0;
    const std::string sciezka = wzor.sciezka + "." + kodowanie + ".csv";
    // The generated file starts with a byte-order mark, which only UTF-8 has.
    const std::optional<std::string> tekst = punktomat::text::decode(wzor.bajty, "utf-8-sig");
    const std::optional<std::string> bajty = tekst ? punktomat::text::encode(*tekst, kodowanie) : std::nullopt;
    if (bajty) {
      std::ofstream(sciezka, std::ios::binary) << *bajty;
    }
    const bool gotowe = bajty.has_value();
    benchmark::internal::Benchmark* b = benchmark::RegisterBenchmark(
        ("kodowanie_caly_przebieg/" + std::to_string(wzor.n) + "/" + kodowanie).c_str(),
        [u, sciezka, gotowe](benchmark::State& state) {
          if (!gotowe) {
            state.SkipWithError("liga nie daje się zakodować");
            return;
          }
          const punktomat::app::Zlecenie z = punktomat::app::Zlecenie::DlaPliku(sciezka);
          for (auto _ : state) {
            Liga liga;
            LicznikBajtow pane;
            if (punktomat::app::TworzTabele(z, *u, liga, pane) != punktomat::app::WynikPrzebiegu::ok) {
              state.SkipWithError("przebieg nie powiódł się");
              break;
            }
          }
        });
    ObaWatki(b)->Unit(benchmark::kMillisecond);
  }
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
    return 1;
  }
  // The whole run writes into ./Tabele/, so everything happens in a folder of our own.
  std::string wzor = (fs::temp_directory_path() / "punktomat-bench-XXXXXX").string();
  if (mkdtemp(wzor.data()) == nullptr || chdir(wzor.c_str()) != 0) {
    std::perror("punktomat-bench");
    return 1;
  }
  const fs::path katalog = wzor;
  fs::create_directories(katalog / "Tabele");

  std::vector<std::unique_ptr<Liga1>> ligi;
  for (const int n : punktomat::bench::rozmiary_lig) {
    auto l = std::make_unique<Liga1>();
    l->n = n;
    l->sciezka = (katalog / ("liga" + std::to_string(n) + ".csv")).string();
    l->bajty = punktomat::bench::GenerujLige(n);
    std::ofstream(l->sciezka, std::ios::binary) << l->bajty;
    try {
      punktomat::league::WczytajZBajtow(l->liga, l->z_powtarzaniem, l->bajty);
      l->lista = JakoLista(l->liga);
      punktomat::standings::Generator gen(1);
      punktomat::standings::UstalMiejsca(l->liga, l->z_powtarzaniem, gen);
      l->gotowa = true;
    } catch (const std::exception& e) {
      l->blad = std::string("odczyt ligi nie powiódł się: ") + e.what();
    }
    ligi.push_back(std::move(l));
  }
  ZarejestrujWszystko(ligi);
  for (const auto& l : ligi) {
    if (l->n == 500) {
      ZarejestrujKodowania(*l);
    }
  }
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::error_code ec;
  fs::remove_all(katalog, ec);
  return 0;
}
