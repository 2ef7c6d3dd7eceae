#include "programs/movaro-server/router.h"

#include <nlohmann/json.hpp>

#include <optional>

#include "programs/movaro-server/page.h"
#include "text/result_writer.h"

namespace movaro::server {
namespace {

// The forms of a batch's reply: a JSON array, or the tool's JSON lines, CSV or TSV.
enum class BatchForm { kJsonArray, kNdjson, kCsv, kTsv };

// Returns the lower-case media type of a Content-Type or of one entry of Accept, without its
// parameters and blanks.
std::string MediaType(std::string_view value) {
  value = value.substr(0, value.find(';'));
  while (!value.empty() && (value.front() == ' ' || value.front() == '\t')) value.remove_prefix(1);
  while (!value.empty() && (value.back() == ' ' || value.back() == '\t')) value.remove_suffix(1);
  std::string type(value);
  for (char& c : type) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return type;
}

// Returns the first form that `accept` names, in its order (weights are not weighed): JSON for
// no Accept at all and for a wildcard; nothing when it names no form of ours.
std::optional<BatchForm> ChooseForm(std::string_view accept) {
  if (accept.empty()) return BatchForm::kJsonArray;
  while (true) {
    const std::size_t comma = accept.find(',');
    const std::string type = MediaType(accept.substr(0, comma));
    if (type == "application/json" || type == "*/*" || type == "application/*") {
      return BatchForm::kJsonArray;
    }
    if (type == "application/x-ndjson" || type == "application/jsonl") return BatchForm::kNdjson;
    if (type == "text/csv") return BatchForm::kCsv;
    if (type == "text/tab-separated-values") return BatchForm::kTsv;
    if (comma == std::string_view::npos) return std::nullopt;
    accept.remove_prefix(comma + 1);
  }
}

// Returns the hexadecimal digit's value, or -1.
int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Returns a query value with its %XX escapes decoded and "+" as a blank, as HTML forms write
// it; nothing when an escape is malformed.
std::optional<std::string> DecodeQueryValue(std::string_view value) {
  std::string decoded;
  decoded.reserve(value.size());
  for (std::size_t i = 0; i < value.size(); ++i) {
    if (value[i] == '+') {
      decoded += ' ';
    } else if (value[i] != '%') {
      decoded += value[i];
    } else {
      const int high = i + 1 < value.size() ? HexValue(value[i + 1]) : -1;
      const int low = i + 2 < value.size() ? HexValue(value[i + 2]) : -1;
      if (high < 0 || low < 0) return std::nullopt;
      decoded += static_cast<char>(high * 16 + low);
      i += 2;
    }
  }
  return decoded;
}

// Returns the raw value of the first parameter `name` of `query`, or nothing.
std::optional<std::string_view> QueryParameter(std::string_view query, std::string_view name) {
  while (!query.empty()) {
    const std::size_t amp = query.find('&');
    const std::string_view pair = query.substr(0, amp);
    const std::size_t equals = pair.find('=');
    if (pair.substr(0, equals) == name) {
      return equals == std::string_view::npos ? std::string_view() : pair.substr(equals + 1);
    }
    if (amp == std::string_view::npos) break;
    query.remove_prefix(amp + 1);
  }
  return std::nullopt;
}

Reply MethodNotAllowed(std::string_view allow, Route route) {
  Reply reply = ErrorReply(405, "method not allowed", route);
  reply.allow = allow;
  return reply;
}

}  // namespace

Reply ErrorReply(unsigned status, std::string_view message, Route route) {
  Reply reply;
  reply.status = status;
  reply.content_type = kJsonType;
  reply.route = route;
  reply.body = nlohmann::json{{"error", message}}.dump(-1, ' ', false,
                                                       nlohmann::json::error_handler_t::replace);
  reply.body += '\n';
  return reply;
}

Router::Router(std::string_view table, std::size_t max_batch, const Metrics& metrics)
    : table_(table), max_batch_(max_batch), metrics_(metrics) {}

Reply Router::Handle(const Request& request) {
  const std::size_t question = request.target.find('?');
  const std::string_view path = request.target.substr(0, question);
  const std::string_view query =
      question == std::string_view::npos ? std::string_view() : request.target.substr(question + 1);
  const bool get = request.method == "GET" || request.method == "HEAD";
  Reply reply;
  if (path == "/v1/lookup") {
    if (get) return LookUpOne(query);
    if (request.method == "POST") return LookUpBatch(request);
    return MethodNotAllowed("GET, HEAD, POST", Route::kLookupGet);
  }
  if (path == "/v1/table") {
    if (!get) return MethodNotAllowed("GET, HEAD", Route::kTable);
    reply.route = Route::kTable;
    reply.content_type = kJsonType;
    reply.body = table_;
    return reply;
  }
  if (path == "/healthz") {
    if (!get) return MethodNotAllowed("GET, HEAD", Route::kHealth);
    reply.route = Route::kHealth;
    reply.content_type = kJsonType;
    reply.body = "{\"status\":\"ok\"}\n";
    return reply;
  }
  if (path == "/metrics") {
    if (!get) return MethodNotAllowed("GET, HEAD", Route::kMetrics);
    reply.route = Route::kMetrics;
    reply.content_type = "text/plain; version=0.0.4; charset=utf-8";
    reply.body = metrics_.Render();
    return reply;
  }
  if (path == "/") {
    if (!get) return MethodNotAllowed("GET, HEAD", Route::kPage);
    reply.route = Route::kPage;
    reply.content_type = "text/html; charset=utf-8";
    reply.body = kPage;
    return reply;
  }
  return ErrorReply(404, "no such resource");
}

Reply Router::LookUpOne(std::string_view query) {
  const std::optional<std::string_view> raw = QueryParameter(query, "number");
  if (!raw) return ErrorReply(400, "the query has no number", Route::kLookupGet);
  const std::optional<std::string> number = DecodeQueryValue(*raw);
  if (!number) return ErrorReply(400, "the number has a malformed %-escape", Route::kLookupGet);
  if (const char* problem = lookup_.Check(*number, key_)) {
    return ErrorReply(400, std::string("the number is unusable: ") + problem, Route::kLookupGet);
  }
  Reply reply;
  reply.route = Route::kLookupGet;
  reply.content_type = kJsonType;
  reply.numbers = 1;
  lookup_.Append(*number, &key_, text::Format::kJson, reply.body);
  return reply;
}

Reply Router::LookUpBatch(const Request& request) {
  const std::optional<BatchForm> form = ChooseForm(request.accept);
  if (!form) {
    return ErrorReply(406,
                      "Accept names none of application/json, application/x-ndjson, text/csv "
                      "and text/tab-separated-values",
                      Route::kLookupPost);
  }
  const std::string type = MediaType(request.content_type);
  const bool json = type == "application/json";
  if (!json && !type.empty() && !type.starts_with("text/") &&
      type != "application/x-www-form-urlencoded") {
    return ErrorReply(415, "the body is neither a JSON array nor text", Route::kLookupPost);
  }
  Batch& batch = batch_;
  ReadBatch(request.body, json, max_batch_, batch);
  if (batch.status != 0) return ErrorReply(batch.status, batch.error, Route::kLookupPost);

  Reply reply;
  reply.route = Route::kLookupPost;
  reply.numbers = batch.numbers.size();
  text::Format format = text::Format::kJson;
  switch (*form) {
    case BatchForm::kJsonArray:
    case BatchForm::kNdjson:
      reply.content_type =
          *form == BatchForm::kNdjson ? "application/x-ndjson; charset=utf-8" : kJsonType;
      break;
    case BatchForm::kCsv:
      format = text::Format::kCsv;
      reply.content_type = "text/csv; charset=utf-8; header=present";
      break;
    case BatchForm::kTsv:
      format = text::Format::kTsv;
      reply.content_type = "text/tab-separated-values; charset=utf-8";
      break;
  }
  std::string& out = reply.body;
  // About what a result of a bare number takes, so that the body grows a few times at most.
  out.reserve(batch.numbers.size() * 200 + 64);
  lookup_.AppendHeader(format, out);
  lookup_.AppendBatch(batch.numbers, format, *form == BatchForm::kJsonArray, out);
  return reply;
}

}  // namespace movaro::server
