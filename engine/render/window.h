// Window and input events turned into the game's calls.
//
// The mouse and the touch-screen fingers make one touch at a time; Escape,
// Backspace and the Android back key are the back key; a minimised or hidden
// window is the background; closing the window quits.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/geometry.h"

union SDL_Event;
struct SDL_Window;

namespace pv {

struct InputHandlers {
  // Design-space points (960x640, origin bottom-left). F11 switches the window
  // to and from fullscreen by itself.
  std::function<void(Vec2)> touchBegan, touchMoved, touchEnded;
  std::function<void()> backKey, background, foreground, quit;
  // A touch or key that came while the window was hidden, and so never reaches the game.
  std::function<void()> dropped;
  // The window's drawable size changed (the director's frame size is already updated).
  std::function<void(Size)> resized;
  // The window's contents must be drawn again (uncovered, restored).
  std::function<void()> exposed;
};

// The smallest window the game is still playable in: half the design area.
constexpr int kMinWindowWidth = 480, kMinWindowHeight = 320;

// Dresses the game's window: minimum size, the icon picture at `iconPath` (a
// log line when it cannot be read; the desktop's default icon then stays) and
// fullscreen when asked.
void setupGameWindow(SDL_Window* window, const std::string& iconPath, bool fullscreen);
// Fullscreen on the desktop's resolution, or back to the window it was (F11). When
// the desktop does not do it (no window manager), a borderless window covers the
// screen instead. Either way SDL, and so the renderer, then has the window's real size.
void setFullscreen(SDL_Window* window, bool on);
bool isFullscreen(SDL_Window* window);
// A window of `asked` pixels, shrunk (same shape) to fit `usable`, the screen less its panels.
Size fitToScreen(Size asked, Size usable);

// Window pixels (origin top-left) of a `window`-sized window to design space.
Vec2 windowToDesign(Vec2 px, Size window);

class InputMapper {
 public:
  InputMapper() = default;
  explicit InputMapper(InputHandlers h) : h_(std::move(h)) {}
  void setHandlers(InputHandlers h) { h_ = std::move(h); }
  // Drains SDL's event queue.
  void pollEvents();
  void handle(const SDL_Event& e);
  bool touchActive() const { return source_ != Source::None; }
  bool inBackground() const { return background_; }

 private:
  enum class Source { None, Mouse, Finger };
  void began(Source s, int64_t finger, Vec2 p);
  void moved(Vec2 p);
  void ended(Vec2 p);
  void goBackground();
  void goForeground();
  // The director's frame takes the renderer's output size (else `s`), when it differs.
  void frameSizeChanged(SDL_Window* w, Size s);
  Vec2 mousePoint(uint32_t windowId, int x, int y) const;

  InputHandlers h_;
  Source source_ = Source::None;
  int64_t finger_ = 0;
  Vec2 last_;
  bool background_ = false;
};

// One mapper for the process, for a runner that only has the handlers.
void pollEvents(const InputHandlers& handlers);

}  // namespace pv
