// A scripted HTTP server on 127.0.0.1 for tests that need a real one: each path
// answers as its route says, any other path gets 404. Requests are handled on
// threads of its own; destroying it stops every one of them at once, hanging
// answers included.
#pragma once
#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace pvtest {

class HttpServer {
 public:
  enum class Mode {
    Reply,     // status, Content-Length, body, close
    NoLength,  // status, body, close (length known only at the end)
    CutShort,  // Content-Length twice the body, body, close
    Hang,      // reads the request, never answers
    Trickle,   // headers and the first quarter of the body, then nothing
    Drip,      // headers, then the body a byte every 100 ms
  };
  struct Route {
    Mode mode = Mode::Reply;
    int status = 200;
    std::string body;
    int delayMs = 0;  // the answer starts that much later
  };

  HttpServer();
  ~HttpServer();
  HttpServer(const HttpServer&) = delete;
  HttpServer& operator=(const HttpServer&) = delete;

  void set(const std::string& path, Route r);
  void set(const std::string& path, int status, std::string body) {
    set(path, Route{Mode::Reply, status, std::move(body)});
  }
  // Requests for the path so far, counted once their head has arrived.
  int hits(const std::string& path);
  // A 302 to `to`.
  void redirect(const std::string& path, const std::string& to);
  int port() const { return port_; }
  std::string host() const { return "http://127.0.0.1:" + std::to_string(port_); }
  std::string url(const std::string& path) const { return host() + path; }

 private:
  bool waitFor(int fd, short events, int ms);
  void acceptLoop();
  void handle(int c);
  void sendAll(int c, const std::string& data);
  void holdUntilStopped();

  int listen_ = -1, port_ = 0, wake_[2] = {-1, -1};
  std::atomic<bool> stop_{false};
  std::thread acceptor_;
  std::vector<std::thread> handlers_;  // only the acceptor adds to it
  std::mutex mu_;
  std::map<std::string, Route> routes_;
  std::map<std::string, int> hits_;
  std::map<std::string, std::string> locations_;  // by path, for redirects
};

// A port on 127.0.0.1 where nothing listens (bound, then closed).
int refusedPort();

}  // namespace pvtest
