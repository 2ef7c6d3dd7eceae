#include "programs/movaro-server/http_server.h"

// Boost 1.74's Asio uses std::exchange without including <utility> itself.
#include <utility>

#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

#include <array>
#include <atomic>
#include <chrono>
#include <ctime>
#include <list>
#include <optional>
#include <thread>
#include <vector>

#include "programs/movaro-server/access_log.h"
#include "programs/movaro-server/router.h"

namespace movaro::server {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;
using Clock = std::chrono::steady_clock;

// How long a connection that is being closed after a refusal keeps reading what its client
// still sends, so that the refusal arrives before the close instead of being lost to a reset.
constexpr std::chrono::seconds kLinger{2};
// The most bytes read and dropped in that time.
constexpr std::size_t kLingerBytes = 1 << 20;
// The most room that a body is read into at a time: what one read of Beast takes at most.
constexpr std::size_t kBodyRoom = 64 << 10;

class Session;

// Beast 1.74 speaks boost::string_view, the router std::string_view.
std::string_view View(beast::string_view text) { return {text.data(), text.size()}; }
beast::string_view BeastView(std::string_view text) { return {text.data(), text.size()}; }

// One thread's loop with its router and its connections.
struct Worker {
  Worker(const std::string& table, const Options& options, const Metrics& metrics)
      : router(table, options.max_batch, metrics) {}

  // Returns the Date header's value, remade once a second.
  std::string_view Date() {
    const std::time_t now = std::time(nullptr);
    if (now != date_time) {
      date_time = now;
      std::tm utc{};
      gmtime_r(&now, &utc);
      date_length = std::strftime(date, sizeof date, "%a, %d %b %Y %H:%M:%S GMT", &utc);
    }
    return std::string_view(date, date_length);
  }

  asio::io_context io{1};
  Router router;
  // The connections of this thread, for the stop to find the idle ones; touched only here.
  std::list<Session*> sessions;
  std::time_t date_time = 0;
  char date[40] = {};
  std::size_t date_length = 0;
  // Where the connections that linger before their close drop what they read: shared, since
  // nobody reads it.
  std::array<char, 4096> drain{};
  // The access log of the connections of this thread.
  AccessLog log;
};

}  // namespace

struct HttpServer::State {
  State(const Options& options, std::string table, Metrics& metrics)
      : options(options), table(std::move(table)), metrics(metrics) {}

  const Options options;
  const std::string table;
  Metrics& metrics;
  std::vector<std::unique_ptr<Worker>> workers;
  std::optional<tcp::acceptor> acceptor;
  std::optional<asio::signal_set> signals;
  std::vector<asio::executor_work_guard<asio::io_context::executor_type>> guards;
  std::atomic<bool> stopping{false};
  std::atomic<std::size_t> connections{0};
  std::size_t next_worker = 0;

  void Accept();
  void Stop();
};

namespace {

// One connection: reads a request, answers it, and again while the client keeps it alive.
// Every handler of a connection runs on its worker's one thread.
class Session : public std::enable_shared_from_this<Session> {
 public:
  Session(tcp::socket socket, Worker& worker, HttpServer::State& server)
      : stream_(std::move(socket)),
        worker_(worker),
        server_(server),
        options_(server.options),
        buffer_(options_.max_request_line + options_.max_header + options_.max_body) {
    server_.metrics.CountConnection(1);
    place_ = worker_.sessions.insert(worker_.sessions.end(), this);
    beast::error_code ec;
    const tcp::endpoint peer = stream_.socket().remote_endpoint(ec);
    if (!ec) {
      peer_ = peer.address().to_string() + ":" + std::to_string(peer.port());
    }
  }

  ~Session() {
    worker_.sessions.erase(place_);
    server_.metrics.CountConnection(-1);
    server_.connections.fetch_sub(1, std::memory_order_relaxed);
  }

  // Starts reading requests.
  void Start() { ReadHeader(); }

  // Answers the connection 503 and closes it: one beyond the cap.
  void Refuse() {
    server_.metrics.CountRefusedConnection();
    started_ = Clock::now();
    Finish(ErrorReply(503, "too many connections; try again later"), false);
  }

