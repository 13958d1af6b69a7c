#include "engine/render/window.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_syswm.h>
#undef None  // X11's, which the touch sources have a use for

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "engine/core/director.h"
#include "engine/core/log.h"

namespace pv {

namespace {

// A window made fullscreen: where it was, and whether it covers the screen by
// itself because the desktop would not make it fullscreen.
struct Windowed {
  int x = 0, y = 0, w = 0, h = 0;
  bool saved = false, covering = false;
  // Once refused, not asked again: the wait for an answer would freeze the game each time.
  bool refused = false;
};

// The window's own record; a window made later at the same address starts afresh.
Windowed& windowed(SDL_Window* window) {
  static std::unordered_map<SDL_Window*, Windowed> m;
  Windowed& s = m[window];
  if (SDL_GetWindowData(window, "pv.windowed") != &s) {
    s = Windowed{};
    SDL_SetWindowData(window, "pv.windowed", &s);
  }
  return s;
}

// The size the window has on the screen. SDL takes a fullscreen request as done
// before the desktop has acted on it, and without a window manager nothing acts on
// it; the display server knows. False where the video driver cannot tell.
bool actualWindowSize(SDL_Window* window, int& w, int& h) {
#if defined(SDL_VIDEO_DRIVER_X11)
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
  XSync(info.info.x11.display, False);
  XWindowAttributes a;
  if (!XGetWindowAttributes(info.info.x11.display, info.info.x11.window, &a)) return false;
  w = a.width;
  h = a.height;
  return true;
#else
  (void)window, (void)w, (void)h;
  return false;
#endif
}

// Waits a little for the desktop to give the window a size that `done` accepts;
// true at once where the size cannot be read.
template <class F>
bool settles(SDL_Window* window, F done) {
  const uint64_t until = SDL_GetTicks64() + 400;
  for (;;) {
    int w = 0, h = 0;
    if (!actualWindowSize(window, w, h)) return true;
    if (done(w, h)) return true;
    if (SDL_GetTicks64() >= until) return false;
    SDL_Delay(10);
  }
}

// Tells SDL the size the window really has, when it believes another one, so that
// the renderer draws the frame at the size that shows.
void takeActualSize(SDL_Window* window) {
  int w = 0, h = 0, sw = 0, sh = 0;
  SDL_GetWindowSize(window, &sw, &sh);
  if (actualWindowSize(window, w, h) && w > 0 && h > 0 && (w != sw || h != sh)) SDL_SetWindowSize(window, w, h);
}

SDL_Rect screenOf(SDL_Window* window) {
  SDL_Rect r{0, 0, 0, 0};
  int d = SDL_GetWindowDisplayIndex(window);
  SDL_GetDisplayBounds(d < 0 ? 0 : d, &r);
  return r;
}

}  // namespace

Size fitToScreen(Size asked, Size usable) {
  if (usable.width <= 0 || usable.height <= 0 || (asked.width <= usable.width && asked.height <= usable.height))
    return asked;
  // The same shape, as large as fits.
  const float k = std::min(usable.width / asked.width, usable.height / asked.height);
  return Size(std::max(1.0f, std::floor(asked.width * k)), std::max(1.0f, std::floor(asked.height * k)));
}

void setupGameWindow(SDL_Window* window, const std::string& iconPath, bool fullscreen) {
  if (!window) return;
  SDL_SetWindowMinimumSize(window, kMinWindowWidth, kMinWindowHeight);
  // An empty path skips the load and ends in the same log branch as a picture that cannot be read.
  if (SDL_Surface* icon = iconPath.empty() ? nullptr : IMG_Load(iconPath.c_str())) {
    SDL_SetWindowIcon(window, icon);
    SDL_FreeSurface(icon);
  } else {
    log("window: no icon picture at %s", iconPath.empty() ? "(none)" : iconPath.c_str());
  }
  if (fullscreen) setFullscreen(window, true);
}

bool isFullscreen(SDL_Window* window) {
  if (!window) return false;
  return (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0 || windowed(window).covering;
}

void setFullscreen(SDL_Window* window, bool on) {
  if (!window || isFullscreen(window) == on) return;
  Windowed& st = windowed(window);
  if (on) {
    SDL_GetWindowPosition(window, &st.x, &st.y);
    SDL_GetWindowSize(window, &st.w, &st.h);
    st.saved = true;
    const SDL_Rect screen = screenOf(window);
    // The desktop's own resolution: no mode switch.
    if (!st.refused && SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP) == 0 &&
        settles(window, [&](int w, int h) { return w == screen.w && h == screen.h; }))
      return;
    // The desktop left the window as it was (no window manager, or one that refuses):
    // a borderless window over the whole screen instead.
    if (!st.refused) log("window: the desktop did not make the window fullscreen; covering the screen instead");
    st.refused = true;
    SDL_SetWindowFullscreen(window, 0);
    SDL_SetWindowBordered(window, SDL_FALSE);
    SDL_SetWindowPosition(window, screen.x, screen.y);
    SDL_SetWindowSize(window, screen.w, screen.h);
    st.covering = true;
    takeActualSize(window);
    return;
  }
  const bool covering = st.covering;
  st.covering = false;
  if (covering) {
    SDL_SetWindowBordered(window, SDL_TRUE);
  } else if (SDL_SetWindowFullscreen(window, 0) != 0) {
    log("window: cannot leave fullscreen: %s", SDL_GetError());
    return;
  }
  if (st.saved && st.w > 0 && st.h > 0) {
    const SDL_Rect screen = screenOf(window);
    // The window manager gives the old size back by itself, in its own time.
    if (covering || !settles(window, [&](int w, int h) { return w != screen.w || h != screen.h; })) {
      SDL_SetWindowSize(window, st.w, st.h);
      SDL_SetWindowPosition(window, st.x, st.y);
    }
  }
  takeActualSize(window);
}

// Each axis scales on its own and y is flipped. In a 1280x720 window the pixel (640, 180) gives x
// = 640 * 960 / 1280 = 480 and y = 640 - 180 * 640 / 720 = 480. A window without area returns the
// point unchanged instead of dividing by zero.
Vec2 windowToDesign(Vec2 px, Size window) {
  if (window.width <= 0 || window.height <= 0) return px;
  return {px.x * kDesignWidth / window.width, kDesignHeight - px.y * kDesignHeight / window.height};
}

Vec2 InputMapper::mousePoint(uint32_t windowId, int x, int y) const {
  // Mouse coordinates are in window units, which may differ from drawable pixels.
  Size win = Director::instance().getFrameSize();
  // The director's frame size stays as the fallback when video is not running, the id is unknown
  // or the window reports no size.
  if (SDL_WasInit(SDL_INIT_VIDEO)) {
    if (SDL_Window* w = SDL_GetWindowFromID(windowId)) {
      int ww = 0, wh = 0;
      SDL_GetWindowSize(w, &ww, &wh);
      if (ww > 0 && wh > 0) win = Size(ww, wh);
    }
  }
  return windowToDesign(Vec2(x, y), win);
}

void InputMapper::began(Source s, int64_t finger, Vec2 p) {
  if (source_ != Source::None) return;  // one touch at a time
  source_ = s;
  finger_ = finger;
  last_ = p;
  if (h_.touchBegan) h_.touchBegan(p);
}

// Does not check who holds the touch; handle() must let through only the holder's events.
void InputMapper::moved(Vec2 p) {
  last_ = p;
  if (h_.touchMoved) h_.touchMoved(p);
}

void InputMapper::ended(Vec2 p) {
  // Cleared before the handler runs, so touchActive() is already false inside it.
  source_ = Source::None;
  last_ = p;
  if (h_.touchEnded) h_.touchEnded(p);
}

void InputMapper::goBackground() {
  if (background_) return;
  // The button-up may never reach a hidden window; end the touch where it was.
  if (source_ != Source::None) ended(last_);
  background_ = true;
  if (h_.background) h_.background();
}

void InputMapper::goForeground() {
  if (!background_) return;
  background_ = false;
  if (h_.foreground) h_.foreground();
}

void InputMapper::handle(const SDL_Event& e) {
  // A hidden window takes no touch and no key (a device gives it none): a finger
  // that came down there never begins a touch, so its lift ends none.
  if (background_) {
    switch (e.type) {
      case SDL_MOUSEBUTTONDOWN: case SDL_MOUSEMOTION: case SDL_MOUSEBUTTONUP:
      case SDL_FINGERDOWN: case SDL_FINGERMOTION: case SDL_FINGERUP: case SDL_KEYDOWN:
        if (h_.dropped) h_.dropped();
        return;
      default:
        break;
    }
  }
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
      // Fingers come as finger events; SDL's mouse copies of them are skipped.
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return;
      began(Source::Mouse, 0, mousePoint(e.button.windowID, e.button.x, e.button.y));
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID || source_ != Source::Mouse) return;
      moved(mousePoint(e.motion.windowID, e.motion.x, e.motion.y));
      break;
    case SDL_MOUSEBUTTONUP:
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || source_ != Source::Mouse)
        return;
      ended(mousePoint(e.button.windowID, e.button.x, e.button.y));
      break;
    case SDL_FINGERDOWN:
      began(Source::Finger, e.tfinger.fingerId, windowToDesign(Vec2(e.tfinger.x, e.tfinger.y), Size(1, 1)));
      break;
    case SDL_FINGERMOTION:
      if (source_ != Source::Finger || e.tfinger.fingerId != finger_) return;
      moved(windowToDesign(Vec2(e.tfinger.x, e.tfinger.y), Size(1, 1)));
      break;
    case SDL_FINGERUP:
      if (source_ != Source::Finger || e.tfinger.fingerId != finger_) return;
      ended(windowToDesign(Vec2(e.tfinger.x, e.tfinger.y), Size(1, 1)));
      break;
    case SDL_KEYDOWN:
      if (e.key.repeat) return;
      if (e.key.keysym.sym == SDLK_F11 && SDL_WasInit(SDL_INIT_VIDEO)) {
        SDL_Window* w = SDL_GetWindowFromID(e.key.windowID);
        setFullscreen(w, !isFullscreen(w));
        // The frame follows the window at once, whatever events the switch left queued.
        if (w) frameSizeChanged(w, Size(0, 0));
        return;
      }
      if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_BACKSPACE || e.key.keysym.sym == SDLK_AC_BACK)
        if (h_.backKey) h_.backKey();
      break;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
          goBackground();
          break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_MAXIMIZED:
          goForeground();
          break;
        case SDL_WINDOWEVENT_EXPOSED:
          if (h_.exposed) h_.exposed();
          break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          frameSizeChanged(SDL_WasInit(SDL_INIT_VIDEO) ? SDL_GetWindowFromID(e.window.windowID) : nullptr,
                           Size(e.window.data1, e.window.data2));
          break;
        default:
          break;
      }
      break;
    case SDL_APP_WILLENTERBACKGROUND:
      goBackground();
      break;
    case SDL_APP_DIDENTERFOREGROUND:
      goForeground();
      break;
    case SDL_QUIT:
      if (h_.quit) h_.quit();
      break;
    default:
      break;
  }
}

void InputMapper::frameSizeChanged(SDL_Window* w, Size s) {
  SDL_Renderer* r = w ? SDL_GetRenderer(w) : nullptr;
  int pw = 0, ph = 0;
  if (r && SDL_GetRendererOutputSize(r, &pw, &ph) == 0 && pw > 0 && ph > 0) s = Size(pw, ph);
  if (s.width <= 0 || s.height <= 0) return;
  Director::instance().setFrameSize(s);
  if (h_.resized) h_.resized(s);
}

void InputMapper::pollEvents() {
  SDL_Event e;
  while (SDL_PollEvent(&e)) handle(e);
}

void pollEvents(const InputHandlers& handlers) {
  // Static, so a touch or a stay in the background carries over from one call to the next while
  // the handlers are replaced.
  static InputMapper mapper;
  mapper.setHandlers(handlers);
  mapper.pollEvents();
}

}  // namespace pv
