#include "programs/movaro-server/batch.h"

#include <nlohmann/json.hpp>

#include "text/phone_number.h"

namespace movaro::server {
namespace {

std::string TooMany(std::size_t max_numbers) {
  return "more than " + std::to_string(max_numbers) + " numbers";
}

bool IsLineEnd(char c) { return c == '\n' || c == '\r'; }

}  // namespace

void ReadBatch(std::string_view body, bool json, std::size_t max_numbers, Batch& batch) {
  batch.owned.clear();
  batch.numbers.clear();
  batch.status = 0;
  batch.error.clear();
  if (json) {
    const nlohmann::json document = nlohmann::json::parse(body, nullptr, false);
    if (document.is_discarded() || !document.is_array()) {
      batch.status = 400;
      batch.error = "the body is not a JSON array";
      return;
    }
    if (document.size() > max_numbers) {
      batch.status = 413;
      batch.error = TooMany(max_numbers);
      return;
    }
    batch.owned.reserve(document.size());
    for (const nlohmann::json& number : document) {
      if (!number.is_string()) {
        batch.status = 400;
        batch.error = "an element of the array is not a string";
        return;
      }
      batch.owned.push_back(number.get<std::string>());
    }
    batch.numbers.assign(batch.owned.begin(), batch.owned.end());
    return;
  }
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  if (body.starts_with(kByteOrderMark)) body.remove_prefix(kByteOrderMark.size());
  while (!body.empty()) {
    if (batch.numbers.size() == max_numbers) {
      batch.status = 413;
      batch.error = TooMany(max_numbers);
      batch.numbers.clear();
      return;
    }
    // Most lines are bare numbers, whose end is known without a search: digits hold no line
    // end. Two searches a line, for LF and for a CR before it, took more than the answers.
    std::size_t end = text::kBareMobileLength;
    if (body.size() <= end || !IsLineEnd(body[end]) ||
        !text::IsBareMobileNumber(body.substr(0, end))) {
      // The line ends at its LF, or at a CR before it: find_first_of would ask memchr of its
      // set for every byte.
      end = body.find('\n');
      const std::size_t cr = body.substr(0, end).find('\r');
      if (cr != std::string_view::npos) end = cr;
    }
    batch.numbers.push_back(body.substr(0, end));
    if (end == std::string_view::npos) break;
    const bool crlf = body[end] == '\r' && end + 1 < body.size() && body[end + 1] == '\n';
    body.remove_prefix(end + (crlf ? 2 : 1));
  }
}

}  // namespace movaro::server
