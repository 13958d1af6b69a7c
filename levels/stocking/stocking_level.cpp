#include "levels/stocking/stocking_level.h"

#include <iterator>
#include <string>

namespace {

constexpr const char* kSceneFile = "gamePlayScene3.csb";
constexpr const char* kGirlFile = "girlSkeleton2ndScene.csb";
constexpr const char* kPickingFile = "scene3Part2.csb";
constexpr const char* kApple = "girl/mainBone/rightShoulderBone/rightArmBone/rightHandBone/apple";

constexpr const char* kDragged = "sounds/items-picking/items-dragged.mp3";
constexpr const char* kShelfPick = "sounds/arranging-items/customer-pick-item.mp3";
constexpr const char* kPopupSound = "sounds/popUp/popups (3).mp3";

// The girl's lines, numbered: sounds/arranging-items/speaking/0.mp3 and on.
std::string voice(int n) { return "sounds/arranging-items/speaking/" + std::to_string(n) + ".mp3"; }

std::string inBg(const char* name) { return std::string("bg/") + name; }
std::string onStall(const char* name) { return std::string("part2/bg/") + name; }

// Stage 1: the spoiled fruits, dropped into their own bins in this order. Each lies
// in "bg" where the scene file puts it and slides back there after a miss.
struct SpoiledFruit {
  const char* fruit;  // in "bg"
  const char* bin;    // the bin's front, the drop target
  const char* hand;   // the pointing hand over the fruit
  const char* binOpen;
  const char* put;
  const char* binClose;
  int voice;
  const char* arrival;  // brings the fruit into view; the first is there from the start
};
constexpr SpoiledFruit kSpoiled[] = {
    {"strawberrySpoil", "strawberryBinFront", "handPf0", "strawberryBinOpen", "strawberryPut", "strawberryBinClose", 0,
     nullptr},
    {"lemonSpoil", "lemonBinFront", "handPf1", "lemonBinOpen", "lemonPut", "lemonBinClose", 1, "lemonCome"},
    {"peachSpoil", "peachBinFront", "handPf2", "peachBinOpen", "peachPut", "peachBinClose", 2, "peachCome"},
};

// Stage 2: the fresh goods of the picking view, dragged onto the trolley ("part2" →
// "rect") one at a time.
struct PickingItem {
  const char* item;    // in "part2" → "bg"
  const char* loop;    // its hint while it waits (looping)
  const char* held;    // the picking timeline's still frame while it is held
  const char* action;  // the trolley takes it
  int voice;
  const char* then;    // played before the next item is offered (the stall moves on)
};
constexpr PickingItem kPicking[] = {
    {"strawberry0", "strawberryAnim", "strawberryHeld", "strawberryWorking", 3, nullptr},  // strawberries
    {"orange0", "orangeAnim", "orangeHeld", "orangeWorking", 4, nullptr},                  // oranges
    {"pineApple0", "pinapleAnim", "pinapleHeld", "pineAppleWorking", 5, "bgMove"},        // pineapple
    {"Sprite_22_0", "lemonAnim", "lemonHeld", "lemonWorking", 6, nullptr},                 // lemons
    {"cabbage", "cabbageAnim", "cabbageHeld", "cabbageWorking", 7, nullptr},               // cabbage
    {"Sprite_19_0", "shalgamAnim", "shalgamHeld", "shalgamWorking", 0, nullptr},           // turnips
};
constexpr double kStallMoves = 2.5;  // after "bgMove", before the lemons

// Stage 3: the goods in the trolley, each dragged to its place in a cabinet, four a
// cabinet. Before it rises out of the trolley an item is moved by `offset` at once;
// it rises by `slide` in 0.5 s. Both are moves from where it stands.
struct ShelfItem {
  const char* item;   // in "bg"
  const char* place;  // in "bg"
  int voice;
  pv::Vec2 offset;
  pv::Vec2 slide;
  const char* cabinet;  // brings its cabinet into view, for the first item of the second and third
};
constexpr ShelfItem kShelf[] = {
    {"applePiecePlacedW", "applePiecePlaced", 1, {0, -200}, {0, 200}, nullptr},
    {"nashpatiPiecePlacedW", "nashpatiPiecePlaced", 2, {0, -200}, {0, 200}, nullptr},
    {"bananaPiecePlacedW", "bananaPiecePlaced", 3, {-150, -200}, {150, 200}, nullptr},
    {"grapePiecePlacedW", "grapePiecePlaced", 4, {0, -200}, {0, 200}, nullptr},
    {"matterPlacedW", "matterPlaced", 5, {0, -200}, {0, 200}, "2ndCabinet"},
    {"beanPlacedW", "beanPlaced", 6, {100, -200}, {100, 200}, nullptr},
    {"pumpkinPlacedW", "pumpkinPlaced", 7, {-100, -200}, {100, 220}, nullptr},
    {"benganPlacedW", "benganPlaced", 0, {70, -200}, {-70, 220}, nullptr},
    {"beachPlacedW", "beachPlaced", 1, {100, -200}, {100, 220}, "3rdCabinet"},
    {"garnishPlacedW", "garnishPlaced", 2, {0, -200}, {0, 220}, nullptr},
    {"chalePlacedW", "chalePlaced", 3, {0, -200}, {-30, 220}, nullptr},
    {"pepperPlacedW", "pepperPlaced", 4, {0, -200}, {-30, 220}, nullptr},
};
constexpr int kSpoiledCount = std::size(kSpoiled);
constexpr int kPickingCount = std::size(kPicking);
constexpr int kShelfCount = std::size(kShelf);

// What the code above looks up and plays, from the same tables.
LevelArt artOfTheTables() {
  LevelArt a = {
      .nodes = {"girl", kApple, "part2", "part2/handP", "part2/rect", "popup", "trollyFood"},
      .timelines = {{kSceneFile, {"back", "popupCome", "2ndPartCome"}},
                    {kPickingFile, {"bgMove"}, {}},
                    {kGirlFile, {"anim1", "completionTask"}}},
  };
  auto& scene = a.timelines[0].animations;
  auto& picking = a.timelines[1];
  for (const SpoiledFruit& f : kSpoiled) {
    a.nodes.insert(a.nodes.end(), {inBg(f.fruit), f.bin, f.hand});
    scene.insert(scene.end(), {f.binOpen, f.put, f.binClose});
    if (f.arrival) scene.push_back(f.arrival);
  }
  for (const PickingItem& p : kPicking) {
    a.nodes.push_back(onStall(p.item));
    picking.animations.insert(picking.animations.end(), {p.loop, p.action});
    picking.marks.push_back(p.held);
  }
  for (const ShelfItem& s : kShelf) {
    a.nodes.insert(a.nodes.end(), {inBg(s.item), inBg(s.place)});
    if (s.cabinet) scene.push_back(s.cabinet);
  }
  return a;
}

}  // namespace

