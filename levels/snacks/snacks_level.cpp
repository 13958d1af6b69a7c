/*
 * Plays a cooking level as one chain of 21 touch turns: cut and top the food, fry the meat, feed
 * two customers, then type the bill and take the money. Four builder methods each return a list of
 * turns, and a turn pairs the touch that does a task with the step that offers it. buildLevel
 * starts a timeline for each animated figure and stores the pointers that the later builders put
 * into their steps, so it has to run before enterLevel. enterLevel joins the four lists in playing
 * order, and startLevel offers the first turn after the greeting.
 */
#include "levels/snacks/snacks_level.h"

#include <string>

#include "keys/keys.h"

namespace {

// The art list and buildLevel both use these names, so the timelines declared and the ones started
// come from the same files.
constexpr const char* kGirlFile = "girlSkeleton2ndScene.csb";
constexpr const char* kEaterGirlFile = "girl.csb";
constexpr const char* kEaterBoyFile = "Boy.csb";
constexpr const char* kFryerFile = "6thpart2.csb";
constexpr const char* kTillFile = "4thScenePart2_0.csb";

// Adjacent string literals are joined at compile time, so kGirlEating becomes
// "sounds/restaurant-scene/speaking/girl-eating-expression.mp3". PV_SPEAKING expands PV_RESTAURANT
// at each use, so both have to stay defined until the last path below.
#define PV_RESTAURANT "sounds/restaurant-scene/"
#define PV_SPEAKING PV_RESTAURANT "speaking/"
constexpr const char* kKnifeCut = PV_RESTAURANT "knife-cut.mp3";
constexpr const char* kCheeseRub = PV_RESTAURANT "cheese-rub.mp3";
constexpr const char* kPieceShows = PV_RESTAURANT "when-cutted-piece-show.mp3";
constexpr const char* kEat = PV_RESTAURANT "eat2.mp3";
constexpr const char* kGirlEating = PV_SPEAKING "girl-eating-expression.mp3";
constexpr const char* kBoyEating = PV_SPEAKING "boy-eating-expression.mp3";
constexpr const char* kPayment1 = PV_SPEAKING "payment-cins-dragged (1).mp3";
constexpr const char* kPayment2 = PV_SPEAKING "payment-cins-dragged (2).mp3";
constexpr const char* kPayment4 = PV_SPEAKING "payment-cins-dragged (4).mp3";
// The money taken: its voice line (named with a doubled slash, the same file) and the till's drawer.
constexpr const char* kCashVoice = PV_RESTAURANT "speaking//payment-cins-dragged (1).mp3";
constexpr const char* kCashDrawer = PV_RESTAURANT "cash-to-owner.mp3";
#undef PV_SPEAKING
#undef PV_RESTAURANT
constexpr const char* kWaterAdd = "sounds/spa-scene/speaking/water-add.mp3";
constexpr const char* kPopup = "sounds/popup-come.mp3";
constexpr const char* kKeyClick = "sounds/selection.mp3";

// Builds the numbered names: "leave" + n(2) gives "leave2".
std::string n(int i) { return std::to_string(i); }

// What each tap on the keypad types on the till's display: the bill, 51 + 61.
struct KeyTap {
  // A list, because one tap may reveal several nodes; they are shown in this order.
  std::vector<const char*> shows;
};
// One entry per tap, so the third tap brings up the plus sign together with the 6. The second 1 is
// a node of its own, weight1_0, since the first one stays on the display.
const KeyTap kBill[] = {{{"weight5"}}, {{"weight1"}}, {{"plus", "weight6"}}, {{"weight1_0"}}};
// Taken from the table, so tillTurns makes one turn per entry and can tell which key is the last.
constexpr int kKeys = sizeof kBill / sizeof kBill[0];
// Shown once the bill is typed: its sum.
const char* const kSum[] = {"one", "one_0", "two"};

}  // namespace

const LevelSettings GamePlaySceneSixth::settings = {
    .level = 9,
    .sceneFile = "gamePlayScene6.csb",
    .currScene = 9,
    .otherKey = keys::styleVal,
    .otherValue = 2,
    .home = {57, 555},
    .next = {147, 555},
    .sound = {57, 475},
    .capture = CaptureButton::Hidden,
    .capturePos = {920, 220},
    .nextLevel = 10,
};

