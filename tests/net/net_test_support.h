// Test helpers for the network module: a scripted HTTP server on 127.0.0.1,
// a frame pump with a wall-clock bound and a trace recorder.
#pragma once
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <jansson.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/director.h"
#include "engine/core/trace.h"

namespace pvtest {

// One thread accepts, and each connection gets a handler thread that serves a single request and
// closes. All of them watch the read end of one pipe, which lets the destructor end hanging routes
// promptly. mu_ guards routes_ and hits_, which the tests and the handlers share.
class TestServer {
 public:
  enum class Mode {
    Reply,     // status, Content-Length, body, close
    NoLength,  // status, body, close (length known only at the end)
    CutShort,  // Content-Length twice the body, body, close
    Hang,      // reads the request, never answers
    Trickle,   // headers and the first bytes of the body, then nothing
  };
  struct Route {
    Mode mode = Mode::Reply;
    int status = 200;
    std::string body;
  };

  TestServer() {
    // Non-blocking, so that a connection which vanishes between poll and accept4 cannot hold the
    // acceptor past a stop.
    listen_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    int one = 1;
    ::setsockopt(listen_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the kernel pick a free one, which getsockname() reads back below.
    a.sin_port = 0;
    if (::bind(listen_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(listen_, 16) != 0) std::abort();
    socklen_t len = sizeof a;
    ::getsockname(listen_, reinterpret_cast<sockaddr*>(&a), &len);
    port_ = ntohs(a.sin_port);
    if (::pipe2(wake_, O_CLOEXEC) != 0) std::abort();
    // Started last, because the loop uses the listening socket and the pipe from its first step.
    acceptor_ = std::thread([this] { acceptLoop(); });
  }
  ~TestServer() {
    stop_ = true;
    (void)!::write(wake_[1], "x", 1);  // never drained: every waiter sees it
    // The acceptor goes first: it alone adds to handlers_, so once it has ended the vector can be
    // walked without a lock. The descriptors are closed after all threads that poll them have
    // ended.
    acceptor_.join();
    for (auto& t : handlers_) t.join();
    ::close(listen_);
    ::close(wake_[0]);
    ::close(wake_[1]);
  }

  // Replaces an earlier route for the path; a request already being served keeps the copy it took.
  void set(const std::string& path, Route r) {
    std::lock_guard<std::mutex> lk(mu_);
    routes_[path] = std::move(r);
  }
  std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
  // Counts requests whose headers arrived in full, also for paths without a route. The count rises
  // before the answer is sent.
  int hits(const std::string& path) {
    std::lock_guard<std::mutex> lk(mu_);
    return hits_[path];
  }
  int port() const { return port_; }

 private:
  // True when the server is stopping; otherwise waits up to ms for fd.
  bool waitFor(int fd, int ms) {
    // poll() ignores a negative descriptor, so passing -1 makes this a sleep that a stop can
    // interrupt. A false result does not promise that fd is readable; callers try and accept
    // EAGAIN.
    pollfd p[2] = {{fd, POLLIN, 0}, {wake_[0], POLLIN, 0}};
    ::poll(p, 2, ms);
    return stop_ || (p[1].revents & POLLIN);
  }
  void acceptLoop() {
    while (!waitFor(listen_, 100)) {
      int c = ::accept4(listen_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
      if (c >= 0) handlers_.emplace_back([this, c] { handle(c); });
    }
  }
  static void sendAll(int c, const std::string& data) {
    size_t off = 0;
    while (off < data.size()) {
      // Without MSG_NOSIGNAL, writing to a connection the client has closed would raise SIGPIPE
      // and end the test process.
      ssize_t n = ::send(c, data.data() + off, data.size() - off, MSG_NOSIGNAL);
      if (n > 0) {
        off += static_cast<size_t>(n);
      } else if (n < 0 && (errno == EAGAIN || errno == EINTR)) {
        // A full send buffer gives EAGAIN on this non-blocking socket; wait up to 2 s for room,
        // then give up.
        pollfd p{c, POLLOUT, 0};
        if (::poll(&p, 1, 2000) <= 0) return;
      } else {
        return;  // the client went away
      }
    }
  }
  void handle(int c) {
    std::string req;
    char buf[4096];
    // Headers may arrive in pieces, so read on until the blank line that ends them.
    while (req.find("\r\n\r\n") == std::string::npos) {
      if (waitFor(c, 100)) return (void)::close(c);
      ssize_t n = ::recv(c, buf, sizeof buf, 0);
      if (n == 0 || (n < 0 && errno != EAGAIN && errno != EINTR)) return (void)::close(c);
      if (n > 0) req.append(buf, static_cast<size_t>(n));
    }
    // In "GET /ok HTTP/1.1" the spaces are at 3 and 7, so the path is the 3 characters from 4:
    // "/ok".
    size_t a = req.find(' '), b = req.find(' ', a + 1);
    std::string path = req.substr(a + 1, b - a - 1);
    Route r{Mode::Reply, 404, "no route"};
    {
      // The route is copied under the lock and sent after it is released, so a hanging handler
      // does not block set() or hits().
      std::lock_guard<std::mutex> lk(mu_);
      ++hits_[path];
      if (auto it = routes_.find(path); it != routes_.end()) r = it->second;
    }
    std::string head = "HTTP/1.1 " + std::to_string(r.status) + " Scripted\r\nConnection: close\r\n";
    switch (r.mode) {
      case Mode::Reply:
        sendAll(c, head + "Content-Length: " + std::to_string(r.body.size()) + "\r\n\r\n" + r.body);
        break;
      case Mode::NoLength:
        sendAll(c, head + "\r\n" + r.body);
        break;
      case Mode::CutShort:
        // The extra 1 keeps the announced length above the sent one even for an empty body; 12
        // bytes are announced as 25.
        sendAll(c, head + "Content-Length: " + std::to_string(2 * r.body.size() + 1) + "\r\n\r\n" + r.body);
        break;
      case Mode::Hang:
        while (!waitFor(-1, 100)) {
        }
        break;
      case Mode::Trickle:
        // Sends a quarter of the body, 1000 of 4000 bytes. The connection then stays open, so the
        // client sees a stall and not a cut.
        sendAll(c, head + "Content-Length: " + std::to_string(r.body.size()) + "\r\n\r\n" +
                       r.body.substr(0, r.body.size() / 4));
        while (!waitFor(-1, 100)) {
        }
        break;
    }
    ::close(c);
  }

  int listen_ = -1, port_ = 0, wake_[2] = {-1, -1};
  std::atomic<bool> stop_{false};
  std::thread acceptor_;
  std::vector<std::thread> handlers_;
  std::mutex mu_;
  std::map<std::string, Route> routes_;
  std::map<std::string, int> hits_;
};

// A port on 127.0.0.1 where nothing listens (bound, then closed).
inline int refusedPort() {
  // Never put into the listening state, so connecting to the port is refused.
  int s = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a);
  socklen_t len = sizeof a;
  ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &len);
  ::close(s);
  return ntohs(a.sin_port);
}

// Steps frames (which poll the network) until done() or the time is up.
inline bool pumpUntil(const std::function<bool()>& done, double seconds = 5.0) {
  auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  // The condition is tested before the clock, so one that already holds steps no frame, and one
  // met by the last frame still counts.
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    pv::Director::instance().stepFrame();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}
inline void pumpFor(double seconds) {
  pumpUntil([] { return false; }, seconds);
}

// Records the network trace events with their fields as text.
struct TraceRecorder {
  struct Event {
    std::string ev;
    std::map<std::string, std::string> f;
  };
  std::vector<Event> events;

