// Data files as bytes, for tests that write fixture files and read back what the program
// wrote: whole files, and the 121-byte records of the last-input store.
#pragma once

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "files/last_input_store.h"

namespace store_fixture {

inline std::string ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

// One store record: length byte, text, and the given filler up to the end.
inline std::string StoreRecord(const std::string& text, char filler = '\0') {
  std::string record(1, static_cast<char>(text.size()));
  record += text;
  record.resize(kStoreRecordSize, filler);
  return record;
}

// The text of record n (1..115) of a store's bytes.
inline std::string RecordText(const std::string& store, int n) {
  const std::string record =
      store.substr(kStoreRecordSize * static_cast<std::size_t>(n - 1), kStoreRecordSize);
  return record.substr(1, static_cast<unsigned char>(record[0]));
}

}  // namespace store_fixture
