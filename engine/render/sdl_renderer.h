// Drawing into a window (SDL's renderer) or an offscreen surface (pixman).
//
// The 960x640 design area (origin bottom-left) is stretched onto the whole frame,
// x and y scaled independently, with no letterbox.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/renderer.h"
#include "engine/render/rasteriser.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Window;
typedef struct _TTF_Font TTF_Font;
union pixman_image;

namespace pv {

struct SurfaceDeleter {
  void operator()(SDL_Surface* s) const;
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// How a window's frames are drawn: by SDL's renderer picture by picture, or by the
// game itself (as offscreen) and handed to SDL as one picture; Auto: the game itself
// where SDL's renderer draws on the CPU (PV_WINDOW_DRAW=sdl or frame chooses).
enum class WindowDraw { Auto, Sdl, Frame };

class SdlRenderer : public Renderer {
 public:
  // A resizable window titled "Pennyvale" of `frame` pixels (as large as fits on the
  // screen); null (and a log line) when no window can be opened.
  static std::unique_ptr<SdlRenderer> createWindow(int width, int height, bool vsync = true,
                                                   WindowDraw draw = WindowDraw::Auto);
  // Whether Auto draws the frame itself for an SDL renderer with these flags, this name
  // and (OpenGL) this GL_RENDERER: when it is not accelerated, or is OpenGL on a CPU
  // rasteriser (llvmpipe), which calls itself accelerated.
  static bool drawsOwnFrame(uint32_t rendererFlags, const std::string& renderer, const std::string& glRenderer);
  // A window that draws its own frames.
  bool ownFrame() const { return ownFrame_; }
  // An offscreen ARGB8888 surface of `frame` pixels, drawn with pixman; needs no
  // video subsystem. `keepCopies` off draws every picture directly (for comparison).
  static std::unique_ptr<SdlRenderer> createOffscreen(int width, int height, bool keepCopies = true);
  ~SdlRenderer() override;
  SdlRenderer(const SdlRenderer&) = delete;
  SdlRenderer& operator=(const SdlRenderer&) = delete;

  void drawTexture(const Texture& tex, const Rect& src, Size size, const AffineTransform& world,
                   uint8_t opacity, Color3B tint) override;
  void drawBox(const std::string& label, Size size, const AffineTransform& world, uint8_t opacity,
               Color3B color) override;
  void fillRect(const Rect& r, const AffineTransform& world, Color3B color, uint8_t opacity) override;

  // Clear to black and draw the director's scene (with its fade).
  void drawFrame();
  // Show what was drawn (a window); no-op offscreen.
  void present();
  // drawFrame, then the pending screen captures, then present. A window skips a
  // frame that would draw exactly what it shows already.
  void renderFrame();
  // The window's contents were lost (uncovered, resized): draw the next frame anew.
  void invalidate() { shownSignature_ = 0; }
  // Frames a window has presented.
  uint64_t presentCount() const { return presents_; }

  // Pixels of the frame drawn last, as ARGB8888; null on failure. After a window's
  // present() the scene is drawn again for them, as its buffer is then undefined.
  SurfacePtr readPixels();
  // The frame drawn last as a PNG; false (a log line, the reason in `why`) when it
  // cannot be written.
  bool savePng(const std::string& path, std::string* why = nullptr);

  // Frame size in pixels (the window's drawable size, or the surface's).
  int frameWidth() const;
  int frameHeight() const;
  bool isOffscreen() const { return window_ == nullptr; }
  // The surface an offscreen renderer draws into, or a window its own frames (else null).
  SDL_Surface* offscreenSurface() const { return target_; }
  // Offscreen: hands the frame drawn last over in `pixels` (ARGB8888 rows of
  // frameWidth() * 4 bytes) and draws the next frames into the buffer given in
  // exchange, without copying; what that buffer holds is gone at the next frame.
  bool takeFrame(std::vector<uint8_t>& pixels);
  SDL_Window* window() const { return window_; }
  // Null offscreen.
  SDL_Renderer* sdl() const { return renderer_; }
  // Label textures currently cached (placeholder boxes).
  size_t labelCacheSize() const { return labels_.size(); }

  // A picture as this renderer keeps it: an SDL texture (window) or a premultiplied
  // pixman image (offscreen).
  // Offscreen: the rasteriser's picture (pix, and `visible`, outside which all texels are transparent).
  struct Image : RasterPicture {
    SDL_Texture* tex = nullptr;
    int w = 0, h = 0;
    bool ready() const { return tex || pix; }
  };
  struct TextureEntry;
  // Offscreen: copies of pictures and turned fills drawn in the same place again,
  // kept ready for plain copies, and their bytes (at most kMaxScaledBytes).
  static constexpr size_t kMaxScaledBytes = kRasterCacheBytes;
  size_t scaledCacheSize() const;
  size_t scaledCacheBytes() const;

 private:
  SdlRenderer() = default;
  bool init();
  // False when there is nothing to draw into.
  bool beginFrame();
  bool makeImage(SDL_Surface* s, Image& out);
  void dropImage(Image& img);
  const Image* imageFor(const Texture& tex);
  void quad(const AffineTransform& m, const Rect& r, Color3B color, uint8_t alpha);
  void quads(const AffineTransform& m, const Rect* r, int n, Color3B color, uint8_t alpha);
  void texturedQuad(const Image& img, const Rect& src, Size size, const AffineTransform& m, Color3B tint,
                    uint8_t alpha);
  const Image* label(const std::string& text);

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Surface* target_ = nullptr;  // offscreen, or a window's own frame
  std::vector<uint8_t> frameBytes_;  // target_'s pixels
  // A window that draws its frames with pixman into target_ and uploads them to stream_.
  bool ownFrame_ = false;
  SDL_Texture* stream_ = nullptr;
  bool pixmanDraws() const { return !renderer_ || ownFrame_; }
  bool resizeOwnFrame();
  void uploadOwnFrame();
  bool bindFrame(int w, int h);
  bool videoInit_ = false, ttfInit_ = false, presented_ = false;
  uint64_t shownSignature_ = 0;  // what the window shows; 0: unknown
  uint64_t presents_ = 0;
  uint32_t textureFormat_ = 0;
  TTF_Font* font_ = nullptr;
  pixman_image* frame_ = nullptr;  // pixman's view of target_
  std::vector<uint32_t> tinted_;   // pixman drawing: scratch for tinted pictures
  std::unordered_map<std::string, Image> labels_;
  std::unordered_set<TextureEntry*> entries_;
  std::unique_ptr<RasterCache> scaled_;  // pixman drawing only
  // Design space to frame pixels, refreshed at the start of each frame.
  AffineTransform view_;
  friend void freeTextureEntry(void*);
};

// The design-to-pixel transform for a frame of `width` x `height` pixels.
AffineTransform designToFrame(float width, float height);

}  // namespace pv
