#ifndef MOVARO_UTF8_FIND_ANSWER_H_
#define MOVARO_UTF8_FIND_ANSWER_H_

#include "movaro_utf8.h"
#include "utf8/workspace_pool.h"
#include "utf8/zhm_binding.h"

// One number of the UTF-8 interface: its key as the movaro tool makes it, the lookup with zhm,
// and the answer's fields in UTF-8.
namespace movaro::utf8 {

// Looks `number` (UTF-8; null for the empty text) up with `zhm` (null: Movaro is not bound) and
// fills all of `answer` as movaro_utf8.h's conventions say, with a workspace from `pool`.
// Returns 1 when the table holds the prefix, 0 when it does not, -1 for an unusable number.
// noexcept: its only exceptions are for memory or a system without GBK, which end the process
// rather than cross into a C caller.
int FindAnswer(const char* number, ZhmFunction zhm, Workspace& workspace,
               movaro_answer& answer) noexcept;

}  // namespace movaro::utf8

#endif  // MOVARO_UTF8_FIND_ANSWER_H_
