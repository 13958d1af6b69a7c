/*
 * Turns SDL events into calls of the InputHandlers, with touch points converted to design space.
 * pollEvents() drains SDL's queue into handle(), which sorts events by type: touches go through
 * began(), moved() and ended(), window state through goBackground() and goForeground(). The mapper
 * remembers which source holds the touch, its last point and whether the game is in the
 * background, so repeated or foreign events are dropped. An unset handler is skipped, but the
 * state still changes. The free functions dress the window and switch fullscreen.
 */
#include "engine/render/window.h"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/core/director.h"
#include "engine/core/log.h"

namespace pv {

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
  // SDL_WINDOW_FULLSCREEN_DESKTOP contains this bit, so the test holds for both kinds of
  // fullscreen.
  return window && (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0;
}

void setFullscreen(SDL_Window* window, bool on) {
  if (!window || isFullscreen(window) == on) return;
  // The desktop's own resolution: no mode switch, and the frame follows through SIZE_CHANGED.
  if (SDL_SetWindowFullscreen(window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
    log("window: cannot switch fullscreen %s: %s", on ? "on" : "off", SDL_GetError());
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
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
      // Fingers come as finger events; SDL's mouse copies of them are skipped.
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return;
      began(Source::Mouse, 0, mousePoint(e.button.windowID, e.button.x, e.button.y));
      break;
    case SDL_MOUSEMOTION:
      // Plain hovering stops here too: without a press the source is not Mouse.
      if (e.motion.which == SDL_TOUCH_MOUSEID || source_ != Source::Mouse) return;
      moved(mousePoint(e.motion.windowID, e.motion.x, e.motion.y));
      break;
    case SDL_MOUSEBUTTONUP:
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || source_ != Source::Mouse)
        return;
      ended(mousePoint(e.button.windowID, e.button.x, e.button.y));
      break;
    case SDL_FINGERDOWN:
      // SDL gives finger positions as fractions of the window, so a 1x1 window scales them: (0.5,
      // 0.25) becomes (480, 480).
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
        // An unknown window id gives null, which both functions accept.
        setFullscreen(w, !isFullscreen(w));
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
        case SDL_WINDOWEVENT_SIZE_CHANGED: {
          // The event carries window units; the renderer's output size in pixels replaces it when
          // it can be read.
          Size s(e.window.data1, e.window.data2);
          if (SDL_WasInit(SDL_INIT_VIDEO)) {
            SDL_Window* w = SDL_GetWindowFromID(e.window.windowID);
            SDL_Renderer* r = w ? SDL_GetRenderer(w) : nullptr;
            int pw = 0, ph = 0;
            if (r && SDL_GetRendererOutputSize(r, &pw, &ph) == 0 && pw > 0 && ph > 0) s = Size(pw, ph);
          }
          if (s.width > 0 && s.height > 0) {
            Director::instance().setFrameSize(s);
            if (h_.resized) h_.resized(s);
          }
          break;
        }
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
