#include "climate.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

namespace {

constexpr int kMinimumSectorCount = 12;
constexpr int kMaximumSectorCount = 360;
// The percentages may be rounded; their sum must come this close to 100.
constexpr double kSumTolerancePercent = 0.5;

bool ParseNumber(const std::string& token, double& value) {
  const char* begin = token.data();
  const char* end = token.data() + token.size();
  const auto [rest, error] = std::from_chars(begin, end, value);
  return error == std::errc() && rest == end && std::isfinite(value);
}

std::string LineError(int lineNumber, const std::string& message) {
  return "line " + std::to_string(lineNumber) + ": " + message;
}

std::vector<std::string> Tokens(const std::string& line) {
  std::istringstream stream(line);
  std::vector<std::string> tokens;
  std::string token;
  while (stream >> token) tokens.push_back(token);
  return tokens;
}

class ClimateParser {
 public:
  // Returns an empty string or the error of this line.
  std::string Line(int lineNumber, std::string line) {
    if (const auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    const std::vector<std::string> tokens = Tokens(line);
    if (tokens.empty()) return {};
    const std::string& keyword = tokens[0];
    std::string error;
    if (keyword == "station") {
      error = Station(line);
    } else if (keyword == "sectors") {
      error = Sectors(tokens);
    } else if (keyword == "speeds") {
      error = Speeds(tokens);
    } else if (keyword == "calm") {
      error = Calm(tokens);
    } else {
      double bearing = 0;
      if (!ParseNumber(keyword, bearing))
        return LineError(lineNumber, "unknown keyword '" + keyword + "'");
      error = Frequencies(tokens);
    }
    return error.empty() ? error : LineError(lineNumber, error);
  }

  ClimateReading Finish() {
    if (climate_.sectorCount == 0) return Failure("no 'sectors' line");
    if (climate_.windSpeeds.empty()) return Failure("no 'speeds' line");
    if (!haveCalm_) return Failure("no 'calm' line");
    if (dataLines_ == 0) return Failure("no frequency lines");
    double totalPercent = climate_.calmFraction;
    for (double f : climate_.fractions) totalPercent += f;
    if (std::abs(totalPercent - 100.0) > kSumTolerancePercent) {
      std::ostringstream message;
      message << "the frequencies add up to " << totalPercent << " %, not 100 %";
      return Failure(message.str());
    }
    climate_.calmFraction /= totalPercent;
    for (double& f : climate_.fractions) f /= totalPercent;
    return {climate_, {}};
  }

 private:
  static ClimateReading Failure(const std::string& message) { return {std::nullopt, message}; }

  std::string Station(const std::string& line) {
    const auto start = line.find_first_not_of(" \t", line.find("station") + 7);
    const auto end = line.find_last_not_of(" \t\r");
    climate_.station = start == std::string::npos ? "" : line.substr(start, end - start + 1);
    return {};
  }

  std::string Sectors(const std::vector<std::string>& tokens) {
    if (climate_.sectorCount != 0) return "'sectors' given twice";
    double count = 0;
    if (tokens.size() != 2 || !ParseNumber(tokens[1], count) || count != std::floor(count)) {
      return "'sectors' takes one whole number";
    }
    if (count < kMinimumSectorCount || count > kMaximumSectorCount) {
      return "the number of sectors must lie between 12 and 360";
    }
    climate_.sectorCount = static_cast<int>(count);
    return AllocateIfReady();
  }

  std::string Speeds(const std::vector<std::string>& tokens) {
    if (!climate_.windSpeeds.empty()) return "'speeds' given twice";
    if (tokens.size() < 2) return "'speeds' needs at least one wind speed";
    for (std::size_t i = 1; i < tokens.size(); ++i) {
      double speed = 0;
      if (!ParseNumber(tokens[i], speed) || speed <= 0)
        return "wind speed '" + tokens[i] + "' is not a positive number";
      if (!climate_.windSpeeds.empty() && speed <= climate_.windSpeeds.back()) {
        return "the wind speeds must increase";
      }
      climate_.windSpeeds.push_back(speed);
    }
    return AllocateIfReady();
  }

  std::string Calm(const std::vector<std::string>& tokens) {
    if (haveCalm_) return "'calm' given twice";
    double percent = 0;
    if (tokens.size() != 2 || !ParseNumber(tokens[1], percent) || percent < 0) {
      return "'calm' takes one percentage, not negative";
    }
    climate_.calmFraction = percent;
    haveCalm_ = true;
    return {};
  }

  std::string Frequencies(const std::vector<std::string>& tokens) {
    if (climate_.fractions.empty()) return "frequency line before the 'sectors' and 'speeds' lines";
    if (tokens.size() != 2 + kStabilityClassCount) {
      return "a frequency line holds a bearing, a wind speed and six percentages (A to F)";
    }
    double bearing = 0;
    double speed = 0;
    ParseNumber(tokens[0], bearing);
    if (!ParseNumber(tokens[1], speed)) return "wind speed '" + tokens[1] + "' is not a number";
    const double sectorPosition = bearing / climate_.SectorWidth();
    const double sector = std::round(sectorPosition);
    if (bearing < 0 || bearing >= 360 || std::abs(sectorPosition - sector) > 1e-6) {
      return "bearing " + tokens[0] + " is not the centre of a sector";
    }
    int speedClass = -1;
    for (std::size_t i = 0; i < climate_.windSpeeds.size(); ++i) {
      if (std::abs(climate_.windSpeeds[i] - speed) < 1e-9) speedClass = static_cast<int>(i);
    }
    if (speedClass < 0) return "wind speed " + tokens[1] + " is not on the 'speeds' line";
    const auto sectorIndex =
        static_cast<std::size_t>(sector) % static_cast<std::size_t>(climate_.sectorCount);
    const std::size_t row =
        sectorIndex * climate_.windSpeeds.size() + static_cast<std::size_t>(speedClass);
    if (seen_[row])
      return "bearing " + tokens[0] + " with wind speed " + tokens[1] + " given twice";
    seen_[row] = true;
    for (int k = 0; k < kStabilityClassCount; ++k) {
      double percent = 0;
      if (!ParseNumber(tokens[2 + static_cast<std::size_t>(k)], percent) || percent < 0) {
        return "frequency '" + tokens[2 + static_cast<std::size_t>(k)] +
               "' is not a number of at least 0";
      }
      climate_.fractions[row * kStabilityClassCount + static_cast<std::size_t>(k)] = percent;
    }
    ++dataLines_;
    return {};
  }

  std::string AllocateIfReady() {
    if (climate_.sectorCount == 0 || climate_.windSpeeds.empty()) return {};
    const std::size_t rows =
        static_cast<std::size_t>(climate_.sectorCount) * climate_.windSpeeds.size();
    climate_.fractions.assign(rows * kStabilityClassCount, 0.0);
    seen_.assign(rows, false);
    return {};
  }

  Climate climate_;
  std::vector<bool> seen_;
  bool haveCalm_ = false;
  int dataLines_ = 0;
};

}  // namespace

double Climate::SectorFraction(int sector) const {
  double sum = 0;
  for (std::size_t s = 0; s < windSpeeds.size(); ++s) {
    for (StabilityClass stability : kAllStabilityClasses)
      sum += Fraction(sector, static_cast<int>(s), stability);
  }
  return sum;
}

ClimateReading ParseClimate(std::istream& input) {
  ClimateParser parser;
  std::string line;
  int lineNumber = 0;
  while (std::getline(input, line)) {
    ++lineNumber;
    if (std::string error = parser.Line(lineNumber, line); !error.empty())
      return {std::nullopt, error};
  }
  if (input.bad()) return {std::nullopt, "read error"};
  return parser.Finish();
}

ClimateReading ReadClimateFile(const std::string& path) {
  std::ifstream file(path);
  if (!file) return {std::nullopt, "cannot open " + path};
  ClimateReading reading = ParseClimate(file);
  if (!reading.climate) reading.error = path + ": " + reading.error;
  return reading;
}
