// The wind speeds that each speed class stands for.
#include <gtest/gtest.h>

#include <vector>

#include "speed_classes.h"

namespace {

struct Case {
  const char* what;
  std::vector<double> speeds;
  std::vector<SpeedRange> expected;
};

TEST(SpeedClasses, EachClassReachesHalfwayToItsNeighbours) {
  const Case cases[] = {
      {"the shipped classes",
       {1, 2, 3, 4, 5, 6.25, 8, 10.5, 13.5},
       {{0.5, 1.5},
        {1.5, 2.5},
        {2.5, 3.5},
        {3.5, 4.5},
        {4.5, 5.625},
        {5.625, 7.125},
        {7.125, 9.25},
        {9.25, 12},
        {12, 15}}},
      {"uneven steps", {2, 6}, {{0, 4}, {4, 8}}},
      {"not below 0", {1, 4}, {{0, 2.5}, {2.5, 5.5}}},
      {"one class: its speed alone", {5}, {{5, 5}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<SpeedRange> ranges = SpeedClassRanges(c.speeds);
    ASSERT_EQ(ranges.size(), c.expected.size());
    for (std::size_t i = 0; i < ranges.size(); ++i) {
      EXPECT_DOUBLE_EQ(ranges[i].lower, c.expected[i].lower) << "class " << i;
      EXPECT_DOUBLE_EQ(ranges[i].upper, c.expected[i].upper) << "class " << i;
    }
  }
}

}  // namespace
