/*
 * Runs the first level as one ordered list of nineteen turns, from waking the girl to her
 * finishing her juice. enterLevel() looks up the scene's nodes, builds each turn from small
 * reusable steps and hands the list to series(); nothing the player sees starts there.
 * startLevel() then plays the opening and, after 3 s, the first turn's offer, which enterLevel()
 * kept in alarm_. The girl has a timeline of her own, so her idle loop and lip movement are played
 * apart from the scene's animations.
 */
#include "levels/morning/morning_level.h"

#include <string>

#include "keys/keys.h"
#include "engine/core/actions.h"

namespace {

constexpr const char* kGirlFile = "girlSkeleton1stScene.csb";
// Ends in a slash because child names are appended straight to it, as in kHead + "rough0".
constexpr const char* kHead = "sittingGirl/mainBone/headBone/";

constexpr const char* kPlateSound = "sounds/girl-awake-up/plates-dragged.mp3";
constexpr const char* kPlateVoice = "sounds/girl-awake-up/speaking/when-plates-dragged.mp3";
constexpr const char* kFoodSound = "sounds/girl-awake-up/food-dragged.mp3";
// The two food voices are not tied to one food: this one is heard when the cake lands, with the
// first and third biscuits and when the cake is eaten; the other when the biscuits land and with
// the second biscuit.
constexpr const char* kFood1Voice = "sounds/girl-awake-up/speaking/while-eating-food1.mp3";
constexpr const char* kFood2Voice = "sounds/girl-awake-up/speaking/while-eating-food2.mp3";
constexpr const char* kEating = "sounds/girl-awake-up/girl-eating.mp3";
constexpr const char* kCompletion = "sounds/completion.mp3";
constexpr const char* kPopup = "sounds/popup-come.mp3";
constexpr const char* kClothChosen = "sounds/girl-awake-up/expressions0.mp3";

// Turns an index into text for node names: "gridBtn/btn" + n(2) gives "gridBtn/btn2".
std::string n(int i) { return std::to_string(i); }

}  // namespace

// Designated initializers must keep the order in which LevelSettings declares its fields, so a new
// entry has to go in at its declared place.
const LevelSettings GamePlaySceneFirst::settings = {
    .level = 1,
    .sceneFile = "gamePlayScene1.csb",
    .currScene = 1,
    .otherKey = keys::colorVal,
    .otherValue = 0,
    .home = {720, 555},
    .next = {900, 555},
    .sound = {810, 555},
    .nextLevel = 2,
    .nextClick = "sounds/selection.mp3",
    .nextStopsActions = true,
};

// Names the nodes and animations the turns below use; a range such as z{0-3} covers z0 to z3. Keep
// it in step with enterLevel(), spelling included: the cake's pieces are food0Inplate, the
// biscuits food1InPlate. In the scene's timeline entry, the second list holds the names passed to
// pause() rather than play().
const LevelArt GamePlaySceneFirst::art = {
    .nodes = {"sleepingGirl", "z{0-3}", "clock", "clockhandP", "basket", "blower", "sittingGirl",
              "sittingGirl/mainBone/headBone/blower", "sittingGirl/mainBone/headBone/rough{0-4}",
              "sittingGirl/mainBone/headBone/hairDust{0-4}", "sittingGirl/tableBone/table_92", "gridBtn",
              "gridBtn/btn{0-4}", "plateWorking", "plate0", "plate1", "grid", "grid/{0-5}", "grid/cross", "food0",
              "food0Inplate{0-1}", "food1", "food1InPlate{0-2}", "cakeEating", "Sprite_4", "Sprite_6", "juice"},
    .timelines = {{"gamePlayScene1.csb",
                   {"clockaAnim", "girlCome", "basketShower", "shower", "girlAndBtnCome", "blowerAnim", "blowerWorking",
                    "plate0Anim", "plate0W", "plate1Anim", "plate1W", "tableAnim", "btn2Anim", "biscuitEating",
                    "cakeEating", "btn3Anim", "cokieCome", "eat1", "eat2", "drinkingJuice"},
                   {"tableRest", "foodRest"}},
                  {kGirlFile, {"anim1", "lipAnim"}}},
};

// ------------------------------------------------------------------ the girl's beats

Step GamePlaySceneFirst::idle() { return play(girlTimeline, "anim1", true); }

// Played without the loop flag that idle() passes, and on the same timeline, so every sequence
// that uses it plays idle() again at its end.
Step GamePlaySceneFirst::lip() { return play(girlTimeline, "lipAnim"); }

