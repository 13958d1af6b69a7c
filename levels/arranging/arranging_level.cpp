#include "levels/arranging/arranging_level.h"

#include <string>

#include "keys/keys.h"

namespace {

constexpr const char* kGirlFile = "girlSkeleton5thScene.csb";
constexpr const char* kCustomerFile = "girlCustomer.csb";
constexpr const char* kGirlHand = "girl/mainBone/rightShoulderBone/rightArmBone/rightHandBone/";
constexpr const char* kCustomerHand = "customer/MainCenterBone/leftUpperBone/leftCenterBone/leftDownBone/";

constexpr const char* kPick = "sounds/arranging-items/customer-pick-item.mp3";
constexpr const char* kPop = "sounds/popup-come.mp3";

std::string voice(int n) { return "sounds/arranging-items/speaking/" + std::to_string(n) + ".mp3"; }
std::string n(int i) { return std::to_string(i); }

// The shelf table, in the order the touches are tested: the good, its voice line.
// The goods in her hand are drawn in the same order, the first on top, so that where
// two overlap a touch takes the one the player sees; she holds the second load only
// once she has fetched it.
struct ShelfGood {
  int k;
  int voice;
};
const ShelfGood kShelf[] = {
    {0, 0},                                                  // the first good, alone
    {1, 1}, {2, 1}, {3, 3}, {5, 4}, {7, 5}, {8, 6},          // the first load
    {4, 7}, {6, 1}, {9, 3}, {10, 4},                         // the second load
};
constexpr int kFirstLoad = 1, kSecondLoad = 7, kRows = 11;

// The customer's four, each handed over with its voice line.
const int kCustomerVoice[] = {5, 6, 7, 7};

}  // namespace

const LevelSettings GamePlaySceneFifth::settings = {
    .level = 8,
    .sceneFile = "gamePlayScene5.csb",
    .currScene = 8,
    .otherKey = keys::styleVal,
    .otherValue = 2,
    .home = {57, 555},
    .next = {57, 385},
    .sound = {57, 475},
    .capture = CaptureButton::Hidden,
    .capturePos = {920, 220},
    .nextLevel = 9,
};

const LevelArt GamePlaySceneFifth::art = {
    .nodes = {"girl", "customer", "handP", "rect", "rect2", "{0-10}", "{0-10}InPlate",
              "girl/mainBone/rightShoulderBone/rightArmBone/rightHandBone/{0-10}",
              "customer/MainCenterBone/leftUpperBone/leftCenterBone/leftDownBone/{0-3}"},
    .timelines = {{"gamePlayScene5.csb", {"handAnim", "girlBack", "girlCome", "customerCome", "customerBack"}, {"rest"}},
                  {kGirlFile, {"anim1", "completionTask"}},
                  {kCustomerFile, {"NewHandAnimation"}}},
};

// ------------------------------------------------------------------ beats

Step GamePlaySceneFifth::idle() { return play(girlTimeline, "anim1", true); }

Step GamePlaySceneFifth::cheer() { return play(girlTimeline, "completionTask"); }

Step GamePlaySceneFifth::reward(int k) {
  // The honey is the one good after which she goes on idling.
  return {completion(), k == 4 ? Step{cheer(), idle()} : Step{idle(), cheer()}};
}

// ------------------------------------------------------------------ the shelf

Task GamePlaySceneFifth::shelfRow(int row) {
  const int k = kShelf[row].k;
  pv::Node* place = place_[k];
  pv::Node* loose = loose_[k];
  pv::Node* held = held_[k];
  // The first good is taken from the zone over her hand; the pointer shows the way
  // until the first good of the load is taken.
  const bool pointer = k <= 1;
  return drag(gate("itemEnabled", k),
              {.grab = k == 0 ? rect_ : loose,
               .item = loose,
               .place = place,
               .onGrab = {sound(kPick), pointer ? Step{pause("rest"), hide(handP_)} : Step{}, show(place), show(loose),
                          hide(held)},
               // After the first good, its load is offered at once (in a load, nextTurn() stands for nothing).
               .onLand = {hide(loose), spinIn(place), hide(held), sound(voice(kShelf[row].voice)), nextTurn(),  //
                          wait(1), reward(k)},
               .onMiss = {hide(place), k == 0 ? show(handP_) : Step{},
                          slideHome(loose, 0.5f, {show(held), hide(loose), k == 0 ? play("handAnim", true) : Step{}})}});
}

