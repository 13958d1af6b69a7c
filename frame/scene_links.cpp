/*
 * Keeps one table of function pointers, copied in by setSceneLinks, and passes each request for a
 * screen on through it after testing the entry. With an entry unset, requests for scenes and
 * popups log a line, and the numeric ones quietly answer 0.
 */
#include "frame/scene_links.h"

#include "engine/core/log.h"

namespace {
SceneLinks gLinks;

pv::Scene* make(SceneFactory factory, const char* what) {
  if (!factory) {
    pv::log("no scene links: %s cannot be opened", what);
    return nullptr;
  }
  return factory();
}
}  // namespace

void setSceneLinks(const SceneLinks& links) { gLinks = links; }

namespace links {

pv::Scene* level(unsigned number) {
  // The null factory is passed just for make's log line. A set table that knows no such number
  // gives a null factory, and so a null scene without a log line.
  if (!gLinks.level) return make(nullptr, "a level");
  SceneFactory factory = gLinks.level(number);
  return factory ? factory() : nullptr;
}

unsigned levelCount() { return gLinks.levelCount ? gLinks.levelCount() : 0; }

unsigned nextLevel(unsigned number) { return gLinks.nextLevel ? gLinks.nextLevel(number) : 0; }

pv::Scene* selection() { return make(gLinks.selection, "the level selection"); }

pv::Scene* mainMenu() { return make(gLinks.mainMenu, "the main menu"); }

pv::Scene* photo(unsigned number) {
  if (!gLinks.photo) return make(nullptr, "the photo scene");
  return gLinks.photo(number);
}

void levelComplete(pv::Layer* host, int number) {
  if (gLinks.levelComplete)
    gLinks.levelComplete(host, number);
  else
    pv::log("no scene links: the level-complete popup cannot be shown");
}

pv::Layer* exitPopup(pv::Menu* menu, pv::Layer* layer) {
  if (gLinks.exitPopup) return gLinks.exitPopup(menu, layer);
  pv::log("no scene links: no exit popup");
  return nullptr;
}

}  // namespace links
