#ifndef MOVARO_LOOKUP_TESTING_COUNTING_ALLOCATOR_H_
#define MOVARO_LOOKUP_TESTING_COUNTING_ALLOCATOR_H_

namespace movaro::testing {

// An allocator for tests that counts the library's blocks and can make one allocation
// fail. Installing it resets its counts; it is safe to use from many threads.
class CountingAllocator {
 public:
  // Makes the library allocate through this allocator from now on.
  static void Install();

  // Puts the process heap back.
  static void Uninstall();

  // Returns how many blocks were allocated since Install.
  static long allocations();

  // Returns how many blocks are allocated and not yet released.
  static long live();

  // Makes the `n`-th allocation from now on fail (1 is the next one); 0 fails none.
  static void FailAllocation(long n);
};

}  // namespace movaro::testing

#endif  // MOVARO_LOOKUP_TESTING_COUNTING_ALLOCATOR_H_
