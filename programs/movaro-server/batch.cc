#include "programs/movaro-server/batch.h"

#include <nlohmann/json.hpp>

namespace movaro::server {
namespace {

std::string TooMany(std::size_t max_numbers) {
  return "more than " + std::to_string(max_numbers) + " numbers";
}

}  // namespace

Batch ReadBatch(std::string_view body, bool json, std::size_t max_numbers) {
  Batch batch;
  if (json) {
    const nlohmann::json document = nlohmann::json::parse(body, nullptr, false);
    if (document.is_discarded() || !document.is_array()) {
      batch.status = 400;
      batch.error = "the body is not a JSON array";
      return batch;
    }
    if (document.size() > max_numbers) {
      batch.status = 413;
      batch.error = TooMany(max_numbers);
      return batch;
    }
    batch.owned.reserve(document.size());
    for (const nlohmann::json& number : document) {
      if (!number.is_string()) {
        batch.status = 400;
        batch.error = "an element of the array is not a string";
        return batch;
      }
      batch.owned.push_back(number.get<std::string>());
    }
    batch.numbers.assign(batch.owned.begin(), batch.owned.end());
    return batch;
  }
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  if (body.starts_with(kByteOrderMark)) body.remove_prefix(kByteOrderMark.size());
  while (!body.empty()) {
    // The line ends at its LF, or at a CR before it: find_first_of would ask memchr of its set
    // for every byte.
    std::size_t end = body.find('\n');
    const std::size_t cr = body.substr(0, end).find('\r');
    if (cr != std::string_view::npos) end = cr;
    if (batch.numbers.size() == max_numbers) {
      batch.status = 413;
      batch.error = TooMany(max_numbers);
      batch.numbers.clear();
      return batch;
    }
    batch.numbers.push_back(body.substr(0, end));
    if (end == std::string_view::npos) break;
    const bool crlf = body[end] == '\r' && end + 1 < body.size() && body[end + 1] == '\n';
    body.remove_prefix(end + (crlf ? 2 : 1));
  }
  return batch;
}

}  // namespace movaro::server
