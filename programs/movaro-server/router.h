// What the server answers to a request, apart from how requests arrive: the routes, the
// negotiation of the batch's format and the JSON errors.
#ifndef MOVARO_PROGRAMS_MOVARO_SERVER_ROUTER_H_
#define MOVARO_PROGRAMS_MOVARO_SERVER_ROUTER_H_

#include <cstddef>
#include <string>
#include <string_view>

#include "programs/movaro-server/batch.h"
#include "programs/movaro-server/metrics.h"
#include "programs/movaro-server/number_lookup.h"

namespace movaro::server {

// A request as the router needs it; the views point into the connection's request.
struct Request {
  std::string_view method;
  std::string_view target;
  std::string_view content_type;
  std::string_view accept;
  std::string_view body;
};

// A reply: its status, its Content-Type (always with its charset), its body and, for a 405,
// the methods that the route takes.
struct Reply {
  unsigned status = 200;
  std::string_view content_type;
  std::string body;
  std::string_view allow;
  Route route = Route::kOther;
  // The numbers that the reply answers, for the metrics.
  std::size_t numbers = 0;
};

// The Content-Type of every JSON reply.
inline constexpr std::string_view kJsonType = "application/json; charset=utf-8";

// Returns a refusal: `status` with a JSON object whose "error" says `message`.
Reply ErrorReply(unsigned status, std::string_view message, Route route = Route::kOther);

// Answers requests. Not for concurrent use: each thread keeps its own.
class Router {
 public:
  // Answers with the table described by `table` (the JSON of /v1/table), refuses batches of more
  // than `max_batch` numbers and shows `metrics` at /metrics.
  Router(std::string_view table, std::size_t max_batch, const Metrics& metrics);

  // Returns the reply to `request`.
  Reply Handle(const Request& request);

 private:
  Reply LookUpOne(std::string_view query);
  Reply LookUpBatch(const Request& request);

  std::string_view table_;
  std::size_t max_batch_;
  const Metrics& metrics_;
  NumberLookup lookup_;
  std::string key_;
  // The numbers of the batch being answered.
  Batch batch_;
};

}  // namespace movaro::server

#endif  // MOVARO_PROGRAMS_MOVARO_SERVER_ROUTER_H_
