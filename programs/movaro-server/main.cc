// movaro-server: answers HTTP requests for where mainland-China mobile numbers were issued.

#include <malloc.h>

#include <csignal>
#include <exception>
#include <iostream>
#include <span>
#include <string>

#include "programs/movaro-server/http_server.h"
#include "programs/movaro-server/metrics.h"
#include "programs/movaro-server/options.h"
#include "programs/movaro-server/table_description.h"

int main(int argc, char** argv) {
  // A client that went away is an error of its connection alone, and so is a closed standard
  // error for the access log.
  std::signal(SIGPIPE, SIG_IGN);
#ifdef __GLIBC__
  // The bodies of batches, a few hundred KiB to a few MiB, come from the heap and stay there
  // once freed, for the next batch: mapping each afresh and unmapping it cost a page fault for
  // every 4 KiB of every reply.
  mallopt(M_MMAP_THRESHOLD, 16 << 20);
  mallopt(M_TRIM_THRESHOLD, 64 << 20);
#endif
  std::string error;
  const std::optional<movaro::server::Options> options = movaro::server::ParseOptions(
      std::span<const char* const>(argv + 1, static_cast<std::size_t>(argc - 1)), error);
  if (!options) {
    std::cerr << "movaro-server: " << error << "\nTry 'movaro-server --help'.\n";
    return 2;
  }
  if (options->action == movaro::server::Options::Action::kHelp) {
    std::cout << movaro::server::kUsage;
    return 0;
  }
  if (options->action == movaro::server::Options::Action::kVersion) {
    std::cout << "movaro-server " MOVARO_VERSION "\n";
    return 0;
  }
  try {
    movaro::server::Metrics metrics;
    movaro::server::HttpServer server(
        *options, movaro::server::RenderTableDescription(movaro::server::DescribeTable()), metrics);
    // The address goes out once the socket listens, with the port that port 0 took, for the
    // process that started the server to read.
    std::cerr << "movaro-server: listening on http://" << server.address() << "/" << std::endl;
    server.Run();
    std::cerr << "movaro-server: stopped" << std::endl;
  } catch (const std::exception& e) {
    std::cerr << "movaro-server: " << e.what() << std::endl;
    return 1;
  }
  return 0;
}
