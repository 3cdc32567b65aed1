#include "core/temp_file_guard.h"

#include <limits.h>
#include <pthread.h>
#include <unistd.h>

#include <csignal>
#include <cstring>

namespace trelvo2 {
namespace {

// Read by the handlers, so only plain storage and a flag written after the name.
char pendingName[PATH_MAX];
volatile std::sig_atomic_t pending = 0;

extern "C" void removePendingAndDie(int sig) {
  if (pending) ::unlink(pendingName);
  std::signal(sig, SIG_DFL);
  std::raise(sig);
}

}  // namespace

void removeTempFileOnSignals() {
  for (const int sig : {SIGINT, SIGTERM}) {
    if (std::signal(sig, removePendingAndDie) == SIG_IGN) std::signal(sig, SIG_IGN);
  }
}

PendingTempFile::PendingTempFile(const std::string& path) {
  if (path.size() >= sizeof pendingName)
    return;  // too long to keep: left to the save's own cleanup
  std::memcpy(pendingName, path.c_str(), path.size() + 1);
  pending = 1;
}

PendingTempFile::~PendingTempFile() {
  pending = 0;
}

SignalsHeld::SignalsHeld() {
  sigset_t held;
  sigemptyset(&held);
  for (const int sig : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) sigaddset(&held, sig);
  pthread_sigmask(SIG_BLOCK, &held, &old_);
}

SignalsHeld::~SignalsHeld() {
  pthread_sigmask(SIG_SETMASK, &old_, nullptr);
}

}  // namespace trelvo2
