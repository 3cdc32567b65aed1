// Pieces read on the calling thread, worked on by a few threads and written, in the order they
// were read, by a thread of its own: reading, working and writing overlap even when the work
// must go piece after piece. A fixed number of pieces goes round, each one's storage reused, so
// the memory held stays that of those pieces however long the input is.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <future>
#include <mutex>
#include <thread>
#include <vector>

#include "core/task_pool.h"

namespace trelvo2 {

// read(piece) fills a piece, false at the end; work(piece) runs on one of `workers` threads (in
// reading order when there is one); write(piece) takes its result. At most `held` pieces (more
// than workers) are held at once. What read, work or write throws comes back from here once
// every thread has stopped; the pieces read before a failed read are still worked and written,
// none after a failed work or write.
template <class Piece, class Read, class Work, class Write>
void runOrdered(unsigned workers, std::size_t held, Read&& read, Work&& work, Write&& write) {
  struct Slot {
    Piece piece;
    std::future<void> done;
  };
  std::vector<Slot> slots(held);
  std::mutex mutex;
  std::condition_variable changed;
  std::deque<std::size_t> free;
  std::deque<std::size_t> queued;
  for (std::size_t k = 0; k < held; ++k) free.push_back(k);
  bool readingEnded = false;
  std::exception_ptr readFailure;
  std::exception_ptr writeFailure;  // of the work or the write

  TaskPool<void> pool(workers);
  std::thread writer([&] {
    for (;;) {
      std::size_t k = 0;
      bool failed = false;
      {
        std::unique_lock lock(mutex);
        changed.wait(lock, [&] { return readingEnded || !queued.empty(); });
        if (queued.empty()) return;
        k = queued.front();
        queued.pop_front();
        failed = writeFailure != nullptr;
      }
      try {
        slots[k].done.get();
        if (!failed) write(slots[k].piece);
      } catch (...) {
        std::lock_guard lock(mutex);
        if (!writeFailure) writeFailure = std::current_exception();
      }
      {
        std::lock_guard lock(mutex);
        free.push_back(k);
      }
      changed.notify_all();
    }
  });
  try {
    for (;;) {
      std::size_t k = 0;
      {
        std::unique_lock lock(mutex);
        changed.wait(lock, [&] { return !free.empty(); });
        if (writeFailure) break;
        k = free.front();
        free.pop_front();
      }
      if (!read(slots[k].piece)) break;
      Piece& piece = slots[k].piece;
      slots[k].done = pool.submit([&work, &piece] { work(piece); });
      {
        std::lock_guard lock(mutex);
        queued.push_back(k);
      }
      changed.notify_all();
    }
  } catch (...) {
    readFailure = std::current_exception();
  }
  {
    std::lock_guard lock(mutex);
    readingEnded = true;
  }
  changed.notify_all();
  writer.join();
  if (writeFailure) std::rethrow_exception(writeFailure);
  if (readFailure) std::rethrow_exception(readFailure);
}

}  // namespace trelvo2
