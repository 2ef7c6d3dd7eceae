#ifndef MOVARO_LOOKUP_LIBRARY_TEXT_H_
#define MOVARO_LOOKUP_LIBRARY_TEXT_H_

#include <cstddef>

// Library texts: NUL-terminated GBK texts that the library owns, and the scan by
// characters over them. Lengths and positions count bytes; positions are 1-based. A null
// pointer is the absent text and reads as the empty text. The scan steps over two bytes at
// a byte of 0x80 or more, so matches begin on a character boundary counted from the
// text's first byte.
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

// Returns a new text holding the `count` bytes at `bytes`, followed by a NUL.
Text CopyText(const char* bytes, std::size_t count);

// Returns how far the scan by characters moves on from the byte at `at`: two bytes at a
// byte of 0x80 or more, else one.
inline std::size_t CharacterStep(const char* at) {
  return static_cast<unsigned char>(*at) >= 0x80 ? 2 : 1;
}

// Returns the number of bytes before the NUL; 0 for the absent text.
std::size_t Length(const char* text);

// Returns the 1-based position of the first occurrence of `sought` on a character
// boundary; -1 when there is none, when either text is empty or `sought` is longer.
long Find(const char* text, const char* sought);

}  // namespace movaro

#endif  // MOVARO_LOOKUP_LIBRARY_TEXT_H_
