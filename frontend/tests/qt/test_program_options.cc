#include "frontend/tests/qt/test_program_options.h"

#include <QTest>
#include <utility>

namespace telvane::qt::testing {

ProgramOptions TestProgramOptions(std::vector<std::filesystem::path> library_directories,
                                  core::WebHosts web_hosts) {
  return {std::move(library_directories), std::move(web_hosts), [](const QUrl&) { return true; },
          [](const QString& message) { QFAIL(qPrintable(message)); }};
}

}  // namespace telvane::qt::testing
