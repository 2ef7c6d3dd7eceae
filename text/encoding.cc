#include "text/encoding.h"

#include <cstddef>

#include "text/encoding_platform.h"

namespace movaro::text {
namespace {

constexpr std::string_view kUtf8ReplacementCharacter = "\xEF\xBF\xBD";  // U+FFFD

// One step through a text: a whole character, or the bytes that one replacement stands for.
struct Piece {
  std::size_t size;
  bool valid;
};

// Returns the UTF-8 character at the start of `text` (not empty), or the maximal invalid
// sequence there: the bytes that begin a well-formed sequence up to the first one that cannot
// continue it, or the one byte that begins none.
Piece NextUtf8(std::string_view text) {
  const auto byte = [text](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(0);
  if (lead < 0x80) return {1, true};
  std::size_t size;
  // The range of the second byte; the ones after it are always 0x80 to 0xBF. The narrower
  // ranges keep out overlong forms, surrogates and code points above U+10FFFF.
  unsigned char low = 0x80;
  unsigned char high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    size = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    size = 3;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    size = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return {1, false};
  }
  for (std::size_t i = 1; i < size; ++i) {
    if (i >= text.size() || byte(i) < low || byte(i) > high) return {i, false};
    low = 0x80;
    high = 0xBF;
  }
  return {size, true};
}

// Returns the GBK character at the start of `text` (not empty): one byte below 0x80, or 0x80
// (the euro sign of code page 936), or a lead byte 0x81 to 0xFE with a trail byte 0x40 to 0xFE
// other than 0x7F. Any other byte is invalid alone, so that a following ASCII byte survives. A
// well-formed pair may still be unassigned; the platform's conversion tells.
Piece NextGbk(std::string_view text) {
  const unsigned char lead = static_cast<unsigned char>(text[0]);
  if (lead <= 0x80) return {1, true};
  if (lead == 0xFF || text.size() < 2) return {1, false};
  const unsigned char trail = static_cast<unsigned char>(text[1]);
  if (trail < 0x40 || trail == 0x7F || trail == 0xFF) return {1, false};
  return {2, true};
}

}  // namespace

struct Converter::Impl {
  Charset from;
  Charset to;
  Replacement replacement;
  // The platform's conversion from `from` to `to`; for GBK to itself, the one to UTF-8, which
  // tells assigned pairs from unassigned ones; null for UTF-8 to itself, whose rules are all in
  // NextUtf8.
  std::unique_ptr<internal::PlatformCodec> codec;
  // What the codec makes when `from` and `to` are the same and only its verdict counts.
  mutable std::string scratch;

  // Appends `bytes`, valid characters of `from`, converted to `out`; returns false when the
  // platform cannot convert it, leaving `out` as it was.
  bool AppendCharacter(std::string_view bytes, std::string& out) const;

