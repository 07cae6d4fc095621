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
using punktomat::Settings;
using punktomat::league::League;

// A pane that only counts what it is given.
struct ByteCounter : punktomat::output::Sink {
  void line(std::string_view text) override { bytes += text.size() + 1; }
  std::size_t bytes = 0;
};

std::size_t file_size(const std::string& path) {
  std::error_code ec;
  const auto r = fs::file_size(path, ec);
  return ec ? 0 : static_cast<std::size_t>(r);
}

// One league size: its file, its bytes and a league read and placed once.
struct League1 {
  int n = 0;
  std::string path;
  std::string bytes;
  Settings with_repeat = punktomat::bench::benchmark_settings(true);
  Settings without_repeat = punktomat::bench::benchmark_settings(false);
  League league;  // read and placed with repeat on
  std::string list;  // its matches as a list in our own layout
  bool ready = false;
  std::string error;
};

// The reader's tally alone: every played match of the result matrices, as the
// reader tallies them, without the text around it. `l` holds the matrices.
void count(const Settings& u, League& l) {
  const auto n = static_cast<std::size_t>(l.n);
  for (auto* v :
       {&l.matches, &l.points, &l.goals_for_count, &l.goals_against, &l.wins, &l.draws, &l.losses, &l.goals_for_home,
        &l.goals_against_home, &l.wins_home, &l.draws_home, &l.losses_home, &l.goals_for_away_count, &l.goals_against_away,
        &l.wins_away, &l.draws_away, &l.losses_away, &l.home_matches, &l.away_matches}) {
    v->assign(n, 0);
  }
  punktomat::league::count_all_matches(l, u);
}

// The played matches of `l` as a match list of our own layout, row by row:
// the same league for the list reader. The generated names differ mostly at
// their end ("Orzeł Łódź 17", "Orzeł Łódź 161"), as many a league's do.
std::string as_list(const League& l) {
  std::string s = "Gospodarz;Gość;Wynik\n";
  for (int g = 0; g < l.n; ++g) {
    for (int h = 0; h < l.n; ++h) {
      if (g == h || !l.played_value(g, h)) {
        continue;
      }
      s += l.name[static_cast<std::size_t>(g)];
      s += ';';
      s += l.name[static_cast<std::size_t>(h)];
      s += ';';
      s += std::to_string(l.match_goals_for_value(g, h));
      s += '-';
      s += std::to_string(l.match_goals_against_value(g, h));
      if (l.match_walkover(g, h)) {
        s += '*';
      }
      s += '\n';
    }
  }
  return s;
}

template <class F>
benchmark::internal::Benchmark* add_benchmark(const std::string& stage, League1& l, F f) {
  return benchmark::RegisterBenchmark((stage + "/" + std::to_string(l.n)).c_str(),
                                      [&l, f](benchmark::State& state) {
                                        if (!l.ready) {
                                          state.SkipWithError(l.error.c_str());
                                          return;
                                        }
                                        f(state, l);
                                      })
      ->Unit(benchmark::kMillisecond);
}

// A stage whose writer uses a second thread for a large league: its time is
// the wall clock, which is what the run waits, and its CPU time that of the
// whole process, both threads.
benchmark::internal::Benchmark* both_threads(benchmark::internal::Benchmark* b) {
  return b->MeasureProcessCPUTime()->UseRealTime();
}

