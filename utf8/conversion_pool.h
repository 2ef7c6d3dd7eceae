#ifndef MOVARO_UTF8_CONVERSION_POOL_H_
#define MOVARO_UTF8_CONVERSION_POOL_H_

#include <array>
#include <atomic>
#include <cstddef>
#include <memory>

#include "text/encoding.h"

// The conversions between UTF-8 and GBK that a lookup needs, lent to one thread at a time: a
// Converter is not for concurrent use, and opening one costs more than a lookup.
namespace movaro::utf8 {

// The two conversions of one lookup: the number as written towards GBK, refusing what GBK
// lacks, and the answer's fields back to UTF-8, with U+FFFD for bytes that are not GBK.
struct Conversions {
  text::Converter to_gbk{text::Charset::kUtf8, text::Charset::kGbk, text::Replacement::kFail};
  text::Converter from_gbk{text::Charset::kGbk, text::Charset::kUtf8,
                           text::Replacement::kReplacementCharacter};
};

// A fixed number of Conversions, each opened when first lent and kept until the pool goes. A
// thread that finds every one in use gets Conversions of its own for its call. Lock-free, since
// mingw's win32 run time has no std::mutex.
class ConversionPool {
 public:
  // Conversions that one thread holds until the lease goes.
  class Lease {
   public:
    Lease(const Lease&) = delete;
    Lease& operator=(const Lease&) = delete;
    ~Lease();

    // The conversions lent, for this thread alone.
    Conversions& operator*() const { return *conversions_; }
    Conversions* operator->() const { return conversions_; }

   private:
    friend class ConversionPool;
    Lease(ConversionPool* pool, std::size_t slot, Conversions* conversions,
          std::unique_ptr<Conversions> own)
        : pool_(pool), slot_(slot), conversions_(conversions), own_(std::move(own)) {}

    ConversionPool* pool_;
    std::size_t slot_;
    Conversions* conversions_;
    // The conversions of a call that found every slot in use.
    std::unique_ptr<Conversions> own_;
  };

  constexpr ConversionPool() = default;
  ConversionPool(const ConversionPool&) = delete;
  ConversionPool& operator=(const ConversionPool&) = delete;

  // Returns conversions that no other thread holds until the lease goes.
  Lease Borrow();

 private:
  // More slots than threads that look up at once on any machine that this runs on; each in a
  // cache line of its own, so that threads that take neighbouring slots do not share one.
  static constexpr std::size_t kSlots = 64;
  struct alignas(64) Slot {
    std::atomic<bool> busy{false};
    std::unique_ptr<Conversions> conversions;
  };
  std::array<Slot, kSlots> slots_{};
};

}  // namespace movaro::utf8

#endif  // MOVARO_UTF8_CONVERSION_POOL_H_
