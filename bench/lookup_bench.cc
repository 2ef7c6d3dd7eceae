// Measures zhm and VFzhm beside the literal lookup, libphonenumber's geocoder on the
// same numbers, one memmem pass over the table, and the attach step against a plain copy
// of the table; zhm on a million random numbers beside a binary search over the sorted
// prefixes and beside the limit of a dense answer id per prefix; the movaro tool's batch
// mode. Then prints the ratios that the lookup's targets are stated in.

#include <benchmark/benchmark.h>
#include <dlfcn.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "bench/random_numbers.h"
#include "bench/ratio_reporter.h"
#include "lookup/exports.h"
#include "lookup/key_index.h"
#include "lookup/library.h"
#include "lookup/library_text.h"
#include "lookup/lookup.h"
#include "lookup/search.h"
#include "lookup/table.h"
#include "lookup/testing/literal_lookup.h"

#if defined(MOVARO_BENCH_PHONENUMBER)
#include <phonenumbers/geocoding/phonenumber_offline_geocoder.h>
#include <phonenumbers/phonenumber.pb.h>
#include <phonenumbers/phonenumberutil.h>
#include <unicode/locid.h>
#endif

namespace movaro::bench {
namespace {

struct Input {
  const char* name;
  const char* number;
  bool geocoded;  // a real number that libphonenumber can describe too
};

constexpr Input kInputs[] = {
    {"start", "13000001234", true},                 // prefix 1300000, the first record
    {"last", "18999991234", true},                  // prefix 1899999, the last record
    {"unknown", "15400001234", true},               // block 154 has no records
    {"non-digit", ",010,\xB1\xB1\xBE\xA9", false},  // ",010,北京": found inside the first line
    {"absent", "1300,01", false},                   // its byte pairs all occur; the key nowhere
    {"odd-pair", "130000\xB1\xB1", false},          // "0" before a GBK lead byte occurs nowhere
    {"short", "130000", false},                     // fewer than seven bytes
};

std::string Name(const char* what, const Input& input) {
  return std::string(what) + "/" + input.name;
}

void Zhm(benchmark::State& state, const Input& input) {
  char buffer[100];
  for (auto _ : state) {
    zhm(input.number, buffer);
    benchmark::DoNotOptimize(buffer);
    benchmark::ClobberMemory();
  }
}

void VFzhmCall(benchmark::State& state, const Input& input) {
  for (auto _ : state) benchmark::DoNotOptimize(VFzhm(input.number));
}

// The literal lookup of the reference library, through an input copy as an export makes it.
void Literal(benchmark::State& state, const Input& input) {
  for (auto _ : state) benchmark::DoNotOptimize(testing::LiteralAnswer(input.number));
}

void Memmem(benchmark::State& state, const Input& input) {
  const char* table = TableText();
  const std::size_t length = TableTextLength();
  for (auto _ : state) {
    benchmark::DoNotOptimize(memmem(table, length, input.number, kKeyLength));
  }
}

#if defined(MOVARO_BENCH_PHONENUMBER)
using i18n::phonenumbers::PhoneNumber;
using i18n::phonenumbers::PhoneNumberOfflineGeocoder;
using i18n::phonenumbers::PhoneNumberUtil;

const PhoneNumberOfflineGeocoder& Geocoder() {
  static const PhoneNumberOfflineGeocoder* geocoder = new PhoneNumberOfflineGeocoder();
  return *geocoder;
}

const icu::Locale kChinese("zh", "CN");

void ParseAndDescribe(benchmark::State& state, const Input& input) {
  const PhoneNumberUtil& util = *PhoneNumberUtil::GetInstance();
  for (auto _ : state) {
    PhoneNumber number;
    util.Parse(input.number, "CN", &number);
    benchmark::DoNotOptimize(Geocoder().GetDescriptionForNumber(number, kChinese));
  }
}

void Describe(benchmark::State& state, const Input& input) {
  PhoneNumber number;
  PhoneNumberUtil::GetInstance()->Parse(input.number, "CN", &number);
  for (auto _ : state) {
    benchmark::DoNotOptimize(Geocoder().GetDescriptionForNumber(number, kChinese));
  }
}
#endif

// A million random numbers, NUL-terminated one after another, kNumberStride bytes apart.
class RandomSet {
 public:
  static constexpr std::size_t kCount = 1000000;

  RandomSet(const char* name, std::vector<int> blocks, std::uint64_t seed)
      : name_(name), numbers_(RandomNumbers(std::move(blocks), seed).Next(kCount)) {
    std::replace(numbers_.begin(), numbers_.end(), '\n', '\0');
  }

