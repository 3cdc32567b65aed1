// A temporary file that a save is writing, removed when SIGINT or SIGTERM ends the program
// before the save renames or removes it; and the stretch of a save that these signals wait for.
#pragma once

#include <signal.h>

#include <string>

namespace trelvo2 {

// Installs the handlers for SIGINT and SIGTERM (a signal that is ignored stays ignored). Each
// handler removes the pending temporary file, then ends the program by the same signal.
void removeTempFileOnSignals();

// Marks path as the pending temporary file for its lifetime; one save at a time.
class PendingTempFile {
 public:
  explicit PendingTempFile(const std::string& path);
  ~PendingTempFile();
  PendingTempFile(const PendingTempFile&) = delete;
  PendingTempFile& operator=(const PendingTempFile&) = delete;
};

// Holds SIGINT, SIGTERM, SIGHUP and SIGQUIT back for its lifetime, so a file being overwritten
// is finished before a signal ends the program; a signal that came meanwhile acts afterwards.
class SignalsHeld {
 public:
  SignalsHeld();
  ~SignalsHeld();
  SignalsHeld(const SignalsHeld&) = delete;
  SignalsHeld& operator=(const SignalsHeld&) = delete;

 private:
  sigset_t old_;
};

}  // namespace trelvo2
