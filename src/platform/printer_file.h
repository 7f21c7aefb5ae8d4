// The printer channel "LPT1" of the terminal build: the file LPT1.txt in the working
// directory, appended to. Each write says at once whether all of it went into the file.
#pragma once

#include <string>
#include <string_view>

class PrinterFile {
 public:
  // Opens (or creates) the file for appending. A file that cannot be opened now is tried
  // again at every write, so that mending its permissions lets printing go on.
  explicit PrinterFile(std::string path = "LPT1.txt");
  ~PrinterFile();
  PrinterFile(const PrinterFile&) = delete;
  PrinterFile& operator=(const PrinterFile&) = delete;

  // Appends the bytes; false when the file is not open or the write failed or fell short
  // (disk full). A write that falls short is taken back, so that the retry that follows a
  // failure does not leave half a line in the file; after a failure the next write opens
  // the file anew.
  bool Write(std::string_view bytes);

 private:
  bool Open();

  std::string path_;
  int fd_ = -1;
};