  // Returns the set's name, the second part of its benchmarks' names.
  const char* name() const { return name_; }

  // Returns number `i` (below kCount).
  const char* at(std::size_t i) const { return numbers_.data() + i * kNumberStride; }

 private:
  const char* name_;
  std::string numbers_;
};

// Returns the value of the first seven digits of `number`, which the caller knows to be
// digits.
std::uint32_t KeyValue(const char* number) {
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < kKeyLength; ++i) {
    value = value * 10 + static_cast<std::uint32_t>(number[i] - '0');
  }
  return value;
}

// The plain approach of the common lookup libraries: a binary search over the sorted
// prefixes, then a copy of the record's 51-byte window. It keeps a copy of the table, since
// the attach benchmarks build the table text anew.
class BinarySearch {
 public:
  explicit BinarySearch(std::string_view table) : table_(table) {
    for (std::size_t at = 0; at + kKeyLength <= table.size();) {
      prefixes_.push_back(KeyValue(table.data() + at));
      starts_.push_back(static_cast<std::uint32_t>(at));
      const std::size_t end = table.find('\n', at);
      if (end == std::string_view::npos) break;
      at = end + 1;
    }
  }

  void Lookup(const char* number, char* buffer) const {
    const std::uint32_t key = KeyValue(number);
    const auto found = std::lower_bound(prefixes_.begin(), prefixes_.end(), key);
    if (found == prefixes_.end() || *found != key) return;
    std::memcpy(buffer, table_.data() + starts_[found - prefixes_.begin()], kWindowLength);
  }

 private:
  std::string table_;
  std::vector<std::uint32_t> prefixes_;
  std::vector<std::uint32_t> starts_;
};

// What no lookup of an answer can beat by much: a dense 2-byte answer id for every key from
// 1000000 to 1999999, then one copy of 88 bytes, the longest answer of the shipped table.
class LimitProxy {
 public:
  static constexpr std::uint32_t kFirstKey = 1000000;
  static constexpr std::size_t kAnswerBytes = 88;

  explicit LimitProxy(std::string_view table) : ids_(kFirstKey, 0), answers_(1) {
    std::map<std::string, std::uint16_t> known;
    for (std::size_t at = 0; at + kKeyLength <= table.size();) {
      const std::uint32_t key = KeyValue(table.data() + at);
      char answer[kMaxAnswerLength];
      const std::string text(answer, WriteAnswer(table.data() + at, answer));
      const auto [found, added] = known.emplace(text, static_cast<std::uint16_t>(answers_.size()));
      if (added) {
        answers_.emplace_back();
        std::memcpy(answers_.back().data(), text.data(), std::min(text.size(), kAnswerBytes));
      }
      if (key >= kFirstKey && key - kFirstKey < ids_.size()) ids_[key - kFirstKey] = found->second;
      const std::size_t end = table.find('\n', at);
      if (end == std::string_view::npos) break;
      at = end + 1;
    }
  }

  // Takes `number` to begin with "1", as every number of the random sets does.
  void Lookup(const char* number, char* buffer) const {
    std::memcpy(buffer, answers_[ids_[KeyValue(number) - kFirstKey]].data(), kAnswerBytes);
  }

