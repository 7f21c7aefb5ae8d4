#include "console/key_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console_test_support.h"

namespace {

std::string Show(const std::vector<int>& codes) {
  std::string text;
  for (int code : codes) text += (text.empty() ? "" : ",") + std::to_string(code);
  return "codes {" + text + "}";
}

struct NameCase {
  std::vector<int> codes;  // as the keyboard delivers them
  std::string name;
};

// clang-format off
const std::vector<NameCase> kNameCases = {
    // Fixed names, whichever key combination produced the code.
    {{27}, "ESC"}, {{8}, "BACKSPACE"}, {{9}, "TAB"}, {{13}, "ENTER"},
    // Printable: 31..126, unchanged, no case folding.
    {{31}, "\x1f"}, {{32}, " "}, {{'a'}, "a"}, {{'e'}, "e"}, {{'E'}, "E"}, {{'1'}, "1"},
    {{'0'}, "0"}, {{126}, "~"},
    // Control codes, 127 and the upper half have no name.
    {{1}, ""}, {{10}, ""}, {{26}, ""}, {{28}, ""}, {{30}, ""}, {{127}, ""}, {{128}, ""},
    {{130}, ""}, {{255}, ""},
    // Extended keys.
    {{0, 15}, "SHIFTTAB"}, {{0, 71}, "HOME"}, {{0, 72}, "OMHOOG"}, {{0, 73}, "PGUP"},
    {{0, 75}, "LINKS"}, {{0, 77}, "RECHTS"}, {{0, 79}, "END"}, {{0, 80}, "OMLAAG"},
    {{0, 81}, "PGDN"}, {{0, 82}, "INSERT"}, {{0, 83}, "DELETE"},
    {{0, 59}, "F1"}, {{0, 60}, "F2"}, {{0, 64}, "F6"}, {{0, 68}, "F10"},
    {{0, 84}, "SHIFTF1"}, {{0, 88}, "SHIFTF5"}, {{0, 93}, "SHIFTF10"},
    {{0, 94}, "CTRLF1"}, {{0, 99}, "CTRLF6"}, {{0, 103}, "CTRLF10"},
    {{0, 104}, "ALTF1"}, {{0, 110}, "ALTF7"}, {{0, 113}, "ALTF10"},
    // Extended keys without a name: Alt+letters, Alt+digits, the gaps and the ends.
    {{0, 30}, ""}, {{0, 16}, ""}, {{0, 50}, ""}, {{0, 120}, ""}, {{0, 0}, ""}, {{0, 14}, ""},
    {{0, 58}, ""}, {{0, 69}, ""}, {{0, 70}, ""}, {{0, 74}, ""}, {{0, 76}, ""}, {{0, 78}, ""},
    {{0, 114}, ""}, {{0, 255}, ""},
};
// clang-format on

TEST(KeyReader, NamesKeysFromTheirCodesAndReadsExactlyOneKeyPress) {
  for (const NameCase& c : kNameCases) {
    WatchedPlatform platform;
    Console console(platform);
    for (int code : c.codes) platform.Codes({code});
    platform.Codes({'z'});  // the next key press, which must stay unread
    EXPECT_EQ(ReadKeyName(console), c.name) << Show(c.codes);
    EXPECT_EQ(platform.PendingCodes(), 1u) << Show(c.codes);
    const std::uint8_t scanCode = c.codes.size() > 1 ? static_cast<std::uint8_t>(c.codes[1]) : 0;
    EXPECT_EQ(KeyNameOf(static_cast<std::uint8_t>(c.codes[0]), scanCode), c.name) << Show(c.codes);
  }
}

TEST(KeyReader, ScanCodeCountsOnlyForExtendedKeys) {
  // A character code other than 0 is named by itself, whatever scan code comes with it.
  EXPECT_EQ(KeyNameOf('a', 72), "a");
  EXPECT_EQ(KeyNameOf(13, 59), "ENTER");
  EXPECT_EQ(KeyNameOf(5, 72), "");
}

TEST(KeyReader, ReadKeyCodesKeepsThePresetScanCodeAfterAnOrdinaryKey) {
  WatchedPlatform platform;
  Console console(platform);
  platform.Codes({'a', 0, 72, 27, 71});
  std::uint8_t characterCode = 99;
  std::uint8_t scanCode = 42;
  ReadKeyCodes(console, characterCode, scanCode);
  EXPECT_EQ(characterCode, 'a');
  EXPECT_EQ(scanCode, 42);
  ReadKeyCodes(console, characterCode, scanCode);
  EXPECT_EQ(characterCode, 0);
  EXPECT_EQ(scanCode, 72);
  // Escape is not extended: the 71 after it is the next key press, not its scan code.
  scanCode = 7;
  ReadKeyCodes(console, characterCode, scanCode);
  EXPECT_EQ(characterCode, 27);
  EXPECT_EQ(scanCode, 7);
  EXPECT_EQ(platform.PendingCodes(), 1u);
}

TEST(KeyReader, IsPrintableKeyTellsTypedCharactersFromNamedKeys) {
  // clang-format off
  const std::vector<std::pair<std::string, bool>> cases = {
      {"F", true},      {"F1", false},   {"", false},     {"\x1f", true}, {" ", true},
      {"~", true},      {"\x7f", false}, {"\x1e", false}, {"\x80", false}, {"\xff", false},
      {"ENTER", false}, {"e", true},     {"5", true},
  };
  // clang-format on
  for (const auto& [name, printable] : cases)
    EXPECT_EQ(IsPrintableKey(name), printable)
        << "name \"" << name << "\" (length " << name.size() << ")";
}

}  // namespace