// Ranges such as "meat{0-5}" cover the numbered names that the loops below put together with n().
// A node or animation renamed in the scene files has to be renamed both here and in the turn that
// uses it.
const LevelArt GamePlaySceneSixth::art = {
    .nodes = {"bg", "bg/girl", "bg/customerEating0", "bg/customerEating1", "bg/burgerPlate", "knife", "plate",
              "plate/cheese2", "breadJam", "pepper", "leave{0-2}", "handP", "friedPlate", "friedPlate/0",
              "friedPlate/5", "part2", "part2/bottleOil", "part2/meat{0-5}", "part2/Particle", "part3",
              "part3/keyPad", "part3/handP", "part3/weight5", "part3/weight1", "part3/plus", "part3/weight6",
              "part3/weight1_0", "part3/one", "part3/one_0", "part3/two", "part3/rect"},
    .timelines = {{"gamePlayScene6.csb",
                   {"knifeAnim", "knifeAnim2", "knifeAnim3", "burgerCutting", "cheeseCome", "cheeseBack",
                    "tomatorCutting", "tomatoComplete", "pepperCome", "pepperCutting", "pizzaCome", "pizzaOnTable",
                    "part2Come", "friedPlateOnTable", "burgerAnim", "friedAnim", "friedAnim2", "burgerW", "friedW",
                    "friedW2", "part3Come"}},
                  {kGirlFile, {"anim1"}},
                  {kEaterGirlFile, {"GirlDance", "Neweyeandlips"}},
                  {kEaterBoyFile, {"HandAnimation", "lipAnimation"}},
                  {kFryerFile, {"bottleAnim", "bottleWorking", "meat{0-5}anim", "meat{0-5}W", "friedInPlate"}},
                  {kTillFile, {"customerCome", "hand{0-3}", "handOnGirl", "cashToOwner"}}},
};

// ------------------------------------------------------------------ the kitchen table

std::vector<Turn> GamePlaySceneSixth::kitchenTurns() {
  // The same knife serves turns 1, 3 and 5. Each of them has its own gate name and its own looping
  // hint, so a tap on the knife counts for the turn that is open.
  pv::Node* knife = node("knife");
  // Grabbing the cheese stops its shaking, so the shake doesn't pull against the finger. Letting
  // go slides it home in half a second and passes along a new shake, which invites another try.
  pv::Node* cheese = node("plate/cheese2");
  // One node acts as the dirt, the progress and the fading picture of the rub. The rub ends at
  // 249, just short of full, so onDone sets the opacity to 255 to leave the cheese fully opaque.
  pv::Node* bread = node("breadJam");  // the cheese on the bread: as opaque as it is covered
  pv::Node* hand = node("handP");
  pv::Node* pepper = node("pepper");
  // Tapped here to carry the pizza to the table, and tapped again in eatingTurns under another
  // gate to feed the girl.
  pv::Node* pizzaPlate = node("bg/burgerPlate");
  // Starts empty and gains one hide per pass, ending as three hides that the pepper's tap runs in
  // one go.
  Step leaves;
  for (int i = 0; i < 3; ++i) leaves = {leaves, hide(node("leave" + n(i)))};

  // The waits in a turn add up: the first one takes 2 + 2 + 1 = 5 seconds from the tap to its end.
  // Where stopEffects shares a moment with new sounds it comes before them, because it silences
  // every effect playing and would cut them off too.
  return {
      // 1. The knife cuts the bread, and the cheese comes.
      {tap("breadKnifeEnabled", knife,
           {sound("sounds/restaurant-scene/speaking/cut-bread-pieces.mp3"), play("burgerCutting"), sound(kKnifeCut),
            wait(2), stopEffects(), play("cheeseCome"),  //
            wait(2), completion(),                       //
            wait(1)}),
       play("knifeAnim", true)},
      // 2. The cheese, rubbed on the bread until it is covered.
      {rub("cheeseEnabled",
           {.grab = cheese,
            .dirt = bread,
            .progress = bread,
            .fading = {bread},
            .until = 249,
            .step = -1,
            .soundFirst = true,
            .sound = kCheeseRub,
            .onGrab = {show(hand), stopActions(cheese), sound("sounds/restaurant-scene/speaking/cheese-apply.mp3")},
            .onRub = {hide(hand)},
            .onDone = {opacity(bread, 255), completion(), slideHome(cheese),  //
                       wait(1.5), play("cheeseBack"),                         //
                       wait(2)},
            .onLift = {stopEffects(), hide(hand), slideHome(cheese, 0.5f, {shake(cheese, 7, 0, 0.35f)})}}),
       {shake(cheese), shake(hand)}},
      // 3. The same knife cuts the tomato.
      {tap("tomatoKnifeEnabled", knife,
           {play("tomatorCutting"), sound(kKnifeCut),                  //
            wait(3.33), stopEffects(), play("tomatoComplete"),          //
            wait(2), completion(),                                      //
            wait(1)}),
       play("knifeAnim2", true)},
      // 4. A pepper from the bowl onto the board.
      {tap("pepperEnabled", pepper,
           {play("pepperCome"), hide(pepper), leaves, sound(kPopup),  //
            wait(1.33), completion(),                                 //
            wait(1)}),
       shake(pepper)},
      // 5. And the pepper: the pizza is done.
      {tap("pepperKnifeEnabled", knife,
           {play("pepperCutting"), sound(kKnifeCut),  //
            wait(3.33), stopEffects(), sound("sounds/spa-scene/shower.mp3"), play("pizzaCome"),
            sound("sounds/restaurant-scene/speaking/when-burger-done.mp3"),  //
            wait(2.25), completion(),                                       //
            wait(1)}),
       play("knifeAnim3", true)},
      // 6. The pizza onto the customers' table; the frying counter comes.
      {tap("pizzaPlateEnabled", pizzaPlate,
           {play("pizzaOnTable"), sound("sounds/restaurant-scene/drag-pieces-of-veg.mp3"), stopActions(pizzaPlate),
            sound(kWaterAdd),                          //
            wait(1.5), completion(),                   //
            wait(1), play("part2Come"),                //
            wait(1)}),
       shake(pizzaPlate)},
  };
}

