#include "profile_svg.h"

#include <cmath>

#include "table_layout.h"

int MainDownwindDirection(const Climate& climate) {
  int mostFrequent = 0;
  for (int sector = 1; sector < climate.sectorCount; ++sector) {
    if (climate.SectorFraction(sector) > climate.SectorFraction(mostFrequent)) mostFrequent = sector;
  }
  const double downwind = std::fmod(mostFrequent * climate.SectorWidth() + 180.0, 360.0);
  return static_cast<int>(std::lround(downwind / 45.0)) % kDirectionCount;
}

std::string ProfileSvg(const Climate&, const std::vector<std::int32_t>&) { return {}; }

std::string WriteProfileSvg(const std::string&, const Climate&, const std::vector<std::int32_t>&) {
  return {};
}