// ------------------------------------------------------------------ the customer

std::vector<Turn> GamePlaySceneFifth::customerTurns() {
  std::vector<Turn> turns;
  for (int k = 0; k < 4; ++k) {
    Step after;
    if (k == 0) after = {completion(), cheer(), idle()};
    if (k == 1 || k == 2) after = {idle(), completion(), cheer()};
    if (k == 3) after = {completion(), cheer(), idle(),  //
                         wait(2), play("customerBack"),  //
                         wait(2.5), popup()};
    turns.push_back({drag(gate("customerItemEnabled", k),
                          {.grab = place_[k],
                           .place = rect2_,
                           .onGrab = {sound(kPick), show(given_[k])},
                           .onLand = {hide(place_[k]), spinIn(given_[k]), sound(voice(kCustomerVoice[k])),  //
                                      wait(1), after},
                           .onMiss = {slideHome(place_[k]), hide(given_[k])}}),
                     shake(place_[k], 0, 10, 0.25f)});
  }
  return turns;
}

// ------------------------------------------------------------------ the level

void GamePlaySceneFifth::buildLevel() {
  girlNode = node("girl");
  girlTimeline = runTimeline(kGirlFile, girlNode);
  customerNode = node("customer");
  customerTimeline = runTimeline(kCustomerFile, customerNode);
  run(play(customerTimeline, "NewHandAnimation", true));
  runAction(repeatForever({wait(0.5), play(girlTimeline, "anim1"), wait(8)}));
}

void GamePlaySceneFifth::enterLevel() {
  for (int k = 0; k < kGoods; ++k) {
    place_[k] = node(n(k));
    loose_[k] = node(n(k) + "InPlate");
    held_[k] = node(kGirlHand + n(k));
  }
  for (int k = 0; k < 4; ++k) given_[k] = node(kCustomerHand + n(k));
  for (int row = 0; row < kRows; ++row)
    if (pv::Node* held = held_[kShelf[row].k]) {
      held->setLocalZOrder(kRows - row);
      held->setVisible(row < kSecondLoad);
    }
  handP_ = node("handP");
  rect_ = node("rect");
  rect2_ = node("rect2");

  std::vector<Task> first, second;
  for (int row = kFirstLoad; row < kSecondLoad; ++row) first.push_back(shelfRow(row));
  for (int row = kSecondLoad; row < kRows; ++row) second.push_back(shelfRow(row));
  // She walks off for the second load, whose goods can be taken as soon as she goes;
  // she comes back holding those still to be put on the shelf and not in the finger
  // (a good let go shows in her hand again once it is back).
  Step fetched = {wait(1), play("girlBack"), wait(1), play("girlCome")};
  for (int row = kSecondLoad; row < kRows; ++row)
    fetched = {fetched, call([this, k = kShelf[row].k] {
                 bool carried = loose_[k] && loose_[k]->isVisible();
                 if (held_[k] && isOpen(gate("itemEnabled", k)) && !carried) held_[k]->setVisible(true);
               })};

  std::vector<Turn> turns = {
      // The first good, alone, from her hand.
      {shelfRow(0), {shake(held_[0], 0, 10, 0.25f), play("handAnim", true)}},
      together(std::move(first)),
      // The shelf is full: the customer comes in and asks for the first good.
      together(std::move(second), {wait(1.5), play("customerCome"), sound(kPop), wait(1.25)}, fetched),
  };
  for (Turn& t : customerTurns()) turns.push_back(std::move(t));
  firstTurn_ = offer(turns.front());
  tasks(series(std::move(turns)), RowOrder::FirstHit);
}

void GamePlaySceneFifth::startLevel() {
  run({sound("sounds/arranging-items/speaking/start.mp3"), firstTurn_});
}
