#include "levels/cleaning/cleaning_level.h"

#include <string>

namespace {

constexpr const char* kGirlFile = "girlSkeleton2ndScene.csb";
constexpr const char* kHandFruit = "girl/mainBone/rightShoulderBone/rightArmBone/rightHandBone/apple";

constexpr const char* kSelection = "sounds/selection.mp3";
constexpr const char* kPopup = "sounds/popup-come.mp3";
constexpr const char* kNewItem = "sounds/Cleaning-scene/new-item-come.mp3";
constexpr const char* kIntoBin = "sounds/Cleaning-scene/item-put-in-bin.mp3";
constexpr const char* kSmell = "sounds/Cleaning-scene/when-girl-smell-item.mp3";

// The five spoiled fruits in their order of play.
struct Fruit {
  const char* name;       // "appleSpoil" on the shelf, "appleSpoilW" the copy dragged to the bin
  const char* dropVoice;  // after it lands in the bin
  const char* nextPicture;  // the next fruit, in her hand, once this one is binned
};
constexpr Fruit kFruits[5] = {
    {"apple", "sounds/Cleaning-scene/speaking/when-dirty-items-droped-in-basket (1).mp3", "fruits/strawberry.png"},
    {"strawberry", "sounds/Cleaning-scene/speaking/when-dirty-items-droped-in-basket (2).mp3", "fruits/shahtoot.png"},
    {"shahtoot", "sounds/Cleaning-scene/speaking/when-dirty-items-droped-in-basket (3).mp3", "fruits/tomato.png"},
    {"tomato", "sounds/Cleaning-scene/speaking/when-dirty-items-droped-in-basket (1).mp3", "fruits/guva.png"},
    {"guva", "sounds/Cleaning-scene/speaking/when-dirty-items-droped-in-basket (2).mp3", nullptr},
};

// The bin's lid opens and shuts by this turn.
constexpr float kLidTurn = 40;

std::string pick(int f) { return gate("fruitPickEnabled", f); }
std::string drop(int f) { return gate("fruitDropEnabled", f); }

}  // namespace

const LevelSettings GamePlaySceneSecond::settings = {
    .level = 5,
    .sceneFile = "gamePlayScene2.csb",
    .currScene = 5,
    .home = {57.5, 555},
    .next = {57, 385},
    .sound = {57, 475},
    .nextLevel = 6,
};

const LevelArt GamePlaySceneSecond::art = {
    .nodes = {"girl", kHandFruit, "door", "handP", "machineRect", "handPDust", "dustRemoverMachine",
              "dustRemoverMachine/dust", "rect", "dust{0-2}", "bg", "bg/appleSpoil", "bg/strawberrySpoil",
              "bg/shahtootSpoil", "bg/tomatoSpoil", "bg/guvaSpoil", "appleSpoilW", "strawberrySpoilW", "shahtootSpoilW",
              "tomatoSpoilW", "guvaSpoilW", "bg/basketLid", "bg/basketLower", "handPSpoilItems", "handPSmellItem",
              "fruitRect", "sponge", "bg/water{0-1}", "bg/cabniet0", "handPCabniet", "part2", "part2/spray",
              "part2/sponge", "part2/germBin{0-2}", "part2/handPBin"},
    .timelines = {{"gamePlayScene2.csb",
                   {"doorOpen", "dustMachineIndi", "throwDustInBasket", "bgMove", "handIndication", "spongeBucketCome",
                    "dipSponge", "spongeAnim", "part2Come", "germKill", "binHand", "part2Back"},
                   {"vacuumRest", "fruitsRest", "scrubRest", "binsRest"}},
                  {kGirlFile, {"anim1", "completionTask", "smell1", "backNormal", "blinking"}}},
    // Where a picked fruit flies to in "bg" (the girl's hand), where a binned one falls to.
    .spots = {"bg:fruitInHand", ":fruitInBin"},
};

// ------------------------------------------------------------------ the girl's beats

Step GamePlaySceneSecond::idle() { return play(girlTimeline, "anim1", true); }

Step GamePlaySceneSecond::completionHop() { return {completion(), play(girlTimeline, "completionTask")}; }

Step GamePlaySceneSecond::doneChime() { return {play(girlTimeline, "completionTask"), sound(kPopup)}; }

// ------------------------------------------------------------------ the tasks

