// The dispersion parameters and the plume formula against published figures.
#include "pasquill_gifford.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "gaussian_plume.h"
#include "model_parameters.h"

namespace {

struct PublishedSigma {
  StabilityClass stability;
  double distance;  // m
  double sigmaY;    // m
  double sigmaZ;    // m
};

// Pasquill-Gifford sigma_y and sigma_z for open country: US EPA SCREEN3 model (version
// 13043), routines SIGY and SZCOEF; Boubel, Fox, Turner, Stern, Fundamentals of Air
// Pollution, 3rd ed. (1994), tables 19-4 and 19-5 (sigma_z of E and F from SCREEN3 alone).
constexpr PublishedSigma kPublished[] = {
    {StabilityClass::A, 100, 26.85, 13.95},    {StabilityClass::A, 500, 113.04, 104.65},
    {StabilityClass::A, 1000, 208.71, 453.85}, {StabilityClass::A, 2000, 383.62, 1968.21},
    {StabilityClass::B, 100, 19.27, 10.60},    {StabilityClass::B, 500, 82.75, 51.09},
    {StabilityClass::B, 1000, 154.12, 109.30}, {StabilityClass::B, 2000, 285.80, 233.82},
    {StabilityClass::C, 100, 12.46, 7.44},     {StabilityClass::C, 500, 54.77, 32.43},
    {StabilityClass::C, 1000, 103.11, 61.14},  {StabilityClass::C, 2000, 193.45, 115.26},
    {StabilityClass::D, 100, 8.20, 4.65},      {StabilityClass::D, 500, 36.15, 18.30},
    {StabilityClass::D, 1000, 68.13, 32.09},   {StabilityClass::D, 2000, 127.94, 50.15},
    {StabilityClass::E, 100, 6.12, 3.53},      {StabilityClass::E, 500, 27.02, 12.80},
    {StabilityClass::E, 1000, 50.94, 21.63},   {StabilityClass::E, 2000, 95.70, 33.49},
    {StabilityClass::F, 100, 4.07, 2.33},      {StabilityClass::F, 500, 17.97, 8.40},
    {StabilityClass::F, 1000, 33.88, 13.95},   {StabilityClass::F, 2000, 63.68, 21.63},
};

TEST(PasquillGifford, SpreadsAgreeWithPublishedValuesWithinFivePercent) {
  for (const PublishedSigma& p : kPublished) {
    SCOPED_TRACE(std::string("class ") + StabilityLetter(p.stability) + " at " +
                 std::to_string(static_cast<int>(p.distance)) + " m");
    EXPECT_NEAR(SigmaY(p.stability, p.distance), p.sigmaY, 0.05 * p.sigmaY);
    EXPECT_NEAR(SigmaZ(p.stability, p.distance), p.sigmaZ, 0.05 * p.sigmaZ);
  }
}

TEST(PasquillGifford, SpreadsGrowWithDistanceAndNarrowWithStability) {
  for (double x = 25; x <= 2000; x += 25) {
    SCOPED_TRACE("distance " + std::to_string(x));
    for (int k = 0; k + 1 < kStabilityClassCount; ++k) {
      const StabilityClass more = kAllStabilityClasses[static_cast<std::size_t>(k)];
      const StabilityClass less = kAllStabilityClasses[static_cast<std::size_t>(k + 1)];
      EXPECT_GT(SigmaY(more, x), SigmaY(less, x));
      EXPECT_GT(SigmaZ(more, x), SigmaZ(less, x));
      EXPECT_GT(SigmaY(more, x + 25), SigmaY(more, x));
      EXPECT_GT(SigmaZ(more, x + 25), SigmaZ(more, x));
    }
  }
}

TEST(PasquillGifford, VerticalSpreadIsCappedAt5000Metres) {
  EXPECT_DOUBLE_EQ(SigmaZ(StabilityClass::A, 20000), 5000.0);
}

// Boubel et al. (1994), section 19.III.D, pp. 303-305: centreline ground-level concentration
// of Q = 0.37 g/s from H = 40 m in class B with u = 2 m/s.
struct WorkedExample {
  double distance;  // m
  double sigmaZ;    // m
  double sigmaY;    // m
  double chi;       // g/m3
};

constexpr WorkedExample kBoubel[] = {
    {260, 26.2, 45.9, 1.53e-5}, {280, 28.2, 49.0, 1.56e-5}, {300, 30.1, 52.2, 1.55e-5}};

TEST(GaussianPlume, ReproducesTheWorkedCentrelineExampleWithinTwoPercent) {
  for (const WorkedExample& e : kBoubel) {
    SCOPED_TRACE("distance " + std::to_string(static_cast<int>(e.distance)) + " m");
    const double sigmaY = SigmaY(StabilityClass::B, e.distance);
    const double sigmaZ = SigmaZ(StabilityClass::B, e.distance);
    EXPECT_NEAR(sigmaY, e.sigmaY, 0.02 * e.sigmaY);
    EXPECT_NEAR(sigmaZ, e.sigmaZ, 0.02 * e.sigmaZ);
    const double chi = PlumeConcentration(0.37, 2.0, {sigmaY, sigmaZ, 0.0, 0.0}, 40.0,
                                          MixingHeight(StabilityClass::B));
    EXPECT_NEAR(chi, e.chi, 0.02 * e.chi);
  }
}

TEST(GaussianPlume, GroundReflectionDoublesAGroundLevelPlume) {
  // Source and receptor on the ground, lid far away: twice the unreflected term.
  EXPECT_NEAR(VerticalFactor(10.0, 0.0, 0.0, 1000.0), 2.0, 1e-12);
  // Ground-level source and receptors at 1.5 m: finite and below 2.
  const double factor = VerticalFactor(0.75, 1.5, 0.0, 200.0);
  EXPECT_GT(factor, 0.0);
  EXPECT_LT(factor, 2.0);
}

TEST(GaussianPlume, ReflectionsMeetTheWellMixedLimitAtTheSwitch) {
  // Just below 1.6 mixing heights the sum of images is already close to the well-mixed
  // value that takes over there.
  const double lid = 800.0;
  const double sigmaZ = 1.6 * lid;
  const double images = VerticalFactor(std::nextafter(sigmaZ, 0.0), 1.5, 50.0, lid);
  const double mixed = VerticalFactor(sigmaZ, 1.5, 50.0, lid);
  EXPECT_NEAR(mixed, std::sqrt(2 * std::numbers::pi) * sigmaZ / lid, 1e-12);
  EXPECT_NEAR(images, mixed, 0.01 * mixed);
}

TEST(GaussianPlume, ConcentrationFallsOffTheAxisAsAGaussian) {
  const PlumePoint axis{20.0, 10.0, 0.0, 1.5};
  PlumePoint off = axis;
  off.crosswindOffset = 40.0;  // two sigma_y
  const double ratio = PlumeConcentration(1.0, 3.0, off, 10.0, 800.0) /
                       PlumeConcentration(1.0, 3.0, axis, 10.0, 800.0);
  EXPECT_NEAR(ratio, std::exp(-2.0), 1e-12);
}

}  // namespace