const LevelSettings GamePlaySceneThird::settings = {
    .level = 6,
    .sceneFile = kSceneFile,
    .currScene = 6,
    .home = {57, 555},
    .next = {57, 385},
    .sound = {57, 475},
    .nextLevel = 7,
};

const LevelArt GamePlaySceneThird::art = artOfTheTables();

// ------------------------------------------------------------------ the girl's beats

Step GamePlaySceneThird::completionBeat() { return {completion(), play(girlTimeline, "completionTask")}; }

Step GamePlaySceneThird::idleBeat() { return play(girlTimeline, "anim1", true); }

// ------------------------------------------------------------------ stage 1

std::vector<Turn> GamePlaySceneThird::spoiledTurns() {
  pv::Node* popup = node("popup");
  // After the last fruit: back to the first cabinet, the popup, and the picking view comes in.
  const Step pickingComes = {play("back"),                                   //
                             wait(1), play("popupCome"), sound(kPopupSound),  //
                             wait(3.5), play("2ndPartCome"),                  //
                             wait(1), hide(popup)};
  std::vector<Turn> turns;
  for (int i = 0; i < kSpoiledCount; ++i) {
    const SpoiledFruit& f = kSpoiled[i];
    pv::Node* fruit = spoiled_[i];
    pv::Node* hand = node(f.hand);
    Drag d = {.grab = fruit,
              .place = node(f.bin),
              .onGrab = {sound(kDragged), stopActions(fruit), play(f.binOpen), hide(hand)},
              .onLand = {sound(voice(f.voice)), hide(fruit), play(f.put),  //
                         wait(1), play(f.binClose),                        //
                         wait(0.5), completionBeat(),                      //
                         wait(1), idleBeat(),                              //
                         wait(1), i + 1 == kSpoiledCount ? pickingComes : Step{}},
              .onMiss = {show(hand), slideHome(fruit, 0.5f, {play(f.binClose), shakeRandom(fruit, 0, 10, 0.35f)})}};
    // The first is in view from the start; the others come into view.
    Step offer = f.arrival ? Step{play(f.arrival), shakeRandom(fruit, 0, 10, 0.35f)} : shake(fruit, 0, 10);
    turns.push_back({drag(gate("spoiledEnabled", i), d), {offer, hint(hand)}});
  }
  return turns;
}

