// The climatology behind the table: the joint frequency over a year of the hourly wind
// direction sector, wind speed class and stability class, read from a plain-text file.
// The file format is described in the comments of data/climate/herwijnen.txt.
#pragma once

#include <istream>
#include <optional>
#include <string>
#include <vector>

#include "stability_class.h"

struct Climate {
  std::string station;
  // Direction sectors of 360 / sectorCount degrees; sector i is centred on the bearing
  // i * 360 / sectorCount that the wind comes from.
  int sectorCount = 0;
  // Representative 10 m wind speed of each speed class, m/s, increasing.
  std::vector<double> windSpeeds;
  // Share of the hours with calm (their concentration counts as 0).
  double calmFraction = 0;
  // Share of the hours per sector, speed class and stability class; with calmFraction they
  // add up to 1.
  std::vector<double> fractions;

  double SectorWidth() const { return 360.0 / sectorCount; }
  double Fraction(int sector, int speedClass, StabilityClass stability) const {
    return fractions[(static_cast<std::size_t>(sector) * windSpeeds.size() +
                      static_cast<std::size_t>(speedClass)) *
                         kStabilityClassCount +
                     static_cast<std::size_t>(StabilityIndex(stability))];
  }
  // Share of the hours with the wind from this sector, all speeds and classes together.
  double SectorFraction(int sector) const;
};

struct ClimateReading {
  std::optional<Climate> climate;  // set when the file was read whole and is consistent
  std::string error;               // otherwise what is wrong, with the line number
};

ClimateReading ParseClimate(std::istream& input);
ClimateReading ReadClimateFile(const std::string& path);
