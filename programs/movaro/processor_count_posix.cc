#include <sched.h>

#include <thread>

#include "programs/movaro/processor_count.h"

namespace movaro::tool {

unsigned ProcessorCount() {
  // The affinity mask rather than the machine's count: taskset and container limits count.
  cpu_set_t set;
  if (sched_getaffinity(0, sizeof set, &set) == 0) {
    const int count = CPU_COUNT(&set);
    if (count > 0) return static_cast<unsigned>(count);
  }
  const unsigned count = std::thread::hardware_concurrency();
  return count > 0 ? count : 1;
}

}  // namespace movaro::tool
