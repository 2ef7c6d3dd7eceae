#include "programs/movaro/progress_bar.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace movaro::tool {
namespace {

TEST(RenderProgressTest, FillsTheBarByTheShareRead) {
  EXPECT_EQ(RenderProgress(0, 1000, 0), "movaro: [..............................]   0%  0 numbers");
  EXPECT_EQ(RenderProgress(500, 1000, 42),
            "movaro: [###############...............]  50%  42 numbers");
  // Both the share and the bar round down: 99.9% shows as 99%, and 999 * 30 / 1000 fills 29 cells,
  // so a full bar means all was read.
  EXPECT_EQ(RenderProgress(999, 1000, 7),
            "movaro: [#############################.]  99%  7 numbers");
  EXPECT_EQ(RenderProgress(1000, 1000, 7),
            "movaro: [##############################] 100%  7 numbers");
  // A file that grew while it was read stays at 100%.
  EXPECT_EQ(RenderProgress(5000, 1000, 9),
            "movaro: [##############################] 100%  9 numbers");
}

TEST(RenderProgressTest, FitsNarrowTerminalsWithoutWrapping) {
  struct Case {
    // At 50 columns, 49 may be used; 15 go to the fixed parts and 17 to the count, which leaves a
    // bar of 17 with 700 * 17 / 1000 = 11 filled.
    int columns;
    const char* line;
  } const cases[] = {
      {64, "movaro: [#####################.........]  70%  1234567 numbers"},
      {50, "movaro: [###########......]  70%  1234567 numbers"},
      {45, "movaro: [########....]  70%  1234567 numbers"},
      // Too narrow for a bar of ten beside the count: the count goes.
      {41, "movaro: [#################........]  70%"},
      {26, "movaro: [#######...]  70%"},
      {25, "movaro: 70%"},
      {12, "movaro: 70%"},
      {11, ""},
      {0, ""},
  };
  for (const auto& c : cases) {
    const std::string line = RenderProgress(700, 1000, 1234567, c.columns);
    EXPECT_EQ(line, c.line) << c.columns;
    // The lower bound of 1 lets the empty line pass at 0 columns.
    EXPECT_LT(static_cast<int>(line.size()), std::max(c.columns, 1)) << c.columns;
  }
}

TEST(ProgressBarTest, DrawsInPlaceAndErasesItsLine) {
  std::ostringstream terminal;
  {
    // With no descriptor the width is 80. The inner block destroys the bar, which erases its line,
    // before the stream is read.
    ProgressBar bar(terminal, 1000);
    bar.Update(500, 42);
    bar.Update(600, 50);  // too soon after the first drawing
  }
  const std::string line = RenderProgress(500, 1000, 42);
  EXPECT_EQ(terminal.str(), "\r" + line + "\r" + std::string(line.size(), ' ') + "\r");
}

}  // namespace
}  // namespace movaro::tool
