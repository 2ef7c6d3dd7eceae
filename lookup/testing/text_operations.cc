/*
 * Cuts, splits and joins byte texts, each result being a fresh allocation handed over through Text
 * or TextList. Split walks its input twice with the same scan, first to size the pointer array and
 * then to fill it, so both passes must find the same pieces.
 */
#include "lookup/testing/text_operations.h"

#include <cstring>
#include <utility>

#include "lookup/allocator.h"

namespace movaro {
namespace {

// Calls `piece(begin, length)` for every piece of the split, in order.
template <typename OnPiece>
void ForEachPiece(const char* text, std::size_t length, const char* separator,
                  std::size_t separator_length, OnPiece piece) {
  std::size_t start = 0;
  std::size_t at = 0;
  // An empty separator would match without advancing and loop forever, so it skips the scan and
  // leaves the whole text as one piece.
  while (separator_length > 0 && at + separator_length <= length) {
    if (std::memcmp(text + at, separator, separator_length) == 0) {
      piece(start, at - start);
      at += separator_length;
      start = at;
    } else {
      // A lead byte at the very end moves `at` past `length`; the loop condition then stops before
      // anything is read there.
      at += CharacterStep(text + at);
    }
  }
  // For "a,b," `start` ends at 4, the length, so no empty piece follows the last separator.
  if (start < length) piece(start, length - start);
}

}  // namespace

TextList::TextList(TextList&& other) noexcept
    : pieces_(std::exchange(other.pieces_, nullptr)), count_(std::exchange(other.count_, 0)) {}

TextList& TextList::operator=(TextList&& other) noexcept {
  if (this != &other) {
    Clear();
    pieces_ = std::exchange(other.pieces_, nullptr);
    count_ = std::exchange(other.count_, 0);
  }
  return *this;
}

TextList::~TextList() { Clear(); }

const char* TextList::operator[](long index) const {
  return index >= 1 && index <= count_ ? pieces_[index - 1] : nullptr;
}

void TextList::Clear() {
  for (long i = 0; i < count_; ++i) ReleaseText(pieces_[i]);
  ReleaseText(reinterpret_cast<const char*>(pieces_));
  pieces_ = nullptr;
  count_ = 0;
}

Text LeftPart(const char* text, long count) {
  const std::size_t length = Length(text);
  // A negative count must stop here: cast to size_t below, it would become huge and take the whole
  // text.
  if (length == 0 || count <= 0) return Text();
  const std::size_t taken = static_cast<std::size_t>(count) < length ? count : length;
  return CopyText(text, taken);
}

Text MiddlePart(const char* text, long start, long count) {
  const std::size_t length = Length(text);
  if (length == 0 || count <= 0) return Text();
  if (start < 1) start = 1;
  const std::size_t first = static_cast<std::size_t>(start) - 1;
  if (first >= length) return Text();
  // Comparing with what remains avoids computing start + count, which could overflow. For
  // "abcdef", start 5 and count 51, `first` is 4 and 2 bytes remain, giving "ef".
  const std::size_t remaining = length - first;
  const std::size_t taken = static_cast<std::size_t>(count) < remaining ? count : remaining;
  return CopyText(text + first, taken);
}

TextList Split(const char* text, const char* separator) {
  TextList list;
  const std::size_t length = Length(text);
  if (length == 0) return list;
  const std::size_t separator_length = Length(separator);
  long count = 0;
  ForEachPiece(text, length, separator, separator_length,
               [&](std::size_t, std::size_t) { ++count; });
  list.pieces_ = reinterpret_cast<const char**>(AllocateText(count * sizeof(char*)));
  ForEachPiece(text, length, separator, separator_length, [&](std::size_t begin, std::size_t size) {
    // Release moves ownership into the list, whose Clear later frees each piece and then the
    // array.
    list.pieces_[list.count_++] = CopyText(text + begin, size).Release();
  });
  return list;
}

Text Join(std::initializer_list<const char*> parts) {
  std::size_t total = 0;
  for (const char* part : parts) total += Length(part);
  // The extra byte stays zero as the terminator, and makes a join of nothing an empty text, not an
  // absent one.
  char* joined = AllocateText(total + 1);
  char* end = joined;
  for (const char* part : parts) {
    const std::size_t length = Length(part);
    if (length == 0) continue;
    std::memcpy(end, part, length);
    end += length;
  }
  return Text(joined);
}

}  // namespace movaro
