#include "programs/movaro-server/metrics.h"

#include <algorithm>
#include <cstdio>

namespace movaro::server {
namespace {

constexpr std::array<const char*, kRouteCount> kRouteNames = {
    "lookup_get", "lookup_post", "table", "healthz", "metrics", "page", "other"};

}  // namespace

void Metrics::CountRequest(Route route, unsigned status, std::chrono::nanoseconds elapsed) {
  const auto known = std::find(kStatuses.begin(), kStatuses.end() - 1, status);
  requests_[static_cast<std::size_t>(route)][known - kStatuses.begin()].fetch_add(
      1, std::memory_order_relaxed);
  const double seconds = std::chrono::duration<double>(elapsed).count();
  const auto bucket = std::lower_bound(kBuckets.begin(), kBuckets.end(), seconds);
  latency_[bucket - kBuckets.begin()].fetch_add(1, std::memory_order_relaxed);
  latency_sum_ns_.fetch_add(static_cast<std::uint64_t>(elapsed.count()), std::memory_order_relaxed);
}

std::string Metrics::Render() const {
  std::string out;
  char line[256];
  out +=
      "# HELP movaro_http_requests_total Requests answered, by route and status.\n"
      "# TYPE movaro_http_requests_total counter\n";
  for (std::size_t route = 0; route < kRouteCount; ++route) {
    for (std::size_t status = 0; status < kStatuses.size(); ++status) {
      const std::uint64_t count = requests_[route][status].load(std::memory_order_relaxed);
      if (count == 0) continue;
      const std::string code = kStatuses[status] == 0 ? "other" : std::to_string(kStatuses[status]);
      std::snprintf(line, sizeof line,
                    "movaro_http_requests_total{route=\"%s\",status=\"%s\"} %llu\n",
                    kRouteNames[route], code.c_str(), static_cast<unsigned long long>(count));
      out += line;
    }
  }
  out +=
      "# HELP movaro_http_request_duration_seconds Time from a request's arrival to its reply.\n"
      "# TYPE movaro_http_request_duration_seconds histogram\n";
  std::uint64_t cumulative = 0;
  for (std::size_t i = 0; i < latency_.size(); ++i) {
    cumulative += latency_[i].load(std::memory_order_relaxed);
    if (i < kBuckets.size()) {
      std::snprintf(line, sizeof line,
                    "movaro_http_request_duration_seconds_bucket{le=\"%g\"} %llu\n", kBuckets[i],
                    static_cast<unsigned long long>(cumulative));
    } else {
      std::snprintf(line, sizeof line,
                    "movaro_http_request_duration_seconds_bucket{le=\"+Inf\"} %llu\n",
                    static_cast<unsigned long long>(cumulative));
    }
    out += line;
  }
  std::snprintf(line, sizeof line,
                "movaro_http_request_duration_seconds_sum %.9f\n"
                "movaro_http_request_duration_seconds_count %llu\n",
                static_cast<double>(latency_sum_ns_.load(std::memory_order_relaxed)) / 1e9,
                static_cast<unsigned long long>(cumulative));
  out += line;
  std::snprintf(line, sizeof line,
                "# HELP movaro_numbers_answered_total Numbers answered, one a GET, each of a "
                "POST.\n"
                "# TYPE movaro_numbers_answered_total counter\n"
                "movaro_numbers_answered_total %llu\n",
                static_cast<unsigned long long>(numbers_.load(std::memory_order_relaxed)));
  out += line;
  std::snprintf(line, sizeof line,
                "# HELP movaro_http_connections Connections open.\n"
                "# TYPE movaro_http_connections gauge\n"
                "movaro_http_connections %lld\n",
                static_cast<long long>(connections_.load(std::memory_order_relaxed)));
  out += line;
  std::snprintf(line, sizeof line,
                "# HELP movaro_http_connections_refused_total Connections refused at the cap.\n"
                "# TYPE movaro_http_connections_refused_total counter\n"
                "movaro_http_connections_refused_total %llu\n",
                static_cast<unsigned long long>(refused_.load(std::memory_order_relaxed)));
  out += line;
  return out;
}

}  // namespace movaro::server
