#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/eventfd.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>

#include "engine/core/log.h"
#include "engine/core/text.h"

// Set by a sanitizer's runtime when the build has one; its reports then keep to the terminal.
extern "C" void __sanitizer_set_report_fd(void* fd) __attribute__((weak));

namespace pv {
namespace {

// What the libraries print between two frames is kept up to this much; the rest is
// counted and said, so that a file that makes a library print without end costs
// neither memory nor the frame.
constexpr size_t kPendingBytes = 64 * 1024;
// A line that never ends is cut here.
constexpr size_t kLongestLine = 2000;
constexpr int kCrashSignals[] = {SIGABRT, SIGSEGV, SIGBUS, SIGFPE, SIGILL};

struct Capture {
  int terminal = -1;  // the standard error the game was started with
  FILE* terminalFile = nullptr;
  int readEnd = -1;
  int wake = -1;  // tells the reader to stop
  std::thread reader;
  std::mutex m;
  char pending[kPendingBytes];
  std::atomic<size_t> used{0};
  // A crash's handler takes the pipe over: a read in progress finishes first, none
  // starts after (else the last words are in `pending` but not yet counted in `used`).
  std::atomic<bool> reading{false};
  std::atomic<bool> crashing{false};
  unsigned long long dropped = 0;
  std::string partial;  // main thread: the start of a line not ended yet
  struct sigaction before[sizeof kCrashSignals / sizeof kCrashSignals[0]];

  // Takes what is in the pipe without waiting; false once no writer is left. Under m.
  bool readAvailable() {
    char scratch[8192];
    for (int reads = 0; reads < 256; ++reads) {
      const size_t have = used.load(std::memory_order_relaxed);
      const bool room = have < kPendingBytes;
      char* into = room ? pending + have : scratch;
      const size_t size = room ? kPendingBytes - have : sizeof scratch;
      ssize_t n = ::read(readEnd, into, size);
      if (n == 0) return false;
      if (n < 0) return errno == EINTR || errno == EAGAIN;
      if (room)
        used.store(have + static_cast<size_t>(n), std::memory_order_release);
      else
        dropped += static_cast<unsigned long long>(n);
    }
    return true;
  }

  void readLoop() {
    for (;;) {
      pollfd p[2] = {{readEnd, POLLIN, 0}, {wake, POLLIN, 0}};
      if (::poll(p, 2, -1) < 0) {
        if (errno == EINTR) continue;
        return;
      }
      if (p[1].revents) return;
      reading.store(true);
      if (crashing.load()) {
        reading.store(false);
        return;
      }
      bool more;
      {
        std::lock_guard lock(m);
        more = readAvailable();
      }
      reading.store(false);
      if (!more) return;
    }
  }
};

std::atomic<Capture*> g_capture{nullptr};

void setSanitizerReports(int fd) {
  if (__sanitizer_set_report_fd) __sanitizer_set_report_fd(reinterpret_cast<void*>(static_cast<intptr_t>(fd)));
}

// A crash: what the libraries printed last, then glibc's or the C++ runtime's own
// message (they print it before abort()), go to the terminal as they would have.
// Only calls that are safe in a signal handler.
void onCrash(int sig, siginfo_t* info, void*) {
  if (Capture* c = g_capture.load()) {
    ::dup2(c->terminal, STDERR_FILENO);
    c->crashing.store(true);
    // Waits a little for the reader's read in progress; the crashing thread may be it.
    for (int i = 0; i < 200 && c->reading.load(); ++i) {
      timespec ms{0, 1000000};
      ::nanosleep(&ms, nullptr);
    }
    ssize_t ignored = ::write(c->terminal, c->pending, c->used.load(std::memory_order_acquire));
    char buf[4096];
    ssize_t n;
    while ((n = ::read(c->readEnd, buf, sizeof buf)) > 0) ignored = ::write(c->terminal, buf, static_cast<size_t>(n));
    (void)ignored;
    for (size_t i = 0; i < sizeof kCrashSignals / sizeof kCrashSignals[0]; ++i)
      if (kCrashSignals[i] == sig) ::sigaction(sig, &c->before[i], nullptr);
  } else {
    ::signal(sig, SIG_DFL);
  }
  // A signal sent (abort) is sent again to what handled it before; after a fault the
  // instruction runs again and faults into it (a sanitizer's report, or the default).
  if (info->si_code <= 0) ::raise(sig);
}

void logLine(std::string_view line, std::string& last, unsigned long long& repeats) {
  if (line == last) {
    ++repeats;
    return;
  }
  if (repeats) logTagged("library", "last line repeated %llu more times", repeats);
  repeats = 0;
  last.assign(line);
  logTagged("library", "%s", printable(line).c_str());
}

}  // namespace

LibraryOutput::LibraryOutput() {
  if (g_capture.load() || ::fcntl(STDERR_FILENO, F_GETFD) < 0) return;
  auto* c = new Capture;
  int fds[2];
  c->terminal = ::fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 3);
  c->wake = ::eventfd(0, EFD_CLOEXEC);
  if (c->terminal < 0 || c->wake < 0 || ::pipe2(fds, O_CLOEXEC) != 0) {
    if (c->terminal >= 0) ::close(c->terminal);
    if (c->wake >= 0) ::close(c->wake);
    delete c;
    return;
  }
  c->readEnd = fds[0];
  ::fcntl(c->readEnd, F_SETFL, ::fcntl(c->readEnd, F_GETFL) | O_NONBLOCK);
  // The writers (libraries) never see a full pipe while the reader keeps up; a large
  // buffer takes the bursts. The write end blocks as the libraries expect of stderr.
  ::fcntl(fds[1], F_SETPIPE_SZ, 1 << 20);
  c->terminalFile = ::fdopen(c->terminal, "w");
  if (c->terminalFile) ::setvbuf(c->terminalFile, nullptr, _IONBF, 0);
  try {
    c->reader = std::thread([c] { c->readLoop(); });
  } catch (const std::system_error&) {
    // No thread to keep the pipe empty: the libraries print to the terminal as before.
    for (int fd : {fds[0], fds[1], c->wake}) ::close(fd);
    if (c->terminalFile)
      std::fclose(c->terminalFile);
    else
      ::close(c->terminal);
    delete c;
    return;
  }
  std::fflush(stderr);
  ::dup2(fds[1], STDERR_FILENO);
  ::close(fds[1]);
  setSanitizerReports(c->terminal);
  struct sigaction sa {};
  sa.sa_sigaction = onCrash;
  sa.sa_flags = SA_SIGINFO | SA_ONSTACK;
  sigemptyset(&sa.sa_mask);
  for (size_t i = 0; i < sizeof kCrashSignals / sizeof kCrashSignals[0]; ++i)
    ::sigaction(kCrashSignals[i], &sa, &c->before[i]);
  g_capture.store(c);
}

