// What the stand-in promotion server (pvtest::HttpServer) serves in the
// catalogue and popup tests: the catalogue paths and texts, and pictures.
#pragma once
#include <SDL.h>
#include <SDL_image.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

namespace promotest {

inline constexpr const char* kExitPath = "/harbingale_extra/universal/back_exit.xml";
inline constexpr const char* kStartPath = "/harbingale_extra/universal/start_universal_landscape.txt";

// A real PNG picture of w x h pixels in two colours (top half, bottom half).
inline std::string pngBytes(int w, int h) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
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

inline std::string startCatalogue(const std::string& useCase, const std::string& load, const std::string& show,
                                  const std::string& thumbUrl, const std::string& adUrl) {
  return "adA=on|adB=off|useCase=" + useCase + "|load=" + load + "|show=" + show +
         "|apps=com.x.a,com.x.b,com.x.c,com.x.d|thumb=" + thumbUrl + "|app=com.x.promo|ad=" + adUrl;
}

}  // namespace promotest
