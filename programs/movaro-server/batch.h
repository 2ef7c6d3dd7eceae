// The numbers of a POST: a JSON array of strings, or text of one number a line.
#ifndef MOVARO_PROGRAMS_MOVARO_SERVER_BATCH_H_
#define MOVARO_PROGRAMS_MOVARO_SERVER_BATCH_H_

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace movaro::server {

// The numbers of one request body, in order, as views into the body or into strings of its own.
// Kept from batch to batch by its thread, so that its vectors are allocated once.
struct Batch {
  std::vector<std::string> owned;
  std::vector<std::string_view> numbers;
  // 0 when the body was read, else the status of the refusal (400 or 413) with `error` saying
  // why.
  unsigned status = 0;
  std::string error;
};

// Reads `body` as a JSON array of strings when `json` is set, else as lines ended by LF, CR LF
// or CR (a UTF-8 byte order mark first is skipped, as the movaro tool does); refuses it with 413
// when it holds more than `max_numbers`, and with 400 when it is not of its form. What `batch`
// held before is dropped; its vectors keep their room.
void ReadBatch(std::string_view body, bool json, std::size_t max_numbers, Batch& batch);

}  // namespace movaro::server

#endif  // MOVARO_PROGRAMS_MOVARO_SERVER_BATCH_H_
