// The formats of output: how a result is written in text, tsv, csv and json.
#ifndef MOVARO_TEXT_RESULT_WRITER_H_
#define MOVARO_TEXT_RESULT_WRITER_H_

#include <array>
#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

#include "movaro.h"
#include "text/answer.h"
#include "text/encoding.h"
#include "text/phone_number.h"

namespace movaro::text {

// The forms of output: the answer text itself, or one record a line.
enum class Format { kText, kTsv, kCsv, kJson };

// The character encodings of output.
using Encoding = text::Charset;

// Writes results in one format and encoding.
class ResultWriter {
 public:
  // Writes `format` in `encoding`, each line ended by CR LF when `crlf` is set, else by LF.
  ResultWriter(Format format, Encoding encoding, bool crlf);

  // Returns the encoding in which AppendStart and AppendFields expect their texts: JSON is always
  // UTF-8 inside; in GBK output it is written with every other character escaped.
  Encoding text_encoding() const { return text_encoding_; }

  // Tells whether the next result is the first of the output, which in the text format has no
  // empty line before it; a new writer's next result is.
  void set_first(bool first) { first_ = first; }

  // Appends what comes before the first result to out: the header line of TSV and CSV.
  void AppendHeader(std::string& out) const;

  // Appends the part of a result's output that comes before the answer's fields: `number` as
  // it was given, and `prefix`, the first seven bytes of its GBK form that the library looked
  // up (empty when there was no lookup).
  void AppendStart(std::string_view number, std::string_view prefix, std::string& out);

  // The most bytes that WriteBareStart writes.
  static constexpr std::size_t kBareStartRoom = 48;

  // Writes at `to` what AppendStart appends for the 11 ASCII digits at `number`, with their
  // first seven as the prefix: digits need no escape in any format. `to` has room for
  // kBareStartRoom bytes; returns the end of what was written.
  char* WriteBareStart(const char* number, char* to) {
    switch (format_) {
      case Format::kText:
        if (!first_) to = Put(to, line_end_);
        first_ = false;
        return to;
      case Format::kTsv:
        to = Put(to, std::string_view(number, text::kBareMobileLength));
        *to++ = '\t';
        return Put(to, std::string_view(number, MOVARO_KEY_LENGTH));
      case Format::kCsv:
        to = Put(to, std::string_view(number, text::kBareMobileLength));
        *to++ = ',';
        return Put(to, std::string_view(number, MOVARO_KEY_LENGTH));
      case Format::kJson:
        to = Put(to, "{\"number\":\"");
        to = Put(to, std::string_view(number, text::kBareMobileLength));
        to = Put(to, "\",\"prefix\":\"");
        to = Put(to, std::string_view(number, MOVARO_KEY_LENGTH));
        *to++ = '"';
        return to;
    }
    return to;
  }

  // Append what AppendStart appends for a number that comes in pieces and has no prefix: the
  // start of the number column, each piece of it as AppendStart would show it, and the end of
  // the column with an empty prefix column after it. In CSV the number is always quoted, since
  // its quoting cannot wait for the whole of it.
  void AppendNumberStart(std::string& out);
  void AppendNumberPiece(std::string_view piece, std::string& out) const;
  void AppendNumberEnd(std::string& out) const;

  // Appends the header line of a table of records, the columns of a result but the number
  // (TSV and CSV only), as `movaro --dump` begins.
  void AppendRecordHeader(std::string& out) const;

  // Appends one record of the table: `prefix` and the answer's `fields` (in the text encoding),
  // then the carrier word, each column as AppendFields writes it; JSON has no "found" here.
  void AppendRecord(std::string_view prefix, const text::AnswerFields& fields,
                    std::string& out) const;

  // Appends the rest of a result's output: the answer's fields, or what stands for no answer
  // when `fields` is null. It depends on the fields alone, so that it can be kept for answers
  // that come again. JSON says "found": true when a field is not empty. The last column is the
  // carrier word that the card type names (text/carrier.h).
  void AppendFields(const text::AnswerFields* fields, std::string& out) const;

 private:
  // Writes `bytes` at `to`; returns the end of what was written. Inlined, the sizes are
  // known when compiling, and each copy is a store or two.
  static char* Put(char* to, std::string_view bytes) {
    std::memcpy(to, bytes.data(), bytes.size());
    return to + bytes.size();
  }

  // Appends one of the seven columns of a result, with what comes before it; `first` is the
  // first column of the line.
  void AppendColumn(std::size_t column, std::string_view value, std::string& out,
                    std::size_t first = 0) const;

  // Appends the header line of the columns from `first` on.
  void AppendColumnNames(std::size_t first, std::string& out) const;

  Format format_;
  Encoding encoding_;
  std::string_view line_end_;
  Encoding text_encoding_;
  // The answer labels in the text encoding, for the text format.
  std::array<std::string, 4> labels_;
  // What stands for a NUL byte in a CSV field: U+FFFD, or "?" in GBK, which has no such
  // character.
  std::string_view csv_nul_;
  bool first_ = true;
};

}  // namespace movaro::text

#endif  // MOVARO_TEXT_RESULT_WRITER_H_
