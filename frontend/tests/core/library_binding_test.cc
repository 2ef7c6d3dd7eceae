#include "frontend/core/library_binding.h"

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "frontend/core/build_settings.h"

namespace telvane::core {
namespace {

namespace fs = std::filesystem;
using movaro::loading::SharedLibrary;

constexpr char kFake[] = TELVANE_FAKE_MOVARO_DIR;
// The decoy: a binding that picks this build throws at its first Zhm call, so a wrong search order
// cannot pass unnoticed.
constexpr char kWithoutZhm[] = TELVANE_FAKE_WITHOUT_ZHM_DIR;

// A directory of its own for each test, removed with everything in it.
class LibraryBindingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp replaces the six X's in place, which is why the pattern is a mutable string. If it
    // fails, root_ stays empty and TearDown removes nothing.
    std::string pattern = (fs::temp_directory_path() / "telvane-binding-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
  }
  void TearDown() override { fs::remove_all(root_); }

  // Copies the fake library of `from_dir` to `to_dir`/`name`, making `to_dir` first.
  static void Copy(const char* from_dir, const fs::path& to_dir, const std::string& name) {
    fs::create_directories(to_dir);
    // copy_file without options throws when the target exists, so a name can be placed only once
    // in each directory.
    fs::copy_file(fs::path(from_dir) / SharedLibrary::FileName("Movaro"), to_dir / name);
  }

  // Binds from `directories` and returns the file that was loaded.
  static fs::path Loaded(std::vector<fs::path> directories) {
    LibraryBinding binding(std::move(directories));
    // One hundred bytes for the answer and a NUL that the zero fill supplies.
    char buffer[101] = {};
    binding.Zhm("1393939", buffer);
    return binding.loaded_file();
  }

  // Returns the message of the BindError that binding from `directories` throws.
  static std::string Failure(std::vector<fs::path> directories) {
    LibraryBinding binding(std::move(directories));
    char buffer[101] = {};
    try {
      binding.Zhm("1393939", buffer);
    } catch (const BindError& e) {
      return e.what();
    }
    // An unexpected success is returned as text instead of thrown; it holds none of the wanted
    // phrases, so the caller's check fails and prints which file was bound.
    return "bound to " + binding.loaded_file().string();
  }

