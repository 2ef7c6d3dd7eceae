/*
 * Prints runs through the console reporter and keeps one time per benchmark name for later lookup.
 */
#include "bench/ratio_reporter.h"

namespace movaro::bench {

void RatioReporter::ReportRuns(const std::vector<Run>& runs) {
  ConsoleReporter::ReportRuns(runs);
  for (const Run& run : runs) {
    if (run.error_occurred) continue;
    const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
    const bool single = run.run_type == Run::RT_Iteration && run.repetitions <= 1;
    if (!median && !single) continue;
    // Dividing by the unit's multiplier gives seconds: 2 us / 1e6 * 1e9 = 2000 ns. The function
    // name leaves out suffixes such as iterations:1.
    nanoseconds_[run.run_name.function_name] =
        run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit) * 1e9;
  }
}

double RatioReporter::Nanoseconds(const std::string& name) const {
  const auto found = nanoseconds_.find(name);
  return found != nanoseconds_.end() ? found->second : -1;
}

}  // namespace movaro::bench
