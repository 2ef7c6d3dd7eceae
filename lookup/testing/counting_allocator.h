#ifndef MOVARO_LOOKUP_TESTING_COUNTING_ALLOCATOR_H_
#define MOVARO_LOOKUP_TESTING_COUNTING_ALLOCATOR_H_

// The heap of the library in the test programs, in place of the process heap: it counts the
// library's blocks and can make one allocation fail. It is safe to use from many threads.
namespace movaro::testing {

class CountingAllocator {
 public:
  // Starts the counts of allocations and releases anew and makes no allocation fail.
  static void Reset();

  // Returns how many blocks were allocated since Reset.
  static long allocations();

  // Returns how many blocks were released since Reset.
  static long releases();

  // Returns how many blocks are allocated and not yet released, in the whole process.
  static long live();

  // Makes the `n`-th allocation from now on fail (1 is the next one); 0 fails none.
  static void FailAllocation(long n);
};

}  // namespace movaro::testing

#endif  // MOVARO_LOOKUP_TESTING_COUNTING_ALLOCATOR_H_
