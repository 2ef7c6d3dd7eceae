#include "programs/movaro-server/options.h"

#include <charconv>
#include <cmath>
#include <string_view>

namespace movaro::server {

const char kUsage[] =
    "Usage: movaro-server [OPTION]...\n"
    "Answer HTTP requests for where mainland-China mobile numbers were issued.\n"
    "\n"
    "  --listen=HOST:PORT       address to listen on (default 127.0.0.1:8080; port 0 takes a\n"
    "                           free one); an IPv6 HOST is written in brackets, [::1]:8080\n"
    "  --threads=N              threads that answer requests (default 0: one per core)\n"
    "  --max-batch=N            most numbers in one POST (default 10000)\n"
    "  --max-connections=N      most connections open at once (default 10000)\n"
    "  --max-request-line=BYTES longest request line (default 8192; 414 beyond)\n"
    "  --max-header=BYTES       most bytes of header fields (default 16384; 431 beyond)\n"
    "  --max-body=BYTES         largest request body (default 4194304; 413 beyond)\n"
    "  --read-timeout=SECONDS   time a request may take to arrive, and an idle connection\n"
    "                           may wait (default 10)\n"
    "  --access-log             one line a request on standard error (the default)\n"
    "  --no-access-log          no access log\n"
    "  -h, --help               print this help and exit\n"
    "  -V, --version            print the version and exit\n";

namespace {

// Returns `text` as a whole number of at least `least`, or nothing.
std::optional<std::size_t> ParseCount(std::string_view text, std::size_t least) {
  std::size_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || value < least) {
    return std::nullopt;
  }
  return value;
}

// Parses HOST:PORT, with an IPv6 HOST in brackets, into `options`.
bool ParseListen(std::string_view text, Options& options) {
  const std::size_t colon = text.rfind(':');
  if (colon == std::string_view::npos || colon == 0) return false;
  std::string_view host = text.substr(0, colon);
  if (host.front() == '[') {
    if (host.size() < 3 || host.back() != ']') return false;
    host = host.substr(1, host.size() - 2);
  }
  const std::optional<std::size_t> port = ParseCount(text.substr(colon + 1), 0);
  if (!port || *port > 65535) return false;
  options.host = std::string(host);
  options.port = static_cast<unsigned short>(*port);
  return true;
}

}  // namespace

std::optional<Options> ParseOptions(std::span<const char* const> args, std::string& error) {
  Options options;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string_view arg = args[i];
    if (arg == "-h" || arg == "--help") {
      options.action = Options::Action::kHelp;
      return options;
    }
    if (arg == "-V" || arg == "--version") {
      options.action = Options::Action::kVersion;
      return options;
    }
    if (arg == "--access-log") {
      options.access_log = true;
      continue;
    }
    if (arg == "--no-access-log") {
      options.access_log = false;
      continue;
    }
    // The options with a value take it after "=" or as the next argument.
    const std::size_t equals = arg.find('=');
    const std::string_view name = arg.substr(0, equals);
    std::string_view value;
    if (equals != std::string_view::npos) {
      value = arg.substr(equals + 1);
    } else if (i + 1 < args.size()) {
      value = args[++i];
    } else {
      error = "option '" + std::string(name) + "' needs a value";
      return std::nullopt;
    }
    bool valid = true;
    auto count = [&](std::size_t& field, std::size_t least) {
      const std::optional<std::size_t> parsed = ParseCount(value, least);
      valid = parsed.has_value();
      if (valid) field = *parsed;
    };
    if (name == "--listen") {
      valid = ParseListen(value, options);
    } else if (name == "--threads") {
      std::size_t threads = 0;
      count(threads, 0);
      valid = valid && threads <= 1024;
      options.threads = static_cast<unsigned>(threads);
    } else if (name == "--max-batch") {
      count(options.max_batch, 1);
    } else if (name == "--max-connections") {
      count(options.max_connections, 1);
    } else if (name == "--max-request-line") {
      count(options.max_request_line, 64);
    } else if (name == "--max-header") {
      count(options.max_header, 256);
    } else if (name == "--max-body") {
      count(options.max_body, 1);
    } else if (name == "--read-timeout") {
      // Seconds, with a fraction for the tests' and the impatient's short waits.
      double seconds = 0;
      const auto [end, parse_error] =
          std::from_chars(value.data(), value.data() + value.size(), seconds);
      valid = parse_error == std::errc() && end == value.data() + value.size() && seconds >= 0.01 &&
              seconds <= 86400;
      options.read_timeout = std::chrono::milliseconds(std::lround(seconds * 1000));
    } else {
      error = "unknown option '" + std::string(arg) + "'";
      return std::nullopt;
    }
    if (!valid) {
      error = "invalid value '" + std::string(value) + "' for " + std::string(name);
      return std::nullopt;
    }
  }
  return options;
}

}  // namespace movaro::server
