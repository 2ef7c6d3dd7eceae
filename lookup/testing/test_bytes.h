#ifndef MOVARO_LOOKUP_TESTING_TEST_BYTES_H_
#define MOVARO_LOOKUP_TESTING_TEST_BYTES_H_

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

// Byte helpers that the library's tests share, on Linux and in the Windows harness alike.
namespace movaro::testing {

// Returns a table block laid out as the build lays one out (a dimension count of 1, then the
// little-endian byte count) that holds `bytes` under the byte count `count`.
inline std::vector<unsigned char> TableBlockOf(const std::string& bytes, std::uint32_t count) {
  std::vector<unsigned char> block = {1, 0, 0, 0};
  for (int shift = 0; shift < 32; shift += 8) block.push_back((count >> shift) & 0xFF);
  block.insert(block.end(), bytes.begin(), bytes.end());
  return block;
}

// Returns the `size` bytes of a buffer filled with `fill` after `zhm` wrote the answer for
// `number` into it: the answer, then the fill bytes that it left alone.
template <typename ZhmFunction>
std::string ZhmInto(ZhmFunction zhm, const char* number, char fill = ' ', std::size_t size = 100) {
  std::string buffer(size, fill);
  zhm(number, buffer.data());
  return buffer;
}

// Returns `bytes` with every byte outside printable ASCII, and the backslash, written as
// \xHH, for messages.
inline std::string Printable(std::string_view bytes) {
  std::string out;
  for (const unsigned char byte : bytes) {
    if (byte >= 0x20 && byte < 0x7F && byte != '\\') {
      out += static_cast<char>(byte);
    } else {
      char escape[5];
      std::snprintf(escape, sizeof escape, "\\x%02X", byte);
      out += escape;
    }
  }
  return out;
}

}  // namespace movaro::testing

#endif  // MOVARO_LOOKUP_TESTING_TEST_BYTES_H_
