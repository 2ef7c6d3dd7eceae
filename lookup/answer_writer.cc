#include "lookup/answer_writer.h"

#include <emmintrin.h>

#include <algorithm>
#include <cstdint>

#include "movaro.h"

namespace movaro {
namespace {

static_assert(kWindowLength < 64, "the window's bytes are tracked in 64-bit masks");
const char kLineEnd[] = "\r\n";

// The window is copied out of the table text before it is cut: reads may then run past its
// end into the copy's spare bytes, so every copy below has a fixed size.
constexpr std::size_t kWindowCopy = 64;
constexpr std::size_t kFieldCopy = 64;  // more than any field, which follows a comma
static_assert(kFieldCopy >= kWindowLength - 1, "a field copy covers the longest field");
static_assert(kWindowLength <= kWindowCopy && kWindowCopy <= 64,
              "the window's bytes are tracked in 64-bit masks");

// Where one answer field lies in the window copy.
struct Field {
  std::size_t start = 0;
  std::size_t length = 0;
};

// Sets fields 2 to 5, the pieces that LookupNumber's split of the record line at ","
// gives, from where the record line ends in the window and a mask of the commas before
// that end which lie on character boundaries.
void TakeFields(std::size_t line_end, std::uint64_t commas, Field (&fields)[4]) {
  std::size_t piece_start = 0;
  int piece = 1;
  for (; commas != 0 && piece <= 5; commas &= commas - 1) {
    const auto comma = static_cast<std::size_t>(__builtin_ctzll(commas));
    if (piece >= 2) fields[piece - 2] = {piece_start, comma - piece_start};
    ++piece;
    piece_start = comma + 1;
  }
  // Split drops the empty piece after a separator that ends the text.
  if (piece >= 2 && piece <= 5 && piece_start < line_end) {
    fields[piece - 2] = {piece_start, line_end - piece_start};
  }
}

// Cuts the fields of any record window by one scan by characters, which finds what
// LookupNumber's finds and splits would: the first CR LF, which ends the record line (the
// window's end when there is none), and the commas before it.
void CutFieldsByCharacters(const char* window, std::size_t window_length, Field (&fields)[4]) {
  std::size_t line_end = window_length;
  std::uint64_t commas = 0;
  for (std::size_t i = 0; i < window_length;) {
    const auto byte = static_cast<unsigned char>(window[i]);
    if (byte == '\r' && i + 1 < window_length && window[i + 1] == '\n') {
      line_end = i;
      break;
    }
    if (byte == ',') commas |= std::uint64_t{1} << i;
    i += byte >= 0x80 ? 2 : 1;
  }
  TakeFields(line_end, commas, fields);
}

// Returns a mask of the bytes of `window` (a copy of kWindowCopy bytes) equal to `value`.
std::uint64_t ByteMask(const char* window, char value) {
  std::uint64_t mask = 0;
  const __m128i sought = _mm_set1_epi8(value);
  for (std::size_t chunk = 0; chunk < kWindowCopy; chunk += 16) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(window + chunk));
    mask |= static_cast<std::uint64_t>(
                static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, sought))))
            << chunk;
  }
  return mask;
}

// Cuts the fields of a record window of a text in which every byte below 0x40 begins a
// character. Every comma, CR and LF then lies on a character boundary, so byte masks give
// the scan's result without stepping from character to character.
void CutFieldsInValidText(const char* window, std::size_t window_length, Field (&fields)[4]) {
  const std::uint64_t inside =
      window_length < 64 ? (std::uint64_t{1} << window_length) - 1 : ~std::uint64_t{0};
  // A CR LF counts only where its LF lies inside the window too.
  const std::uint64_t line_ends =
      ByteMask(window, '\r') & (ByteMask(window, '\n') >> 1) & (inside >> 1);
  const std::size_t line_end =
      line_ends != 0 ? static_cast<std::size_t>(__builtin_ctzll(line_ends)) : window_length;
  TakeFields(line_end, ByteMask(window, ',') & ((std::uint64_t{1} << line_end) - 1), fields);
}

}  // namespace

std::size_t WriteAnswerAt(const char* table, std::size_t length, long at, const KeyIndex* index,
                          char* answer) {
  // Zeroed where the copy may leave bytes that the masks below read.
  char window[kWindowCopy + kFieldCopy];
  Field fields[4];
  if (at >= 0) {
    const auto start = static_cast<std::size_t>(at);
    const std::size_t window_length = std::min(kWindowLength, length - start);
    // The table text's NUL may be read too; a full copy is one fixed-size move.
    if (length + 1 - start >= kWindowCopy) {
      std::memcpy(window, table + start, kWindowCopy);
    } else {
      std::memset(window, 0, kWindowCopy);
      std::memcpy(window, table + start, window_length);
    }
    if (index != nullptr && index->low_bytes_start_characters) {
      CutFieldsInValidText(window, window_length, fields);
    } else {
      CutFieldsByCharacters(window, window_length, fields);
    }
  }

  char composed[kMaxAnswerLength + kFieldCopy];
  char* out = composed;
  const char* const labels[4] = {MOVARO_LABEL_AREA_CODE, MOVARO_LABEL_PROVINCE, MOVARO_LABEL_CITY,
                                 MOVARO_LABEL_CARD_TYPE};
  for (int line = 0; line < 4; ++line) {
    std::memcpy(out, labels[line], MOVARO_LABEL_LENGTH);
    out += MOVARO_LABEL_LENGTH;
    // Most fields fit into the first half of the copy.
    const char* field = window + fields[line].start;
    std::memcpy(out, field, kFieldCopy / 2);
    if (fields[line].length > kFieldCopy / 2) {
      std::memcpy(out + kFieldCopy / 2, field + kFieldCopy / 2, kFieldCopy / 2);
    }
    out += fields[line].length;
    std::memcpy(out, kLineEnd, 2);
    out += 2;
  }
  const auto answer_length = static_cast<std::size_t>(out - composed);
  CopyAnswer(answer, composed, answer_length);
  return answer_length;
}

}  // namespace movaro
