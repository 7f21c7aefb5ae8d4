#include "pasquill_gifford.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <span>

namespace {

// sigma_y = 465.11628 x tan(TH), TH = 0.017453293 (c - d ln x), x in km.
struct SigmaYCoefficients {
  double c;
  double d;
};

constexpr SigmaYCoefficients kSigmaY[kStabilityClassCount] = {{24.1670, 2.5334}, {18.333, 1.8096},
                                                              {12.5, 1.0857},    {8.3330, 0.72382},
                                                              {6.25, 0.54287},   {4.1667, 0.36191}};

// sigma_z = a x^b on the first row whose upper bound (km) is at or above x.
struct SigmaZRow {
  double upperBoundKm;
  double a;
  double b;
};

constexpr double kBeyond = std::numeric_limits<double>::infinity();

constexpr SigmaZRow kSigmaZA[] = {{0.10, 122.8, 0.94470},  {0.15, 158.08, 1.05420},
                                  {0.20, 170.22, 1.09320}, {0.25, 179.52, 1.12620},
                                  {0.30, 217.41, 1.26440}, {0.40, 258.89, 1.40940},
                                  {0.50, 346.75, 1.72830}, {kBeyond, 453.85, 2.11660}};
constexpr SigmaZRow kSigmaZB[] = {
    {0.20, 90.673, 0.93198}, {0.40, 98.483, 0.98332}, {kBeyond, 109.30, 1.09710}};
constexpr SigmaZRow kSigmaZC[] = {{kBeyond, 61.141, 0.91465}};
constexpr SigmaZRow kSigmaZD[] = {{0.30, 34.459, 0.86974}, {1, 32.093, 0.81066},
                                  {3, 32.093, 0.64403},    {10, 33.504, 0.60486},
                                  {30, 36.650, 0.56589},   {kBeyond, 44.053, 0.51179}};
constexpr SigmaZRow kSigmaZE[] = {
    {0.10, 24.260, 0.83660}, {0.30, 23.331, 0.81956}, {1, 21.628, 0.75660},
    {2, 21.628, 0.63077},    {4, 22.534, 0.57154},    {10, 24.703, 0.50527},
    {20, 26.970, 0.46713},   {40, 35.420, 0.37615},   {kBeyond, 47.618, 0.29592}};
constexpr SigmaZRow kSigmaZF[] = {{0.20, 15.209, 0.81558}, {0.70, 14.457, 0.78407},
                                  {1, 13.953, 0.68465},    {2, 13.953, 0.63227},
                                  {3, 14.823, 0.54503},    {7, 16.187, 0.46490},
                                  {15, 17.836, 0.41507},   {30, 22.651, 0.32681},
                                  {60, 27.074, 0.27436},   {kBeyond, 34.219, 0.21716}};

constexpr double kMaximumSigmaZ = 5000.0;

std::span<const SigmaZRow> SigmaZRows(StabilityClass stability) {
  switch (stability) {
    case StabilityClass::A:
      return kSigmaZA;
    case StabilityClass::B:
      return kSigmaZB;
    case StabilityClass::C:
      return kSigmaZC;
    case StabilityClass::D:
      return kSigmaZD;
    case StabilityClass::E:
      return kSigmaZE;
    case StabilityClass::F:
      return kSigmaZF;
  }
  return kSigmaZD;
}

}  // namespace

double SigmaY(StabilityClass stability, double downwindDistance) {
  const double x = downwindDistance / 1000.0;
  const SigmaYCoefficients& k = kSigmaY[StabilityIndex(stability)];
  const double th = 0.017453293 * (k.c - k.d * std::log(x));
  return 465.11628 * x * std::tan(th);
}

double SigmaZ(StabilityClass stability, double downwindDistance) {
  const double x = downwindDistance / 1000.0;
  for (const SigmaZRow& row : SigmaZRows(stability)) {
    if (x <= row.upperBoundKm) return std::min(row.a * std::pow(x, row.b), kMaximumSigmaZ);
  }
  return kMaximumSigmaZ;  // not reached: every class ends in an open row
}
