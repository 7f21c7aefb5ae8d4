#include "console/key_reader.h"

#include "console/console.h"

namespace {

// One line per named key. A character code other than 0 names the key by itself (the scan
// code is then 0 and not consulted); character code 0 is an extended key, named by its
// scan code. Printable characters (31..126) are named by themselves and are not listed.
struct NamedKey {
  std::uint8_t characterCode;
  std::uint8_t scanCode;
  const char* name;
};

// clang-format off
constexpr NamedKey kNamedKeys[] = {
    {27, 0, "ESC"},
    {8, 0, "BACKSPACE"},
    {9, 0, "TAB"},
    {13, 0, "ENTER"},

    {0, 15, "SHIFTTAB"},
    {0, 71, "HOME"},
    {0, 72, "OMHOOG"},
    {0, 73, "PGUP"},
    {0, 75, "LINKS"},
    {0, 77, "RECHTS"},
    {0, 79, "END"},
    {0, 80, "OMLAAG"},
    {0, 81, "PGDN"},
    {0, 82, "INSERT"},
    {0, 83, "DELETE"},

    {0, 59, "F1"},   {0, 84, "SHIFTF1"},   {0, 94, "CTRLF1"},   {0, 104, "ALTF1"},
    {0, 60, "F2"},   {0, 85, "SHIFTF2"},   {0, 95, "CTRLF2"},   {0, 105, "ALTF2"},
    {0, 61, "F3"},   {0, 86, "SHIFTF3"},   {0, 96, "CTRLF3"},   {0, 106, "ALTF3"},
    {0, 62, "F4"},   {0, 87, "SHIFTF4"},   {0, 97, "CTRLF4"},   {0, 107, "ALTF4"},
    {0, 63, "F5"},   {0, 88, "SHIFTF5"},   {0, 98, "CTRLF5"},   {0, 108, "ALTF5"},
    {0, 64, "F6"},   {0, 89, "SHIFTF6"},   {0, 99, "CTRLF6"},   {0, 109, "ALTF6"},
    {0, 65, "F7"},   {0, 90, "SHIFTF7"},   {0, 100, "CTRLF7"},  {0, 110, "ALTF7"},
    {0, 66, "F8"},   {0, 91, "SHIFTF8"},   {0, 101, "CTRLF8"},  {0, 111, "ALTF8"},
    {0, 67, "F9"},   {0, 92, "SHIFTF9"},   {0, 102, "CTRLF9"},  {0, 112, "ALTF9"},
    {0, 68, "F10"},  {0, 93, "SHIFTF10"},  {0, 103, "CTRLF10"}, {0, 113, "ALTF10"},
};
// clang-format on

constexpr std::uint8_t kFirstPrintable = 31;
constexpr std::uint8_t kLastPrintable = 126;

}  // namespace

void ReadKeyCodes(Console& console, std::uint8_t& characterCode, std::uint8_t& scanCode) {
  characterCode = console.platform.ReadKey();
  if (characterCode == 0) scanCode = console.platform.ReadKey();
}

KeyName ReadKeyName(Console& console) {
  std::uint8_t characterCode = 0;
  std::uint8_t scanCode = 0;
  ReadKeyCodes(console, characterCode, scanCode);
  return KeyNameOf(characterCode, scanCode);
}

KeyName KeyNameOf(std::uint8_t characterCode, std::uint8_t scanCode) {
  if (characterCode >= kFirstPrintable && characterCode <= kLastPrintable)
    return KeyName(1, static_cast<char>(characterCode));
  // The scan code counts only for an extended key.
  if (characterCode != 0) scanCode = 0;
  for (const NamedKey& key : kNamedKeys)
    if (key.characterCode == characterCode && key.scanCode == scanCode) return key.name;
  return {};
}

bool IsPrintableKey(const KeyName& key) {
  if (key.size() != 1) return false;
  const auto code = static_cast<std::uint8_t>(key[0]);
  return code >= kFirstPrintable && code <= kLastPrintable;
}
