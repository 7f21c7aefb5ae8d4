#include "platform/printer_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

PrinterFile::PrinterFile(std::string path) : path_(std::move(path)) { Open(); }

PrinterFile::~PrinterFile() {
  if (fd_ >= 0) close(fd_);
}

bool PrinterFile::Open() {
  if (fd_ < 0) fd_ = open(path_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
  return fd_ >= 0;
}

bool PrinterFile::Write(std::string_view bytes) {
  if (!Open()) return false;
  struct stat before {};
  const bool sized = fstat(fd_, &before) == 0 && S_ISREG(before.st_mode);
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t written = write(fd_, bytes.data() + done, bytes.size() - done);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) {
      if (done > 0 && sized) {
        [[maybe_unused]] const int truncated = ftruncate(fd_, before.st_size);
      }
      // The next write opens the file anew: what stood in for the printer may have been
      // put right (another file, a device that takes output again) in the meantime.
      close(fd_);
      fd_ = -1;
      return false;
    }
    done += static_cast<std::size_t>(written);
  }
  return true;
}