  fs::path root_;
};

TEST_F(LibraryBindingTest, LooksInTheProgramsTreeInOrder) {
  // Paths compare element by element, so ".." must come back exactly as spelled here, not folded
  // into root_ / "lib".
  std::vector<fs::path> expected = {root_ / "bin", root_ / "bin" / ".." / "lib"};
  if (kLibraryArchitecture[0] != '\0') {
    expected.push_back(root_ / "bin" / ".." / "lib" / kLibraryArchitecture);
  }
  EXPECT_EQ(DefaultLibraryDirectories(root_ / "bin"), expected);
}

// Each directory in turn, and in each the versioned name before the development link.
TEST_F(LibraryBindingTest, TakesTheFirstFileInTheFirstDirectoryThatHasOne) {
  struct Placed {
    const char* from;
    std::string dir;
    const char* name;
  };
  struct Case {
    const char* what;
    std::vector<Placed> placed;
    std::string loaded;  // relative to the root
  };
  std::vector<Case> cases = {
      {"own directory before ../lib",
       {{kFake, "bin", "libMovaro.so"}, {kWithoutZhm, "lib", "libMovaro.so.1"}},
       "bin/libMovaro.so"},
      {"../lib when the own directory has none",
       {{kFake, "lib", "libMovaro.so"}},
       "lib/libMovaro.so"},
      {"so.1 before so",
       {{kFake, "bin", "libMovaro.so.1"}, {kWithoutZhm, "bin", "libMovaro.so"}},
       "bin/libMovaro.so.1"},
      {"so.1 in ../lib",
       {{kWithoutZhm, "lib", "libMovaro.so"}, {kFake, "lib", "libMovaro.so.1"}},
       "lib/libMovaro.so.1"},
  };
  if (kLibraryArchitecture[0] != '\0') {
    const std::string multiarch = std::string("lib/") + kLibraryArchitecture;
    cases.push_back({"the multiarch directory after ../lib",
                     {{kFake, multiarch, "libMovaro.so.1"}},
                     multiarch + "/libMovaro.so.1"});
  }
  for (const Case& c : cases) {
    // Files of the previous case would otherwise win the search or collide with Copy. The bin
    // directory is made even for cases that leave it empty, because a path through bin/.. resolves
    // only if bin exists.
    fs::remove_all(root_);
    fs::create_directories(root_ / "bin");
    for (const Placed& p : c.placed) Copy(p.from, root_ / p.dir, p.name);
    EXPECT_EQ(Loaded(DefaultLibraryDirectories(root_ / "bin")),
              (root_ / c.loaded).lexically_normal())
        << c.what;
  }
}

TEST_F(LibraryBindingTest, MissingLibrarySaysWhereItLookedAndTriesAgain) {
  LibraryBinding binding({root_});
  char buffer[101] = {};
  std::string message;
  try {
    binding.Zhm("1393939", buffer);
  } catch (const BindError& e) {
    message = e.what();
  }
  EXPECT_NE(message.find("找不到查询库"), std::string::npos) << message;
  EXPECT_NE(message.find("libMovaro.so.1 或 libMovaro.so"), std::string::npos) << message;
  EXPECT_NE(message.find(root_.string()), std::string::npos) << message;
  EXPECT_NE(message.find("系统的库搜索路径"), std::string::npos) << message;

  // The same binding is used again: a failed search must not be remembered, so once the file is
  // there the next call loads it.
  Copy(kFake, root_, "libMovaro.so.1");
  binding.Zhm("1393939", buffer);
  EXPECT_EQ(binding.loaded_file(), (root_ / "libMovaro.so.1").lexically_normal());
}

TEST_F(LibraryBindingTest, LibraryWithoutZhmIsNamed) {
  const std::string message = Failure({kWithoutZhm});
  EXPECT_NE(message.find("没有函数 zhm"), std::string::npos) << message;
  EXPECT_NE(message.find((fs::path(kWithoutZhm) / "libMovaro.so").lexically_normal().string()),
            std::string::npos)
      << message;
}

TEST_F(LibraryBindingTest, FileThatIsNoLibraryIsNamed) {
  fs::create_directories(root_);
  // The temporary stream is closed at the end of this statement, so the text is on disk before the
  // binding opens the file.
  std::ofstream(root_ / "libMovaro.so.1") << "not a library";
  const std::string message = Failure({root_});
  EXPECT_NE(message.find("无法加载查询库 " + (root_ / "libMovaro.so.1").string()),
            std::string::npos)
      << message;
}

TEST_F(LibraryBindingTest, CurrentDirectoryIsNeverSearched) {
  // A bare name makes dlopen search the system's paths. A copy found there would satisfy the
  // binding even with no directories given, and the failure expected below would not come.
  for (const char* name : {"libMovaro.so.1", "libMovaro.so"}) {
    void* installed = dlopen(name, RTLD_LAZY);
    if (installed != nullptr) {
      dlclose(installed);
      GTEST_SKIP() << name << " is installed on the system's library path";
    }
  }
  Copy(kFake, root_, "libMovaro.so.1");
  Copy(kFake, root_, "libMovaro.so");
  const fs::path before = fs::current_path();
  // The working directory belongs to the whole process, so it is put back before the check and
  // before TearDown removes root_.
  fs::current_path(root_);
  const std::string message = Failure({});
  fs::current_path(before);
  EXPECT_NE(message.find("找不到查询库"), std::string::npos) << message;
}

}  // namespace
}  // namespace telvane::core
