#ifndef MOVARO_UTF8_WORKSPACE_POOL_H_
#define MOVARO_UTF8_WORKSPACE_POOL_H_

#include <array>
#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "movaro_utf8.h"
#include "text/encoding.h"

// What a lookup of the UTF-8 interface works with, lent to one thread at a time: a Converter is
// not for concurrent use, opening one costs more than a lookup, and converting an answer's
// fields costs thirty times zhm, which a memo of the answers already converted saves.
namespace movaro::utf8 {

// The conversions and the memo of one thread's lookups.
struct Workspace {
  // The number as written towards GBK, refusing what GBK lacks.
  text::Converter to_gbk{text::Charset::kUtf8, text::Charset::kGbk, text::Replacement::kFail};
  // The answer's fields back to UTF-8, with U+FFFD for bytes that are not GBK.
  text::Converter from_gbk{text::Charset::kGbk, text::Charset::kUtf8,
                           text::Replacement::kReplacementCharacter};

  // Hashes a GBK answer by its bytes, so that a view finds the text kept.
  struct AnswerHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view answer) const {
      return std::hash<std::string_view>()(answer);
    }
  };
  // The answers of zhm already converted, by their GBK text, each with its fields filled and an
  // empty prefix. A table has a few thousand distinct answers; the memo keeps at most
  // kMemoLimit and starts afresh when full, so that a table of one's own bounds its memory too.
  static constexpr std::size_t kMemoLimit = 8192;
  std::unordered_map<std::string, movaro_answer, AnswerHash, std::equal_to<>> memo;
};

// A fixed number of Workspaces, each made when first lent and kept until the pool goes. A
// thread that finds every one in use gets a Workspace of its own for its call. Lock-free, since
// mingw's win32 run time has no std::mutex.
class WorkspacePool {
 public:
  // A Workspace that one thread holds until the lease goes.
  class Lease {
   public:
    Lease(const Lease&) = delete;
    Lease& operator=(const Lease&) = delete;
    ~Lease();

    // The workspace lent, for this thread alone.
    Workspace& operator*() const { return *workspace_; }
    Workspace* operator->() const { return workspace_; }

   private:
    friend class WorkspacePool;
    Lease(WorkspacePool* pool, std::size_t slot, Workspace* workspace,
          std::unique_ptr<Workspace> own)
        : pool_(pool), slot_(slot), workspace_(workspace), own_(std::move(own)) {}

    WorkspacePool* pool_;
    std::size_t slot_;
    Workspace* workspace_;
    // The workspace of a call that found every slot in use.
    std::unique_ptr<Workspace> own_;
  };

  constexpr WorkspacePool() = default;
  WorkspacePool(const WorkspacePool&) = delete;
  WorkspacePool& operator=(const WorkspacePool&) = delete;

  // Returns a workspace that no other thread holds until the lease goes.
  Lease Borrow();

 private:
  // More slots than threads that look up at once on any machine that this runs on; each in a
  // cache line of its own, so that threads that take neighbouring slots do not share one.
  static constexpr std::size_t kSlots = 64;
  struct alignas(64) Slot {
    std::atomic<bool> busy{false};
    std::unique_ptr<Workspace> workspace;
  };
  std::array<Slot, kSlots> slots_{};
};

}  // namespace movaro::utf8

#endif  // MOVARO_UTF8_WORKSPACE_POOL_H_