Step GamePlaySceneFirst::lipCompletion() { return {lip(), completion()}; }

// ------------------------------------------------------------------ the tasks

// A tray item dragged onto the table. Grabbed, the tray button gives way to the item
// and what it brings; let go short of its place, the item slides home and the button
// comes back, and the same task can be tried again.
Drag GamePlaySceneFirst::trayDrag(pv::Node* button, pv::Node* item, pv::Node* place, std::vector<pv::Node*> shown,
                                  const char* grabSound, Step landed) {
  // Both start as empty steps and grow by one node per pass, so a caller may pass one node or
  // several.
  Step showAll, hideAll;
  for (pv::Node* s : shown) {
    showAll = {showAll, show(s)};
    hideAll = {hideAll, hide(s)};
  }
  // The nodes in shown appear on the grab, before the item has landed, and only a miss hides them
  // again. Nothing is added to landed, so the caller's step must itself hide the item and bring a
  // tray button back. On a miss the button's return is handed to slideHome(), so that it follows
  // the 0.5 s slide instead of overlapping it.
  return {.grab = button,
          .item = item,
          .place = place,
          .onGrab = {hide(button), show(item), showAll, sound(grabSound)},
          .onLand = landed,
          .onMiss = {stopEffects(), hideAll, slideHome(item, 0.5f, {hide(item), show(button)})}};
}

