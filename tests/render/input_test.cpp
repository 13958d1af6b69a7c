/*
 * Checks how SDL events turn into input calls, and how window points map to design coordinates.
 * Hand-built events go straight to pv::InputMapper, or through SDL's queue to pv::pollEvents,
 * while the handlers write their calls as strings into one list. That list is compared whole, so a
 * wrong order or an extra call fails a test too. Mouse mapping depends on the frame size held by
 * the shared Director, so the fixture sets it around each test.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "engine/core/director.h"
#include "engine/render/window.h"

namespace {

// Records the calls as short strings: "began 480,320", "back", ...
struct Recorder {
  std::vector<std::string> calls;
  // The returned callbacks capture this, so the Recorder must outlive whatever holds them and must
  // not be moved meanwhile. The tests declare it before the mapper, which is then destroyed first.
  pv::InputHandlers handlers() {
    // Each callback keeps only the pointer to its label, so pass string literals or other text
    // that lives as long.
    auto point = [this](const char* what) {
      return [this, what](pv::Vec2 p) {
        std::ostringstream o;
        o << what << " " << p.x << "," << p.y;
        calls.push_back(o.str());
      };
    };
    auto plain = [this](const char* what) { return [this, what] { calls.push_back(what); }; };
    pv::InputHandlers h;
    h.touchBegan = point("began");
    h.touchMoved = point("moved");
    h.touchEnded = point("ended");
    h.backKey = plain("back");
    h.background = plain("background");
    h.foreground = plain("foreground");
    h.quit = plain("quit");
    h.dropped = plain("dropped");
    h.resized = [this](pv::Size s) {
      std::ostringstream o;
      o << "resized " << s.width << "x" << s.height;
      calls.push_back(o.str());
    };
    return h;
  }
};

// Positions are window pixels with y growing downwards. A which of 0 stands for an ordinary mouse;
// SDL_TOUCH_MOUSEID marks mouse events that SDL makes from touches.
SDL_Event mouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
  SDL_Event e{};
  e.type = type;
  e.button.x = x;
  e.button.y = y;
  e.button.button = button;
  e.button.which = which;
  return e;
}
SDL_Event mouseDown(int x, int y, Uint8 b = SDL_BUTTON_LEFT, Uint32 which = 0) {
  return mouseButton(SDL_MOUSEBUTTONDOWN, x, y, b, which);
}
SDL_Event mouseUp(int x, int y, Uint8 b = SDL_BUTTON_LEFT, Uint32 which = 0) {
  return mouseButton(SDL_MOUSEBUTTONUP, x, y, b, which);
}
SDL_Event mouseMove(int x, int y, Uint32 which = 0) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = x;
  e.motion.y = y;
  e.motion.which = which;
  return e;
}
// SDL gives finger positions as fractions of the window, not pixels: (0.25, 0.75) becomes 240,160
// in design units.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}
// A non-zero repeat marks a key held down; the table expects no second "back" from it.
SDL_Event key(SDL_Keycode k, Uint8 repeat = 0) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = k;
  e.key.repeat = repeat;
  return e;
}
// For a size change d1 and d2 are the new width and height; the other events used here leave them
// 0.
SDL_Event window(Uint8 what, int d1 = 0, int d2 = 0) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = what;
  e.window.data1 = d1;
  e.window.data2 = d2;
  return e;
}
SDL_Event plain(Uint32 type) {
  SDL_Event e{};
  e.type = type;
  return e;
}

struct Case {
  const char* name;
  std::vector<SDL_Event> events;
  std::vector<std::string> expected;
};

class InputTest : public ::testing::Test {
 protected:
  void SetUp() override { pv::Director::instance().setFrameSize({1280, 720}); }
  // The Director outlives each test, so a frame size changed by a resize event would otherwise
  // carry over.
  void TearDown() override { pv::Director::instance().setFrameSize({1280, 720}); }
};

}  // namespace

TEST(WindowToDesign, StretchesAndFlips) {
  EXPECT_EQ(pv::windowToDesign({0, 0}, {1280, 720}), pv::Vec2(0, 640));
  EXPECT_EQ(pv::windowToDesign({1280, 720}, {1280, 720}), pv::Vec2(960, 0));
  // x is 640 * 960 / 1280 = 480; y is flipped, (720 - 180) * 640 / 720 = 480.
  EXPECT_EQ(pv::windowToDesign({640, 180}, {1280, 720}), pv::Vec2(480, 480));
  // A 1x1 window size lets finger fractions use the same mapping.
  EXPECT_EQ(pv::windowToDesign({0.25f, 0.75f}, {1, 1}), pv::Vec2(240, 160));
}

TEST_F(InputTest, EventsBecomeCalls) {
  // Expected strings are design points at 1280x720. While the window is hidden, each press,
  // release or key gives one "dropped", and minimised followed by hidden gives a single
  // "background".
  const Case cases[] = {
      {"mouse press, drag and release",
       {mouseDown(640, 360), mouseMove(1280, 0), mouseUp(0, 720)},
       {"began 480,320", "moved 960,640", "ended 0,0"}},
      {"motion with no button down is not a touch", {mouseMove(10, 10), mouseUp(10, 10)}, {}},
      {"other mouse buttons are ignored",
       {mouseDown(10, 10, SDL_BUTTON_RIGHT), mouseMove(20, 20), mouseUp(10, 10, SDL_BUTTON_RIGHT)},
       {}},
      {"a finger, with a second finger ignored while it is down",
       {finger(SDL_FINGERDOWN, 1, 0.25f, 0.75f), finger(SDL_FINGERDOWN, 2, 0.9f, 0.9f),
        finger(SDL_FINGERMOTION, 2, 0.8f, 0.8f), finger(SDL_FINGERMOTION, 1, 0.5f, 0.5f),
        finger(SDL_FINGERUP, 2, 0.8f, 0.8f), finger(SDL_FINGERUP, 1, 0.5f, 0.5f)},
       {"began 240,160", "moved 480,320", "ended 480,320"}},
      {"the mouse is ignored while a finger is down",
       {finger(SDL_FINGERDOWN, 7, 0.5f, 0.5f), mouseDown(0, 0), mouseMove(5, 5), mouseUp(0, 0),
        finger(SDL_FINGERUP, 7, 0.5f, 0.5f)},
       {"began 480,320", "ended 480,320"}},
      {"a finger is ignored while the mouse is down",
       {mouseDown(0, 0), finger(SDL_FINGERDOWN, 3, 0.5f, 0.5f), finger(SDL_FINGERUP, 3, 0.5f, 0.5f), mouseUp(0, 0)},
       {"began 0,640", "ended 0,640"}},
      {"SDL's mouse copies of fingers are not a second touch",
       {finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f), mouseDown(640, 360, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID),
        mouseUp(640, 360, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID), mouseDown(0, 0, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID),
        finger(SDL_FINGERUP, 1, 0.5f, 0.5f)},
       {"began 480,320", "ended 480,320"}},
      {"back keys",
       {key(SDLK_ESCAPE), key(SDLK_BACKSPACE), key(SDLK_AC_BACK), key(SDLK_a), key(SDLK_ESCAPE, 1)},
       {"back", "back", "back"}},
      {"minimise and restore",
       {window(SDL_WINDOWEVENT_SHOWN), window(SDL_WINDOWEVENT_MINIMIZED), window(SDL_WINDOWEVENT_HIDDEN),
        window(SDL_WINDOWEVENT_RESTORED), window(SDL_WINDOWEVENT_SHOWN)},
       {"background", "foreground"}},
      {"hidden and shown", {window(SDL_WINDOWEVENT_HIDDEN), window(SDL_WINDOWEVENT_SHOWN)}, {"background", "foreground"}},
      {"hidden during a touch ends it first",
       {mouseDown(640, 360), mouseMove(0, 0), window(SDL_WINDOWEVENT_MINIMIZED), mouseUp(0, 0),
        window(SDL_WINDOWEVENT_RESTORED)},
       {"began 480,320", "moved 0,640", "ended 0,640", "background", "dropped", "foreground"}},
      {"no touch or key reaches a hidden window, and a finger down there lifts in the foreground as nothing",
       {window(SDL_WINDOWEVENT_MINIMIZED), mouseDown(640, 360), mouseUp(640, 360), key(SDLK_ESCAPE),
        finger(SDL_FINGERDOWN, 4, 0.5f, 0.5f), window(SDL_WINDOWEVENT_RESTORED), finger(SDL_FINGERMOTION, 4, 0.1f, 0.1f),
        finger(SDL_FINGERUP, 4, 0.1f, 0.1f), mouseDown(0, 0), mouseUp(0, 0)},
       {"background", "dropped", "dropped", "dropped", "dropped", "foreground", "began 0,640", "ended 0,640"}},
      {"closing the window", {plain(SDL_QUIT)}, {"quit"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh recorder and mapper per case keep a held touch or hidden state from leaking into the
    // next.
    Recorder rec;
    pv::InputMapper m(rec.handlers());
    for (const auto& e : c.events) m.handle(e);
    EXPECT_EQ(rec.calls, c.expected);
    // Every sequence must leave no touch held, even one cut short by hiding the window.
    EXPECT_FALSE(m.touchActive());
  }
}

TEST_F(InputTest, ResizeUpdatesTheFrameSizeAndTheMouseMapping) {
  Recorder rec;
  pv::InputMapper m(rec.handlers());
  m.handle(window(SDL_WINDOWEVENT_SIZE_CHANGED, 800, 400));
  EXPECT_EQ(pv::Director::instance().getFrameSize(), pv::Size(800, 400));
  // With the new size, 400 * 960 / 800 = 480 and (400 - 100) * 640 / 400 = 480; the old 1280x720
  // would give x = 300.
  m.handle(mouseDown(400, 100));
  m.handle(mouseUp(400, 100));
  EXPECT_EQ(rec.calls, (std::vector<std::string>{"resized 800x400", "began 480,480", "ended 480,480"}));
}

TEST_F(InputTest, PushedEventsArePolled) {
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
  // Events already queued would show up as extra calls, so the queue is emptied before pushing.
  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  SDL_Event k = key(SDLK_ESCAPE);
  SDL_Event q = plain(SDL_QUIT);
  ASSERT_EQ(SDL_PushEvent(&k), 1);
  ASSERT_EQ(SDL_PushEvent(&q), 1);
  Recorder rec;
  pv::pollEvents(rec.handlers());
  // Both events must come out of one poll, in the order they were pushed.
  EXPECT_EQ(rec.calls, (std::vector<std::string>{"back", "quit"}));
  SDL_QuitSubSystem(SDL_INIT_EVENTS);
}