 private:
  std::vector<std::uint16_t> ids_;
  std::vector<std::array<char, kAnswerBytes>> answers_;
};

// Runs `lookup(number, buffer)` over the numbers of `set`, one a iteration, in order.
template <typename Lookup>
void OverRandomSet(benchmark::State& state, const RandomSet& set, Lookup lookup) {
  char buffer[100];
  std::size_t i = 0;
  for (auto _ : state) {
    lookup(set.at(i), buffer);
    benchmark::DoNotOptimize(buffer);
    benchmark::ClobberMemory();
    if (++i == RandomSet::kCount) i = 0;
  }
}

void RegisterRandom() {
  static const std::string_view table(TableText() != nullptr ? TableText() : "", TableTextLength());
  static const RandomSet* const kSets[] = {
      new RandomSet("table-blocks", TableBlocks(table), 14),
      new RandomSet("all-blocks", AllBlocks(), 15),
  };
  static const BinarySearch* const binary_search = new BinarySearch(table);
  static const LimitProxy* const proxy = new LimitProxy(table);
  for (const RandomSet* set : kSets) {
    const std::string name = std::string("/") + set->name();
    benchmark::RegisterBenchmark(("zhm" + name).c_str(), [set](benchmark::State& state) {
      OverRandomSet(state, *set, [](const char* number, char* buffer) { zhm(number, buffer); });
    });
    benchmark::RegisterBenchmark(("VFzhm" + name).c_str(), [set](benchmark::State& state) {
      OverRandomSet(state, *set,
                    [](const char* number, char*) { benchmark::DoNotOptimize(VFzhm(number)); });
    });
    benchmark::RegisterBenchmark(("binary-search" + name).c_str(), [set](benchmark::State& state) {
      OverRandomSet(state, *set, [](const char* number, char* buffer) {
        binary_search->Lookup(number, buffer);
      });
    });
    benchmark::RegisterBenchmark(("proxy" + name).c_str(), [set](benchmark::State& state) {
      OverRandomSet(state, *set,
                    [](const char* number, char* buffer) { proxy->Lookup(number, buffer); });
    });
  }
}

// The attach and unload steps of the library's code inside this program.
void AttachStep(benchmark::State& state) {
  for (auto _ : state) {
    UnloadLibrary();
    AttachLibrary(kEmptyText);
  }
}

// Loading and unloading the shared library, whose loader hooks run the same steps.
void LoadAndUnload(benchmark::State& state) {
  for (auto _ : state) {
    void* library = dlopen(MOVARO_LIBRARY_FILE, RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) {
      state.SkipWithError(dlerror());
      break;
    }
    dlclose(library);
  }
}

// What any attach has to do at least: take a block of the table's size and copy into it.
void PlainCopy(benchmark::State& state) {
  const char* bytes =
      reinterpret_cast<const char*>(EmbeddedTableBlock()) + TableBlock::kBytesOffset;
  const std::size_t length = TableTextLength();
  for (auto _ : state) {
    char* copy = static_cast<char*>(std::malloc(length + 1));
    std::memcpy(copy, bytes, length);
    copy[length] = '\0';
    benchmark::DoNotOptimize(copy);
    std::free(copy);
  }
}

#if defined(MOVARO_TOOL_FILE)
constexpr std::size_t kBatchNumbers = 4000000;

// A file of kBatchNumbers random numbers of all blocks, one a line, under TMPDIR.
class BatchFile {
 public:
  BatchFile() {
    const char* directory = std::getenv("TMPDIR");
    path_ = std::string(directory != nullptr && *directory != '\0' ? directory : "/tmp") +
            "/movaro_bench_numbers.XXXXXX";
    const int descriptor = mkstemp(path_.data());
    FILE* file = fdopen(descriptor, "w");
    const std::string numbers = RandomNumbers(AllBlocks(), 16).Next(kBatchNumbers);
    std::fwrite(numbers.data(), 1, numbers.size(), file);
    std::fclose(file);
  }
  BatchFile(const BatchFile&) = delete;
  BatchFile& operator=(const BatchFile&) = delete;
  ~BatchFile() { std::remove(path_.c_str()); }

  // Returns the file's path.
  const char* path() const { return path_.c_str(); }

