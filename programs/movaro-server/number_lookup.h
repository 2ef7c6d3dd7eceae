// One number made a result: checked and normalised as the movaro tool does, looked up with zhm
// and written by the text layer's ResultWriter, so that the server writes what the tool writes.
#ifndef MOVARO_PROGRAMS_MOVARO_SERVER_NUMBER_LOOKUP_H_
#define MOVARO_PROGRAMS_MOVARO_SERVER_NUMBER_LOOKUP_H_

#include <cstddef>
#include <string>
#include <string_view>

#include "text/encoding.h"
#include "text/result_writer.h"

namespace movaro::server {

// The longest number that is looked up; a longer one is unusable, as in the movaro tool.
inline constexpr std::size_t kMaxNumberLength = 1024;

// Looks numbers up and writes their results. Not for concurrent use: each thread keeps its own.
class NumberLookup {
 public:
  NumberLookup();
  NumberLookup(const NumberLookup&) = delete;
  NumberLookup& operator=(const NumberLookup&) = delete;

  // Makes `key`, the GBK text that goes to the library, for `number` (UTF-8 as written): the
  // bare number when it normalises to one, else the number converted. Returns why `number`
  // cannot be looked up (too long, a NUL byte, not valid UTF-8, a character that GBK lacks), or
  // null when it can.
  const char* Check(std::string_view number, std::string& key) const;

  // Appends the result of `number` to `out` in `writer`'s format: looked up by `key` as Check
  // made it, or without an answer when `key` is null (an unusable number).
  void Append(std::string_view number, const std::string* key, text::ResultWriter& writer,
              std::string& out) const;

 private:
  text::Converter to_gbk_;
  // For the number and the key as the output shows them: valid UTF-8 whatever they hold.
  text::Converter show_number_;
  text::Converter show_key_;
};

}  // namespace movaro::server

#endif  // MOVARO_PROGRAMS_MOVARO_SERVER_NUMBER_LOOKUP_H_
