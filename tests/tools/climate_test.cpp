// Reading climatology files.
#include "climate.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {

std::string DefaultClimateFile() {
  return std::string(GEURNORM_SOURCE_DIR) + "/data/climate/herwijnen.txt";
}

ClimateReading Parse(const std::string& text) {
  std::istringstream stream(text);
  return ParseClimate(stream);
}

// Twelve sectors, two speeds; the lines below a header add up to 100 %.
const std::string kHeader = "sectors 12\nspeeds 2 5\ncalm 10\n";

TEST(Climate, ShippedDefaultIsConsistentAndPrevailingFromTheSouthWest) {
  const ClimateReading reading = ReadClimateFile(DefaultClimateFile());
  ASSERT_TRUE(reading.climate) << reading.error;
  const Climate& climate = *reading.climate;
  EXPECT_GE(climate.sectorCount, 12);
  double total = climate.calmFraction;
  double neutral = 0;
  for (int sector = 0; sector < climate.sectorCount; ++sector) {
    total += climate.SectorFraction(sector);
    for (std::size_t s = 0; s < climate.windSpeeds.size(); ++s) {
      neutral += climate.Fraction(sector, static_cast<int>(s), StabilityClass::D);
    }
  }
  EXPECT_NEAR(total, 1.0, 1e-12);
  EXPECT_GT(neutral, 0.5);  // neutral conditions in most hours
  int mostFrequent = 0;
  for (int sector = 1; sector < climate.sectorCount; ++sector) {
    if (climate.SectorFraction(sector) > climate.SectorFraction(mostFrequent))
      mostFrequent = sector;
  }
  const double bearing = mostFrequent * climate.SectorWidth();
  EXPECT_GE(bearing, 200.0);
  EXPECT_LE(bearing, 280.0);
}

TEST(Climate, ReadsSectorsSpeedsCalmAndScalesToOne) {
  const ClimateReading reading = Parse("# comment\nstation  Test station  \n" + kHeader +
                                       "270 2  0 0 0 30 0 0   # from the west\n"
                                       "90 5   0 10 0 50 0 0.2\n");
  ASSERT_TRUE(reading.climate) << reading.error;
  const Climate& c = *reading.climate;
  EXPECT_EQ(c.station, "Test station");
  EXPECT_EQ(c.sectorCount, 12);
  ASSERT_EQ(c.windSpeeds.size(), 2u);
  const double total = 100.2;
  EXPECT_NEAR(c.calmFraction, 10 / total, 1e-12);
  EXPECT_NEAR(c.Fraction(9, 0, StabilityClass::D), 30 / total, 1e-12);
  EXPECT_NEAR(c.Fraction(3, 1, StabilityClass::B), 10 / total, 1e-12);
  EXPECT_NEAR(c.Fraction(3, 1, StabilityClass::F), 0.2 / total, 1e-12);
  EXPECT_EQ(c.Fraction(9, 1, StabilityClass::D), 0.0);
}

struct BadFile {
  const char* what;
  std::string text;
  const char* errorPart;
};

TEST(Climate, RefusesDamagedOrInconsistentFiles) {
  const BadFile cases[] = {
      {"empty", "", "no 'sectors' line"},
      {"no speeds", "sectors 12\ncalm 0\n", "no 'speeds' line"},
      {"no calm", "sectors 12\nspeeds 2\n0 2 0 0 0 100 0 0\n", "no 'calm' line"},
      {"no data", kHeader, "no frequency lines"},
      {"too few sectors", "sectors 8\nspeeds 2\ncalm 0\n", "between 12 and 360"},
      {"fractional sectors", "sectors 12.5\n", "whole number"},
      {"unknown keyword", "sector 12\n", "line 1: unknown keyword 'sector'"},
      {"speeds not increasing", "sectors 12\nspeeds 5 2\n", "increase"},
      {"negative speed", "sectors 12\nspeeds -1 2\n", "not a positive number"},
      {"data before header", "0 2 0 0 0 100 0 0\n", "before the 'sectors'"},
      {"off-centre bearing", kHeader + "45 2 0 0 0 90 0 0\n",
       "line 4: bearing 45 is not the centre"},
      {"bearing 360", kHeader + "360 2 0 0 0 90 0 0\n", "not the centre"},
      {"unknown speed", kHeader + "0 3 0 0 0 90 0 0\n", "not on the 'speeds' line"},
      {"five classes", kHeader + "0 2 0 0 0 90 0\n", "six percentages"},
      {"negative share", kHeader + "0 2 0 0 0 95 -5 0\n", "at least 0"},
      {"text as share", kHeader + "0 2 0 0 0 9O 0 0\n", "'9O'"},
      {"duplicate line", kHeader + "0 2 0 0 0 45 0 0\n0 2 0 0 0 45 0 0\n", "given twice"},
      {"sum too small", kHeader + "0 2 0 0 0 80 0 0\n", "add up to 90"},
      {"sum too large", kHeader + "0 2 0 0 0 91 0 0\n", "add up to 101"},
  };
  for (const BadFile& c : cases) {
    SCOPED_TRACE(c.what);
    const ClimateReading reading = Parse(c.text);
    EXPECT_FALSE(reading.climate);
    EXPECT_NE(reading.error.find(c.errorPart), std::string::npos) << reading.error;
  }
}

TEST(Climate, MissingFileIsReportedByName) {
  const ClimateReading reading = ReadClimateFile("/nonexistent/climate.txt");
  EXPECT_FALSE(reading.climate);
  EXPECT_NE(reading.error.find("/nonexistent/climate.txt"), std::string::npos);
}

}  // namespace
