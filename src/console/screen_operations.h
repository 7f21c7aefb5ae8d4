// Writing at positions, clearing, the six colour presets, waiting for a key, the pop-up
// MessageBox and the speaker tones built on them.
#pragma once

#include <cstdint>
#include <string>

struct Console;

void MoveTo(Console& console, int x, int y);
void WriteBlanks(Console& console, int count);
void WriteAt(Console& console, const std::string& text, int x, int y);
// Writes the text at the cursor in the current colours.
void WriteText(Console& console, const std::string& text);
void ClearScreen(Console& console);

// Waits for one key press and returns its code upper-cased; an extended key gives 0 (its
// scan code is read and dropped).
std::uint8_t WaitKey(Console& console);

void SetYellowOnBlue(Console& console);   // 0x1E
void SetGreenOnBlue(Console& console);    // 0x12
void SetRedOnGrey(Console& console);      // 0x74
void SetYellowOnGrey(Console& console);   // 0x7E
void SetBlackOnGrey(Console& console);    // 0x70
void SetYellowOnBlack(Console& console);  // 0x0E

// Sets only the text (foreground) or only the background colour, keeping the other.
void SetTextColour(Console& console, int foreground);
void SetBackgroundColour(Console& console, int background);

// A tone of the given frequency and length, then silence.
void Beep(Console& console, int hertz, int milliseconds);

// The message (7 to 73 characters) in a framed pop-up box; beeps, waits for a key, removes
// the box and leaves the colours yellow on blue.
void MessageBox(Console& console, const std::string& message);
