#ifndef MOVARO_LOOKUP_TEXT_H_
#define MOVARO_LOOKUP_TEXT_H_

#include <cstddef>
#include <initializer_list>

// Byte-text operations on NUL-terminated GBK texts. Lengths and positions count bytes;
// positions are 1-based. A null pointer is the absent text and reads as the empty text.
// Scans step over two bytes at a byte of 0x80 or more, so matches begin on a character
// boundary counted from the text's first byte.
namespace movaro {

// The library's one empty text: a NUL byte in its own image, never released.
extern const char kEmptyText[1];

// Owns one library text, or holds a constant one, and releases it by the release rule.
class Text {
 public:
  Text() = default;
  explicit Text(const char* text) : text_(text) {}
  Text(Text&& other) noexcept : text_(other.Release()) {}
  Text& operator=(Text&& other) noexcept;
  Text(const Text&) = delete;
  Text& operator=(const Text&) = delete;
  ~Text();

  // Returns the held text, null when absent.
  const char* get() const { return text_; }

  // Hands the held text to the caller, who then owns it.
  const char* Release();

 private:
  const char* text_ = nullptr;
};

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

  char** pieces_ = nullptr;
  long count_ = 0;
};

// Returns a new text holding the `count` bytes at `bytes`, followed by a NUL.
Text CopyText(const char* bytes, std::size_t count);

// Returns the number of bytes before the NUL; 0 for the absent text.
std::size_t Length(const char* text);

// Returns a new text of the first `count` bytes (all when shorter); absent when `text`
// is empty or `count` is 0 or less.
Text LeftPart(const char* text, long count);

// Returns the 1-based position of the first occurrence of `sought` on a character
// boundary; -1 when there is none, when either text is empty or `sought` is longer.
long Find(const char* text, const char* sought);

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

#endif  // MOVARO_LOOKUP_TEXT_H_
