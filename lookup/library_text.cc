#include "lookup/library_text.h"

#include <cstring>
#include <utility>

#include "lookup/allocator.h"

namespace movaro {

const char kEmptyText[1] = "";

Text& Text::operator=(Text&& other) noexcept {
  if (this != &other) {
    const char* previous = std::exchange(text_, other.Release());
    ReleaseText(previous);
  }
  return *this;
}

Text::~Text() { ReleaseText(text_); }

const char* Text::Release() { return std::exchange(text_, nullptr); }

Text CopyText(const char* bytes, std::size_t count) {
  // The allocator hands out zero-filled memory, so the NUL is in place.
  char* text = AllocateText(count + 1);
  std::memcpy(text, bytes, count);
  return Text(text);
}

std::size_t Length(const char* text) { return text != nullptr ? std::strlen(text) : 0; }

long Find(const char* text, const char* sought) {
  const std::size_t length = Length(text);
  const std::size_t sought_length = Length(sought);
  if (length == 0 || sought_length == 0 || sought_length > length) return -1;
  for (std::size_t at = 0; at + sought_length <= length; at += CharacterStep(text + at)) {
    if (std::memcmp(text + at, sought, sought_length) == 0) return static_cast<long>(at) + 1;
  }
  return -1;
}

}  // namespace movaro