// Fruit f: picked off the shelf it flies into her hand and she smells it; then,
// taken from her, its copy is dragged into the bin, whose lid opens meanwhile. Let
// go short of the bin, the fruit is back in her hand and the lid shuts at once.
std::vector<Turn> GamePlaySceneSecond::fruitTurns(int f, Step then) {
  const std::string name = kFruits[f].name;
  pv::Node* onShelf = node("bg/" + name + "Spoil");
  pv::Node* copy = node(name + "SpoilW");
  pv::Node* lid = node("bg/basketLid");
  const float lidShut = lid ? lid->getRotation() : 0;
  pv::Node* bin = node("bg/basketLower");
  pv::Node* fruitRect = node("fruitRect");
  // Only the apple, the first, has the pointing hands.
  const bool first = f == 0;
  pv::Node* shelfHand = first ? node("handPSpoilItems") : nullptr;
  pv::Node* smellHand = first ? node("handPSmellItem") : nullptr;
  return {
      {tap(pick(f), onShelf,
           {sound(kSelection), first ? pause("fruitsRest") : Step{}, hide(shelfHand), sound(kNewItem),
            stopActions(onShelf), moveTo(onShelf, 1, spot("bg", "fruitInHand")), scaleTo(onShelf, 1, 0.25f),  //
            wait(0.5), hide(onShelf), show(handFruit),                                                        //
            wait(1), sound(kSmell), play(girlTimeline, "smell1"),                                             //
            wait(2)}),
       // It bobs on the shelf; the apple's pointing hand goes round the shelf too.
       {shake(onShelf, 0, 10), first ? play("handIndication", true) : Step{}}},
      {drag(drop(f),
           {.grab = fruitRect,
            .item = copy,
            .place = bin,
            .onGrab = {hide(smellHand), rotateBy(lid, 0.25f, -kLidTurn), show(copy), hide(handFruit), sound(kIntoBin)},
            .onLand = {rotateBy(copy, 0.5f, 360), scaleTo(copy, 0.5f, 0), moveTo(copy, 0.25f, spot("", "fruitInBin")),  //
                       wait(0.5), sound(kFruits[f].dropVoice), play(girlTimeline, "backNormal"),
                       rotateBy(lid, 0.25f, kLidTurn),  //
                       wait(1), completionHop(),      //
                       wait(1), idle(), then},
            // Let go at once, the lid may still be opening: it is stopped and shut. The hidden
            // copy goes back to her hand too, so the next grab shows it there.
            .onMiss = {stopEffects(), stopActions(lid), rotateTo(lid, 0, lidShut), hide(copy), show(handFruit),
                       show(smellHand), slideHome(copy, 0)}}),
       // She holds it out and blinks.
       {hint(smellHand, 7, 0, 0.3f), play(girlTimeline, "blinking", true)}},
  };
}

std::vector<Turn> GamePlaySceneSecond::fruits() {
  std::vector<Turn> all;
  for (int f = 0; f < 5; ++f) {
    Step then = f < 4 ? texture(handFruit, kFruits[f].nextPicture) : Step{play("spongeBucketCome"), wait(1)};
    for (Turn& t : fruitTurns(f, then)) all.push_back(std::move(t));
  }
  return all;
}