LibraryOutput::~LibraryOutput() {
  Capture* c = g_capture.load();
  if (!c) return;
  std::fflush(stderr);
  // Standard error is the terminal again; the pipe's last write end goes with it.
  ::dup2(c->terminal, STDERR_FILENO);
  uint64_t one = 1;
  ssize_t ignored = ::write(c->wake, &one, sizeof one);
  (void)ignored;
  c->reader.join();
  logLibraryOutput();
  if (!c->partial.empty()) {
    std::string last;
    unsigned long long repeats = 0;
    logLine(c->partial, last, repeats);
  }
  for (size_t i = 0; i < sizeof kCrashSignals / sizeof kCrashSignals[0]; ++i)
    ::sigaction(kCrashSignals[i], &c->before[i], nullptr);
  setSanitizerReports(STDERR_FILENO);
  g_capture.store(nullptr);
  if (c->terminalFile)
    std::fclose(c->terminalFile);
  else
    ::close(c->terminal);
  ::close(c->readEnd);
  ::close(c->wake);
  delete c;
}

void logLibraryOutput() {
  Capture* c = g_capture.load();
  if (!c) return;
  std::string text;
  unsigned long long dropped;
  {
    std::lock_guard lock(c->m);
    c->readAvailable();
    text.assign(c->pending, c->used.load(std::memory_order_relaxed));
    c->used.store(0, std::memory_order_release);
    dropped = c->dropped;
    c->dropped = 0;
  }
  if (text.empty() && !dropped) return;
  std::string& partial = c->partial;
  partial += text;
  std::string last;
  unsigned long long repeats = 0;
  size_t start = 0;
  for (size_t nl; (nl = partial.find('\n', start)) != std::string::npos; start = nl + 1) {
    std::string_view line(partial.data() + start, nl - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (!line.empty()) logLine(line, last, repeats);
  }
  partial.erase(0, start);
  if (dropped) {
    // The rest of the unfinished line is among what was dropped.
    dropped += partial.size();
    partial.clear();
  } else if (partial.size() > kLongestLine) {
    logLine(std::string_view(partial).substr(0, kLongestLine), last, repeats);
    partial.clear();
  }
  if (repeats) logTagged("library", "last line repeated %llu more times", repeats);
  if (dropped) logTagged("library", "%llu bytes more of library output dropped", dropped);
}

FILE* gameStderr() {
  Capture* c = g_capture.load();
  return c && c->terminalFile ? c->terminalFile : stderr;
}

int gameStderrFd() {
  Capture* c = g_capture.load();
  return c ? c->terminal : STDERR_FILENO;
}

}  // namespace pv
