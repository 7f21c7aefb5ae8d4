// How the data files report what goes wrong: a message the user can act on (then the
// program goes on), or a stop with an exit code and a one-line report. The program's
// implementation shows MessageBox and ends through the platform; tests record.
#pragma once

#include <string>

class FailureReporter {
 public:
  virtual ~FailureReporter() = default;
  // Shows the message in a MessageBox and returns after the user's key.
  virtual void ShowMessage(const std::string& message) = 0;
  // Ends the program at once with the exit code, after the one-line report (may be empty).
  [[noreturn]] virtual void Stop(int exitCode, const std::string& report) = 0;
};
