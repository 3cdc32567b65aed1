// Pieces read, worked on and written by a few threads, written in the order of their numbers.
// A fixed number of pieces goes round, each one's storage reused, so the memory held stays that
// of those pieces however long the input is. A piece stays on the thread that read it until it
// is written: the thread that finishes the next piece to write writes it, and those after it
// that are ready, while the others read and work on. A thread sleeps only when it has nothing
// to do, as each hand-over costs the kernel a wake-up, a real share of the time of a light
// command.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <exception>
#include <limits>
#include <mutex>
#include <thread>
#include <vector>

namespace trelvo2 {

// No piece's number.
inline constexpr std::size_t kNoPiece = std::numeric_limits<std::size_t>::max();

// read(n, piece) fills piece number n (from 0), false once the input ended before it; it runs
// on several threads at once and in any order when readsAtOnce, otherwise in order, one at a
// time. work(piece) runs at once on several pieces when worksAtOnce, otherwise in order.
// write(piece) takes the results in order, one at a time. `workers` threads (the calling one
// among them) do all three. What read, work or write throws comes back from here once every
// thread has stopped; the pieces before a failed read are still worked and written, none after
// a failed work or write.
template <class Piece, class Read, class Work, class Write>
void runOrdered(unsigned workers, bool readsAtOnce, bool worksAtOnce, Read&& read, Work&& work,
                Write&& write) {
  struct Slot {
    Piece piece;
    std::size_t number = kNoPiece;  // of the piece it holds once worked
    std::exception_ptr failure;     // of its work
  };
  if (workers == 0) workers = 1;
  // A slot for each thread's piece and a few for pieces waiting for an earlier one's write.
  std::vector<Slot> slots(workers * 2 + 2);
  std::vector<std::size_t> free;
  for (std::size_t k = 0; k < slots.size(); ++k) free.push_back(k);
  std::mutex mutex;
  std::condition_variable changed;  // a slot freed, a turn passed, the input ended
  std::size_t next = 0;             // the number the next piece read gets
  std::size_t readTurn = 0;         // the piece whose read may start, reading in order
  std::size_t workTurn = 0;         // the piece whose work may start, working in order
  std::size_t toWrite = 0;          // the piece to write next
  bool writing = false;             // a thread writes the pieces that are ready
  std::size_t end = kNoPiece;       // no piece from this number on is written
  std::exception_ptr readFailure;   // of the read of piece `end`
  std::exception_ptr writeFailure;  // of the work or the write of a piece before it

  // Writes the pieces that are ready in order, on the thread that holds the lock.
  const auto writeReady = [&](std::unique_lock<std::mutex>& lock) {
    if (writing) return;
    writing = true;
    while (toWrite < end) {
      std::size_t k = 0;
      while (k < slots.size() && slots[k].number != toWrite) ++k;
      if (k == slots.size()) break;
      Slot& slot = slots[k];
      if (!writeFailure) writeFailure = slot.failure;
      if (!writeFailure) {
        lock.unlock();
        std::exception_ptr failure;
        try {
          write(slot.piece);
        } catch (...) {
          failure = std::current_exception();
        }
        lock.lock();
        writeFailure = failure;
      }
      // After a failure no piece is read any more; those read already are let go unwritten.
      if (writeFailure && next < end) end = next;
      slot.number = kNoPiece;
      slot.failure = nullptr;
      free.push_back(k);
      ++toWrite;
      changed.notify_all();
    }
    writing = false;
  };

  const auto worker = [&] {
    std::unique_lock lock(mutex);
    for (;;) {
      changed.wait(lock, [&] { return next >= end || !free.empty(); });
      if (next >= end) break;
      const std::size_t k = free.back();
      free.pop_back();
      const std::size_t number = next++;
      Slot& slot = slots[k];
      if (!readsAtOnce) changed.wait(lock, [&] { return readTurn == number; });
      bool wanted = number < end;
      lock.unlock();
      bool filled = false;
      std::exception_ptr failure;
      try {
        filled = wanted && read(number, slot.piece);
      } catch (...) {
        failure = std::current_exception();
      }
      lock.lock();
      if (!filled && number < end) {
        end = number;
        readFailure = failure;
      }
      if (!readsAtOnce) ++readTurn;
      // A piece read keeps its place in the turn unless an earlier one ended the input.
      if (!worksAtOnce) changed.wait(lock, [&] { return workTurn == number || number >= end; });
      wanted = number < end;
      if (wanted) {
        const bool failed = writeFailure != nullptr;
        lock.unlock();
        try {
          if (!failed) work(slot.piece);
        } catch (...) {
          failure = std::current_exception();
        }
        lock.lock();
        slot.failure = failure;
        slot.number = number;
        if (!worksAtOnce) ++workTurn;
      } else {
        free.push_back(k);
      }
      changed.notify_all();
      writeReady(lock);
    }
  };

  std::vector<std::thread> helpers;
  for (unsigned h = 1; h < workers; ++h) helpers.emplace_back(worker);
  worker();
  for (std::thread& thread : helpers) thread.join();
  if (writeFailure) std::rethrow_exception(writeFailure);
  if (readFailure) std::rethrow_exception(readFailure);
}

}  // namespace trelvo2
