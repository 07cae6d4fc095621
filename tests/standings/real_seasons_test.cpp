#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "league/cross_table_reader.h"
#include "standings/standings.h"

namespace punktomat::standings {
namespace {

// Real seasons whose final order was decided by goal difference, goals scored
// and head-to-head; the settings mirror the .ini beside each file.
struct Season {
  const char* id;
  bool head_to_head;
};

class RealSeason : public ::testing::TestWithParam<Season> {};

TEST_P(RealSeason, MatchesTheOfficialOrder) {
  const Season& s = GetParam();
  const std::string base = std::string(PUNKTOMAT_LEAGUES_DIR) + "/" + s.id;
  Settings u;
  u.head_to_head_criterion = s.head_to_head ? 1 : 0;
  u.head_to_head_goal_difference_criterion = {s.head_to_head ? 1 : 0, s.head_to_head ? 1 : 0};
  u.wins_criterion = 0;
  u.away_wins_criterion = 0;

  league::League league;
  league::load_data_and_count_points_and_goals(league, u, base + ".csv");
  Generator gen{1};
  assign_places(league, u, gen);

  std::vector<std::string> expected;
  std::ifstream file(base + ".expected");
  for (std::string line; std::getline(file, line);) {
    if (!line.empty()) {
      expected.push_back(line);
    }
  }
  std::vector<std::string> order;
  for (int t : league.place) {
    order.push_back(league.name[static_cast<std::size_t>(t)]);
  }
  EXPECT_EQ(order, expected);
  EXPECT_TRUE(league.ex_aequo.empty());
}

INSTANTIATE_TEST_SUITE_P(Leagues, RealSeason,
                         ::testing::Values(Season{"eng-2011-12", false}, Season{"esp-2006-07", true}),
                         [](const ::testing::TestParamInfo<Season>& p) {
                           return std::string(p.param.head_to_head ? "esp" : "eng");
                         });

}  // namespace
}  // namespace punktomat::standings