  // The address of this object is handed over and comes back as user in observe(), so the recorder
  // must stay in place while registered.
  TraceRecorder() { pv::Trace::instance().setObserver(&TraceRecorder::observe, this); }
  ~TraceRecorder() { pv::Trace::instance().setObserver(nullptr, nullptr); }

  // Returns copies, so they stay valid after events is cleared, and reading a missing field with
  // [] just gives empty text.
  std::vector<Event> of(const std::string& ev) const {
    std::vector<Event> out;
    for (auto& e : events)
      if (e.ev == ev) out.push_back(e);
    return out;
  }

 private:
  static void observe(const char* ev, json_t* obj, void* user) {
    auto* self = static_cast<TraceRecorder*>(user);
    std::string name = ev ? ev : "";
    // Log lines are left out, so they do not disturb tests that count events.
    if (name == "log") return;
    Event e{name, {}};
    const char* key;
    json_t* v;
    json_object_foreach(obj, key, v) {
      // Integers become decimal text, 404 giving "404". Reals, nulls and nested values are not
      // recorded.
      if (json_is_string(v)) e.f[key] = json_string_value(v);
      else if (json_is_integer(v)) e.f[key] = std::to_string(json_integer_value(v));
      else if (json_is_boolean(v)) e.f[key] = json_is_true(v) ? "true" : "false";
    }
    self->events.push_back(std::move(e));
  }
};

// A fresh folder under the system temp folder, removed afterwards.
struct TempDir {
  std::filesystem::path path;
  TempDir() {
    // mkdtemp() writes the final name over the X characters, so it needs a buffer of its own.
    std::string t = (std::filesystem::temp_directory_path() / "pv_net_XXXXXX").string();
    if (!::mkdtemp(t.data())) std::abort();
    path = t;
  }
  ~TempDir() {
    // With an error code remove_all() reports failure without throwing, which a destructor must
    // not do.
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
  std::vector<std::string> entries() const {
    std::vector<std::string> out;
    for (auto& e : std::filesystem::recursive_directory_iterator(path))
      out.push_back(std::filesystem::relative(e.path(), path).string());
    // Directory order is unspecified; sorting makes the list comparable.
    std::sort(out.begin(), out.end());
    return out;
  }
};

}  // namespace pvtest