// ------------------------------------------------------------------ the frying counter

std::vector<Turn> GamePlaySceneSixth::fryingTurns() {
  // The sizzle spans six turns: the first piece of meat shows it and the sixth hides it, so no
  // turn in between touches it.
  pv::Node* particle = node("part2/Particle");
  std::vector<Turn> turns = {
      // 7. Oil into the pan.
      {tap("oilBottleEnabled", node("part2/bottleOil"),
           {play(fryerTimeline, "bottleWorking"), sound("sounds/restaurant-scene/speaking/oil-drop.mp3"),
            sound("sounds/restaurant-scene/oil-drop.mp3"),  //
            wait(2.5), stopEffects(), completion(),         //
            wait(1)}),
       play(fryerTimeline, "bottleAnim", true)},
  };
  // 8-13. Six pieces of meat into the pan, one by one; the pan sizzles from the first.
  for (int k = 0; k < 6; ++k) {
    // The last index is tied to the loop's bound of six; a different number of pieces needs both
    // changed, along with the ranges in the art list.
    const bool first = k == 0, last = k == 5;
    // The common ending, 2.25 seconds after the tap. For the sixth piece it is extended by three
    // waits of 2 seconds, in which the meat moves to its plate and the plate to the table, so that
    // turn lasts 8.25 seconds.
    Step done = {wait(1.25), completion(), wait(1)};
    if (last)
      done = {done, hide(particle),                                                         //
              wait(2), sound(kPayment1), play(fryerTimeline, "friedInPlate"),               //
              wait(2), sound(kPayment2), play("friedPlateOnTable"),                          //
              wait(2)};
    // The index gives each piece its own gate, so the six open one after another. An empty Step
    // fills the place of the sizzle and its sound for the later pieces.
    turns.push_back({tap(gate("meatEnabled", k), node("part2/meat" + n(k)),
                         {play(fryerTimeline, "meat" + n(k) + "W"), first ? show(particle) : Step{}, sound(kPieceShows),
                          first ? sound(kWaterAdd) : Step{}, done}),
                     play(fryerTimeline, "meat" + n(k) + "anim", true)});
  }
  return turns;
}

// ------------------------------------------------------------------ the customers

Step GamePlaySceneSixth::eats(pv::Timeline* eater, const char* bite, const char* voice, const char* chew,
                              const char* waiting) {
  // The bite plays on the scene's own timeline, while chewing plays on the eater's. Chewing isn't
  // looped, so after 2.25 seconds the eater is put back into the waiting loop; without that the
  // figure would not return to its idle movement.
  return {play(bite), sound(voice), sound(kEat), play(eater, chew),  //
          wait(2.25), play(eater, waiting, true), completion(),      //
          wait(1)};
}

std::vector<Turn> GamePlaySceneSixth::eatingTurns() {
  // The last turn nests the whole of eats and carries on after its 3.25 seconds: the till slides
  // in, the customer comes 2 seconds later, and another 2 seconds pass before the first key is
  // offered.
  return {
      // 14. The girl has the pizza, 15. the boy some meat, 16. the girl the rest; then to the till.
      {tap("girlServeEnabled", node("bg/burgerPlate"),
           eats(eaterGirlTimeline, "burgerW", kGirlEating, "Neweyeandlips", "GirlDance")),
       play("burgerAnim", true)},
      {tap("boyServeEnabled", node("friedPlate/0"),
           eats(eaterBoyTimeline, "friedW", kBoyEating, "lipAnimation", "HandAnimation")),
       play("friedAnim", true)},
      {tap("girlServe2Enabled", node("friedPlate/5"),
           {eats(eaterGirlTimeline, "friedW2", kGirlEating, "Neweyeandlips", "GirlDance"), sound(kPayment4),
            play("part3Come"),                                //
            wait(2), play(tillTimeline, "customerCome"),      //
            wait(2)}),
       play("friedAnim2", true)},
  };
}

