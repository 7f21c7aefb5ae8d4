// Wind speed at source height.
#include "wind_profile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

namespace {

struct Case {
  double windAt10m;
  StabilityClass stability;
  double height;
  double expected;
};

// Rural exponents A-F 0.07, 0.07, 0.10, 0.15, 0.35, 0.55 (SCREEN3, PRURAL).
const Case kCases[] = {
    {4.0, StabilityClass::D, 40.0, 4.0 * std::pow(4.0, 0.15)},
    {4.0, StabilityClass::A, 100.0, 4.0 * std::pow(10.0, 0.07)},
    {2.0, StabilityClass::F, 80.0, 2.0 * std::pow(8.0, 0.55)},
    {3.0, StabilityClass::C, 5.0, 3.0},   // below 10 m: the 10 m wind
    {3.0, StabilityClass::E, 0.0, 3.0},   // ground-level source
    {0.5, StabilityClass::D, 10.0, 1.0},  // never below 1 m/s
    {0.8, StabilityClass::B, 60.0, 1.0},  // 0.8 * 6^0.07 = 0.91, raised to 1 m/s
    {0.8, StabilityClass::F, 60.0, 0.8 * std::pow(6.0, 0.55)},
};

TEST(WindProfile, PowerLawPerClassWithTenMetreFloorAndMinimumSpeed) {
  for (const Case& c : kCases) {
    std::ostringstream trace;
    trace << "u10 " << c.windAt10m << " class " << StabilityLetter(c.stability) << " height "
          << c.height;
    SCOPED_TRACE(trace.str());
    EXPECT_NEAR(WindSpeedAtHeight(c.windAt10m, c.stability, c.height), c.expected, 1e-12);
  }
}

}  // namespace
