#include <windows.h>

#include "programs/movaro/processor_count.h"

namespace movaro::tool {

unsigned ProcessorCount() {
  DWORD_PTR process_mask;
  DWORD_PTR system_mask;
  if (GetProcessAffinityMask(GetCurrentProcess(), &process_mask, &system_mask)) {
    unsigned count = 0;
    for (; process_mask != 0; process_mask &= process_mask - 1) ++count;
    if (count > 0) return count;
  }
  return 1;
}

}  // namespace movaro::tool
