#include "programs/movaro/output_buffer.h"

#include <algorithm>
#include <cstring>

namespace movaro::tool {

void OutputBuffer::Append(std::string_view bytes) {
  char* to = Reserve(bytes.size());
  if (!bytes.empty()) std::memcpy(to, bytes.data(), bytes.size());
  size_ += bytes.size();
}

void OutputBuffer::Grow(std::size_t room) {
  // Doubling keeps the copies to a share of the bytes written.
  const std::size_t capacity = std::max({capacity_ * 2, size_ + room, std::size_t{1} << 12});
  std::unique_ptr<char[]> data = std::make_unique_for_overwrite<char[]>(capacity);
  if (size_ > 0) std::memcpy(data.get(), data_.get(), size_);
  data_ = std::move(data);
  capacity_ = capacity;
}

}  // namespace movaro::tool
