/*
 * Queues screenshot requests until a frame can be saved, then writes each into the writable folder
 * and reports the result. The renderer overload of processPending() only supplies a function that
 * saves a PNG; the other one checks names and does the rest. cancelAll() answers what is still
 * queued with false.
 */
#include "engine/render/capture.h"

#include <utility>
#include <vector>

#include "engine/core/file_utils.h"
#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/core/trace.h"
#include "engine/render/sdl_renderer.h"

namespace pv {

namespace {

struct Pending {
  std::string file;
  ScreenCapture::Callback done;
};

std::vector<Pending>& pending() {
  static std::vector<Pending> p;
  return p;
}

// Only a bare name may come in: the capture never leaves the writable folder.
bool plainName(const std::string& f) {
  // A NUL is refused because C file calls would end the path there.
  return !f.empty() && f != "." && f != ".." && f.find('/') == std::string::npos &&
         f.find('\\') == std::string::npos && f.find('\0') == std::string::npos;
}

void finish(Pending& p, bool ok, const std::string& path) {
  TraceEvent("capture").str("file", p.file).boolean("ok", ok).emit();
  if (p.done) p.done(ok, path);
}

}  // namespace

void ScreenCapture::request(const std::string& fileName, Callback done) {
  pending().push_back({fileName, std::move(done)});
}

bool ScreenCapture::hasPending() { return !pending().empty(); }

void ScreenCapture::processPending(SdlRenderer& frame) {
  processPending([&frame](const std::string& path) { return frame.savePng(path); });
}

void ScreenCapture::processPending(const std::function<bool(const std::string& path)>& write) {
  if (pending().empty()) return;
  std::vector<Pending> batch;
  // Emptying the queue first lets a call-back request another capture without disturbing this
  // loop; that one waits for the next processPending().
  batch.swap(pending());
  for (auto& p : batch) {
    std::string path = FileUtils::instance().getWritablePath() + p.file;
    bool ok = false;
    if (!plainName(p.file))
      log("capture: refusing file name \"%s\"", printable(p.file).c_str());
    else
      ok = write(path);
    if (!ok) log("capture: %s failed", printable(path).c_str());
    // The path is passed on failure too, even for a refused name, so a call-back has to check `ok`
    // first.
    finish(p, ok, path);
  }
}

void ScreenCapture::cancelAll() {
  std::vector<Pending> batch;
  batch.swap(pending());
  for (auto& p : batch) finish(p, false, FileUtils::instance().getWritablePath() + p.file);
}

}  // namespace pv
