// The server's HTTP/1.1 side, on Boost.Beast and Asio: listening, the connections with their
// limits and time-outs, and the orderly stop on SIGTERM and SIGINT.
#ifndef MOVARO_PROGRAMS_MOVARO_SERVER_HTTP_SERVER_H_
#define MOVARO_PROGRAMS_MOVARO_SERVER_HTTP_SERVER_H_

#include <memory>
#include <string>

#include "programs/movaro-server/metrics.h"
#include "programs/movaro-server/options.h"

namespace movaro::server {

// Listens on the options' address and answers each connection on one of its threads, one
// io_context a thread, through a Router of that thread. Keeps no more than the options' cap of
// connections open: one beyond it is answered 503 and closed.
class HttpServer {
 public:
  // Binds and listens; throws boost::system::system_error when the address cannot be bound.
  // `table` is the JSON of /v1/table.
  HttpServer(const Options& options, std::string table, Metrics& metrics);
  HttpServer(const HttpServer&) = delete;
  HttpServer& operator=(const HttpServer&) = delete;
  ~HttpServer();

  // The address that the server listens on, with the port that it took for port 0, as
  // HOST:PORT (an IPv6 host in brackets).
  std::string address() const;

  // Answers requests until SIGTERM or SIGINT; then accepts no more, closes idle connections,
  // finishes the requests under way (each reply saying Connection: close) and returns once every
  // connection is closed.
  void Run();

  // What the connections share with the server; defined where they are.
  struct State;

 private:
  std::unique_ptr<State> state_;
};

}  // namespace movaro::server

#endif  // MOVARO_PROGRAMS_MOVARO_SERVER_HTTP_SERVER_H_
