#ifndef MOVARO_LOOKUP_TESTING_TEXT_OPERATIONS_H_
#define MOVARO_LOOKUP_TESTING_TEXT_OPERATIONS_H_

#include <initializer_list>

#include "lookup/library_text.h"

// The byte-text operations of the literal lookup, beside Length and Find of lookup/library_text.h:
// each makes a new library text, owned by its caller. Positions are 1-based; scans step over
// two bytes at a byte of 0x80 or more.
namespace movaro {

// Owns the pieces of a split and the array that holds them.
class TextList {
 public:
  TextList() = default;
  TextList(TextList&& other) noexcept;
  TextList& operator=(TextList&& other) noexcept;
  TextList(const TextList&) = delete;
  TextList& operator=(const TextList&) = delete;
  ~TextList();

  // Returns how many pieces there are.
  long size() const { return count_; }

  // Returns piece `index`, counted from 1; null (absent) where there is no such piece.
  const char* operator[](long index) const;

 private:
  friend TextList Split(const char* text, const char* separator);
  void Clear();

  const char** pieces_ = nullptr;
  long count_ = 0;
};

// Returns a new text of the first `count` bytes (all when shorter); absent when `text`
// is empty or `count` is 0 or less.
Text LeftPart(const char* text, long count);

// Returns a new text of `count` bytes from position `start` (fewer at the end; a start
// below 1 counts as 1); absent when `text` is empty, `count` is 0 or less, or `start`
// lies beyond the last byte.
Text MiddlePart(const char* text, long start, long count);

// Splits `text` at every occurrence of `separator` found by the character scan. Empty
// pieces are kept, except after a separator that ends the text; an empty text gives none.
TextList Split(const char* text, const char* separator);

// Returns a new text holding `parts` one after another; absent parts add nothing.
Text Join(std::initializer_list<const char*> parts);

}  // namespace movaro

#endif  // MOVARO_LOOKUP_TESTING_TEXT_OPERATIONS_H_
