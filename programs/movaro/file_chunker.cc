#include "programs/movaro/file_chunker.h"

#include <exception>
#include <string_view>

namespace movaro::tool {
namespace {

// The bytes read at a time when looking for the end of the line at a cut; lines of numbers
// are far shorter.
constexpr std::size_t kWindow = 1 << 12;

}  // namespace

std::unique_ptr<FileChunker> FileChunker::For(std::istream& in, std::size_t block_size) {
  auto* file = dynamic_cast<FileBuffer*>(in.rdbuf());
  if (file == nullptr) return nullptr;
  const std::optional<std::uint64_t> start = file->FileOffset();
  // Files that tell no size, as those of /proc do, are read as a stream; so is an empty file,
  // which gives nothing either way.
  if (!start || file->FileSize() == 0) return nullptr;
  return std::unique_ptr<FileChunker>(new FileChunker(*file, *start, block_size));
}

FileChunker::FileChunker(FileBuffer& file, std::uint64_t start, std::size_t block_size)
    : file_(file),
      start_(start),
      next_(start),
      size_(file.FileSize()),
      most_(block_size),
      block_size_(block_size) {
  char head[kByteOrderMark.size()];
  if (file_.ReadAt(start_, head, sizeof head) == sizeof head &&
      kByteOrderMark == std::string_view(head, sizeof head)) {
    next_ += sizeof head;
  }
}

FileChunker::Step FileChunker::Next(Chunk& chunk) {
  if (next_ >= size_) {
    // The file may have grown since it was last seen, as a read would find.
    size_ = file_.FileSize();
    if (next_ >= size_) return Step::kEnd;
  }
  std::uint64_t end = size_;
  if (size_ - next_ > block_size_) {
    const std::optional<std::uint64_t> line_end = LineEndAfter(next_ + block_size_ - 1);
    if (!line_end) return Step::kStream;
    end = *line_end;
  }
  chunk.kind = Chunk::Kind::kLines;
  chunk.answered = 0;
  chunk.offset = next_;
  chunk.unread = static_cast<std::size_t>(end - next_);
  next_ = end;
  return Step::kChunk;
}

void FileChunker::ReadText(Chunk& chunk) const {
  try {
    // The text still holds an earlier chunk's bytes, of about the same size: resizing it
    // zero-fills only what it lacks before the read overwrites it all.
    chunk.text.resize(chunk.unread);
    // Fewer bytes only when the file was cut short meanwhile: the chunk holds what it still has.
    chunk.text.resize(file_.ReadAt(chunk.offset, chunk.text.data(), chunk.unread));
  } catch (...) {
    chunk.error = std::current_exception();
  }
  chunk.unread = 0;
}

std::optional<std::uint64_t> FileChunker::LineEndAfter(std::uint64_t at) const {
  // One byte more than the window: the one after a CR at its end, which may be its LF.
  char window[kWindow + 1];
  for (std::size_t left = block_size_; left > 0;) {
    const std::size_t size = std::min(kWindow, left);
    const std::size_t count = file_.ReadAt(at, window, size + 1);
    for (std::size_t i = 0; i < std::min(count, size); ++i) {
      if (window[i] == '\n') return at + i + 1;
      if (window[i] == '\r') return at + i + (i + 1 < count && window[i + 1] == '\n' ? 2 : 1);
    }
    // The file ends inside the line.
    if (count <= size) return at + count;
    at += size;
    left -= size;
  }
  return std::nullopt;
}

}  // namespace movaro::tool