  // Ends the connection if it waits for a request of which nothing has arrived, by cancelling
  // its read: a read that has already taken a whole request, whose handler has yet to run,
  // completes all the same, and the request is answered (closing the socket here lost it). A
  // request that has begun to arrive is read and answered first.
  void StopIfIdle() {
    beast::error_code ec;
    if (WaitsForNothing()) stream_.socket().cancel(ec);
  }

 private:
  void ReadHeader() {
    // An empty buffer is given back, so that an idle connection holds none: of 10,000 idle
    // connections each would keep a few KiB, and a new one costs one allocation a request.
    if (buffer_.size() == 0) buffer_.shrink_to_fit();
    if (server_.stopping.load(std::memory_order_relaxed)) {
      idle_ = true;
      if (WaitsForNothing()) return Close();
    }
    parser_.emplace();
    parser_->header_limit(
        static_cast<std::uint32_t>(options_.max_request_line + options_.max_header));
    parser_->body_limit(options_.max_body);
    idle_ = buffer_.size() == 0;
    stream_.expires_after(options_.read_timeout);
    http::async_read_header(
        stream_, buffer_, *parser_,
        [self = shared_from_this()](beast::error_code ec, std::size_t) { self->OnHeader(ec); });
  }

  void OnHeader(beast::error_code ec) {
    idle_ = false;
    started_ = Clock::now();
    if (ec == http::error::header_limit) {
      // The parser takes the header whole, so all of it is still in the buffer: a request
      // line that does not end within its limit is the one that is too long.
      const std::string_view data(static_cast<const char*>(buffer_.data().data()), buffer_.size());
      const std::size_t line_end = data.find("\r\n");
      if (line_end == std::string_view::npos || line_end > options_.max_request_line) {
        Finish(ErrorReply(414, "the request line is too long"), false);
      } else {
        Finish(ErrorReply(431, "the header fields are too large"), false);
      }
      return;
    }
    if (ec == http::error::body_limit) {
      Finish(ErrorReply(413, "the body is too large"), false);
      return;
    }
    // The stream has closed the socket at a time-out: a client too slow to send its request,
    // or idle for longer than the read timeout, is closed without a reply.
    if (ec == beast::error::timeout || ec == http::error::end_of_stream ||
        ec == asio::error::operation_aborted || ec == asio::error::connection_reset ||
        ec == asio::error::eof || ec == asio::error::bad_descriptor) {
      Close();
      return;
    }
    if (ec) {
      Finish(ErrorReply(400, "malformed request: " + ec.message()), false);
      return;
    }
    const auto& request = parser_->get();
    if (request.target().size() > options_.max_request_line) {
      Finish(ErrorReply(414, "the request line is too long"), false);
      return;
    }
    std::size_t header_bytes = 0;
    for (const auto& field : request) {
      header_bytes += field.name_string().size() + field.value().size() + 4;
    }
    if (header_bytes > options_.max_header) {
      Finish(ErrorReply(431, "the header fields are too large"), false);
      return;
    }
    if (const auto length = parser_->content_length(); length && *length > options_.max_body) {
      Finish(ErrorReply(413, "the body is too large"), false);
      return;
    }
    if (parser_->is_done()) {
      Answer();
      return;
    }
    if (beast::iequals(request[http::field::expect], "100-continue")) {
      continue_.emplace(http::status::continue_, request.version());
      http::async_write(stream_, *continue_,
                        [self = shared_from_this()](beast::error_code ec, std::size_t) {
                          if (ec) return self->Close();
                          self->ReadBody();
                        });
      return;
    }
    ReadBody();
  }

  void ReadBody() {
    // Beast reads into the buffer's free room, and 512 bytes when it has none: without room, a
    // body of 12 KB came in 24 reads, each a system call and a timer set and cancelled.
    const std::size_t room =
        std::min<std::size_t>(parser_->content_length_remaining().value_or(kBodyRoom), kBodyRoom);
    buffer_.reserve(std::min(buffer_.size() + room, buffer_.max_size()));
    stream_.expires_after(options_.read_timeout);
    http::async_read(
        stream_, buffer_, *parser_,
        [self = shared_from_this()](beast::error_code ec, std::size_t) { self->OnBody(ec); });
  }

