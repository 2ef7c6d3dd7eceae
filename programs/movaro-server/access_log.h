// The access log: one line a request on standard error.
#ifndef MOVARO_PROGRAMS_MOVARO_SERVER_ACCESS_LOG_H_
#define MOVARO_PROGRAMS_MOVARO_SERVER_ACCESS_LOG_H_

#include <chrono>
#include <cstddef>
#include <string_view>

namespace movaro::server {

// Writes one line for a request from `peer`: its method and path, the status and the body's
// bytes of the reply, and how long it took. The query is left out, since it holds the numbers
// that users asked about; bytes outside printable ASCII are written as \xHH, so that a request
// cannot forge a line. The line goes out in one write, so that the lines of several threads
// never mix.
void LogRequest(std::string_view peer, std::string_view method, std::string_view target,
                unsigned status, std::size_t bytes, std::chrono::nanoseconds elapsed);

}  // namespace movaro::server

#endif  // MOVARO_PROGRAMS_MOVARO_SERVER_ACCESS_LOG_H_
