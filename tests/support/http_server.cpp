/*
 * Answers HTTP requests on a loopback port, with one thread accepting and one more per connection.
 * A handler reads a request head, copies the matching route, plays its mode and closes the socket.
 * Sockets are non-blocking and waits go through waitFor, which also watches the wake pipe, so the
 * destructor can end them early. The maps are shared with the test's thread and guarded by mu_.
 */
#include "tests/support/http_server.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace pvtest {

HttpServer::HttpServer() {
  listen_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  int one = 1;
  ::setsockopt(listen_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 lets the kernel pick a free one; getsockname reads it back below.
  a.sin_port = 0;
  if (::bind(listen_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(listen_, 16) != 0) std::abort();
  socklen_t len = sizeof a;
  ::getsockname(listen_, reinterpret_cast<sockaddr*>(&a), &len);
  port_ = ntohs(a.sin_port);
  if (::pipe2(wake_, O_CLOEXEC) != 0) std::abort();
  // Started last, because the loop uses listen_ and wake_ at once.
  acceptor_ = std::thread([this] { acceptLoop(); });
}

HttpServer::~HttpServer() {
  stop_ = true;
  (void)!::write(wake_[1], "x", 1);  // never drained: every waiter sees it
  // Joined before the handlers: once it has ended, handlers_ can no longer grow during the loop
  // below. The descriptors are closed only when no thread uses them.
  acceptor_.join();
  for (auto& t : handlers_) t.join();
  ::close(listen_);
  ::close(wake_[0]);
  ::close(wake_[1]);
}

void HttpServer::set(const std::string& path, Route r) {
  std::lock_guard<std::mutex> lk(mu_);
  routes_[path] = std::move(r);
}

void HttpServer::redirect(const std::string& path, const std::string& to) {
  // One lock covers both maps, so a handler never sees the 302 without its location.
  std::lock_guard<std::mutex> lk(mu_);
  routes_[path] = Route{Mode::Reply, 302, "moved", 0};
  locations_[path] = to;
}

int HttpServer::hits(const std::string& path) {
  std::lock_guard<std::mutex> lk(mu_);
  return hits_[path];
}

// True when the server is stopping; otherwise waits up to ms for fd (none: -1).
bool HttpServer::waitFor(int fd, short events, int ms) {
  // poll ignores a negative fd, which turns the call into a sleep that the wake pipe can cut
  // short.
  pollfd p[2] = {{fd, events, 0}, {wake_[0], POLLIN, 0}};
  ::poll(p, 2, ms);
  return stop_ || (p[1].revents & POLLIN);
}

void HttpServer::holdUntilStopped() {
  while (!waitFor(-1, 0, 100)) {
  }
}

void HttpServer::acceptLoop() {
  while (!waitFor(listen_, POLLIN, 100)) {
    int c = ::accept4(listen_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
    if (c >= 0) handlers_.emplace_back([this, c] { handle(c); });
  }
}

void HttpServer::sendAll(int c, const std::string& data) {
  size_t off = 0;
  while (off < data.size()) {
    // MSG_NOSIGNAL makes a closed connection an error here instead of a SIGPIPE that could end the
    // test process. A send may take only part of the data, hence the offset.
    ssize_t n = ::send(c, data.data() + off, data.size() - off, MSG_NOSIGNAL);
    if (n > 0) {
      off += static_cast<size_t>(n);
    } else if (n < 0 && (errno == EAGAIN || errno == EINTR)) {
      if (waitFor(c, POLLOUT, 100)) return;
    } else {
      return;  // the client went away
    }
  }
}

void HttpServer::handle(int c) {
  std::string req;
  char buf[4096];
  while (req.find("\r\n\r\n") == std::string::npos) {
    if (waitFor(c, POLLIN, 100)) return (void)::close(c);
    ssize_t n = ::recv(c, buf, sizeof buf, 0);
    if (n == 0 || (n < 0 && errno != EAGAIN && errno != EINTR)) return (void)::close(c);
    if (n > 0) req.append(buf, static_cast<size_t>(n));
  }
  // For "GET /a HTTP/1.1" the spaces are at 3 and 6, so the path is the 2 characters from 4. A
  // query string stays part of it.
  size_t a = req.find(' '), b = req.find(' ', a + 1);
  std::string path = req.substr(a + 1, b - a - 1);
  Route r{Mode::Reply, 404, "no route"};
  std::string location;
  {
    std::lock_guard<std::mutex> lk(mu_);
    ++hits_[path];
    // Copied, so the lock is not held through the delay and the sending.
    if (auto it = routes_.find(path); it != routes_.end()) r = it->second;
    if (auto it = locations_.find(path); it != locations_.end()) location = it->second;
  }
  if (r.delayMs > 0 && waitFor(-1, 0, r.delayMs)) return (void)::close(c);
  std::string head = "HTTP/1.1 " + std::to_string(r.status) + " Scripted\r\nConnection: close\r\n";
  if (!location.empty()) head += "Location: " + location + "\r\n";
  std::string length = "Content-Length: " + std::to_string(r.body.size()) + "\r\n\r\n";
  switch (r.mode) {
    case Mode::Reply:
      sendAll(c, head + length + r.body);
      break;
    case Mode::NoLength:
      sendAll(c, head + "\r\n" + r.body);
      break;
    case Mode::CutShort:
      // A 10-byte body is announced as 21; the extra 1 keeps the length wrong even for an empty
      // body.
      sendAll(c, head + "Content-Length: " + std::to_string(2 * r.body.size() + 1) + "\r\n\r\n" + r.body);
      break;
    case Mode::Hang:
      holdUntilStopped();
      break;
    case Mode::Trickle:
      // Integer division: a 10-byte body sends 2 bytes, one under 4 bytes sends none.
      sendAll(c, head + length + r.body.substr(0, r.body.size() / 4));
      holdUntilStopped();
      break;
    case Mode::Drip:
      sendAll(c, head + length);
      for (char ch : r.body) {
        if (waitFor(-1, 0, 100)) break;
        sendAll(c, std::string(1, ch));
      }
      break;
  }
  ::close(c);
}

int refusedPort() {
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

}  // namespace pvtest