void GamePlaySceneSecond::enterLevel() {
  pv::Node* girl = node("girl");
  girlTimeline = runTimeline(kGirlFile, girl);
  handFruit = node(kHandFruit);
  run(hide(handFruit));

  pv::Node* door = node("door");
  pv::Node* doorHand = node("handP");
  pv::Node* machineRect = node("machineRect");
  pv::Node* machineHand = node("handPDust");
  pv::Node* machine = node("dustRemoverMachine");
  pv::Node* machineDust = node("dustRemoverMachine/dust");
  pv::Node* floorDirt = node("rect");
  pv::Node* dust[3] = {node("dust0"), node("dust1"), node("dust2")};
  pv::Node* sponge = node("sponge");
  pv::Node* water[2] = {node("bg/water0"), node("bg/water1")};
  pv::Node* cabinet = node("bg/cabniet0");
  pv::Node* cabinetHand = node("handPCabniet");
  pv::Node* spray = node("part2/spray");
  pv::Node* binSponge = node("part2/sponge");
  pv::Node* germs[3] = {node("part2/germBin0"), node("part2/germBin1"), node("part2/germBin2")};
  pv::Node* binHand = node("part2/handPBin");

  std::vector<Turn> turns = inOrder({{
      // 1. The door opens the shop.
      {tap("doorEnabled", door,
           {sound(kSelection), hide(doorHand), play("doorOpen"), sound(kNewItem),  //
            wait(3), doneChime(),                                                  //
            wait(1), idle()}),
       hint(doorHand)},
      // 2. The machine sucks up the dust; its own dust shows only while it is over the floor's.
      {rub("machineEnabled",
           {.grab = machineRect,
            .tool = machine,
            .dirt = floorDirt,
            .progress = floorDirt,
            .fading = {dust[0], dust[1], dust[2], floorDirt},
            .sound = "sounds/Cleaning-scene/vaccume-cleaning.mp3",
            .onGrab = {pause("vacuumRest"), hide(machineHand),
                       sound("sounds/Cleaning-scene/speaking/when-cleaning-floor.mp3")},
            .onMove = {hide(machineDust)},
            .onRub = {show(machineDust)},
            // The floor keeps the faint opacity it stopped at.
            .onDone = {stopEffects(), opacity(machineHand, 0), opacity(dust[0], 0), opacity(dust[1], 0),
                       opacity(dust[2], 0), hide(machineDust), slideHome(machine, 1),  //
                       wait(0.5), completionHop(),                                    //
                       wait(1), idle()},
            .onLift = {stopEffects(), hide(machineDust), slideHome(machine, 1),  //
                       wait(0.5), show(machineHand), play("dustMachineIndi", true)}}),
       play("dustMachineIndi", true)},
      // 3. Emptied into the bin; the shop scrolls on to the fruit shelf.
      {tap("dustBinEnabled", machineRect,
           {sound(kSelection), play("throwDustInBasket"), sound(kIntoBin, true),  //
            wait(4), stopEffects(), doneChime(), idle(), play("bgMove"),          //
            wait(1)}),
       shake(machine, 0, 7, 0.3f)},
  }, fruits(), {  // 4-13. The five fruits, picked and binned.
      // 14. The sponge into the bucket.
      {tap("spongeDipEnabled", sponge,
           {sound(kSelection), play("dipSponge"), sound("sounds/Cleaning-scene/speaking/water-clean.mp3"),  //
            wait(3), play("spongeAnim", true)}),
       play("spongeAnim", true)},
      // 15. The water scrubbed off the floor; it stops shaking once the sponge is on it.
      {rub("scrubEnabled",
           {.grab = sponge,
            .dirt = water[1],
            .progress = water[1],
            .fading = {water[1], water[0]},
            .sound = "sounds/Cleaning-scene/cleaning-with-sponge.mp3",
            .onGrab = {shake(water[1], 0, 5, 0.25f), shake(water[0], 0, 5, 0.25f), pause("scrubRest"),
                       sound(kNewItem)},
            .onRub = {stopActions(water[0]), stopActions(water[1])},
            .onDone = {stopEffects(), opacity(water[1], 0), opacity(water[0], 0), slideHome(sponge, 1),  //
                       wait(0.5), completionHop(),                                                     //
                       wait(1), idle()},
            .onLift = {stopEffects(), slideHome(sponge, 1), stopActions(water[0]), stopActions(water[1]),  //
                       wait(0.5), play("spongeAnim", true)}}),
       {}},
      // 16. The cabinet opens onto its germs and bins.
      {tap("cabinetEnabled", cabinet,
           {sound(kSelection), hide(cabinetHand), play("part2Come"), sound(kNewItem),  //
            wait(1), doneChime(), nextTurn(),                                          //
            wait(1), idle()}),
       hint(cabinetHand, 0, 7, 0.3f)},
      // 17. The spray kills the germs in the air.
      {tap("germSprayEnabled", spray,
           {stopActions(spray), sound(kSelection), play("germKill"), sound("sounds/Cleaning-scene/hand-shower.wav", true),
            wait(6.66), stopEffects(), doneChime(),  //
            wait(1), nextTurn(), idle()}),
       shake(spray, 0, 5)},
      // 18. The bins scrubbed clean, and the level is done.
      {rub("binScrubEnabled",
           {.grab = binSponge,
            .dirt = germs[0],
            .progress = germs[0],
            .fading = {germs[0], germs[1], germs[2]},
            .sound = "sounds/Cleaning-scene/cleaning-brush.mp3",
            .onGrab = {play("binHand", true), opacity(binHand, 255)},
            .onRub = {opacity(binHand, 0), pause("binsRest")},
            .onDone = {stopEffects(), opacity(germs[0], 0), opacity(germs[1], 0), opacity(germs[2], 0),
                       slideHome(binSponge, 1),                      //
                       wait(0.5), completionHop(),                  //
                       wait(1), idle(), play("part2Back"),           //
                       wait(3.33), popup()},
            .onLift = {stopEffects(), opacity(binHand, 0), slideHome(binSponge, 1),  //
                       wait(0.5), play("binHand", true)}}),
       shake(binSponge, 0, 5)},
  }});
  opening_ = {idle(), wait(3), offer(turns.front())};
  tasks(series(std::move(turns)));
}

void GamePlaySceneSecond::startLevel() {
  playEffect("sounds/Cleaning-scene/speaking/start.mp3", false);
  run(opening_);
}
