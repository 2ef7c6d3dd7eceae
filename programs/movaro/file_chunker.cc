#include "programs/movaro/file_chunker.h"

#include <exception>
#include <string_view>

namespace movaro::tool {
namespace {

// The bytes read at a time when looking for the end of the line at a cut; lines of numbers
// are far shorter.
constexpr std::size_t kWindow = 1 << 12;

}  // namespace

std::unique_ptr<FileChunker> FileChunker::For(std::istream& in, FileBuffer* file,
                                              text::Charset charset, std::size_t read_size) {
  if (file == nullptr) return nullptr;
  const std::optional<std::uint64_t> start = file->FileOffset();
  // Files that tell no size, as those of /proc do, are read as a stream; so is an empty file,
  // which gives nothing either way.
  if (!start || file->FileSize() == 0) return nullptr;
  return std::unique_ptr<FileChunker>(new FileChunker(in, *file, charset, *start, read_size));
}

FileChunker::FileChunker(std::istream& in, FileBuffer& file, text::Charset charset,
                         std::uint64_t start, std::size_t read_size)
    : in_(in),
      file_(file),
      charset_(charset),
      start_(start),
      next_(start),
      size_(file.FileSize()),
      most_(read_size),
      read_size_(read_size) {
  char head[kByteOrderMark.size()];
  if (file_.ReadAt(start_, head, sizeof head) == sizeof head &&
      kByteOrderMark == std::string_view(head, sizeof head)) {
    next_ += sizeof head;
  }
}

void FileChunker::set_read_size(std::size_t read_size) {
  if (stream_) {
    stream_->set_read_size(read_size);
  } else {
    read_size_ = ClampReadSize(read_size, most_);
  }
}

ChunkSource::Step FileChunker::Next(Chunk& chunk) {
  switch (state_) {
    case State::kChunks:
      break;
    case State::kSettlingForStream:
      // No chunk is being read any more: on Windows each read by offset moves the descriptor.
      file_.Seek(next_);
      stream_.emplace(in_, charset_, most_, /*at_start=*/false);
      state_ = State::kStream;
      [[fallthrough]];
    case State::kStream:
      return stream_->Next(chunk);
    case State::kSettlingForEnd:
      file_.Seek(next_);
      state_ = State::kEnded;
      [[fallthrough]];
    case State::kEnded:
      return Step::kEnd;
  }
  if (next_ >= size_) {
    // The file may have grown since it was last seen, as a read would find.
    size_ = file_.FileSize();
    if (next_ >= size_) {
      state_ = State::kSettlingForEnd;
      return Step::kSettle;
    }
  }
  std::uint64_t end = size_;
  if (size_ - next_ > read_size_) {
    const std::optional<std::uint64_t> line_end = LineEndAfter(next_ + read_size_ - 1);
    if (!line_end) {
      // A line too long for a chunk: the stream hands it out in pieces.
      state_ = State::kSettlingForStream;
      return Step::kSettle;
    }
    end = *line_end;
  }
  chunk.kind = Chunk::Kind::kLines;
  chunk.answered = 0;
  chunk.offset = next_;
  chunk.unread = static_cast<std::size_t>(end - next_);
  next_ = end;
  return Step::kChunk;
}

void FileChunker::Fill(Chunk& chunk) const {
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
  for (std::size_t left = read_size_; left > 0;) {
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