void GamePlaySceneFirst::enterLevel() {
  pv::Node* girl = node("sittingGirl");
  // Must come before the turns are built, because idle() and lip() pass girlTimeline to play() as
  // each step is made.
  girlTimeline = runTimeline(kGirlFile, girl);

  // The letters run as an action on this node, which is why the clock's tap stops her actions as
  // well as the hand's.
  pv::Node* sleepingGirl = node("sleepingGirl");
  pv::Node* clock = node("clock");
  pv::Node* clockHand = node("clockhandP");
  pv::Node* basket = node("basket");
  pv::Node* blower = node("blower");
  // A different node from the blower the player taps: this one sits at her head, is shown 1 s
  // after the tap and is hidden again when her hair is done.
  pv::Node* headBlower = node(std::string(kHead) + "blower");
  pv::Node* tablecloth = node("sittingGirl/tableBone/table_92");
  // btn[0] serves both plates: the first landing shows it again, the second shows btn[1] in its
  // place. btn[1] opens the tablecloth choice, btn[2] serves the cake and then the biscuits,
  // btn[3] brings the cookie, and btn[4] is itself the thing dragged.
  pv::Node* btn[5];
  for (int i = 0; i < 5; ++i) btn[i] = node("gridBtn/btn" + n(i));
  // One node is dragged for both plates, so each landing hides it and slides it home, ready for
  // the next grab.
  pv::Node* plateWorking = node("plateWorking");
  pv::Node* plate0 = node("plate0");
  pv::Node* plate1 = node("plate1");
  pv::Node* grid = node("grid");  // its six cells are looked up with their rows
  pv::Node* cross = node("grid/cross");
  pv::Node* cake = node("food0");
  // The pieces shake to offer the cake and vanish when it is eaten, but the touch is tested on
  // cakeEating.
  pv::Node* cakePiece[2] = {node("food0Inplate0"), node("food0Inplate1")};
  pv::Node* biscuits = node("food1");
  pv::Node* biscuit[3] = {node("food1InPlate0"), node("food1InPlate1"), node("food1InPlate2")};
  pv::Node* cakeEating = node("cakeEating");
  pv::Node* cookie[2] = {node("Sprite_4"), node("Sprite_6")};
  // Has two roles: the place where btn[4] must be dropped, shown on the grab and hidden again on a
  // miss, and then the glass that is tapped to drink.
  pv::Node* juice = node("juice");

  // The dust shows only where the timelines bring it in.
  for (int i = 0; i < 5; ++i) run(fade(node(std::string(kHead) + "hairDust" + n(i)), 0, 0));

  Step roughHairGoes;
  // The dryer turn follows these fades with wait(3) before it stops the sound and hides the head
  // blower; change the fade's 3 and that wait together.
  for (int i = 0; i < 5; ++i) roughHairGoes = {roughHairGoes, fade(node(std::string(kHead) + "rough" + n(i)), 3, 0)};

  // She chews for 2 s after a bite.
  const Step chewing = {wait(0.75), sound(kEating), wait(1.25)};
  // Captures locals by reference, which holds because it is called only while the turns are being
  // built, not when they are played.
  auto biteBiscuit = [&](int i) { return Step{hide(biscuit[i]), play("biscuitEating")}; };
  // A cookie piece: the bite, the next turn, and back to idle.
  auto biteCookie = [&](const char* anim) {
    // The old sounds are stopped before the new ones start, or the eating sound would be cut off
    // too. nextTurn() comes ahead of the last wait, so the next offer need not wait for her return
    // to idle: it comes 0.5 s after the bite, idle at 1 s.
    return Step{play(anim), wait(0.5), stopEffects(), lip(), sound(kEating), sound(kCompletion), burst(), nextTurn(),
                wait(0.5), idle()};
  };

  // One task after another: each turn's offer is what shows the player it is theirs.
  std::vector<Turn> turns = {
      // 1. The clock wakes her up; the alarm rings until then.
      {tap("clockEnabled", clock,
           {stopActions(clockHand), hide(clockHand), stopEffects(), stopActions(sleepingGirl), play("girlCome"),
            sound("sounds/girl-awake-up/speaking/when-girl-wake-up.mp3"),  //
            wait(1.33), sound("sounds/girl-awake-up/speaking/when-drop-water-on-girl.mp3")}),
       {show(clockHand), shake(clockHand, 7, 0), sound("sounds/girl-awake-up/alarm-clock.mp3", &alarmSoundId),
        play("clockaAnim", true)}},
      // 2. The basket showers her.
      {tap("basketEnabled", basket,
           {play("shower"), sound("sounds/girl-awake-up/water-through-on-face.mp3", true),  //
            wait(4.75), stopEffects(), sound(kPopup), play("girlAndBtnCome"),               //
            wait(1)}),
       play("basketShower", true)},
      // 3. The dryer smooths her hair.
      {tap("blowerEnabled", blower,
           {play("blowerWorking"), shake(headBlower, 3, 4, 0.01f), sound("sounds/girl-awake-up/dryer.mp3", true),  //
            wait(1), show(headBlower), roughHairGoes,                                                             //
            wait(3), stopEffects(), lipCompletion(), hide(headBlower),                                            //
            wait(2), nextTurn(), idle()}),
       {play("blowerAnim", true), sound("sounds/girl-awake-up/speaking/dryer.mp3")}},
      // 4, 5. The plates.
      {drag("plate0Enabled", trayDrag(btn[0], plateWorking, plate0, {plate0}, kPlateSound,
                                      {sound(kPlateVoice), hide(plateWorking), slideHome(plateWorking), play("plate0W"),  //
                                       wait(1.33), lipCompletion(),                                                      //
                                       wait(2), idle(), show(btn[0])})),
       play("plate0Anim", true)},
      {drag("plate1Enabled", trayDrag(btn[0], plateWorking, plate1, {plate1}, kPlateSound,
                                      {sound(kPlateVoice), hide(plateWorking), slideHome(plateWorking), play("plate1W"),  //
                                       wait(1.33), lipCompletion(),                                                      //
                                       wait(2), idle(), show(btn[1])})),
       play("plate1Anim", true)},
      // 6. The tablecloth button opens the choice of six; the cells are tested against the same touch.
      {tap("tableEnabled", btn[1], {pause("tableRest")}), play("tableAnim", true)},
      // 7. Any cell, any number of times; 8. the cross closes the choice.
      {.task = tap("tableGridOpen", cross, {hide(grid), sound(kPopup), nextTurn(), lip(), wait(2), idle()}),
       .offer = {show(grid), sound(kPopup)},
       .choices = pictureChoices("tableGridOpen", "grid", 6, tablecloth, "tableData/", kClothChosen)},
      // 9. The cake on plate 1, 10. the biscuits on plate 0.
      {drag("food0Enabled", trayDrag(btn[2], cake, plate1, {cakePiece[0], cakePiece[1]}, kFoodSound,
                                     {sound(kFood1Voice), hide(cake), spinIn(cakePiece[0]), spinIn(cakePiece[1]),  //
                                      wait(1.33), lipCompletion(),                                                 //
                                      wait(2), idle(), show(btn[2])})),
       play("btn2Anim", true)},
      {drag("food1Enabled",
            trayDrag(btn[2], biscuits, plate0, {biscuit[0], biscuit[1], biscuit[2]}, kFoodSound,
                     {sound(kFood2Voice), hide(biscuits), spinIn(biscuit[0]), spinIn(biscuit[1]), spinIn(biscuit[2]),  //
                      wait(1.33), completion(), lip(),                                                                 //
                      wait(2), idle(), pause("foodRest"), show(btn[2])})),
       play("btn2Anim", true)},
      // 11-13. She eats the biscuits one by one.
      {tap("biscuit0Enabled", biscuit[0],
           {biteBiscuit(0), chewing, sound(kFood1Voice), lipCompletion(),  //
            wait(2), nextTurn(), idle()}),
       shake(biscuit[0])},
      {tap("biscuit1Enabled", biscuit[1],
           {biteBiscuit(1), chewing, sound(kFood2Voice), lipCompletion(), nextTurn(),  //
            wait(2), idle()}),
       shake(biscuit[1])},
      {tap("biscuit2Enabled", biscuit[2],
           {biteBiscuit(2), lip(), chewing, sound(kFood1Voice), completion(),  //
            wait(2), idle()}),
       shake(biscuit[2])},
      // 14. The cake.
      {tap("cakeEnabled", cakeEating,
           {hide(cakePiece[0]), hide(cakePiece[1]), play("cakeEating"), lip(), chewing,  //
            sound(kFood1Voice), completion(), nextTurn(),                                //
            wait(2), idle()}),
       {shake(cakePiece[0], 0, 10), shake(cakePiece[1], 0, 10)}},
      // 15. The cookie button brings a cookie in two pieces; 16, 17. one bite each.
      {tap("cookieEnabled", btn[3],
           {play("cokieCome"),  //
            wait(0.5), stopEffects(), lipCompletion(), nextTurn(),
            wait(2), idle()}),
       play("btn3Anim", true)},
      {tap("cookieBite1Enabled", cookie[0], biteCookie("eat1")), shake(cookie[0])},
      {tap("cookieBite2Enabled", cookie[1], biteCookie("eat2")), shake(cookie[1])},
      // 18. The bottle, out of the tray, to the glass.
      {drag("juiceEnabled",
            {.grab = btn[4],
             .place = juice,
             .onGrab = {show(juice), stopActions(juice), sound("sounds/girl-awake-up/speaking/when-dragged-juice.mp3")},
             .onLand = {sound("sounds/girl-awake-up/speaking/juice-taste.mp3"), hide(btn[4]), spinIn(juice),  //
                        wait(1.33), completion(), lip(),                                                       //
                        wait(2), idle()},
             .onMiss = {stopEffects(), hide(juice), slideHome(btn[4], 0.5f, {show(btn[4])})}}),
       shake(btn[4])},
      // 19. She drinks, and the level is done.
      {tap("drinkEnabled", juice,
           {play("drinkingJuice"), stopActions(juice), sound("sounds/girl-awake-up/drink.mp3"),  //
            wait(3.33), stopEffects(), completion(), lip(),                                      //
            wait(3.33), idle(), popup()}),
       shake(juice)},
  };
  // Taken before the move on the next line, after which turns must not be read.
  alarm_ = offer(turns.front());
  tasks(series(std::move(turns)));

  // The opening: the letters over the sleeping girl, then the alarm rings.
  Step letters;
  // Each pass shows one letter for 0.25 s, so a full cycle of four takes 1 s.
  for (int i = 0; i < 4; ++i) {
    // The letter before this one, wrapping round: i = 0 gives z3, i = 1 gives z0. Adding 3 instead
    // of subtracting 1 keeps the remainder from going negative, since -1 % 4 is -1 in C++.
    pv::Node* off = node("z" + n((i + 3) % 4));
    pv::Node* on = node("z" + n(i));
    letters = {letters, hide(off), show(on), wait(0.25)};
  }
  // Only stored here; startLevel() sets it repeating.
  letterCycle_ = letters;
  sleepingGirl_ = sleepingGirl;
}

void GamePlaySceneFirst::startLevel() {
  playEffect("sounds/girl-awake-up/speaking/start.mp3", false);
  // Run on her own node rather than with the steps below, so that waking her can end the endless
  // cycle by stopping that node's actions. Without the node the letters are skipped and the rest
  // of the opening still runs.
  if (sleepingGirl_) sleepingGirl_->runAction(repeatForever(letterCycle_));
  // Idle starts at once and the clock's offer follows 3 s later, bringing the shaking hand, the
  // alarm and the clock's animation together.
  run({idle(), wait(3), alarm_});
}

// Uses the id that the sound step in the clock's offer stores, so this ends the alarm alone and
// not the other effects.
void GamePlaySceneFirst::leavingByNext() { stopEffect(alarmSoundId); }
