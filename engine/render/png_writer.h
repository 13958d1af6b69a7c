// PNG files of frames, written with libpng.
//
// Screenshots (the autoplay tour's) are many and only looked at: they are encoded
// fast (unfiltered, at libdeflate's first level) on worker threads, so the game's frames go
// on meanwhile (a browser build has no threads: there, in the frame that takes them).
// The game's own photo keeps the small encoding and is written at once.
#pragma once
#include <memory>
#include <string>
#include <cstdint>
#include <vector>

#include "engine/render/sdl_renderer.h"

namespace pv {

enum class PngEncoding {
  Small,  // zlib's default level, the Paeth filter (the game's photo)
  Fast,   // unfiltered, libdeflate's first level: under a third of the time, about the same size
};

// Pixels of a frame as the offscreen renderer draws them: ARGB8888 rows.
struct FramePixels {
  int w = 0, h = 0, pitch = 0;
  std::vector<uint8_t> bytes;
};

// The frame drawn last into `out` (its buffer reused); false when it cannot be read.
bool copyFrame(SdlRenderer& r, FramePixels& out);

// Writes an ARGB8888 or RGB24 surface as an RGB PNG at `path`, through a temporary
// file beside it renamed into place (FileUtils::writeReplacing: only a regular file
// or nothing is replaced). False, with the reason in `why` when given, when it
// cannot (nothing is logged: the caller says so).
bool writePng(const std::string& path, SDL_Surface* pixels, PngEncoding encoding, std::string* why = nullptr);
bool writePng(const std::string& path, const FramePixels& pixels, PngEncoding encoding);

// Screenshots written in the background. Worker threads only encode and write: they
// never log or trace, so the trace stays the same run after run.
class PngQueue {
 public:
  static PngQueue& instance();
  // A buffer for a frame's pixels, reused from pictures already written: frames are
  // megabytes each, and fresh ones cost more to map than to fill.
  FramePixels buffer();
  // Takes the frame's pixels and writes them fast at `path` in the background. While
  // many pictures are pending it writes the oldest itself, so memory stays bounded.
  void submit(std::string path, FramePixels pixels);
  // Every submitted picture written (the caller writes what is still pending); the
  // paths that could not be.
  std::vector<std::string> finish();

  ~PngQueue();

 private:
  PngQueue() = default;
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace pv
