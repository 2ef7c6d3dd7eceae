// The growing buffer that a chunk's output is written into.
#ifndef MOVARO_PROGRAMS_MOVARO_OUTPUT_BUFFER_H_
#define MOVARO_PROGRAMS_MOVARO_OUTPUT_BUFFER_H_

#include <cstddef>
#include <memory>
#include <string_view>

namespace movaro::tool {

// A growing run of output bytes that the common rows are written into through a raw pointer:
// room is made once for a whole row, so that no append checks its own, and nothing is zeroed
// before it is written.
class OutputBuffer {
 public:
  // Returns where `room` bytes may be written after the bytes held, growing the buffer when
  // it has less room; the pointer stays valid until the next Reserve or Append.
  char* Reserve(std::size_t room) {
    if (capacity_ - size_ < room) Grow(room);
    return data_.get() + size_;
  }

  // Takes the bytes written from the last Reserve's pointer up to `end` as part of the output.
  void Commit(const char* end) { size_ = static_cast<std::size_t>(end - data_.get()); }

  // Appends `bytes` to the output.
  void Append(std::string_view bytes);

  // Returns the bytes held.
  std::string_view view() const { return {data_.get(), size_}; }

  // Drops the bytes held, keeping the memory.
  void clear() { size_ = 0; }

 private:
  // Makes room for `room` bytes after the bytes held.
  void Grow(std::size_t room);

  std::unique_ptr<char[]> data_;
  std::size_t size_ = 0;
  std::size_t capacity_ = 0;
};

}  // namespace movaro::tool

#endif  // MOVARO_PROGRAMS_MOVARO_OUTPUT_BUFFER_H_