void register_all(std::vector<std::unique_ptr<League1>>& leagues) {
  using namespace punktomat;
  for (auto& pointer : leagues) {
    League1& l = *pointer;
    // The floor of the stages below: one memchr walk over the bytes in
    // memory, counting the delimiters.
    add_benchmark("memchr_ogranicznikow", l, [](benchmark::State& state, League1& x) {
      const char delimiter = x.with_repeat.input_csv_separator.front();
      for (auto _ : state) {
        std::size_t count = 0;
        const char* p = x.bytes.data();
        const char* const end = p + x.bytes.size();
        while ((p = static_cast<const char*>(std::memchr(p, delimiter, static_cast<std::size_t>(end - p))))) {
          ++count;
          ++p;
        }
        benchmark::DoNotOptimize(count);
      }
    });
    add_benchmark("odczyt_plik_dekodowanie_podzial", l, [](benchmark::State& state, League1& x) {
      for (auto _ : state) {
        // The same read and decoding as the program's reader.
        auto text = text::decode(text::read_file_bytes(x.path).bytes, x.with_repeat.character_encoding);
        const text::CsvSplit split(std::move(*text), x.with_repeat.input_csv_separator);
        benchmark::DoNotOptimize(split.records());
      }
    });
    add_benchmark("dekodowanie_podzial", l, [](benchmark::State& state, League1& x) {
      for (auto _ : state) {
        auto text = text::decode(x.bytes, x.with_repeat.character_encoding);
        const text::CsvSplit split(std::move(*text), x.with_repeat.input_csv_separator);
        benchmark::DoNotOptimize(split.records());
      }
    });
    add_benchmark("wczytaj_z_bajtow", l, [](benchmark::State& state, League1& x) {
      for (auto _ : state) {
        League league;
        league::load_from_bytes(league, x.with_repeat, x.bytes);
        benchmark::DoNotOptimize(league.points.data());
      }
    });
    add_benchmark("wczytaj_liste_z_bajtow", l, [](benchmark::State& state, League1& x) {
      if (x.list.size() > league::kLargestFileSize) {
        state.SkipWithError("lista meczów większa niż pliki, które program czyta");
        return;
      }
      for (auto _ : state) {
        League league;
        league::load_league_from_bytes(league, x.with_repeat, x.list);
        benchmark::DoNotOptimize(league.points.data());
      }
    });
    add_benchmark("wczytaj_z_pliku", l, [](benchmark::State& state, League1& x) {
      const Settings& u = x.with_repeat;
      for (auto _ : state) {
        League league;
        league::load_data_and_count_points_and_goals(league, u, x.path);
        benchmark::DoNotOptimize(league.points.data());
      }
    });
    add_benchmark("zliczanie", l, [](benchmark::State& state, League1& x) {
      League result = x.league;
      for (auto _ : state) {
        count(x.with_repeat, result);
        benchmark::DoNotOptimize(result.points.data());
      }
    });
    add_benchmark("miejsca_z_powtarzaniem", l, [](benchmark::State& state, League1& x) {
      League league = x.league;
      standings::Generator gen(1);
      for (auto _ : state) {
        standings::assign_places(league, x.with_repeat, gen);
        benchmark::DoNotOptimize(league.place.data());
      }
      state.counters["poziomy"] = league.head_to_head_repeat_count;
    });
    add_benchmark("miejsca_bez_powtarzania", l, [](benchmark::State& state, League1& x) {
      League league = x.league;
      standings::Generator gen(1);
      for (auto _ : state) {
        standings::assign_places(league, x.without_repeat, gen);
        benchmark::DoNotOptimize(league.place.data());
      }
    });
    add_benchmark("szerokosci", l, [](benchmark::State& state, League1& x) {
      for (auto _ : state) {
        auto s = output::compute_widths(x.league, x.with_repeat);
        benchmark::DoNotOptimize(s.name_character_count);
      }
    });
    // The writers alone: both file flags off, the pane counting the bytes of
    // the lines and keeping none.
    const auto writer = [](auto write_out) {
      return [write_out](benchmark::State& state, League1& x) {
        Settings u = x.with_repeat;
        u.save_txt_file = 0;
        u.save_csv_file = 0;
        const auto s = output::compute_widths(x.league, u);
        std::size_t bytes = 0;
        for (auto _ : state) {
          ByteCounter pane;
          write_out(x.league, u, s, pane);
          bytes = pane.bytes;
        }
        // Text written per second (the lines with their line breaks).
        state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
      };
    };
    add_benchmark("tabela_istotna", l, writer([](const League& league, const Settings& u, const auto& s, auto& pane) {
                  output::write_essential_table(league, u, s, pane);
                }));
    add_benchmark("tabela_standardowa", l, writer([](const League& league, const Settings& u, const auto& s, auto& pane) {
                  output::write_standard_table(league, u, s, pane);
                }));
    add_benchmark("tabela_pelna", l, writer([](const League& league, const Settings& u, const auto& s, auto& pane) {
                  output::write_full_table(league, u, s, pane);
                }));
    add_benchmark("tabela_krzyzowa", l, writer([](const League& league, const Settings& u, const auto&, auto& pane) {
                  output::sort_and_write_cross_table(league, u, pane);
                }));
    // The sorted cross table with both its files (.txt and .csv, synced and
    // renamed into place), the lines counted but kept nowhere: the writer as a
    // run uses it at the size where it matters.
    both_threads(add_benchmark("tabela_krzyzowa_pliki", l, [](benchmark::State& state, League1& x) {
      const Settings& u = x.with_repeat;
      ByteCounter pane;
      for (auto _ : state) {
        pane.bytes = 0;
        output::sort_and_write_cross_table(x.league, u, pane);
      }
      const std::size_t files = file_size("Tabele/" + x.league.league_name + "_krzyżowa.txt") +
                                file_size("Tabele/" + x.league.league_name + "_krzyżowa.csv");
      state.counters["bajty_plikow"] = static_cast<double>(files);
      state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * files));
    }));
    // Everything the button does, table files included.
    both_threads(add_benchmark("caly_przebieg", l, [](benchmark::State& state, League1& x) {
      const Settings& u = x.with_repeat;
      const app::Job z = app::Job::for_file(x.path);
      for (auto _ : state) {
        League league;
        output::MemorySink pane;
        if (app::make_tables(z, u, league, pane) != app::RunOutcome::ok) {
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
void register_encodings(const League1& pattern_text) {
  for (const char* encoding : {"utf-8", "windows-1250", "iso-8859-2", "utf-16"}) {
    auto u = std::make_shared<Settings>(pattern_text.with_repeat);
    u->character_encoding = encoding;
    u->same_output_encoding = 1;
    u->save_txt_file = 0;
    const std::string path = pattern_text.path + "." + encoding + ".csv";
    // The generated file starts with a byte-order mark, which only UTF-8 has.
    const std::optional<std::string> text = punktomat::text::decode(pattern_text.bytes, "utf-8-sig");
    const std::optional<std::string> bytes = text ? punktomat::text::encode(*text, encoding) : std::nullopt;
    if (bytes) {
      std::ofstream(path, std::ios::binary) << *bytes;
    }
    const bool done = bytes.has_value();
    benchmark::internal::Benchmark* b = benchmark::RegisterBenchmark(
        ("kodowanie_caly_przebieg/" + std::to_string(pattern_text.n) + "/" + encoding).c_str(),
        [u, path, done](benchmark::State& state) {
          if (!done) {
            state.SkipWithError("liga nie daje się zakodować");
            return;
          }
          const punktomat::app::Job z = punktomat::app::Job::for_file(path);
          for (auto _ : state) {
            League league;
            ByteCounter pane;
            if (punktomat::app::make_tables(z, *u, league, pane) != punktomat::app::RunOutcome::ok) {
              state.SkipWithError("przebieg nie powiódł się");
              break;
            }
          }
        });
    both_threads(b)->Unit(benchmark::kMillisecond);
  }
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
    return 1;
  }
  // The whole run writes into ./Tabele/, so everything happens in a folder of our own.
  std::string pattern_text = (fs::temp_directory_path() / "punktomat-bench-XXXXXX").string();
  if (mkdtemp(pattern_text.data()) == nullptr || chdir(pattern_text.c_str()) != 0) {
    std::perror("punktomat-bench");
    return 1;
  }
  const fs::path directory = pattern_text;
  fs::create_directories(directory / "Tabele");

  std::vector<std::unique_ptr<League1>> leagues;
  for (const int n : punktomat::bench::kLeagueSizes) {
    auto l = std::make_unique<League1>();
    l->n = n;
    l->path = (directory / ("liga" + std::to_string(n) + ".csv")).string();
    l->bytes = punktomat::bench::generate_league(n);
    std::ofstream(l->path, std::ios::binary) << l->bytes;
    try {
      punktomat::league::load_from_bytes(l->league, l->with_repeat, l->bytes);
      l->list = as_list(l->league);
      punktomat::standings::Generator gen(1);
      punktomat::standings::assign_places(l->league, l->with_repeat, gen);
      l->ready = true;
    } catch (const std::exception& e) {
      l->error = std::string("odczyt ligi nie powiódł się: ") + e.what();
    }
    leagues.push_back(std::move(l));
  }
  register_all(leagues);
  for (const auto& l : leagues) {
    if (l->n == 500) {
      register_encodings(*l);
    }
  }
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::error_code ec;
  fs::remove_all(directory, ec);
  return 0;
}
