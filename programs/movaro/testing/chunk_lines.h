// The lines that the chunk sources' tests compare, and the inputs that they read.
#ifndef MOVARO_PROGRAMS_MOVARO_TESTING_CHUNK_LINES_H_
#define MOVARO_PROGRAMS_MOVARO_TESTING_CHUNK_LINES_H_

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include "programs/movaro/chunk.h"

// What the tests of the chunk readers hold them to: the lines that their chunks give.
namespace movaro::tool::testing {

// The lines of an input as its chunks give them, and what the chunks were like.
struct Reading {
  struct Piece {
    Chunk::Kind kind;
    std::string text;
  };
  std::vector<std::string> lines;
  std::vector<Piece> chunks;

  // Adds `chunk`, split into lines at LF, CR LF and CR as the answerer splits it; a long
  // line's pieces are joined.
  void Add(const Chunk& chunk) {
    chunks.push_back({chunk.kind, chunk.text});
    const std::string& text = chunk.text;
    switch (chunk.kind) {
      case Chunk::Kind::kLongLineStart:
        lines.push_back(text);
        return;
      case Chunk::Kind::kLongLinePart:
      case Chunk::Kind::kLongLineEnd:
        lines.back() += text;
        return;
      case Chunk::Kind::kLines:
        break;
    }
    for (std::size_t at = 0; at < text.size();) {
      const std::size_t end = std::min(text.find_first_of("\r\n", at), text.size());
      lines.push_back(text.substr(at, end - at));
      at = end + 1;
      if (end < text.size() && text[end] == '\r' && at < text.size() && text[at] == '\n') ++at;
    }
  }

  // Checks that every chunk of lines but the last is not empty and ends with a line end that
  // no later byte can change.
  void ExpectWholeLines() const {
    for (std::size_t i = 0; i + 1 < chunks.size(); ++i) {
      const Piece& chunk = chunks[i];
      if (chunk.kind != Chunk::Kind::kLines) continue;
      EXPECT_FALSE(chunk.text.empty());
      const char last = chunk.text.back();
      EXPECT_TRUE(last == '\n' || (last == '\r' && !chunks[i + 1].text.starts_with('\n')))
          << ::testing::PrintToString(chunk.text);
    }
  }
};

// An input and the lines in it.
struct LineCase {
  std::string input;
  std::vector<std::string> lines;
};

// Inputs with every kind of line end, byte order marks and lines of every length.
inline std::vector<LineCase> LineCases() {
  return {
      {"", {}},
      {"\n", {""}},
      {"1393939\r\n1300000\n\n\r\n1899999", {"1393939", "1300000", "", "", "1899999"}},
      {"1393939\r", {"1393939"}},
      // CR alone, as old Mac files and some exports end their lines; CR CR is an empty line,
      // LF CR two line ends.
      {"1393939\r1300000\r\r1899999", {"1393939", "1300000", "", "1899999"}},
      {"13\r93\n\r\r\n", {"13", "93", "", ""}},
      {"1\n\r2", {"1", "", "2"}},
      {std::string("13\0"
                   "93\n",
                   6),
       {std::string("13\0"
                    "93",
                    5)}},
      {"\xB1\xB1\xBE\xA9\r\n\xFF\n", {"\xB1\xB1\xBE\xA9", "\xFF"}},
      // A byte order mark only at the very start, where spreadsheets write it.
      {"\xEF\xBB\xBF"
       "1393939\r\n\xEF\xBB\xBF"
       "1300000\n",
       {"1393939",
        "\xEF\xBB\xBF"
        "1300000"}},
      {"\xEF\xBB\xBF", {}},
      {"\xEF\xBB", {"\xEF\xBB"}},
      {"\xEF\xBB\xBF\r\n1", {"", "1"}},
      // Lines longer than a read, ended by each line end and by none.
      {"12345678901234567\n1234\r" + std::string(5000, '9') + "\r\n1\n" + std::string(100, '8'),
       {"12345678901234567", "1234", std::string(5000, '9'), "1", std::string(100, '8')}},
      {"\xEF\xBB\xBF" + std::string(20, '7') + "\r\r\n", {std::string(20, '7'), ""}},
      // A CR alone after a line longer than a read, which a read may end with.
      {std::string(40, '7') + "\r1393939\r" + std::string(30, '6') + "\r\n1\r",
       {std::string(40, '7'), "1393939", std::string(30, '6'), "1"}},
  };
}

}  // namespace movaro::tool::testing

#endif  // MOVARO_PROGRAMS_MOVARO_TESTING_CHUNK_LINES_H_
