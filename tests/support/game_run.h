// Runs the game binary headless and reads its trace, for end-to-end tests.
#pragma once
#include <jansson.h>

#include <string>
#include <vector>

#include "tests/support/temp_dir.h"

namespace pvtest {

struct TraceLine {
  double t = 0;
  long long f = 0;
  std::string ev;
  json_t* obj = nullptr;  // owned by the Trace
  std::string str(const char* key) const;
  long long integer(const char* key) const;
  double number(const char* key) const;
  bool boolean(const char* key) const;
  bool has(const char* key) const;
  std::string dump() const;
};

class Trace {
 public:
  Trace() = default;
  explicit Trace(const std::string& path);
  ~Trace();
  Trace(Trace&& o) noexcept;
  Trace& operator=(Trace&& o) noexcept;
  Trace(const Trace&) = delete;
  const std::vector<TraceLine>& lines() const { return lines_; }
  // Lines of one event kind, optionally with a string field equal to a value.
  std::vector<const TraceLine*> all(const std::string& ev) const;
  std::vector<const TraceLine*> where(const std::string& ev, const char* key, const std::string& value) const;
  const TraceLine* first(const std::string& ev, const char* key = nullptr, const std::string& value = "") const;
  // Game time of the first matching line, or -1.
  double timeOf(const std::string& ev, const char* key = nullptr, const std::string& value = "") const;
  std::string text() const;

 private:
  std::vector<TraceLine> lines_;
};

struct RunResult {
  int status = -1;  // exit status
  std::string stderrText;
  Trace trace;
};

// Runs build/pennyvale --headless with the given script text and extra arguments;
// `data` is the writable folder (kept between runs of one test when shared); with
// `cwd` the game starts in that folder, and `data` may be relative to it.
RunResult runGame(const std::string& script, const std::vector<std::string>& args, const std::string& data,
                  const std::string& cwd = "");
// The binary under test.
std::string gameBinary();

}  // namespace pvtest
