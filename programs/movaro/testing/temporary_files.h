#ifndef MOVARO_PROGRAMS_MOVARO_TESTING_TEMPORARY_FILES_H_
#define MOVARO_PROGRAMS_MOVARO_TESTING_TEMPORARY_FILES_H_

#include <cstdlib>
#include <string>

namespace movaro::cli::testing {

// Returns a template for mkstemp or mkdtemp: `stem` and six X's in $TMPDIR, else in /tmp.
inline std::string TemporaryTemplate(const char* stem) {
  const char* directory = std::getenv("TMPDIR");
  std::string path = directory != nullptr && *directory != '\0' ? directory : "/tmp";
  return path + "/" + stem + "_XXXXXX";
}

}  // namespace movaro::cli::testing

#endif  // MOVARO_PROGRAMS_MOVARO_TESTING_TEMPORARY_FILES_H_
