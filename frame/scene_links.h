// Where the game's layers lead: a level, the level selection, the main menu, the
// level-complete popup and the exit popup. The frame and the layers above it do
// not include the screens they lead to; the level table hands them over once at
// start (installSceneLinks), so the game's folders stay layered.
#pragma once

namespace pv {
class Layer;
class Menu;
class Scene;
}  // namespace pv

using SceneFactory = pv::Scene* (*)();

struct SceneLinks {
  SceneFactory (*level)(unsigned number) = nullptr;  // null outside the level table
  unsigned (*levelCount)() = nullptr;                // the levels are numbered from 1 to this
  unsigned (*nextLevel)(unsigned number) = nullptr;  // where a level's next leads (its settings)
  SceneFactory selection = nullptr;                  // where home leads
  SceneFactory mainMenu = nullptr;
  // The photo scene for the photo level `number` took; its replay leads back there.
  pv::Scene* (*photo)(unsigned number) = nullptr;
  // The level-complete popup of level `number`, added over `host` and shown.
  void (*levelComplete)(pv::Layer* host, int number) = nullptr;
  // A fresh exit popup for `layer` (not added); `menu` is disabled while it is up.
  pv::Layer* (*exitPopup)(pv::Menu* menu, pv::Layer* layer) = nullptr;
};

void setSceneLinks(const SceneLinks& links);

namespace links {
// The scenes are null (and say so in the log) when nothing was handed over.
pv::Scene* level(unsigned number);
// 0 when nothing was handed over.
unsigned levelCount();
unsigned nextLevel(unsigned number);
pv::Scene* selection();
pv::Scene* mainMenu();
pv::Scene* photo(unsigned number);
void levelComplete(pv::Layer* host, int number);
pv::Layer* exitPopup(pv::Menu* menu, pv::Layer* layer);
}  // namespace links
