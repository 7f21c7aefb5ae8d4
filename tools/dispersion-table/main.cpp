// make-dispersion-table: computes the dispersion table file from a climatology.
//
//   make-dispersion-table [--svg FIGURE] [CLIMATE-FILE [TABLE-FILE]]
//
// CLIMATE-FILE defaults to data/climate/herwijnen.txt and TABLE-FILE to data/Antwoord.dat,
// both relative to the working directory. With --svg the program also draws the 95th and
// 98th percentiles against distance, in the main downwind direction, into FIGURE.
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "climate.h"
#include "dispersion_table.h"
#include "profile_svg.h"
#include "table_file.h"

namespace {

constexpr const char* kDefaultClimateFile = "data/climate/herwijnen.txt";
constexpr const char* kDefaultTableFile = "data/Antwoord.dat";

struct Arguments {
  std::string climateFile = kDefaultClimateFile;
  std::string tableFile = kDefaultTableFile;
  std::string svgFile;
  bool valid = true;
};

Arguments ParseArguments(int argc, char** argv) {
  Arguments arguments;
  std::vector<std::string> positional;
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    if (argument == "--svg" && i + 1 < argc) {
      arguments.svgFile = argv[++i];
    } else if (!argument.empty() && argument[0] == '-') {
      arguments.valid = false;
    } else {
      positional.push_back(argument);
    }
  }
  if (positional.size() > 2) arguments.valid = false;
  if (positional.size() >= 1) arguments.climateFile = positional[0];
  if (positional.size() == 2) arguments.tableFile = positional[1];
  return arguments;
}

}  // namespace

int main(int argc, char** argv) {
  const Arguments arguments = ParseArguments(argc, argv);
  if (!arguments.valid) {
    std::fprintf(stderr,
                 "usage: make-dispersion-table [--svg FIGURE] [CLIMATE-FILE [TABLE-FILE]]\n");
    return 2;
  }
  const ClimateReading reading = ReadClimateFile(arguments.climateFile);
  if (!reading.climate) {
    std::fprintf(stderr, "make-dispersion-table: %s\n", reading.error.c_str());
    return 1;
  }
  const Climate& climate = *reading.climate;

  const auto start = std::chrono::steady_clock::now();
  const std::vector<double> table = ComputeDispersionTable(climate);
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

  std::vector<std::int32_t> records;
  records.reserve(table.size());
  for (double value : table) records.push_back(ToTableRecord(value));
  if (const std::string error = WriteTableFile(arguments.tableFile, records); !error.empty()) {
    std::fprintf(stderr, "make-dispersion-table: %s\n", error.c_str());
    return 1;
  }
  std::printf("%s: %zu records from %s (%s), computed in %.2f s\n", arguments.tableFile.c_str(),
              records.size(), arguments.climateFile.c_str(), climate.station.c_str(), seconds);

  if (!arguments.svgFile.empty()) {
    if (const std::string error = WriteProfileSvg(arguments.svgFile, climate, records);
        !error.empty()) {
      std::fprintf(stderr, "make-dispersion-table: %s\n", error.c_str());
      return 1;
    }
    std::printf("%s: profile figure\n", arguments.svgFile.c_str());
  }
  return 0;
}
