#include "league/reader.h"

#include "league/cross_table_reader.h"
#include "league/read_warnings.h"

namespace punktomat::league {

namespace {

std::optional<MatchListDescriptor> load_text(League& league, const Settings& u, std::string text,
                                      const MatchListLimits& limits) {
  if (std::optional<MatchListDescriptor> list = load_match_list(league, u, text, limits)) {
    similar_names_warnings(league.name, league.warnings);
    return list;
  }
  if (limits.to_round || limits.to_date) {
    report_error(league, -1, -1,
              "Tabelę po kolejce lub na dzień można zbudować tylko z listy meczów, a ten plik jest tabelą krzyżową.",
              false, limits.to_round ? FailureCause::round_limit : FailureCause::date_limit);
  }
  load_cross_table(league, u, text);
  similar_names_warnings(league.name, league.warnings);
  return std::nullopt;
}

}  // namespace

std::optional<MatchListDescriptor> load_league_file(League& league, const Settings& u, const std::string& path,
                                         std::span<const Int> excluded, const MatchListLimits& limits) {
  league.excluded.assign(excluded.begin(), excluded.end());
  return load_text(league, u, file_text(league, u, path), limits);
}

std::optional<MatchListDescriptor> load_league_from_bytes(League& league, const Settings& u, std::string_view bytes,
                                            std::span<const Int> excluded, const MatchListLimits& limits) {
  league.excluded.assign(excluded.begin(), excluded.end());
  return load_text(league, u, text_from_bytes(league, u, bytes), limits);
}

}  // namespace punktomat::league
