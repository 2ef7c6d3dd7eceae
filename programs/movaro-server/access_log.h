// The access log: one line a request on standard error.
#ifndef MOVARO_PROGRAMS_MOVARO_SERVER_ACCESS_LOG_H_
#define MOVARO_PROGRAMS_MOVARO_SERVER_ACCESS_LOG_H_

#include <chrono>
#include <cstddef>
#include <ctime>
#include <string>
#include <string_view>

namespace movaro::server {

// One thread's access log. Its lines wait for Flush, which the thread calls once it has answered
// what was ready, and go out together: one write a line cost a tenth of the single lookups'
// rate. Not for concurrent use: each thread keeps its own.
class AccessLog {
 public:
  // Adds one line for a request from `peer`: its method and path, the status and the body's
  // bytes of the reply, and how long it took. The query is left out, since it holds the
  // numbers that users asked about; bytes outside printable ASCII are written as \xHH, so that
  // a request cannot forge a line. Lines that would pass kMostBytes together are written first.
  // Returns whether the log held no line before, when the caller arranges a Flush.
  bool Add(std::string_view peer, std::string_view method, std::string_view target, unsigned status,
           std::size_t bytes, std::chrono::nanoseconds elapsed);

  // Writes the lines held in one write and forgets them; nothing when none is held.
  void Flush();

  // The most bytes of lines written at once: what a pipe takes in one write whole, so that the
  // lines of several threads never mix. A longer line goes out alone.
  static constexpr std::size_t kMostBytes = 4096;

 private:
  std::string lines_;
  std::string line_;
  // The time of the lines, remade once a second.
  std::time_t time_ = 0;
  char stamp_[32] = {};
};

}  // namespace movaro::server

#endif  // MOVARO_PROGRAMS_MOVARO_SERVER_ACCESS_LOG_H_
