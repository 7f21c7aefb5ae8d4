// The form state shared by the company form and the chimney table, read by the run loop.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "console/field_editors.h"

struct FormState {
  KeyName lastKey;                // the key with which the last form returned
  std::uint8_t currentField = 1;  // where EditForm starts and where it stopped
  std::int16_t inputError = 0;    // 1 after a failed check in this pass
  bool hoursFromCoolers = false;  // the cooler table has just written form text 5

  FormTable fields;  // entries 1-15 company form, 15-29 chimney page cells

  // Chimney table page.
  std::int16_t firstChimney = 1;
  std::int16_t pageRows = 0;
  std::string& pageCells(int k) { return pageCells_.at(k - 1); }  // 1..15

 private:
  std::array<std::string, 15> pageCells_;
};
