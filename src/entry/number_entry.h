// NumberEntry: one number typed into a fixed-width cell, checked against a range. It reads
// the keyboard's raw codes (0 and a scan code for an extended key), not key names.
#pragma once

#include <cstdint>
#include <string>

struct Console;

// What NumberEntry leaves behind for its caller, who owns it between calls.
struct NumberEntryKeys {
  // The last raw code read: 13 after Enter, or the scan code of the extended key that ended
  // the entry (60 F2, 72 cursor up, 73 Page Up, 79 End, 80 cursor down, 81 Page Down).
  std::uint8_t entryKeyCode = 0;
  // Set when one of those six extended keys ended the entry; only the caller clears it.
  bool entryLeave = false;
};

// Edits the cell of `width` characters at (column, row) of the active window, starting from
// `value`, and returns the accepted value, which lies in minimum..maximum. Kind "R" takes a
// number with 2 decimals typed with a decimal comma; any other kind a whole number.
double NumberEntry(Console& console, NumberEntryKeys& keys, const std::string& kind, int column,
                   int row, int width, double minimum, double maximum, double value);

// The short warning beep: 1000 Hz for 200 ms, then silence.
void WarningBeep(Console& console);

// value rounded to `decimals` decimals with a decimal point, right-aligned in `width`
// characters (wider when it does not fit): the form in which a number cell shows its value.
std::string FixedPointText(double value, int width, int decimals);
