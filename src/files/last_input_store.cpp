#include "files/last_input_store.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <string>

#include "console/number_text.h"

namespace {

constexpr int kReadIncomplete = 100;   // a record that could not be read whole
constexpr int kWriteIncomplete = 101;  // a record that could not be written whole
constexpr const char* kOpenFailedMessage = "Bestand geurnorm.dat kon niet worden geopend";

// Record n (1..115): the form texts first, then the chimney cells row by row.
std::string& RecordText(CalculationInput& input, int n) {
  return n <= kFormTextCount ? input.formTexts(n) : input.chimneyCellTexts(n - kFormTextCount);
}
const std::string& RecordText(const CalculationInput& input, int n) {
  return n <= kFormTextCount ? input.formTexts(n) : input.chimneyCellTexts(n - kFormTextCount);
}

off_t RecordOffset(int n) { return static_cast<off_t>(kStoreRecordSize) * (n - 1); }

// Opens the existing store for reading and writing; -1 when it cannot be opened.
int OpenStore(const std::filesystem::path& directory) {
  const std::filesystem::path path = directory / kStoreFileName;
  int fd;
  do {
    fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
  } while (fd < 0 && errno == EINTR);
  return fd;
}

std::string RecordReport(int code, int record, const char* what) {
  return "Fout " + std::to_string(code) + ": record " + std::to_string(record) +
         " van geurnorm.dat kon niet " + what;
}

// A full disk or quota shows as an incomplete write; other errors keep their own code.
int WriteFailureCode(int error) {
  return (error == ENOSPC || error == EDQUOT || error == EFBIG) ? kWriteIncomplete : error;
}

// Reads record n whole into buffer, or stops the program.
void ReadRecord(int fd, int n, std::array<unsigned char, kStoreRecordSize>& buffer,
                FailureReporter& failures) {
  std::size_t done = 0;
  while (done < buffer.size()) {
    const ssize_t got =
        ::pread(fd, buffer.data() + done, buffer.size() - done, RecordOffset(n) + done);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      const int error = errno;
      ::close(fd);
      failures.Stop(error, RecordReport(error, n, "worden gelezen"));
    }
    if (got == 0) {
      ::close(fd);
      failures.Stop(kReadIncomplete, RecordReport(kReadIncomplete, n, "geheel worden gelezen"));
    }
    done += static_cast<std::size_t>(got);
  }
}

// Writes record n whole from buffer, or stops the program.
void WriteRecord(int fd, int n, const std::array<unsigned char, kStoreRecordSize>& buffer,
                 FailureReporter& failures) {
  std::size_t done = 0;
  while (done < buffer.size()) {
    const ssize_t put =
        ::pwrite(fd, buffer.data() + done, buffer.size() - done, RecordOffset(n) + done);
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) {
      const int code = put < 0 ? WriteFailureCode(errno) : kWriteIncomplete;
      ::close(fd);
      failures.Stop(code, RecordReport(code, n,
                                       code == kWriteIncomplete ? "geheel worden geschreven"
                                                                : "worden geschreven"));
    }
    done += static_cast<std::size_t>(put);
  }
}

void ParseChimneyCells(CalculationInput& input) {
  for (int k = 1; k <= kMaxChimneys; ++k) {
    Chimney& chimney = input.chimneys(k);
    double* columns[5] = {&chimney.buildingHeight, &chimney.chimneyHeight, &chimney.diameterCm,
                          &chimney.airCapacity, &chimney.exhaustTemperature};
    for (int j = 1; j <= 5; ++j) {
      double value = 0;
      if (!ReadDecimalNumber(input.chimneyCellTexts((k - 1) * 5 + j), value)) value = 0;
      *columns[j - 1] = value;
    }
  }
}

}  // namespace

void LoadLastInputs(CalculationInput& input, FailureReporter& failures,
                    const std::filesystem::path& directory) {
  const int fd = OpenStore(directory);
  if (fd < 0) {
    failures.ShowMessage(kOpenFailedMessage);
    return;
  }

  // All records are read before any text is taken over, so the inputs are either the
  // whole store or (when the program stops) untouched.
  std::array<std::string, kStoreRecordCount> texts;
  std::array<unsigned char, kStoreRecordSize> buffer{};
  for (int n = 1; n <= kStoreRecordCount; ++n) {
    ReadRecord(fd, n, buffer, failures);
    // The system never writes a length above 120; such a byte is read as the whole record.
    const std::size_t length = std::min<std::size_t>(buffer[0], kTextCapacity);
    texts[n - 1].assign(reinterpret_cast<const char*>(buffer.data() + 1), length);
  }
  ::close(fd);

  for (int n = 1; n <= kStoreRecordCount; ++n) RecordText(input, n) = std::move(texts[n - 1]);
  ParseChimneyCells(input);
}

void SaveLastInputs(const CalculationInput& input, FailureReporter& failures,
                    const std::filesystem::path& directory) {
  const int fd = OpenStore(directory);
  if (fd < 0) {
    failures.ShowMessage(kOpenFailedMessage);
    return;
  }

  for (int n = 1; n <= kStoreRecordCount; ++n) {
    const std::string& text = RecordText(input, n);
    const std::size_t length = std::min(text.size(), kTextCapacity);
    std::array<unsigned char, kStoreRecordSize> buffer{};  // zero bytes after the text
    buffer[0] = static_cast<unsigned char>(length);
    std::copy_n(text.begin(), length, buffer.begin() + 1);
    WriteRecord(fd, n, buffer, failures);
  }

  if (::close(fd) != 0 && errno != EINTR) {
    const int code = WriteFailureCode(errno);
    failures.Stop(code, "Fout " + std::to_string(code) + ": geurnorm.dat kon niet worden bewaard");
  }
}
