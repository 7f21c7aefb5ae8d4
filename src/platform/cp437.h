// Code page 437: the characters of the PC text screen and their Unicode counterparts.
#pragma once

#include <cstdint>
#include <string>

// The Unicode code point of a code page 437 byte (0 shows as a blank; 1-31 are the PC's
// graphic characters, such as 16 and 17, the right- and left-pointing triangles).
char32_t Cp437ToUnicode(std::uint8_t character);

// The same as UTF-8 text.
std::string Cp437ToUtf8(std::uint8_t character);

// The code page 437 byte of a code point, or 0 when it has none.
std::uint8_t UnicodeToCp437(char32_t codePoint);