// ------------------------------------------------------------------ the till

std::vector<Turn> GamePlaySceneSixth::tillTurns() {
  pv::Node* keyPad = node("part3/keyPad");
  pv::Node* hand = node("part3/handP");  // shown and hidden by its opacity
  // Undoes the opacity(hand, 0) of the previous tap. It goes into the offer rather than the tap,
  // so the hand stays away until the next key is wanted.
  const Step handBack = opacity(hand, 255);

  std::vector<Turn> turns;
  // 17-20. Each tap on the keypad types the next part of the bill.
  for (int k = 0; k < kKeys; ++k) {
    // Collects the nodes for this tap; for k = 2 it ends up showing plus and then weight6.
    Step shows;
    for (const char* digit : kBill[k].shows) shows = {shows, show(node(std::string("part3/") + digit))};
    Step typed = k == 0 ? Step{sound(kWaterAdd), shows, opacity(hand, 0), sound(kKeyClick)}
                        : Step{sound(kKeyClick), shows, opacity(hand, 0)};
    // A key takes 1.5 seconds. The fourth adds the three digits of the sum and one more second to
    // read them, 2.5 in all.
    Step done = {wait(0.5), completion(), wait(1)};
    if (k + 1 == kKeys) {
      for (const char* digit : kSum) done = {done, show(node(std::string("part3/") + digit))};
      done = {done, wait(1)};
    }
    // Plays hand0 to hand3, one animation per key, so a longer bill would need more of them in the
    // till's file.
    const Step pointer = play(tillTimeline, "hand" + n(k), true);
    // All four turns listen on the whole keypad, so the gate decides which part of the bill a tap
    // types. The first offer leaves out handBack because no earlier turn has hidden the hand.
    turns.push_back({tap(gate("keyEnabled", k), keyPad, {typed, done}), k == 0 ? pointer : Step{handBack, pointer}});
  }
  // 21. The money; the level is done.
  turns.push_back({tap("cashEnabled", node("part3/rect"),
                       {sound(kCashVoice), opacity(hand, 0), play(tillTimeline, "cashToOwner"), sound(kCashDrawer),  //
                        wait(1), completion(),                                                                     //
                        wait(3), popup()}),
                   {handBack, play(tillTimeline, "handOnGirl", true)}});
  return turns;
}

// ------------------------------------------------------------------ the level

void GamePlaySceneSixth::buildLevel() {
  // Everyone is there and moving from the start.
  girlNode = node("bg/girl");
  // The girl and both customers get a looping animation at once in the run below. The fryer's and
  // the till's timelines are started here too, but their animations wait for the turns that play
  // them.
  girlTimeline = runTimeline(kGirlFile, girlNode);
  eaterGirlNode = node("bg/customerEating0");
  eaterGirlTimeline = runTimeline(kEaterGirlFile, eaterGirlNode);
  eaterBoyNode = node("bg/customerEating1");
  eaterBoyTimeline = runTimeline(kEaterBoyFile, eaterBoyNode);
  fryerNode = node("part2");
  fryerTimeline = runTimeline(kFryerFile, fryerNode);
  tillNode = node("part3");
  tillTimeline = runTimeline(kTillFile, tillNode);
  run({play(girlTimeline, "anim1", true), play(eaterGirlTimeline, "GirlDance", true),
       play(eaterBoyTimeline, "HandAnimation", true)});
}

void GamePlaySceneSixth::enterLevel() {
  std::vector<Turn> turns;
  // The order of this list is the order of play, and the numbers in the builders' comments follow
  // it.
  for (auto part : {&GamePlaySceneSixth::kitchenTurns, &GamePlaySceneSixth::fryingTurns,
                    &GamePlaySceneSixth::eatingTurns, &GamePlaySceneSixth::tillTurns}) {
    std::vector<Turn> more = (this->*part)();
    turns.insert(turns.end(), more.begin(), more.end());
  }
  // Copied before the list is moved into the series; after the move, front() would read a vector
  // whose contents may be gone. kitchenTurns always returns six turns, so there is a first one.
  firstTurn_ = turns.front();
  tasks(series(std::move(turns)));
}

// The first turn has no earlier one to offer it, so it is offered from here, 3 seconds after the
// opening voice line starts.
void GamePlaySceneSixth::startLevel() {
  playEffect("sounds/restaurant-scene/speaking/start.mp3", false);
  run({wait(3), offer(firstTurn_)});
}
