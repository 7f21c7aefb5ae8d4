#include "entry/hint_lines.h"

namespace {

// Code page 437 shows 16 and 17 as right- and left-pointing triangles.
const std::string kRightTriangles(4, '\x10');
const std::string kLeftTriangles(4, '\x11');

}  // namespace

std::string HintLine(int before, const std::string& words, int after) {
  return std::string(static_cast<std::size_t>(before), ' ') + words +
         std::string(static_cast<std::size_t>(after), ' ');
}

std::string HintLineA() {
  return HintLine(1, "Druk op Enter om door te gaan, of op F1 voor informatie over het programma",
                  1);
}

std::string HintLineC() {
  return kRightTriangles + HintLine(20, "Druk op END om door te gaan !", 19) + kLeftTriangles;
}

std::string HintLineD() {
  return kRightTriangles + HintLine(16, "*** Druk op END om door te gaan ! ***", 15) +
         kLeftTriangles;
}