 private:
  std::string path_;
};

// Returns whether the movaro tool takes `option`: it answers an empty input with it.
bool ToolTakes(const char* option) {
  const std::string command =
      std::string("'") + MOVARO_TOOL_FILE + "' " + option + " </dev/null >/dev/null 2>&1";
  return std::system(command.c_str()) == 0;
}

// The movaro tool answering kBatchNumbers numbers from standard input as tsv, with `options`.
void Batch(benchmark::State& state, const char* options) {
  static const BatchFile numbers;
  const std::string command = std::string("'") + MOVARO_TOOL_FILE + "' --format=tsv " + options +
                              " < '" + numbers.path() + "' > /dev/null";
  for (auto _ : state) {
    if (std::system(command.c_str()) != 0) {
      state.SkipWithError("the movaro tool failed");
      break;
    }
  }
  state.counters["numbers/s"] = benchmark::Counter(
      static_cast<double>(kBatchNumbers) * static_cast<double>(state.iterations()),
      benchmark::Counter::kIsRate);
}
#endif

void Register() {
  for (const Input& input : kInputs) {
    benchmark::RegisterBenchmark(Name("zhm", input).c_str(), Zhm, input);
    benchmark::RegisterBenchmark(Name("VFzhm", input).c_str(), VFzhmCall, input);
    benchmark::RegisterBenchmark(Name("literal", input).c_str(), Literal, input)
        ->Unit(benchmark::kMicrosecond);
    if (std::strlen(input.number) >= kKeyLength && !input.geocoded) {
      benchmark::RegisterBenchmark(Name("memmem", input).c_str(), Memmem, input)
          ->Unit(benchmark::kMicrosecond);
    }
#if defined(MOVARO_BENCH_PHONENUMBER)
    if (input.geocoded) {
      benchmark::RegisterBenchmark(Name("geocoder.parse", input).c_str(), ParseAndDescribe, input);
      benchmark::RegisterBenchmark(Name("geocoder.describe", input).c_str(), Describe, input);
    }
#endif
  }
  benchmark::RegisterBenchmark("attach/step", AttachStep)->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("attach/load-unload", LoadAndUnload)->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("attach/plain-copy", PlainCopy)->Unit(benchmark::kMicrosecond);
  RegisterRandom();
#if defined(MOVARO_TOOL_FILE)
  benchmark::RegisterBenchmark("batch/tsv", Batch, "")
      ->Unit(benchmark::kMillisecond)
      ->UseRealTime()
      ->Iterations(1);
  if (ToolTakes("--jobs=1")) {
    benchmark::RegisterBenchmark("batch/tsv-jobs", Batch, "--jobs=0")
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->Iterations(1);
  }
#endif
}

// One line of the ratio table: `ratio` is `numerator` / `denominator`, `target` how it is
// judged, empty where nothing is required.
struct Ratio {
  std::string what;
  double numerator;
  double denominator;
  std::string target;
  bool (*met)(double ratio);
};

void PrintRatios(const RatioReporter& times) {
  std::printf("\n%-10s %9s %9s %12s %10s %10s %12s %10s %11s\n", "input", "zhm ns", "VFzhm ns",
              "literal ns", "x literal", "VFzhm x", "geocoder ns", "x geocoder", "describe ns");
  for (const Input& input : kInputs) {
    const double fast = times.Nanoseconds(Name("zhm", input));
    const double vf = times.Nanoseconds(Name("VFzhm", input));
    const double literal = times.Nanoseconds(Name("literal", input));
    const double geocoder = times.Nanoseconds(Name("geocoder.parse", input));
    const double describe = times.Nanoseconds(Name("geocoder.describe", input));
    std::printf("%-10s %9.1f %9.1f %12.0f %10.0f %10.0f", input.name, fast, vf, literal,
                literal / fast, literal / vf);
    if (geocoder > 0) {
      std::printf(" %12.0f %10.1f %11.0f\n", geocoder, geocoder / fast, describe);
    } else {
      std::printf(" %12s %10s %11s\n", "-", "-", "-");
    }
  }

  static constexpr const char* kRandomSets[] = {"table-blocks", "all-blocks"};
  std::printf("\n%-13s %9s %9s %11s %9s %11s %15s\n", "random", "zhm ns", "VFzhm ns", "binary ns",
              "proxy ns", "zhm/proxy", "binary / zhm");
  for (const char* set : kRandomSets) {
    const std::string name = std::string("/") + set;
    const double fast = times.Nanoseconds("zhm" + name);
    const double binary = times.Nanoseconds("binary-search" + name);
    const double proxy = times.Nanoseconds("proxy" + name);
    std::printf("%-13s %9.1f %9.1f %11.1f %9.1f %11.2f %15.1f\n", set, fast,
                times.Nanoseconds("VFzhm" + name), binary, proxy, fast / proxy, binary / fast);
  }

  std::vector<Ratio> checks;
  for (const Input& input : kInputs) {
    if (std::strlen(input.number) < kKeyLength || !input.geocoded) continue;
    checks.push_back({Name("zhm", input) + " (ns)", times.Nanoseconds(Name("zhm", input)), 1,
                      "<= 15", [](double r) { return r > 0 && r <= 15; }});
  }
  for (const char* set : kRandomSets) {
    const std::string name = std::string("/") + set;
    checks.push_back({"zhm" + name + " / proxy" + name, times.Nanoseconds("zhm" + name),
                      times.Nanoseconds("proxy" + name), "<= 2", [](double r) { return r <= 2; }});
    checks.push_back({"binary-search" + name + " / zhm" + name,
                      times.Nanoseconds("binary-search" + name), times.Nanoseconds("zhm" + name),
                      ">= 8", [](double r) { return r >= 8; }});
  }
  checks.push_back({"literal/unknown / zhm/unknown", times.Nanoseconds("literal/unknown"),
                    times.Nanoseconds("zhm/unknown"), ">= 10000",
                    [](double r) { return r >= 10000; }});
  for (const Input& input : kInputs) {
    if (!input.geocoded || times.Nanoseconds(Name("geocoder.parse", input)) < 0) continue;
    checks.push_back({Name("geocoder.parse", input) + " / " + Name("zhm", input),
                      times.Nanoseconds(Name("geocoder.parse", input)),
                      times.Nanoseconds(Name("zhm", input)), ">= 50",
                      [](double r) { return r >= 50; }});
  }
  checks.push_back({"zhm/absent / memmem/absent", times.Nanoseconds("zhm/absent"),
                    times.Nanoseconds("memmem/absent"), "<= 2", [](double r) { return r <= 2; }});
#if defined(MOVARO_TOOL_FILE)
  // The tool's rates vary with the machine; the gain of its threads over one, in the same run,
  // does not as much. Its rate beside awk's is throughput.sh's to measure.
  if (times.Nanoseconds("batch/tsv") > 0 && times.Nanoseconds("batch/tsv-jobs") > 0) {
    checks.push_back({"batch/tsv / batch/tsv-jobs", times.Nanoseconds("batch/tsv"),
                      times.Nanoseconds("batch/tsv-jobs"), ">= 6",
                      [](double r) { return r >= 6; }});
  }
#endif
  // The index's arrays, sized from what they hold.
  const KeyIndex& index = EmbeddedKeyIndex();
  std::size_t slots = 1;
  for (std::size_t group = 0; group < KeyIndex::kGroupCount; ++group) {
    slots = std::max<std::size_t>(slots, index.groups[group] + std::size_t{1});
  }
  std::size_t answers = 1;
  for (std::size_t i = 0; i < slots * KeyIndex::kGroupSize; ++i) {
    answers = std::max<std::size_t>(answers, index.answer_ids[i] + std::size_t{1});
  }
  const double answer_bytes = slots * KeyIndex::kGroupSize * sizeof *index.answer_ids +
                              answers * (KeyIndex::kAnswerStride + sizeof *index.answer_lengths);
  const double index_bytes =
      KeyIndex::kGroupCount * sizeof *index.groups + answer_bytes + 65536 / 8;
  std::printf("\nkey index: %zu groups of keys, %zu distinct answers\n", slots - 1, answers);
  checks.push_back({"key index in the image (bytes)", index_bytes, 1, "<= 1048576",
                    [](double r) { return r <= 1048576; }});
  checks.push_back({"answer ids and answers (bytes)", answer_bytes, 1, "<= 2621440",
                    [](double r) { return r <= 2621440; }});
  checks.push_back({"attach/step / attach/plain-copy", times.Nanoseconds("attach/step"),
                    times.Nanoseconds("attach/plain-copy"), "<= 3",
                    [](double r) { return r <= 3; }});
  checks.push_back({"attach/load-unload / attach/plain-copy",
                    times.Nanoseconds("attach/load-unload"), times.Nanoseconds("attach/plain-copy"),
                    "<= 3", [](double r) { return r <= 3; }});

  std::printf("\n%-44s %12s %12s\n", "target", "value", "wanted");
  for (const Ratio& check : checks) {
    if (check.numerator < 0 || check.denominator <= 0) continue;
    const double ratio = check.numerator / check.denominator;
    std::printf("%-44s %12.2f %12s  %s\n", check.what.c_str(), ratio, check.target.c_str(),
                check.met(ratio) ? "met" : "MISSED");
  }
}

}  // namespace
}  // namespace movaro::bench

