#ifndef MOVARO_BENCH_RATIO_REPORTER_H_
#define MOVARO_BENCH_RATIO_REPORTER_H_

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

// The benchmarks' reporter: the console's output, and each benchmark's time kept for the
// ratios that the benchmark prints after the run.
namespace movaro::bench {

// Prints the runs as the console reporter does and keeps each benchmark's median time, or
// its only time when it ran once, so that ratios can be printed after the run.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  // Colours the output as `colour` says.
  explicit RatioReporter(bool colour) : ConsoleReporter(colour ? OO_ColorTabular : OO_Tabular) {}

  void ReportRuns(const std::vector<Run>& runs) override;

  // Returns the median real time of the benchmark named `name` in nanoseconds; a negative
  // value when it did not run.
  double Nanoseconds(const std::string& name) const;

 private:
  std::map<std::string, double> nanoseconds_;
};

}  // namespace movaro::bench

#endif  // MOVARO_BENCH_RATIO_REPORTER_H_