// ------------------------------------------------------------------ stage 2

std::vector<Turn> GamePlaySceneThird::pickingTurns() {
  pv::Node* trolley = node("part2/rect");
  pv::Node* hand = node("part2/handP");
  pv::Node* trollyFood = node("trollyFood");
  // After the last item the picking view fades, and the first trolley item is put under the trolley.
  const Step shelvingStarts = {fade(pickingNode, 0.5f, 0), shelfPrepare(0),  //
                               wait(0.25), hide(pickingNode), show(trollyFood)};
  std::vector<Turn> turns;
  for (int i = 0; i < kPickingCount; ++i) {
    const PickingItem& p = kPicking[i];
    pv::Node* item = node(onStall(p.item));
    Step then = i + 1 == kPickingCount ? shelvingStarts
                : p.then              ? Step{play(pickingTimeline, p.then), wait(kStallMoves)}
                                      : Step{};
    Drag d = {.grab = item,
              .place = trolley,
              .onGrab = {sound(kDragged), show(hand), pause(pickingTimeline, p.held)},
              .onLand = {sound(voice(p.voice)), hide(hand), hide(item), play(pickingTimeline, p.action),  //
                         wait(1.5), completionBeat(),                                                     //
                         wait(1), idleBeat(),                                                             //
                         wait(1), then},
              .onMiss = {slideHome(item, 0.5f, {play(pickingTimeline, p.loop, true)}), hide(hand)}};
    turns.push_back({drag(gate("pickEnabled", i), d), play(pickingTimeline, p.loop, true)});
  }
  return turns;
}

// ------------------------------------------------------------------ stage 3

Step GamePlaySceneThird::shelfPrepare(int i) {
  return bringOn(shelfItem_[i], 0, kShelf[i].offset);
}

std::vector<Turn> GamePlaySceneThird::shelfTurns() {
  std::vector<Turn> turns;
  for (int i = 0; i < kShelfCount; ++i) {
    pv::Node* item = shelfItem_[i];
    pv::Node* place = node(inBg(kShelf[i].place));
    // The next item goes under the trolley; its cabinet comes into view first if it has one of its own.
    Step then;
    if (i + 1 < kShelfCount && kShelf[i + 1].cabinet) {
      then = {wait(1), play(kShelf[i + 1].cabinet), shelfPrepare(i + 1), wait(1)};
    } else if (i + 1 < kShelfCount) {
      then = {shelfPrepare(i + 1), wait(1)};
    }
    // The place shows half-transparent while its item is held.
    Drag d = {.grab = item,
              .place = place,
              .onGrab = {sound(kShelfPick), stopActions(item), show(place), opacity(place, 150)},
              .onLand = {sound(voice(kShelf[i].voice)), hide(item), opacity(place, 255), spinIn(place),  //
                         wait(1), completionBeat(),                                                      //
                         wait(1), idleBeat(), then},
              .onMiss = {slideHome(item, 0.5f, {shake(item)}), hide(place)}};
    // It rises out of the trolley.
    turns.push_back({drag(gate("shelfEnabled", i), d),
                     {show(item), shake(item), bringOn(item, 0.5f, kShelf[i].slide)}});
  }
  return turns;
}

// ------------------------------------------------------------------ the level

void GamePlaySceneThird::enterLevel() {
  girlNode = node("girl");
  girlTimeline = runTimeline(kGirlFile, girlNode);
  run(hide(node(kApple)));  // never shown in this level
  pickingNode = node("part2");
  pickingTimeline = runTimeline(kPickingFile, pickingNode, false);
  run(shake(node("part2/handP"), 0, 6, 0.25f));

  for (int i = 0; i < kSpoiledCount; ++i) spoiled_[i] = node(inBg(kSpoiled[i].fruit));
  for (int i = 0; i < kShelfCount; ++i) shelfItem_[i] = node(inBg(kShelf[i].item));

  // One item after another, through the three stages; the popup 3 s after the last.
  std::vector<Turn> turns = spoiledTurns();
  for (std::vector<Turn> stage : {pickingTurns(), shelfTurns()}) turns.insert(turns.end(), stage.begin(), stage.end());
  firstTurn_ = offer(turns.front());
  tasks(series(std::move(turns), {wait(3), popup()}));
}

void GamePlaySceneThird::startLevel() {
  playEffect("sounds/arranging-items/speaking/start.mp3", false);
  run({idleBeat(), wait(3), firstTurn_});
}
