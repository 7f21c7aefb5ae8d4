#include "model/reduction.h"

void StartResults(CalculationResult& result) {
  result.dwellingConcentration = 0;
  result.centreConcentration = 0;
  result.dwellingReduction = 0;
  result.centreReduction = 0;
  result.requiredReduction = 0;
  result.odourNorm = 1;  // (ou)E/m3
}

double ReductionAt(double concentration, double odourNorm) {
  if (concentration > odourNorm) return (1 - odourNorm / concentration) * 100;
  return 0;
}

void ComputeReceptorReductions(CalculationResult& result) {
  result.dwellingReduction = ReductionAt(result.dwellingConcentration, result.odourNorm);
  result.centreReduction = ReductionAt(result.centreConcentration, result.odourNorm);
}

void ComputeRequiredReduction(CalculationResult& result) {
  // On equal figures the dwelling's is taken; it is the same value.
  if (result.centreReduction > result.dwellingReduction) {
    result.requiredReduction = result.centreReduction;
  } else {
    result.requiredReduction = result.dwellingReduction;
  }
}