int main(int argc, char** argv) {
  // Medians of five runs unless the command line says otherwise.
  std::vector<char*> args(argv, argv + argc);
  std::string repetitions = "--benchmark_repetitions=5";
  std::string aggregates = "--benchmark_report_aggregates_only=true";
  bool repetitions_given = false;
  bool colour = true;
  for (int i = 1; i < argc; ++i) {
    if (std::strncmp(argv[i], "--benchmark_repetitions", 23) == 0) repetitions_given = true;
    if (std::strcmp(argv[i], "--benchmark_color=false") == 0) colour = false;
  }
  if (!repetitions_given) {
    args.insert(args.begin() + 1, aggregates.data());
    args.insert(args.begin() + 1, repetitions.data());
  }
  int count = static_cast<int>(args.size());
  benchmark::Initialize(&count, args.data());
  if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 1;

  movaro::AttachLibrary(movaro::kEmptyText);
  if (movaro::TableTextIndex() == nullptr) {
    std::fprintf(stderr, "note: the table text has no key index; zhm scans it\n");
  }
  movaro::bench::Register();
  movaro::bench::RatioReporter reporter(isatty(STDOUT_FILENO) != 0 && colour);
  benchmark::RunSpecifiedBenchmarks(&reporter);
  movaro::bench::PrintRatios(reporter);
  movaro::UnloadLibrary();
  benchmark::Shutdown();
  return 0;
}
