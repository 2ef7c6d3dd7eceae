#ifndef MOVARO_FRONTEND_TESTS_QT_TEST_PROGRAM_OPTIONS_H_
#define MOVARO_FRONTEND_TESTS_QT_TEST_PROGRAM_OPTIONS_H_

#include <filesystem>
#include <vector>

#include "frontend/core/web_hosts.h"
#include "frontend/qt/program.h"

// What the Qt tests start a program with: their own library, hosts and browser.
namespace telvane::qt::testing {

// Returns what a program under test starts with: the lookup library from
// `library_directories`, the hosts of `web_hosts`, a web browser that always starts and opens
// nothing, and a report of failure that fails the running test.
ProgramOptions TestProgramOptions(std::vector<std::filesystem::path> library_directories,
                                  core::WebHosts web_hosts);

}  // namespace telvane::qt::testing

#endif  // MOVARO_FRONTEND_TESTS_QT_TEST_PROGRAM_OPTIONS_H_
