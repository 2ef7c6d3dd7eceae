#include "tools/tablegen/bson_strings.h"

#include <cstdint>

#include "tools/tablegen/generator_data.h"

namespace movaro::tablegen {
namespace {

// BSON's element type of a UTF-8 string (bsonspec.org, version 1.1).
constexpr unsigned char kStringType = 0x02;

// Reads through a document, refusing to step past its end.
class BsonReader {
 public:
  BsonReader(std::string_view bytes, std::string_view name) : bytes_(bytes), name_(name) {}

  // Throws the error for the current offset.
  [[noreturn]] void Fail(const std::string& message) const {
    throw GeneratorError(std::string(name_) + ": byte " + std::to_string(offset_) + ": " + message);
  }

  std::size_t offset() const { return offset_; }

  unsigned char Byte() {
    if (offset_ >= bytes_.size()) Fail("the document is cut short");
    return static_cast<unsigned char>(bytes_[offset_++]);
  }

  // Reads a little-endian signed 32-bit integer, BSON's int32.
  std::int32_t Int32() {
    std::uint32_t value = 0;
    for (int shift = 0; shift < 32; shift += 8) value |= std::uint32_t{Byte()} << shift;
    return static_cast<std::int32_t>(value);
  }

  // Reads a key: bytes up to a NUL, which it steps over.
  std::string CString() {
    const std::size_t end = bytes_.find('\0', offset_);
    if (end == std::string_view::npos) Fail("a key has no end");
    std::string text(bytes_.substr(offset_, end - offset_));
    offset_ = end + 1;
    return text;
  }

  // Reads a string value: its length with the NUL, its bytes, the NUL.
  std::string String() {
    const std::int32_t length = Int32();
    if (length < 1 || static_cast<std::size_t>(length) > bytes_.size() - offset_) {
      Fail("a string's length runs past the document");
    }
    std::string text(bytes_.substr(offset_, static_cast<std::size_t>(length) - 1));
    offset_ += static_cast<std::size_t>(length);
    if (bytes_[offset_ - 1] != '\0') Fail("a string does not end in NUL");
    if (text.find('\0') != std::string::npos) Fail("a string holds a NUL");
    return text;
  }

 private:
  std::string_view bytes_;
  std::string_view name_;
  std::size_t offset_ = 0;
};

}  // namespace

std::vector<std::pair<std::string, std::string>> ParseBsonStrings(std::string_view bytes,
                                                                  std::string_view name) {
  BsonReader reader(bytes, name);
  const std::int32_t size = reader.Int32();
  if (size < 5 || static_cast<std::size_t>(size) != bytes.size()) {
    reader.Fail("the document's size is " + std::to_string(size) + ", the file's " +
                std::to_string(bytes.size()));
  }
  std::vector<std::pair<std::string, std::string>> entries;
  for (unsigned char type; (type = reader.Byte()) != 0;) {
    if (type != kStringType)
      reader.Fail("a value of type " + std::to_string(type) + ", not string");
    std::string key = reader.CString();
    entries.emplace_back(std::move(key), reader.String());
  }
  if (reader.offset() != bytes.size()) reader.Fail("bytes follow the document's end");
  return entries;
}

}  // namespace movaro::tablegen
