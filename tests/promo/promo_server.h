// A stand-in promotion server on 127.0.0.1 for the catalogue and popup tests,
// and the fixture pictures it serves.
#pragma once
#include <SDL.h>
#include <SDL_image.h>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace promotest {

// Answers HTTP requests on a loopback port with canned replies, which can also be late or missing.
// A test fills the route table with set(), hands out host() or url(), and reads hits() afterwards.
// One thread accepts connections and starts a handler thread for each; the table and the counts
// are shared under mu_, and stop_ ends the waiting loops. The free functions build catalogue texts
// and pictures to serve.
inline constexpr const char* kExitPath = "/harbingale_extra/universal/back_exit.xml";
inline constexpr const char* kStartPath = "/harbingale_extra/universal/start_universal_landscape.txt";

class PromoServer {
 public:
  // hang: the request is read and never answered (until the server stops);
  // delayMs: the answer comes that much later.
  struct Route {
    int status = 200;
    std::string body;
    bool hang = false;
    int delayMs = 0;
  };

  PromoServer() {
    listen_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    int one = 1;
    ::setsockopt(listen_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // The port is still 0 from the zeroed struct, so the kernel picks a free one and getsockname()
    // below reads it back for host().
    if (::bind(listen_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(listen_, 16) != 0) std::abort();
    socklen_t len = sizeof a;
    ::getsockname(listen_, reinterpret_cast<sockaddr*>(&a), &len);
    port_ = ntohs(a.sin_port);
    acceptor_ = std::thread([this] { acceptLoop(); });
  }
  ~PromoServer() {
    // The order matters: the flag ends the accept loop, and the acceptor is joined first because
    // it alone adds to handlers_. After that the vector can be walked without a lock.
    stop_ = true;
    acceptor_.join();
    for (auto& t : handlers_) t.join();
    ::close(listen_);
  }

  void set(const std::string& path, Route r) {
    std::lock_guard<std::mutex> lk(mu_);
    routes_[path] = std::move(r);
  }
  void set(const std::string& path, int status, std::string body) { set(path, Route{status, std::move(body), false, 0}); }
  int hits(const std::string& path) {
    std::lock_guard<std::mutex> lk(mu_);
    return hits_[path];
  }
  std::string host() const { return "http://127.0.0.1:" + std::to_string(port_); }
  std::string url(const std::string& path) const { return host() + path; }

 private:
  // Waits up to ms for input on fd, but returns whether the server is stopping, not whether input
  // came. poll() ignores a negative fd, so waitFor(-1, ms) is a plain pause.
  bool waitFor(int fd, int ms) {
    pollfd p{fd, POLLIN, 0};
    ::poll(&p, 1, ms);
    return stop_;
  }
  void acceptLoop() {
    while (!waitFor(listen_, 20)) {
      int c = ::accept4(listen_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
      if (c >= 0) handlers_.emplace_back([this, c] { handle(c); });
    }
  }
  void handle(int c) {
    std::string req;
    char buf[4096];
    // Reads up to the blank line that ends the headers. The socket does not block, so EAGAIN just
    // means another round.
    while (req.find("\r\n\r\n") == std::string::npos) {
      if (waitFor(c, 20)) return (void)::close(c);
      ssize_t n = ::recv(c, buf, sizeof buf, 0);
      if (n == 0 || (n < 0 && errno != EAGAIN && errno != EINTR)) return (void)::close(c);
      if (n > 0) req.append(buf, static_cast<size_t>(n));
    }
    // For "GET /exit.png HTTP/1.1" a is 3 and b is 13, so substr(4, 9) gives "/exit.png".
    size_t a = req.find(' '), b = req.find(' ', a + 1);
    std::string path = req.substr(a + 1, b - a - 1);
    Route r{404, "no such file", false, 0};
    {
      std::lock_guard<std::mutex> lk(mu_);
      ++hits_[path];
      // The route is copied out under the lock, so a hanging or delayed answer does not hold up
      // set(), hits() or the other handlers.
      if (auto it = routes_.find(path); it != routes_.end()) r = it->second;
    }
    if (r.hang) {
      while (!waitFor(-1, 20)) {
      }
      return (void)::close(c);
    }
    // This is a single wait, not a loop of short ones, so the destructor may need up to delayMs to
    // join this thread.
    if (r.delayMs > 0 && waitFor(-1, r.delayMs)) return (void)::close(c);
    std::string out = "HTTP/1.1 " + std::to_string(r.status) + " X\r\nConnection: close\r\nContent-Length: " +
                      std::to_string(r.body.size()) + "\r\n\r\n" + r.body;
    size_t off = 0;
    while (off < out.size() && !stop_) {
      // With MSG_NOSIGNAL a client that has hung up gives an error return here instead of a
      // SIGPIPE, which would end the test process.
      ssize_t n = ::send(c, out.data() + off, out.size() - off, MSG_NOSIGNAL);
      if (n > 0) {
        off += static_cast<size_t>(n);
      } else if (n < 0 && (errno == EAGAIN || errno == EINTR)) {
        pollfd p{c, POLLOUT, 0};
        ::poll(&p, 1, 20);
      } else {
        break;
      }
    }
    ::close(c);
  }

  int listen_ = -1, port_ = 0;
  std::atomic<bool> stop_{false};
  std::thread acceptor_;
  std::vector<std::thread> handlers_;
  std::mutex mu_;
  std::map<std::string, Route> routes_;
  std::map<std::string, int> hits_;
};

// A real PNG picture of w x h pixels in two colours (top half, bottom half).
inline std::string pngBytes(int w, int h) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  // An odd height gives its extra row to the bottom: h = 5 makes 2 and 3.
  SDL_Rect top{0, 0, w, h / 2}, bottom{0, h / 2, w, h - h / 2};
  SDL_FillRect(s, &top, SDL_MapRGBA(s->format, 200, 40, 40, 255));
  SDL_FillRect(s, &bottom, SDL_MapRGBA(s->format, 40, 40, 200, 255));
  char name[] = "/tmp/pv_promo_png_XXXXXX";
  int fd = ::mkstemp(name);
  ::close(fd);
  IMG_SavePNG(s, name);
  SDL_FreeSurface(s);
  std::ifstream in(name, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ::unlink(name);
  return bytes;
}

inline std::string exitCatalogue(const std::string& ids, const std::string& pictureUrl) {
  return "<ids>" + ids + "</ids><img>" + pictureUrl + "</img>";
}

// Keep the nine fields in this order, because the catalogue parser goes by position and not by the
// names before '='.
inline std::string startCatalogue(const std::string& useCase, const std::string& load, const std::string& show,
                                  const std::string& thumbUrl, const std::string& adUrl) {
  return "adA=on|adB=off|useCase=" + useCase + "|load=" + load + "|show=" + show +
         "|apps=com.x.a,com.x.b,com.x.c,com.x.d|thumb=" + thumbUrl + "|app=com.x.promo|ad=" + adUrl;
}

}  // namespace promotest