  void OnBody(beast::error_code ec) {
    if (ec == http::error::body_limit || ec == http::error::buffer_overflow) {
      Finish(ErrorReply(413, "the body is too large"), false);
    } else if (ec == beast::error::timeout || ec == http::error::end_of_stream ||
               ec == asio::error::operation_aborted || ec == asio::error::connection_reset ||
               ec == asio::error::eof) {
      Close();
    } else if (ec) {
      Finish(ErrorReply(400, "malformed request: " + ec.message()), false);
    } else {
      Answer();
    }
  }

  void Answer() {
    const auto& request = parser_->get();
    method_ = std::string(request.method_string());
    target_ = std::string(request.target());
    const Request view{View(request.method_string()), View(request.target()),
                       View(request[http::field::content_type]), View(request[http::field::accept]),
                       request.body()};
    Reply reply = worker_.router.Handle(view);
    head_ = request.method() == http::verb::head;
    const bool keep_alive =
        request.keep_alive() && !server_.stopping.load(std::memory_order_relaxed);
    version_ = request.version();
    parser_.reset();
    Finish(std::move(reply), keep_alive);
  }

  // Writes `reply`; then reads the next request when `keep_alive`, else closes the connection.
  void Finish(Reply reply, bool keep_alive) {
    keep_alive_ = keep_alive;
    response_.emplace(static_cast<http::status>(reply.status), version_);
    response_->set(http::field::server, "movaro-server");
    response_->set(http::field::date, BeastView(worker_.Date()));
    response_->set(http::field::content_type, BeastView(reply.content_type));
    if (!reply.allow.empty()) response_->set(http::field::allow, BeastView(reply.allow));
    response_->keep_alive(keep_alive);
    const std::size_t bytes = reply.body.size();
    response_->body() = std::move(reply.body);
    response_->prepare_payload();
    // A HEAD reply keeps the Content-Length of the GET's body, which it does not send.
    if (head_) response_->body().clear();
    const auto elapsed = Clock::now() - started_;
    server_.metrics.CountRequest(reply.route, reply.status, elapsed);
    server_.metrics.CountNumbers(reply.numbers);
    if (options_.access_log && worker_.log.Add(peer_, method_.empty() ? "-" : method_, target_,
                                               reply.status, bytes, elapsed)) {
      // Written once the thread has answered what is ready now: the handlers queued before this
      // one run first.
      asio::post(worker_.io, [&worker = worker_] { worker.log.Flush(); });
    }
    method_.clear();
    target_.clear();
    head_ = false;
    stream_.expires_after(options_.read_timeout);
    http::serializer<false, http::string_body>& serializer = serializer_.emplace(*response_);
    http::async_write(
        stream_, serializer,
        [self = shared_from_this()](beast::error_code ec, std::size_t) { self->OnWrite(ec); });
  }

  void OnWrite(beast::error_code ec) {
    serializer_.reset();
    response_.reset();
    if (ec) return Close();
    if (!keep_alive_) return Linger();
    ReadHeader();
  }

  // Ends the sending side and reads until the client closes, for a while at most, before the
  // close: a close with unread bytes would reset the connection and could lose the reply.
  void Linger() {
    beast::error_code ec;
    stream_.socket().shutdown(tcp::socket::shutdown_send, ec);
    if (ec) return Close();
    buffer_.clear();
    buffer_.shrink_to_fit();
    linger_deadline_ = Clock::now() + kLinger;
    Drain();
  }

  void Drain() {
    if (lingered_ >= kLingerBytes || Clock::now() >= linger_deadline_) return Close();
    stream_.expires_at(linger_deadline_);
    stream_.async_read_some(asio::buffer(worker_.drain),
                            [self = shared_from_this()](beast::error_code ec, std::size_t n) {
                              if (ec) return self->Close();
                              self->lingered_ += n;
                              self->Drain();
                            });
  }

  void Close() {
    beast::error_code ec;
    stream_.socket().close(ec);
  }

  // Whether the connection waits for a request of which no byte has arrived.
  bool WaitsForNothing() {
    beast::error_code ec;
    return idle_ && buffer_.size() == 0 && stream_.socket().available(ec) == 0;
  }

