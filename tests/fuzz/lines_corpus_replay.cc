// Replays the line-path fuzzer's corpus through movaro.exe, the Windows build having no
// fuzzer: each input's command line and standard input (tests/fuzz/lines_case.h) go to the
// program as a process of its own, and its status and output are held to the fuzzer's checks;
// with --jobs, the output must equal one thread's. Reads come from a file here, so the
// fuzzer's choice of read sizes has no say.
//
// Usage: movaro_lines_corpus_replay MOVARO_EXE CORPUS_DIR WORK_DIR

#include <windows.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "tests/fuzz/lines_case.h"

namespace movaro::fuzz {
namespace {

// Returns the bytes of the file at `path`.
std::string FileBytes(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Opens `path` as a handle that the child inherits, for reading or (truncated) for writing.
HANDLE OpenInherited(const std::filesystem::path& path, bool write) {
  SECURITY_ATTRIBUTES inherit = {sizeof inherit, nullptr, TRUE};
  return CreateFileW(path.c_str(), write ? GENERIC_WRITE : GENERIC_READ, FILE_SHARE_READ, &inherit,
                     write ? CREATE_ALWAYS : OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
}

// Runs `program` with `args` on the bytes of `input`, through files in `work`; returns
// nothing, after saying why, when it could not be started.
std::optional<RunOutcome> RunProgram(const std::filesystem::path& program,
                                     const std::vector<std::string>& args, std::string_view input,
                                     const std::filesystem::path& work) {
  const std::filesystem::path in = work / "in", out = work / "out", err = work / "err";
  std::ofstream(in, std::ios::binary)
      .write(input.data(), static_cast<std::streamsize>(input.size()));
  // The arguments hold no space or quote: they need no quoting of their own.
  std::wstring command = L"\"" + program.wstring() + L"\"";
  for (const std::string& arg : args) command += L" " + std::filesystem::path(arg).wstring();

  STARTUPINFOW startup = {};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = OpenInherited(in, false);
  startup.hStdOutput = OpenInherited(out, true);
  startup.hStdError = OpenInherited(err, true);
  PROCESS_INFORMATION process = {};
  const bool started = CreateProcessW(program.c_str(), command.data(), nullptr, nullptr, TRUE, 0,
                                      nullptr, nullptr, &startup, &process);
  DWORD status = 0;
  if (started) {
    WaitForSingleObject(process.hProcess, INFINITE);
    GetExitCodeProcess(process.hProcess, &status);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
  } else {
    std::printf("cannot start %ls: error %lu\n", program.c_str(), GetLastError());
  }
  for (HANDLE handle : {startup.hStdInput, startup.hStdOutput, startup.hStdError}) {
    CloseHandle(handle);
  }
  if (!started) return std::nullopt;
  return RunOutcome{static_cast<int>(status), FileBytes(out), FileBytes(err)};
}

// Returns what is wrong with movaro.exe on the corpus input `bytes`, or nothing.
std::optional<std::string> Replay(const std::filesystem::path& program, const std::string& bytes,
                                  const std::filesystem::path& work) {
  const std::optional<LinesCase> c = DecodeLinesCase(bytes);
  if (!c) return std::nullopt;
  const auto plain = RunProgram(program, c->Arguments(1), c->input, work);
  if (!plain) return "not started";
  if (auto problem = CheckLinesStatus(plain->status, plain->err)) return *problem;
  if (auto problem = CheckLinesOutput(*c, plain->out)) return *problem;
  if (c->jobs == 1) return std::nullopt;
  const auto jobs = RunProgram(program, c->Arguments(c->jobs), c->input, work);
  if (!jobs) return "not started";
  if (jobs->status != plain->status || jobs->out != plain->out || jobs->err != plain->err) {
    return std::to_string(c->jobs) + " threads differ from one";
  }
  return std::nullopt;
}

}  // namespace
}  // namespace movaro::fuzz

int wmain(int argc, wchar_t** argv) {
  if (argc != 4) {
    std::printf("usage: movaro_lines_corpus_replay MOVARO_EXE CORPUS_DIR WORK_DIR\n");
    return 2;
  }
  const std::filesystem::path program = argv[1], corpus = argv[2], work = argv[3];
  std::filesystem::create_directories(work);
  int passed = 0;
  int failed = 0;
  for (const auto& entry : std::filesystem::directory_iterator(corpus)) {
    const std::string name = entry.path().filename().string();
    if (const auto problem = movaro::fuzz::Replay(program, movaro::fuzz::FileBytes(entry), work)) {
      std::printf("FAILED %s: %s\n", name.c_str(), problem->c_str());
      ++failed;
    } else {
      std::printf("ok %s\n", name.c_str());
      ++passed;
    }
  }
  std::printf("%d passed, %d failed\n", passed, failed);
  return failed == 0 && passed > 0 ? 0 : 1;
}
