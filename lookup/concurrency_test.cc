// zhm keeps no shared mutable state, so many threads may call it at once, even though
// the front end never does. Built for the ThreadSanitizer build (preset tsan), where any
// state that zhm writes behind a caller's back shows up as a data race.

#include <gtest/gtest.h>

#include <cstring>
#include <latch>
#include <string>
#include <thread>
#include <vector>

#include "lookup/exports.h"
#include "lookup/library.h"
#include "lookup/table.h"
#include "lookup/testing/answer_cases.h"
#include "lookup/testing/counting_allocator.h"
#include "lookup/testing/library_environment.h"
#include "lookup/testing/test_bytes.h"

namespace movaro {
namespace {

constexpr int kZhmThreads = 8;
constexpr std::size_t kBufferSize = 100;

struct Query {
  std::string number;
  std::string answer;  // empty where nothing may be written
};

// Returns one query per record of the table text, the expected answer built from the
// record's own fields.
std::vector<Query> RecordQueries() {
  std::vector<Query> queries;
  const std::string table = TableText() != nullptr ? TableText() : "";
  for (std::size_t start = 0; start < table.size();) {
    std::size_t end = table.find("\r\n", start);
    if (end == std::string::npos) end = table.size();
    const std::string line = table.substr(start, end - start);
    start = end + 2;
    std::vector<std::string> fields;
    for (std::size_t from = 0;;) {
      const std::size_t comma = line.find(',', from);
      fields.push_back(line.substr(from, comma - from));
      if (comma == std::string::npos) break;
      from = comma + 1;
    }
    if (fields.size() != 5) continue;
    const testing::AnswerCase c{fields[0].c_str(), fields[1].c_str(), fields[2].c_str(),
                                fields[3].c_str(), fields[4].c_str()};
    queries.push_back({fields[0], testing::ExpectedAnswer(c)});
  }
  return queries;
}

// Returns the queries that every thread runs besides its share of the records.
std::vector<Query> SharedQueries() {
  std::vector<Query> queries;
  for (const auto& c : testing::kAnswerCases)
    queries.push_back({c.number, testing::ExpectedAnswer(c)});
  for (const char* number : testing::kShortNumbers) queries.push_back({number, ""});
  return queries;
}

// Returns a description of what went wrong when zhm answers `query`, or "" when it is right.
std::string CheckZhm(const Query& query) {
  const std::string written = testing::ZhmInto(zhm, query.number.c_str(), ' ', kBufferSize);
  const std::string expected = query.answer + std::string(kBufferSize - query.answer.size(), ' ');
  return written == expected ? "" : query.number + ": " + written;
}

TEST(ConcurrencyTest, ManyThreadsCallZhmOverTheWholeTable) {
  UnloadLibrary();
  testing::AttachTestLibrary();
  const std::vector<Query> records = RecordQueries();
  const std::vector<Query> shared = SharedQueries();
  ASSERT_FALSE(records.empty());

  // Each zhm thread takes every kZhmThreads-th record, so together they cover the table,
  // and all of the shared cases; one more thread calls VFzhm meanwhile, which zhm must not
  // disturb.
  std::latch start(kZhmThreads + 1);
  std::vector<std::string> failures(kZhmThreads + 1);
  std::vector<long> calls(kZhmThreads + 1, 0);
  std::vector<std::thread> threads;
  for (int t = 0; t < kZhmThreads; ++t) {
    threads.emplace_back([&, t] {
      const auto check = [&](const Query& query) {
        ++calls[t];
        if (std::string failure = CheckZhm(query); !failure.empty() && failures[t].empty()) {
          failures[t] = failure;
        }
      };
      start.arrive_and_wait();
      for (std::size_t i = t; i < records.size(); i += kZhmThreads) {
        check(records[i]);
        if (i / kZhmThreads < shared.size()) check(shared[i / kZhmThreads]);
      }
    });
  }
  threads.emplace_back([&] {
    start.arrive_and_wait();
    for (std::size_t i = 0; i < records.size(); i += kZhmThreads * 4) {
      ++calls[kZhmThreads];
      if (VFzhm(records[i].number.c_str()) != records[i].answer && failures[kZhmThreads].empty()) {
        failures[kZhmThreads] = "VFzhm " + records[i].number;
      }
    }
  });
  for (std::thread& thread : threads) thread.join();

  long total = 0;
  for (int t = 0; t <= kZhmThreads; ++t) {
    EXPECT_EQ(failures[t], "") << "thread " << t;
    total += calls[t];
  }
  std::printf("%d zhm threads and 1 VFzhm thread, %ld calls over %zu records\n", kZhmThreads, total,
              records.size());
  // Only the table text and the last answer of VFzhm remain.
  EXPECT_EQ(testing::CountingAllocator::live(), 2);
  UnloadLibrary();
  EXPECT_EQ(testing::CountingAllocator::live(), 0);
}

}  // namespace
}  // namespace movaro
