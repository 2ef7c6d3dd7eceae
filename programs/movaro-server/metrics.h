// The server's counters, shown at /metrics in the Prometheus text format: requests by route
// and status, numbers answered and a histogram of the time from a request's arrival to its
// reply.
#ifndef MOVARO_PROGRAMS_MOVARO_SERVER_METRICS_H_
#define MOVARO_PROGRAMS_MOVARO_SERVER_METRICS_H_

#include <array>
#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>

namespace movaro::server {

// The routes that the counters tell apart; kOther is every path the server does not serve and
// every request refused before its path was known.
enum class Route { kLookupGet, kLookupPost, kTable, kHealth, kMetrics, kPage, kOther };
inline constexpr std::size_t kRouteCount = 7;

// Counts from every thread at once, without a lock; the counts only grow.
class Metrics {
 public:
  // Counts one request of `route` answered with `status` after `elapsed`.
  void CountRequest(Route route, unsigned status, std::chrono::nanoseconds elapsed);

  // Counts `numbers` numbers answered.
  void CountNumbers(std::uint64_t numbers) {
    numbers_.fetch_add(numbers, std::memory_order_relaxed);
  }

  // Counts a connection opened (`delta` 1) or closed (-1), and one refused at the cap.
  void CountConnection(int delta) { connections_.fetch_add(delta, std::memory_order_relaxed); }
  void CountRefusedConnection() { refused_.fetch_add(1, std::memory_order_relaxed); }

  // Returns every count in the Prometheus text format, version 0.0.4.
  std::string Render() const;

 private:
  // The statuses that the server answers with; any other is counted as the last.
  static constexpr std::array<unsigned, 13> kStatuses = {200, 400, 404, 405, 406, 408, 413,
                                                         414, 415, 431, 500, 503, 0};
  // The upper bounds of the latency buckets, in seconds; the last bucket is +Inf.
  static constexpr std::array<double, 12> kBuckets = {0.0001, 0.00025, 0.0005, 0.001, 0.0025, 0.005,
                                                      0.01,   0.025,   0.05,   0.1,   0.5,    1.0};

  std::array<std::array<std::atomic<std::uint64_t>, kStatuses.size()>, kRouteCount> requests_{};
  std::array<std::atomic<std::uint64_t>, kBuckets.size() + 1> latency_{};
  std::atomic<std::uint64_t> latency_sum_ns_{0};
  std::atomic<std::uint64_t> numbers_{0};
  std::atomic<std::int64_t> connections_{0};
  std::atomic<std::uint64_t> refused_{0};
};

}  // namespace movaro::server

#endif  // MOVARO_PROGRAMS_MOVARO_SERVER_METRICS_H_
