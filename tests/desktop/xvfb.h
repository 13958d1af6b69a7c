// A display server of the test's own (Xvfb, no window manager), for windows on a
// real video driver: what SDL's dummy driver cannot show, such as the size a
// window really has on the screen and the pixels it shows.
#pragma once
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace pvtest {

class Xvfb {
 public:
  Xvfb(int width, int height) {
    int fds[2];
    if (pipe(fds) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      close(fds[0]);
      int quiet = open("/dev/null", O_WRONLY);
      dup2(quiet, 1);
      dup2(quiet, 2);
      std::string fd = std::to_string(fds[1]);
      std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
      execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(), "-nolisten", "tcp",
             "-noreset", static_cast<char*>(nullptr));
      _exit(127);
    }
    close(fds[1]);
    // The server writes its display number once it takes connections.
    std::string number;
    pollfd p{fds[0], POLLIN, 0};
    char c;
    while (poll(&p, 1, 10000) > 0 && read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    close(fds[0]);
    if (!number.empty()) display_ = ":" + number;
    if (!display_.empty()) x_ = XOpenDisplay(display_.c_str());
  }
  ~Xvfb() {
    if (x_) XCloseDisplay(x_);
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
    }
  }
  Xvfb(const Xvfb&) = delete;
  Xvfb& operator=(const Xvfb&) = delete;

  // Empty when no server could be started.
  const std::string& display() const { return display_; }
  bool ready() const { return x_ != nullptr; }
  // The screen's pixel at (x, y) as 0xRRGGBB: what is really shown there.
  unsigned long pixel(int x, int y) {
    XSync(x_, False);
    XImage* img = XGetImage(x_, DefaultRootWindow(x_), x, y, 1, 1, AllPlanes, ZPixmap);
    if (!img) return ~0ul;
    unsigned long v = XGetPixel(img, 0, 0) & 0xffffff;
    XDestroyImage(img);
    return v;
  }
  // The screen's pixels in a rectangle, rows of 0x00RRGGBB.
  std::vector<uint32_t> pixels(int x, int y, int w, int h) {
    std::vector<uint32_t> out;
    XSync(x_, False);
    XImage* img = XGetImage(x_, DefaultRootWindow(x_), x, y, w, h, AllPlanes, ZPixmap);
    if (!img) return out;
    out.reserve(static_cast<size_t>(w) * h);
    for (int j = 0; j < h; ++j)
      for (int i = 0; i < w; ++i) out.push_back(static_cast<uint32_t>(XGetPixel(img, i, j) & 0xffffff));
    XDestroyImage(img);
    return out;
  }
  // Where the window `id` (X's) is on the screen and its size.
  bool geometry(unsigned long id, int& x, int& y, int& w, int& h) {
    XWindowAttributes a;
    XSync(x_, False);
    if (!XGetWindowAttributes(x_, id, &a)) return false;
    Window child;
    XTranslateCoordinates(x_, id, DefaultRootWindow(x_), 0, 0, &x, &y, &child);
    w = a.width;
    h = a.height;
    return true;
  }

 private:
  pid_t pid_ = -1;
  std::string display_;
  Display* x_ = nullptr;
};

}  // namespace pvtest
