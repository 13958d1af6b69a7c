// Reading a script file: a regular file of bounded size, never waited on.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "engine/core/text.h"
#include "engine/run/script.h"

namespace pv {

ScriptParseResult loadScript(const std::string& path) {
  auto failedWith = [&](const std::string& why) {
    ScriptParseResult res;
    res.fileName = path;
    res.error = printable("cannot read script '" + path + "': " + why);
    res.errors.push_back(res.error);
    return res;
  };
  auto failed = [&](int err) { return failedWith(std::strerror(err)); };
  // Non-blocking: a FIFO without a writer is refused, not waited on. A folder opens
  // and reads as nothing on some systems; it is no script either.
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return failed(errno);
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    int err = errno;
    ::close(fd);
    return failed(err);
  }
  if (!S_ISREG(st.st_mode)) {
    ::close(fd);
    return failedWith(S_ISDIR(st.st_mode) ? std::strerror(EISDIR) : "not a regular file");
  }
  std::string text;
  char buf[65536];
  for (;;) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      int err = errno;
      ::close(fd);
      return failed(err);
    }
    if (n == 0) break;
    text.append(buf, static_cast<size_t>(n));
    if (text.size() > kScriptMaxBytes) {
      ::close(fd);
      return failedWith("larger than " + std::to_string(kScriptMaxBytes >> 20) + " MiB");
    }
  }
  ::close(fd);
  return parseScript(text, path);
}

}  // namespace pv
