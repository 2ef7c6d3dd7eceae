// Stream buffers that play input and output as files, pipes and terminals do.
#ifndef MOVARO_PROGRAMS_MOVARO_TESTING_TEST_STREAMS_H_
#define MOVARO_PROGRAMS_MOVARO_TESTING_TEST_STREAMS_H_

#include <algorithm>
#include <cstdint>
#include <functional>
#include <ios>
#include <streambuf>
#include <string>
#include <utility>
#include <vector>

// Stream buffers that play input and output the way files, pipes and terminals do.
namespace movaro::tool::testing {

// Input that arrives in the given pieces, one per read, as from a pipe or a terminal. Calls
// before_read each time the reader waits for the next piece; after the last piece, the input
// ends, or fails as a read error when fail_at_end is set.
class ScriptedInput : public std::streambuf {
 public:
  explicit ScriptedInput(std::vector<std::string> pieces, bool fail_at_end = false,
                         std::function<void(std::size_t)> before_read = {})
      : pieces_(std::move(pieces)), fail_at_end_(fail_at_end), before_read_(before_read) {}

 protected:
  int_type underflow() override {
    if (before_read_) before_read_(next_);
    if (next_ == pieces_.size()) {
      if (fail_at_end_) throw std::ios_base::failure("read failed");
      return traits_type::eof();
    }
    std::string& piece = pieces_[next_++];
    setg(piece.data(), piece.data(), piece.data() + piece.size());
    return traits_type::to_int_type(piece[0]);
  }

 private:
  std::vector<std::string> pieces_;
  std::size_t next_ = 0;
  bool fail_at_end_;
  std::function<void(std::size_t)> before_read_;
};

// Input of `count` copies of one byte followed by a tail, made as it is read, so that a line of
// any length costs no memory in the test.
class RepeatedInput : public std::streambuf {
 public:
  RepeatedInput(char byte, std::uint64_t count, std::string tail)
      : copies_(1 << 16, byte), left_(count), tail_(std::move(tail)) {}

 protected:
  int_type underflow() override {
    if (left_ > 0) {
      const auto size = static_cast<std::size_t>(std::min<std::uint64_t>(left_, copies_.size()));
      left_ -= size;
      setg(copies_.data(), copies_.data(), copies_.data() + size);
    } else if (!tail_done_ && !tail_.empty()) {
      tail_done_ = true;
      setg(tail_.data(), tail_.data(), tail_.data() + tail_.size());
    } else {
      return traits_type::eof();
    }
    return traits_type::to_int_type(*gptr());
  }

 private:
  std::string copies_;
  std::uint64_t left_;
  std::string tail_;
  bool tail_done_ = false;
};

// Output that takes `capacity` bytes and fails from then on, like a full disk.
class FailingOutput : public std::streambuf {
 public:
  explicit FailingOutput(std::size_t capacity) : capacity_(capacity) {}

  // Returns the bytes taken.
  const std::string& taken() const { return taken_; }

 protected:
  std::streamsize xsputn(const char* bytes, std::streamsize count) override {
    const auto size = std::min(static_cast<std::size_t>(count), capacity_ - taken_.size());
    taken_.append(bytes, size);
    return static_cast<std::streamsize>(size);
  }
  int_type overflow(int_type c) override {
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    const char byte = traits_type::to_char_type(c);
    return xsputn(&byte, 1) == 1 ? c : traits_type::eof();
  }

 private:
  std::size_t capacity_;
  std::string taken_;
};

}  // namespace movaro::tool::testing

#endif  // MOVARO_PROGRAMS_MOVARO_TESTING_TEST_STREAMS_H_
