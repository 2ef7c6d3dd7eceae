#include "programs/movaro/file_buffer.h"

#include <cstring>

namespace movaro::cli {

FileBuffer::int_type FileBuffer::overflow(int_type c) {
  if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
  const char byte = traits_type::to_char_type(c);
  return xsputn(&byte, 1) == 1 ? c : traits_type::eof();
}

std::string ErrorDetail(const std::ios& stream) {
  const auto* buffer = dynamic_cast<const FileBuffer*>(stream.rdbuf());
  if (buffer == nullptr || buffer->error() == 0) return "";
  return std::string(": ") + std::strerror(buffer->error());
}

}  // namespace movaro::cli
