#include "frontend/tests/fake_movaro_probe.h"

#include <cstdio>
#include <cstdlib>

namespace telvane::core::testing {
namespace {

using movaro::loading::SharedLibrary;

// Returns the symbol name of library as a function pointer of type F; aborts if it is absent.
template <typename F>
F Lookup(const SharedLibrary& library, const char* name) {
  void* address = library.Symbol(name);
  if (address == nullptr) {
    std::fprintf(stderr, "the fake lookup library has no %s\n", name);
    std::abort();
  }
  return reinterpret_cast<F>(address);
}

}  // namespace

FakeMovaroProbe::FakeMovaroProbe(const std::filesystem::path& directory) {
  SharedLibrary::LoadFailure failure;
  library_ = SharedLibrary::Open(directory / SharedLibrary::FileName("Movaro"), failure);
  if (library_ == nullptr) {
    std::fprintf(stderr, "cannot open the fake lookup library: %s\n", failure.text.c_str());
    std::abort();
  }
  call_count_ = Lookup<int (*)()>(*library_, "fake_movaro_call_count");
  call_number_ = Lookup<const char* (*)(int)>(*library_, "fake_movaro_call_number");
  call_buffer_ = Lookup<const char* (*)(int)>(*library_, "fake_movaro_call_buffer");
  reset_ = Lookup<void (*)()>(*library_, "fake_movaro_reset");
}

int FakeMovaroProbe::calls() const { return call_count_(); }

// The result is a copy, so it outlives a later Reset. The index must be below calls(), since the
// fake looks it up with at(), which throws beyond the end.
std::string FakeMovaroProbe::number(int i) const { return call_number_(i); }

std::string FakeMovaroProbe::buffer(int i) const { return call_buffer_(i); }

void FakeMovaroProbe::Reset() const { reset_(); }

}  // namespace telvane::core::testing
