// The server's command line: what it asks for, its parsing and the text of --help.
#ifndef MOVARO_PROGRAMS_MOVARO_SERVER_OPTIONS_H_
#define MOVARO_PROGRAMS_MOVARO_SERVER_OPTIONS_H_

#include <chrono>
#include <cstddef>
#include <optional>
#include <span>
#include <string>

namespace movaro::server {

// What the command line asks for; every field holds its documented default until an option
// changes it.
struct Options {
  enum class Action { kServe, kHelp, kVersion };

  Action action = Action::kServe;
  // The address and port to listen on (--listen); port 0 takes a free one, which the server
  // names on standard error once it listens.
  std::string host = "127.0.0.1";
  unsigned short port = 8080;
  // The threads that answer requests (--threads); 0 for one per core.
  unsigned threads = 0;
  // The most numbers that one POST may hold (--max-batch).
  std::size_t max_batch = 10000;
  // The most connections open at once (--max-connections); a client beyond them is answered
  // 503 and closed.
  std::size_t max_connections = 10000;
  // The most bytes of a request line (414 beyond), of its header fields (431 beyond) and of a
  // body (413 beyond).
  std::size_t max_request_line = 8 * 1024;
  std::size_t max_header = 16 * 1024;
  std::size_t max_body = 4 * 1024 * 1024;
  // How long a request, or the wait for the next one on an idle connection, may take to arrive
  // (--read-timeout); a reply likewise has that long to be taken.
  std::chrono::milliseconds read_timeout{10000};
  // Whether each request gets a line on standard error (--access-log / --no-access-log).
  bool access_log = true;
};

// The text of --help.
extern const char kUsage[];

// Parses the arguments after the program name; returns nothing and sets `error` to a one-line
// message on a usage error.
std::optional<Options> ParseOptions(std::span<const char* const> args, std::string& error);

}  // namespace movaro::server

#endif  // MOVARO_PROGRAMS_MOVARO_SERVER_OPTIONS_H_
