/*
 * Runs the game binary as a child process, waits for it to end and returns its exit status, stderr
 * text and parsed trace. The script, trace and stderr files sit in one temporary folder, and the
 * two outputs are read back only after waitpid. Trace owns the JSON object behind each line, while
 * TraceLine's getters look fields up in it on demand. The search methods return pointers into the
 * Trace, so these must not outlive it.
 */
#include "tests/support/game_run.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace pvtest {

std::string TraceLine::str(const char* key) const {
  const char* s = json_string_value(json_object_get(obj, key));
  return s ? s : "";
}
// Yields 0 for a missing key and also for a value that is not a JSON integer, such as 2.5; has()
// tells a missing key from a real 0.
long long TraceLine::integer(const char* key) const { return json_integer_value(json_object_get(obj, key)); }
double TraceLine::number(const char* key) const { return json_number_value(json_object_get(obj, key)); }
bool TraceLine::boolean(const char* key) const { return json_is_true(json_object_get(obj, key)); }
bool TraceLine::has(const char* key) const { return json_object_get(obj, key) != nullptr; }
std::string TraceLine::dump() const {
  char* s = json_dumps(obj, JSON_COMPACT | JSON_PRESERVE_ORDER);
  std::string out = s ? s : "";
  free(s);
  return out;
}

Trace::Trace(const std::string& path) {
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line)) {
    json_error_t err;
    json_t* o = json_loads(line.c_str(), 0, &err);
    // A line that fails to parse gives null, which this test rejects too, and json_decref accepts
    // null.
    if (!json_is_object(o)) {
      json_decref(o);
      continue;
    }
    TraceLine l;
    l.obj = o;
    l.t = json_number_value(json_object_get(o, "t"));
    l.f = json_integer_value(json_object_get(o, "f"));
    const char* ev = json_string_value(json_object_get(o, "ev"));
    l.ev = ev ? ev : "";
    lines_.push_back(l);
  }
}

Trace::~Trace() {
  for (auto& l : lines_) json_decref(l.obj);
}
// The source must end up empty, or both destructors would release the same objects.
Trace::Trace(Trace&& o) noexcept : lines_(std::move(o.lines_)) { o.lines_.clear(); }
Trace& Trace::operator=(Trace&& o) noexcept {
  if (this != &o) {
    for (auto& l : lines_) json_decref(l.obj);
    lines_ = std::move(o.lines_);
    o.lines_.clear();
  }
  return *this;
}

std::vector<const TraceLine*> Trace::all(const std::string& ev) const {
  std::vector<const TraceLine*> out;
  for (auto& l : lines_)
    if (l.ev == ev) out.push_back(&l);
  return out;
}

std::vector<const TraceLine*> Trace::where(const std::string& ev, const char* key, const std::string& value) const {
  std::vector<const TraceLine*> out;
  // A null key matches on the event alone. str() reads a missing field as "", so an empty value
  // also matches lines without the key.
  for (auto& l : lines_)
    if (l.ev == ev && (!key || l.str(key) == value)) out.push_back(&l);
  return out;
}

const TraceLine* Trace::first(const std::string& ev, const char* key, const std::string& value) const {
  for (auto& l : lines_)
    if (l.ev == ev && (!key || l.str(key) == value)) return &l;
  return nullptr;
}

double Trace::timeOf(const std::string& ev, const char* key, const std::string& value) const {
  const TraceLine* l = first(ev, key, value);
  return l ? l->t : -1;
}

std::string Trace::text() const {
  std::string out;
  for (auto& l : lines_) out += l.dump() + "\n";
  return out;
}

std::string gameBinary() {
  if (const char* b = getenv("PV_GAME_BINARY")) return b;
  return std::string(PV_BINARY_DIR) + "/pennyvale";
}

RunResult runGame(const std::string& script, const std::vector<std::string>& args, const std::string& data,
                  const std::string& cwd) {
  TempDir work;
  std::string scriptPath = work.file("script.txt"), tracePath = work.file("trace.jsonl"),
              errPath = work.file("stderr.txt"), picturesPath = work.file("pictures");
  {
    // The inner scope closes the stream, so the script is on disk before the child starts.
    std::ofstream s(scriptPath);
    s << script;
  }
  std::vector<std::string> argv = {gameBinary(), "--headless", "--trace", tracePath, "--data", data};
  if (!script.empty()) {
    argv.push_back("--script");
    argv.push_back(scriptPath);
  }
  argv.insert(argv.end(), args.begin(), args.end());
  RunResult r;
  pid_t pid = fork();
  if (pid == 0) {
    // A run that saves a photo keeps it in its own folder, not the user's pictures.
    setenv("PV_PICTURES_DIR", picturesPath.c_str(), 1);
    // Comes before execv, so relative paths among the arguments resolve against cwd. Status 126
    // marks a failed chdir, 127 a failed exec.
    if (!cwd.empty() && chdir(cwd.c_str()) != 0) _exit(126);
    FILE* e = freopen(errPath.c_str(), "w", stderr);
    (void)e;
    FILE* o = freopen("/dev/null", "w", stdout);
    (void)o;
    std::vector<char*> cargv;
    for (auto& a : argv) cargv.push_back(a.data());
    cargv.push_back(nullptr);
    execv(cargv[0], cargv.data());
    _exit(127);
  }
  int st = 0;
  waitpid(pid, &st, 0);
  // Death by a signal becomes 128 plus its number: signal 11 gives 139.
  r.status = WIFEXITED(st) ? WEXITSTATUS(st) : 128 + WTERMSIG(st);
  std::ifstream err(errPath);
  std::stringstream ss;
  ss << err.rdbuf();
  r.stderrText = ss.str();
  r.trace = Trace(tracePath);
  return r;
}

}  // namespace pvtest
