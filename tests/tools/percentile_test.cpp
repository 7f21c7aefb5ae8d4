// Percentiles of distributions given as weighted ranges of values.
#include "percentile.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

const std::vector<double> kTablePercentiles = {83, 86, 89, 92, 95, 98};

struct Case {
  const char* what;
  std::vector<WeightedRange> pieces;
  std::vector<double> expected;  // at 83, 86, 89, 92, 95, 98
};

TEST(Percentiles, OfRangesPointsAndHoursWithZero) {
  const Case cases[] = {
      {"all hours evenly between 0 and 10", {{0, 10, 1.0}}, {8.3, 8.6, 8.9, 9.2, 9.5, 9.8}},
      // Half the hours carry nothing: the 98th percentile is exceeded by 2 % of all hours,
      // 4 % of those between 0 and 10.
      {"half the hours at 0", {{0, 10, 0.5}}, {6.6, 7.2, 7.8, 8.4, 9.0, 9.6}},
      {"only 10 % of the hours above 0", {{4, 6, 0.1}}, {0, 0, 0, 4.4, 5.0, 5.6}},
      {"one value in 20 % of the hours", {{7, 7, 0.2}}, {7, 7, 7, 7, 7, 7}},
      {"two separate ranges",
       {{0, 1, 0.85}, {20, 30, 0.15}},
       {1 - 0.02 / 0.85, 30 - 14 / 1.5, 30 - 11 / 1.5, 30 - 8 / 1.5, 30 - 5 / 1.5, 30 - 2 / 1.5}},
      // Between 5 and 10 the density is 0.05 + 0.1 per unit of value.
      {"overlapping ranges add their densities",
       {{0, 10, 0.5}, {5, 10, 0.5}},
       {10 - 0.17 / 0.15, 10 - 0.14 / 0.15, 10 - 0.11 / 0.15, 10 - 0.08 / 0.15, 10 - 0.05 / 0.15,
        10 - 0.02 / 0.15}},
      {"in any order",
       {{5, 10, 0.5}, {0, 10, 0.5}},
       {10 - 0.17 / 0.15, 10 - 0.14 / 0.15, 10 - 0.11 / 0.15, 10 - 0.08 / 0.15, 10 - 0.05 / 0.15,
        10 - 0.02 / 0.15}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<double> result = RangePercentiles(c.pieces, kTablePercentiles);
    ASSERT_EQ(result.size(), c.expected.size());
    for (std::size_t k = 0; k < result.size(); ++k) {
      EXPECT_NEAR(result[k], c.expected[k], 1e-9) << "percentile " << kTablePercentiles[k];
    }
  }
}

TEST(Percentiles, SharedRangesWithDifferentWeights) {
  // The same ranges, weighted as at two receptors.
  const RangeDistributions distributions({{0, 10}, {20, 30}});
  const std::vector<double> first =
      distributions.Percentiles(std::vector<double>{1.0, 0.0}, kTablePercentiles);
  const std::vector<double> second =
      distributions.Percentiles(std::vector<double>{0.0, 0.5}, kTablePercentiles);
  EXPECT_NEAR(first[5], 9.8, 1e-9);
  EXPECT_NEAR(second[5], 29.6, 1e-9);
  EXPECT_NEAR(second[0], 26.6, 1e-9);
}

TEST(Percentiles, NoPiecesGiveZero) {
  const std::vector<double> result = RangePercentiles({}, kTablePercentiles);
  for (double value : result) EXPECT_EQ(value, 0.0);
}

}  // namespace
