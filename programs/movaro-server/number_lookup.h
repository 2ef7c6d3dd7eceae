// One number made a result: checked and normalised as the movaro tool does, looked up with zhm
// and written by the text layer's ResultWriter, so that the server writes what the tool writes.
#ifndef MOVARO_PROGRAMS_MOVARO_SERVER_NUMBER_LOOKUP_H_
#define MOVARO_PROGRAMS_MOVARO_SERVER_NUMBER_LOOKUP_H_

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "text/encoding.h"
#include "text/result_writer.h"

namespace movaro::server {

// Looks numbers up and writes their results in JSON, CSV or TSV (UTF-8, LF). Not for concurrent
// use: each thread keeps its own.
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

  // Appends what comes before the first result in `format` to `out`: the header of CSV and TSV.
  void AppendHeader(text::Format format, std::string& out);

  // Appends the result of `number` to `out` in `format` (kJson, kCsv or kTsv): looked up by
  // `key` as Check made it, or without an answer when `key` is null (an unusable number).
  void Append(std::string_view number, const std::string* key, text::Format format,
              std::string& out);

  // Appends the results of `numbers` to `out` in order, each as Append appends it after Check,
  // in `format`; when `json_array` (with kJson), as the elements of one JSON array, one a line.
  void AppendBatch(std::span<const std::string_view> numbers, text::Format format, bool json_array,
                   std::string& out);

 private:
  // Where the rest of a result (what follows the number and the prefix) for one answer is in
  // its output's `texts`, and whether the answer was of the four lines, so that the result
  // shows its prefix.
  struct Rest {
    std::uint32_t offset = 0;
    std::uint32_t size = 0;
    bool answered = false;
  };
  // Hashes a view as its string, so that an answer is found without copying it.
  struct AnswerHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view answer) const {
      return std::hash<std::string_view>()(answer);
    }
  };
  // A format's writer with the rests of the answers met, which depend on the answer alone: a
  // table holds a few thousand answers that differ, and converting and escaping one costs far
  // more than finding it. For a bare number, whose answer depends on its first seven digits
  // alone, `by_prefix` also keeps the rest's place (plus one; 0 for none yet) by those digits
  // less 1000000, so that a batch of bare numbers asks the library and hashes the answer once
  // a prefix. It is made at the first bare number: 4 MiB. The rests' texts lie one after
  // another in `texts`, a few hundred KiB that the cache holds better than a heap block each.
  struct Output {
    explicit Output(text::Format format) : writer(format, text::Encoding::kUtf8, false) {}
    std::string_view Text(const Rest& rest) const {
      return std::string_view(texts).substr(rest.offset, rest.size);
    }
    text::ResultWriter writer;
    std::unordered_map<std::string, std::uint32_t, AnswerHash, std::equal_to<>> places;
    std::vector<Rest> rests;
    std::string texts;
    std::vector<std::uint32_t> by_prefix;
  };

  Output& OutputOf(text::Format format);
  // Appends what Append appends for `number` when it is bare (text::IsBareMobileNumber), and
  // so its own key, without making the key.
  void AppendBare(std::string_view number, Output& output, std::string& out);
  // Returns the place in `output.rests` of the rest of the result for `key`, asking the library.
  std::uint32_t Look(const char* key, Output& output);
  // Returns that place for the bare `key`, by its prefix where it is known.
  std::uint32_t LookBare(std::string_view key, Output& output);

  text::Converter to_gbk_;
  // For the number and the key as the output shows them: valid UTF-8 whatever they hold.
  text::Converter show_number_;
  text::Converter show_key_;
  // The key of a batch's number that is not bare.
  std::string key_;
  Output json_{text::Format::kJson};
  Output csv_{text::Format::kCsv};
  Output tsv_{text::Format::kTsv};
};

}  // namespace movaro::server

#endif  // MOVARO_PROGRAMS_MOVARO_SERVER_NUMBER_LOOKUP_H_
