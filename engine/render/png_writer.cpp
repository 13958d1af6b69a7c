#include "engine/render/png_writer.h"

#include <SDL2/SDL.h>
#include <png.h>
#include <zlib.h>

#include <algorithm>
#include <condition_variable>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <deque>
#include <mutex>
#include <thread>
#include <unistd.h>
#if defined(__linux__)
#include <sched.h>
#endif

#include "engine/core/file_utils.h"
#include "engine/render/png_fast.h"

namespace pv {

namespace {

// libpng's messages go to the caller with the failure instead of standard error: the
// writers run on worker threads, which never log.
void onPngError(png_structp png, png_const_charp message) {
  if (auto* says = static_cast<std::string*>(png_get_error_ptr(png))) *says = message;
  png_longjmp(png, 1);
}
void onPngWarning(png_structp png, png_const_charp message) {
  auto* says = static_cast<std::string*>(png_get_error_ptr(png));
  if (says && says->empty()) *says = message;
}

}  // namespace

png_structp createPngWriter(std::string* says) {
  return png_create_write_struct(PNG_LIBPNG_VER_STRING, says, onPngError, onPngWarning);
}

bool encodeWithLibpng(FILE* f, int w, int h, int pitch, const uint8_t* pixels, bool argb, int level, int strategy,
                      int filter, std::string* libpngSays) {
  png_structp png = createPngWriter(libpngSays);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    return false;
  }
  std::vector<png_bytep> rows(static_cast<size_t>(h));
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_init_io(png, f);
  png_set_IHDR(png, info, static_cast<png_uint_32>(w), static_cast<png_uint_32>(h), 8, PNG_COLOR_TYPE_RGB,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  // Otherwise libpng's own choice (zlib's default level, its strategy for the filter).
  if (level >= 0) png_set_compression_level(png, level);
  if (strategy >= 0) png_set_compression_strategy(png, strategy);
  png_set_filter(png, PNG_FILTER_TYPE_BASE, filter);
  png_write_info(png, info);
  // ARGB8888 is B, G, R, A in memory here: written as RGB with the fourth byte dropped.
  if (argb) {
    png_set_bgr(png);
    png_set_filler(png, 0, PNG_FILLER_AFTER);
  }
  for (int y = 0; y < h; ++y) rows[static_cast<size_t>(y)] = const_cast<png_bytep>(pixels) + static_cast<ptrdiff_t>(y) * pitch;
  png_write_image(png, rows.data());
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

namespace {

bool encode(FILE* f, int w, int h, int pitch, const uint8_t* pixels, bool argb, PngEncoding encoding,
            std::string* libpngSays) {
  if (encoding == PngEncoding::Fast) return encodeFast(f, w, h, pitch, pixels, argb, libpngSays);
  // One filter for every row: within 1% of the size libpng's row-by-row choice
  // gives a frame of the game, in two thirds of the time (bench_png).
  return encodeWithLibpng(f, w, h, pitch, pixels, argb, -1, -1, PNG_FILTER_PAETH, libpngSays);
}

// Beside the target under a temporary name and renamed, so a reader never sees half
// a picture and a kill leaves only a temporary that the next run removes.
bool writeThrough(const std::string& path, int w, int h, int pitch, const uint8_t* pixels, bool argb,
                  PngEncoding encoding, std::string* why) {
  std::string ignored, libpngSays;
  std::string* reason = why ? why : &ignored;
  bool ok = FileUtils::writeReplacing(
      path,
      [&](const std::string& temp) {
        FILE* f = std::fopen(temp.c_str(), "wb");
        if (!f) return false;
        bool ok = encode(f, w, h, pitch, pixels, argb, encoding, &libpngSays);
        return std::fclose(f) == 0 && ok;
      },
      reason);
  if (!ok && !libpngSays.empty()) *reason += " (libpng: " + libpngSays + ")";
  return ok;
}

}  // namespace

// Tries to swap buffers with the offscreen renderer, then to copy its surface, then readPixels().
// After a swap the renderer goes on in the buffer `out` brought, so its surface no longer holds
// this frame.
bool copyFrame(SdlRenderer& r, FramePixels& out) {
  if (r.offscreenSurface() && r.takeFrame(out.bytes)) {
    // The offscreen frame changes hands: nothing is copied.
    out.w = r.frameWidth();
    out.h = r.frameHeight();
    out.pitch = out.w * 4;
    return true;
  }
  SurfacePtr read;
  SDL_Surface* s = r.offscreenSurface();
  if (!s || s->format->format != SDL_PIXELFORMAT_ARGB8888) {
    read = r.readPixels();
    s = read.get();
  }
  if (!s) return false;
  out.w = s->w;
  out.h = s->h;
  // Rows are packed without the surface's padding, hence the row-by-row copy: 100 pixels wide
  // gives a pitch of 400.
  out.pitch = s->w * 4;
  out.bytes.resize(static_cast<size_t>(out.pitch) * s->h);
  for (int y = 0; y < s->h; ++y)
    std::memcpy(out.bytes.data() + static_cast<size_t>(y) * out.pitch, static_cast<const uint8_t*>(s->pixels) + y * s->pitch,
                static_cast<size_t>(out.pitch));
  return true;
}

bool writePng(const std::string& path, SDL_Surface* pixels, PngEncoding encoding, std::string* why) {
  if (!pixels || (pixels->format->format != SDL_PIXELFORMAT_ARGB8888 && pixels->format->format != SDL_PIXELFORMAT_RGB24)) {
    if (why) *why = "no picture to write";
    return false;
  }
  return writeThrough(path, pixels->w, pixels->h, pixels->pitch, static_cast<const uint8_t*>(pixels->pixels),
                      pixels->format->format == SDL_PIXELFORMAT_ARGB8888, encoding, why);
}

bool writePng(const std::string& path, const FramePixels& pixels, PngEncoding encoding) {
  if (pixels.w <= 0 || pixels.h <= 0 || pixels.bytes.size() < static_cast<size_t>(pixels.pitch) * pixels.h) return false;
  return writeThrough(path, pixels.w, pixels.h, pixels.pitch, pixels.bytes.data(), true, encoding, nullptr);
}

// ------------------------------------------------------------------ the queue

namespace {

unsigned usableCores() {
#if defined(__linux__)
  cpu_set_t set;
  if (sched_getaffinity(0, sizeof set, &set) == 0 && CPU_COUNT(&set) > 0) return static_cast<unsigned>(CPU_COUNT(&set));
#endif
  return std::max(1u, std::thread::hardware_concurrency());
}

}  // namespace

struct PngQueue::State {
  std::mutex m;
  std::condition_variable work, idle;
  std::deque<std::pair<std::string, FramePixels>> jobs;
  std::vector<FramePixels> spare;  // buffers of pictures already written
  std::vector<std::string> failed;
  std::vector<std::thread> workers;
  // Jobs taken off the list but not finished yet.
  int busy = 0;
  bool stopping = false;

  // Counts waiting jobs only; with four workers busy, twelve pictures can be held at once.
  static constexpr size_t kMaxPending = 8;

  // Writes the oldest pending picture, the lock let go meanwhile.
  void writeOne(std::unique_lock<std::mutex>& lock) {
    auto job = std::move(jobs.front());
    jobs.pop_front();
    ++busy;
    lock.unlock();
    bool ok = writePng(job.first, job.second, PngEncoding::Fast);
    lock.lock();
    spare.push_back(std::move(job.second));
    if (!ok) failed.push_back(job.first);
    --busy;
    if (jobs.empty() && busy == 0) idle.notify_all();
  }

  void loop() {
    std::unique_lock lock(m);
    for (;;) {
      work.wait(lock, [this] { return stopping || !jobs.empty(); });
      if (jobs.empty()) return;
      writeOne(lock);
    }
  }
};

PngQueue& PngQueue::instance() {
  static PngQueue q;
  return q;
}

// A reused buffer still has its old size and pixels; before the first submit, or with none spare,
// an empty one is returned.
FramePixels PngQueue::buffer() {
  if (!state_) return {};
  std::lock_guard lock(state_->m);
  if (state_->spare.empty()) return {};
  FramePixels b = std::move(state_->spare.back());
  state_->spare.pop_back();
  return b;
}

void PngQueue::submit(std::string path, FramePixels pixels) {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
  // No threads in this build: written here, on the main thread.
  if (!state_) state_ = std::make_unique<State>();
  bool ok = writePng(path, pixels, PngEncoding::Fast);
  if (!ok) state_->failed.push_back(path);
  state_->spare.push_back(std::move(pixels));
  return;
#endif
  if (!state_) {
    state_ = std::make_unique<State>();
    // One core stays with the game: the cores this process may run on, not the
    // machine's (taskset, a container's share), else more encoders than cores
    // take turns with the game's own thread.
    unsigned n = std::clamp(usableCores(), 2u, 5u) - 1;
    for (unsigned i = 0; i < n; ++i) state_->workers.emplace_back([s = state_.get()] { s->loop(); });
  }
  std::unique_lock lock(state_->m);
  // Many pending: the caller writes one itself rather than wait, so that on few
  // cores the game's thread and the writers share the work to the end.
  while (state_->jobs.size() >= State::kMaxPending) state_->writeOne(lock);
  state_->jobs.emplace_back(std::move(path), std::move(pixels));
  state_->work.notify_one();
}

std::vector<std::string> PngQueue::finish() {
  if (!state_) return {};
  std::unique_lock lock(state_->m);
  while (!state_->jobs.empty()) state_->writeOne(lock);
  state_->idle.wait(lock, [this] { return state_->jobs.empty() && state_->busy == 0; });
  std::vector<std::string> failed = std::move(state_->failed);
  state_->failed.clear();
  std::sort(failed.begin(), failed.end());
  return failed;
}

PngQueue::~PngQueue() {
  if (!state_) return;
  {
    // Set under the lock so a worker about to wait cannot miss the wake-up.
    std::lock_guard lock(state_->m);
    state_->stopping = true;
  }
  state_->work.notify_all();
  // Workers use State through a raw pointer, so they must end before it is freed.
  for (std::thread& t : state_->workers) t.join();
}

}  // namespace pv