  beast::tcp_stream stream_;
  Worker& worker_;
  HttpServer::State& server_;
  const Options& options_;
  beast::flat_buffer buffer_;
  std::optional<http::request_parser<http::string_body>> parser_;
  std::optional<http::response<http::string_body>> response_;
  std::optional<http::serializer<false, http::string_body>> serializer_;
  std::optional<http::response<http::empty_body>> continue_;
  std::list<Session*>::iterator place_;
  std::string peer_ = "-";
  std::string method_;
  std::string target_;
  unsigned version_ = 11;
  bool head_ = false;
  bool keep_alive_ = false;
  // Whether the connection waits for a request, with nothing of it read yet.
  bool idle_ = false;
  Clock::time_point started_;
  Clock::time_point linger_deadline_;
  std::size_t lingered_ = 0;
};

}  // namespace

void HttpServer::State::Accept() {
  Worker& worker = *workers[next_worker];
  next_worker = (next_worker + 1) % workers.size();
  acceptor->async_accept(worker.io, [this, &worker](beast::error_code ec, tcp::socket socket) {
    if (ec == asio::error::operation_aborted || stopping.load()) return;
    if (!ec) {
      beast::error_code ignored;
      socket.set_option(tcp::no_delay(true), ignored);
      const bool refused =
          connections.fetch_add(1, std::memory_order_relaxed) >= options.max_connections;
      // The connection lives on its worker's thread from its first handler on.
      asio::post(worker.io, [this, &worker, refused, socket = std::move(socket)]() mutable {
        auto session = std::make_shared<Session>(std::move(socket), worker, *this);
        if (refused) {
          session->Refuse();
        } else {
          session->Start();
        }
      });
    } else if (ec == asio::error::no_descriptors || ec == asio::error::no_buffer_space) {
      // Out of file descriptors: wait a little for some to be closed, rather than spin.
      auto timer = std::make_shared<asio::steady_timer>(acceptor->get_executor(),
                                                        std::chrono::milliseconds(50));
      timer->async_wait([this, timer](beast::error_code) {
        if (!stopping.load()) Accept();
      });
      return;
    }
    Accept();
  });
}

void HttpServer::State::Stop() {
  if (stopping.exchange(true)) return;
  beast::error_code ec;
  acceptor->close(ec);
  for (auto& worker : workers) {
    Worker* w = worker.get();
    asio::post(w->io, [w] {
      // A copy: closing a connection runs no handler here, but keep the walk safe anyway.
      const std::vector<Session*> sessions(w->sessions.begin(), w->sessions.end());
      for (Session* session : sessions) session->StopIfIdle();
    });
  }
  guards.clear();
}

HttpServer::HttpServer(const Options& options, std::string table, Metrics& metrics)
    : state_(std::make_unique<State>(options, std::move(table), metrics)) {
  unsigned threads = options.threads;
  if (threads == 0) threads = std::max(1u, std::thread::hardware_concurrency());
  for (unsigned i = 0; i < threads; ++i) {
    state_->workers.push_back(std::make_unique<Worker>(state_->table, options, metrics));
    state_->guards.push_back(asio::make_work_guard(state_->workers.back()->io));
  }
  asio::io_context& first = state_->workers.front()->io;
  const tcp::endpoint endpoint(asio::ip::make_address(options.host), options.port);
  tcp::acceptor& acceptor = state_->acceptor.emplace(first);
  acceptor.open(endpoint.protocol());
  acceptor.set_option(asio::socket_base::reuse_address(true));
  acceptor.bind(endpoint);
  acceptor.listen(asio::socket_base::max_listen_connections);
}

HttpServer::~HttpServer() = default;

std::string HttpServer::address() const {
  const tcp::endpoint endpoint = state_->acceptor->local_endpoint();
  const std::string host = endpoint.address().to_string();
  return (endpoint.address().is_v6() ? "[" + host + "]" : host) + ":" +
         std::to_string(endpoint.port());
}

void HttpServer::Run() {
  asio::io_context& first = state_->workers.front()->io;
  asio::signal_set& signals = state_->signals.emplace(first, SIGTERM, SIGINT);
  signals.async_wait([this](beast::error_code ec, int) {
    if (!ec) state_->Stop();
  });
  state_->Accept();
  std::vector<std::thread> threads;
  for (std::size_t i = 1; i < state_->workers.size(); ++i) {
    threads.emplace_back([worker = state_->workers[i].get()] { worker->io.run(); });
  }
  state_->workers.front()->io.run();
  for (std::thread& thread : threads) thread.join();
}

}  // namespace movaro::server
