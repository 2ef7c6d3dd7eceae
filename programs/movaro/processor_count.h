// How many processors --jobs=0 takes.
#ifndef MOVARO_PROGRAMS_MOVARO_PROCESSOR_COUNT_H_
#define MOVARO_PROGRAMS_MOVARO_PROCESSOR_COUNT_H_

namespace movaro::tool {

// Returns how many processors the process may run on, at least 1: what --jobs=0 uses. One
// implementation per platform (processor_count_posix.cc, processor_count_windows.cc).
unsigned ProcessorCount();

}  // namespace movaro::tool

#endif  // MOVARO_PROGRAMS_MOVARO_PROCESSOR_COUNT_H_