  // Appends `input` converted to `out` one character at a time, replacing what does not
  // convert; the slow path, taken only when the whole text did not convert at once.
  ConversionProblem AppendByCharacter(std::string_view input, std::string& out) const;
};

bool Converter::Impl::AppendCharacter(std::string_view bytes, std::string& out) const {
  if (codec == nullptr || IsAscii(bytes)) {
    out.append(bytes);
    return true;
  }
  if (from == to) {
    scratch.clear();
    if (!codec->Convert(bytes, scratch)) return false;
    out.append(bytes);
    return true;
  }
  const std::size_t mark = out.size();
  if (codec->Convert(bytes, out)) return true;
  out.resize(mark);
  return false;
}

ConversionProblem Converter::Impl::AppendByCharacter(std::string_view input,
                                                     std::string& out) const {
  while (!input.empty()) {
    const Piece piece = from == Charset::kUtf8 ? NextUtf8(input) : NextGbk(input);
    const std::string_view bytes = input.substr(0, piece.size);
    input.remove_prefix(piece.size);
    ConversionProblem problem = ConversionProblem::kInvalidInput;
    if (piece.valid) {
      if (AppendCharacter(bytes, out)) continue;
      // A well-formed GBK pair that does not convert is unassigned, which is invalid GBK; a
      // well-formed UTF-8 character that does not convert is one that GBK lacks.
      if (from == Charset::kUtf8) problem = ConversionProblem::kUnencodable;
    }
    switch (replacement) {
      case Replacement::kFail:
        return problem;
      case Replacement::kQuestionMark:
        out += '?';
        break;
      case Replacement::kReplacementCharacter:
        if (to == Charset::kUtf8) {
          out += kUtf8ReplacementCharacter;
        } else {
          out += '?';
        }
        break;
    }
  }
  return ConversionProblem::kNone;
}

bool IsAscii(std::string_view text) {
  // No early exit: the loop then vectorises, and the texts here are short.
  unsigned char seen = 0;
  for (const char c : text) seen |= static_cast<unsigned char>(c);
  return seen < 0x80;
}

std::string_view Converted(const Converter& converter, std::string_view text,
                           std::string& scratch) {
  if (IsAscii(text)) return text;
  scratch.clear();
  converter.Append(text, scratch);
  return scratch;
}

Converter::Converter(Charset from, Charset to, Replacement replacement)
    : impl_(new Impl{from, to, replacement, nullptr, {}}) {
  if (from != to) {
    impl_->codec = internal::OpenPlatformCodec(from, to);
  } else if (from == Charset::kGbk) {
    impl_->codec = internal::OpenPlatformCodec(Charset::kGbk, Charset::kUtf8);
  }
}

Converter::~Converter() = default;

ConversionProblem Converter::Append(std::string_view input, std::string& out) const {
  if (IsAscii(input)) {
    out.append(input);
    return ConversionProblem::kNone;
  }
  // The whole text at once first: nearly every text is valid, and the platform's conversion
  // of a long text beats one call a character.
  if (impl_->codec != nullptr && impl_->AppendCharacter(input, out)) {
    return ConversionProblem::kNone;
  }
  return impl_->AppendByCharacter(input, out);
}

std::size_t CompleteLength(std::string_view text, Charset charset) {
  const auto byte = [text](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  if (charset == Charset::kGbk) {
    // A run of bytes 0x81 to 0xFE pairs up from its start, since the byte before it takes none
    // of them as its trail byte: an odd run ends with a lead byte whose trail is yet to come.
    std::size_t run = 0;
    while (run < text.size() && byte(text.size() - 1 - run) >= 0x81 &&
           byte(text.size() - 1 - run) <= 0xFE) {
      ++run;
    }
    return run % 2 == 1 ? text.size() - 1 : text.size();
  }
  // Only the last three bytes can be the start of a sequence that the next bytes complete.
  for (std::size_t back = 1; back <= 3 && back <= text.size(); ++back) {
    const std::size_t start = text.size() - back;
    if (byte(start) >= 0x80 && byte(start) < 0xC0) continue;
    const Piece piece = NextUtf8(text.substr(start));
    const bool lead = byte(start) >= 0xC2 && byte(start) <= 0xF4;
    return lead && !piece.valid && piece.size == back ? start : text.size();
  }
  return text.size();
}

std::optional<char32_t> TakeUtf8CodePoint(std::string_view& text) {
  if (text.empty()) return std::nullopt;
  const Piece piece = NextUtf8(text);
  if (!piece.valid) return std::nullopt;
  // The lead byte keeps 7, 5, 4 or 3 bits for sequences of 1 to 4 bytes; NextUtf8 has checked
  // every byte, so only the bits remain to be joined.
  constexpr unsigned char kLeadBits[] = {0, 0x7F, 0x1F, 0x0F, 0x07};
  char32_t code_point = static_cast<unsigned char>(text[0]) & kLeadBits[piece.size];
  for (std::size_t i = 1; i < piece.size; ++i) {
    code_point = (code_point << 6) | (static_cast<unsigned char>(text[i]) & 0x3F);
  }
  text.remove_prefix(piece.size);
  return code_point;
}

std::string ToGbk(std::string_view utf8) {
  std::string gbk;
  Converter(Charset::kUtf8, Charset::kGbk, Replacement::kQuestionMark).Append(utf8, gbk);
  return gbk;
}

std::string FromGbk(std::string_view gbk) {
  std::string utf8;
  Converter(Charset::kGbk, Charset::kUtf8, Replacement::kQuestionMark).Append(gbk, utf8);
  return utf8;
}

}  // namespace movaro::text
