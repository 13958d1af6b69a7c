/*
 * Drives the level as a line of small tasks: a touch starts each one and a timed chain finishes
 * it. enterLevel must run first, because it looks up the scene's nodes and builds the drag table
 * from those pointers. After startLevel, levelTouchBegan compares each touch with the open gates
 * and calls the matching task, which plays animations on sceneTimeline and girlTimeline and leads
 * on to the next gate. Items pulled from the tray share one path: grab, dragTo, then either the
 * landing call-back or miss. The chain queued by drink ends in endLevel.
 */
#include "levels/GamePlaySceneFirst.h"

#include <string>

#include "engine/core/actions.h"
#include "engine/core/sprite.h"
#include "engine/scene/scene_reader.h"

using G = GamePlaySceneFirst;

namespace {

constexpr const char* kGirlFile = "girlSkeleton1stScene.csb";

// Where the dragged items wait, and where a missed drop sends them back.
constexpr pv::Vec2 kPlateHome{107.47f, 508.89f};
constexpr pv::Vec2 kFoodHome{53.08f, 276.77f};
constexpr pv::Vec2 kBottleHome{59.34f, 74.66f};  // inside the tray

// Tag of the slide back after a miss, so a new grab can stop it.
constexpr int kReturnTag = 0x1e71;

// The scene timeline is parked on these frames while nothing on it should move.
constexpr int kTableRestFrame = 990;
constexpr int kFoodRestFrame = 1050;

constexpr const char* kPlateSound = "sounds/girl-awake-up/plates-dragged.mp3";
constexpr const char* kPlateVoice = "sounds/girl-awake-up/speaking/when-plates-dragged.mp3";
constexpr const char* kFoodSound = "sounds/girl-awake-up/food-dragged.mp3";
constexpr const char* kFood1Voice = "sounds/girl-awake-up/speaking/while-eating-food1.mp3";
constexpr const char* kFood2Voice = "sounds/girl-awake-up/speaking/while-eating-food2.mp3";
constexpr const char* kEating = "sounds/girl-awake-up/girl-eating.mp3";
constexpr const char* kCompletion = "sounds/completion.mp3";
constexpr const char* kPopup = "sounds/popup-come.mp3";

// After each plate lands: its landing animation, then the tray button, the gate
// and the bounce that lead on.
struct PlateStep {
  const char* landAnim;
  // Index into trayButtons, shown once the landing is over: 0 for the second plate, 1 for the
  // tablecloth.
  int nextButton;
  G::Flag nextGate;
  // Looped on sceneTimeline until another play or a park on a rest frame replaces it.
  const char* nextHint;
};

// The two cookie pieces: the bite, then what is offered next.
struct CookieStep {
  // Closed by the bite itself, so one piece cannot be bitten twice.
  G::Flag gate;
  const char* anim;
  G::Flag nextGate;
};

}  // namespace

// ------------------------------------------------------------------ entering

void GamePlaySceneFirst::enterLevel() {
  // Slash paths go down the tree: i = 3 finds "grid/3", the cell that chooseCloth turns into
  // picture 3.
  for (int i = 0; i < 6; ++i) tableGridCells[i] = node("grid/" + std::to_string(i));

  pv::Node* girl = node("sittingGirl");
  // The girl comes from her own scene file with her own timeline, so her lips can move while
  // sceneTimeline plays something else.
  girlTimeline = pv::SceneReader::createTimeline(kGirlFile);
  girl->runAction(girlTimeline);
  girlTimeline->gotoFrameAndPause(0);

  sleepingGirl = node("sleepingGirl");
  for (int i = 0; i < 4; ++i) sleepLetters[i] = node("z" + std::to_string(i));
  clock = node("clock");
  clockHand = node("clockhandP");
  basket = node("basket");
  blower = node("blower");
  const std::string head = "sittingGirl/mainBone/headBone/";
  // Not the same node as `blower`: that one is touched by the player, this one hangs on the head
  // bone and is shown by dryHair.
  headBlower = node(head + "blower");
  for (int i = 0; i < 5; ++i) {
    roughHair[i] = node(head + "rough" + std::to_string(i));
    hairDust[i] = node(head + "hairDust" + std::to_string(i));
  }
  // The cast gives null if the node is not a Sprite; chooseCloth swaps the texture of this one.
  tablecloth = dynamic_cast<pv::Sprite*>(node("sittingGirl/tableBone/table_92"));
  tray = node("gridBtn");
  // Button 0 serves both plates, 1 the tablecloth, 2 both foods and 3 the cookie; 4 is the juice
  // bottle itself.
  for (int i = 0; i < 5; ++i) trayButtons[i] = node("gridBtn/btn" + std::to_string(i));
  plateWorking = node("plateWorking");
  plates = {node("plate0"), node("plate1")};
  grid = node("grid");
  gridCross = node("grid/cross");
  cake = node("food0");
  cakePieces = {node("food0Inplate0"), node("food0Inplate1")};
  biscuits = node("food1");
  biscuitsOnPlate = {node("food1InPlate0"), node("food1InPlate1"), node("food1InPlate2")};
  cakeEatingArea = node("cakeEating");
  cookiePieces = {node("Sprite_4"), node("Sprite_6")};
  juice = node("juice");

  // The cake goes on plate 1, the biscuits on plate 0.
  drags = {
      {&G::plate0Enabled, &G::isPlate0Dragging, trayButtons[0], plateWorking, plates[0], {plates[0]}, kPlateHome,
       [this] { plateLanded(0); }},
      {&G::plate1Enabled, &G::isPlate1Dragging, trayButtons[0], plateWorking, plates[1], {plates[1]}, kPlateHome,
       [this] { plateLanded(1); }},
      {&G::food0Enabled, &G::isFood0Dragging, trayButtons[2], cake, plates[1], {cakePieces[0], cakePieces[1]},
       kFoodHome, [this] { cakeLanded(); }},
      {&G::food1Enabled, &G::isFood1Dragging, trayButtons[2], biscuits, plates[0],
       {biscuitsOnPlate[0], biscuitsOnPlate[1], biscuitsOnPlate[2]}, kFoodHome, [this] { biscuitsLanded(); }},
      {&G::juiceEnabled, &G::isJuiceDragging, trayButtons[4], trayButtons[4], juice, {juice}, kBottleHome,
       [this] { juiceLanded(); }},
  };

  // The dust shows only where the timelines bring it in.
  for (pv::Node* dust : hairDust)
    if (dust) dust->runAction(pv::FadeTo::create(0, 0));
}

void GamePlaySceneFirst::startLevel() {
  playEffect("sounds/girl-awake-up/speaking/start.mp3", false);
  // The sleep letters, one after another.
  auto letter = [this](int off, int on) {
    // The indices are captured by value because the step runs after startLevel has returned.
    // letter(3, 0) hides the last letter and shows the first; four swaps 0.25 s apart make a loop
    // of 1 s.
    return call([this, off, on] {
      sleepLetters[off]->setVisible(false);
      sleepLetters[on]->setVisible(true);
    });
  };
  // Run on sleepingGirl, so that wakeUp ends the loop by stopping her actions.
  sleepingGirl->runAction(pv::RepeatForever::create(pv::Sequence::create(
      {letter(3, 0), wait(0.25), letter(0, 1), wait(0.25), letter(1, 2), wait(0.25), letter(2, 3), wait(0.25)})));
  idle();
  chain({wait(3), call([this] { ringAlarm(); })});
}

// The alarm loops, so leaving before the clock is touched has to stop it here.
void GamePlaySceneFirst::leavingByNext() { stopEffect(alarmSoundId); }

// ------------------------------------------------------------------ touches

void GamePlaySceneFirst::levelTouchBegan(pv::Vec2 p) {
  static constexpr Flag kBiscuitGates[] = {&G::biscuit0Enabled, &G::biscuit1Enabled, &G::biscuit2Enabled};
  static constexpr Flag kCookieGates[] = {&G::cookieBite1Enabled, &G::cookieBite2Enabled};
  // `gate` is a pointer to member, so one test serves every drag: its flag is set and the touch is
  // on its tray button.
  auto grabbed = [&](Drag& d) { return this->*d.gate && hitCell(tray, d.button, p); };

  // The tests run in order and do not exclude each other. A gate that a task opens directly is
  // seen by the tests below it in the same touch; a gate opened by a chain step waits for a later
  // touch, since those chains begin with a wait.
  if (clockEnabled && hit(clock, p)) wakeUp();
  if (basketEnabled && hit(basket, p)) shower();
  if (blowerEnabled && hit(blower, p)) dryHair();
  if (grabbed(drags[0])) {
    grab(drags[0]);
    playEffect(kPlateSound, false);
  }
  // Both plates use the same button and the same moving item, so only the gates tell them apart.
  if (grabbed(drags[1])) {
    playEffect(kPlateSound, false);
    grab(drags[1]);
  }
  if (tableEnabled && hitCell(tray, trayButtons[1], p)) openTableGrid();
  // The popup opened above is tested against this same touch.
  for (int i = 0; i < 6; ++i)
    if (tableGridOpen && hitCell(grid, tableGridCells[i], p)) chooseCloth(i);
  // closeTableGrid opens food0Enabled at once, so the food loop below tests the cake against this
  // same touch.
  if (tableGridOpen && hitCell(grid, gridCross, p)) closeTableGrid();
  // Cake and biscuits share tray button 2; the open gate decides which of them is lifted.
  for (Drag* food : {&drags[2], &drags[3]}) {
    if (grabbed(*food)) {
      grab(*food);
      playEffect(kFoodSound, false);
    }
  }
  for (int i = 0; i < 3; ++i)
    if (this->*kBiscuitGates[i] && hit(biscuitsOnPlate[i], p)) eatBiscuit(i);
  if (cakeEnabled && hit(cakeEatingArea, p)) eatCake();
  if (cookieEnabled && hitCell(tray, trayButtons[3], p)) serveCookie();
  for (int i = 0; i < 2; ++i)
    if (this->*kCookieGates[i] && hit(cookiePieces[i], p)) biteCookie(i);
  if (grabbed(drags[4])) {
    grab(drags[4]);
    juice->stopAllActions();
    playEffect("sounds/girl-awake-up/speaking/when-dragged-juice.mp3", false);
  }
  if (drinkEnabled && hit(juice, p)) drink();
}

void GamePlaySceneFirst::levelTouchMoved(pv::Vec2 p) {
  for (Drag& d : drags)
    if (this->*d.dragging) dragTo(d, p);
}

void GamePlaySceneFirst::levelTouchEnded(pv::Vec2) {
  for (Drag& d : drags)
    if (this->*d.dragging) miss(d);
}

// ------------------------------------------------------------------ the tasks

// 3 s into the level the alarm clock rings.
void GamePlaySceneFirst::ringAlarm() {
  clockHand->setVisible(true);
  shakeNode(clockHand, 7, 0, 0.25f);
  // The id is kept so that leavingByNext can stop just this sound.
  alarmSoundId = playEffect("sounds/girl-awake-up/alarm-clock.mp3", true);
  clockEnabled = true;
  // Animation names must match those in the scene file letter for letter, odd spellings included.
  sceneTimeline->play("clockaAnim", true);
}

// 1. The clock wakes her up.
void GamePlaySceneFirst::wakeUp() {
  clockEnabled = false;
  clockHand->stopAllActions();
  clockHand->setVisible(false);
  // Must come before the speech below, which it would otherwise cut off.
  stopAllEffect();
  sleepingGirl->stopAllActions();
  sceneTimeline->play("girlCome", false);
  playEffect("sounds/girl-awake-up/speaking/when-girl-wake-up.mp3", false);
  chain({wait(1.33), sound("sounds/girl-awake-up/speaking/when-drop-water-on-girl.mp3"), open(&G::basketEnabled),
         play("basketShower", true)});
}

// 2. The basket showers her.
void GamePlaySceneFirst::shower() {
  basketEnabled = false;
  sceneTimeline->play("shower", false);
  playEffect("sounds/girl-awake-up/water-through-on-face.mp3", true);
  // The looped water sound needs this stop at 4.75 s, placed ahead of the popup sound so as not to
  // silence it. The dryer can be touched 1 s later, at 5.75 s.
  chain({wait(4.75), call([this] { stopAllEffect(); }), sound(kPopup), play("girlAndBtnCome"),  //
         wait(1), open(&G::blowerEnabled), play("blowerAnim", true),
         sound("sounds/girl-awake-up/speaking/dryer.mp3")});
}

// 3. The dryer smooths her hair.
void GamePlaySceneFirst::dryHair() {
  blowerEnabled = false;
  sceneTimeline->play("blowerWorking", false);
  shakeNode(headBlower, 3, 4, 0.01f);
  playEffect("sounds/girl-awake-up/dryer.mp3", true);
  // The rough hair fades from second 1 to second 4, as long as the wait that follows, so the dryer
  // stops just as the hair is smooth. The first plate's gate opens at second 6.
  chain({wait(1), show(headBlower), call([this] {
           for (pv::Node* hair : roughHair) hair->runAction(pv::FadeTo::create(3, 0));
         }),
         wait(3), call([this] { stopAllEffect(); }), lipBeat(), hide(headBlower),  //
         wait(2), open(&G::plate0Enabled), play("plate0Anim", true), idleStep()});
}

// 4, 5. A plate lands on its place.
void GamePlaySceneFirst::plateLanded(int plate) {
  static constexpr PlateStep kSteps[] = {
      {"plate0W", 0, &G::plate1Enabled, "plate1Anim"},
      {"plate1W", 1, &G::tableEnabled, "tableAnim"},
  };
  // `plate` is 0 or 1. Plate 0 plays "plate0W", brings back button 0 and opens plate1Enabled;
  // plate 1 plays "plate1W", shows button 1 and opens tableEnabled.
  const PlateStep& s = kSteps[plate];
  playEffect(kPlateVoice, false);
  // The moving item is reused for the second plate. It goes home unseen in 0.5 s, well before the
  // next gate opens at 3.33 s.
  plateWorking->setVisible(false);
  plateWorking->stopActionByTag(kReturnTag);
  pv::Action* back = plateWorking->runAction(pv::MoveTo::create(0.5, kPlateHome));
  back->setTag(kReturnTag);
  sceneTimeline->play(s.landAnim, false);
  chain({wait(1.33), lipBeat(),  //
         wait(2), idleStep(), show(trayButtons[s.nextButton]), open(s.nextGate), play(s.nextHint, true)});
}

// 6. The tablecloth button opens the choice of six.
void GamePlaySceneFirst::openTableGrid() {
  tableEnabled = false;
  // Parking the timeline also ends the looping "tableAnim" hint.
  sceneTimeline->gotoFrameAndPause(kTableRestFrame);
  tableGridOpen = true;
  grid->setVisible(true);
  playEffect(kPopup, false);
}

// 7. Any cell, any number of times.
void GamePlaySceneFirst::chooseCloth(int cell) {
  playEffect("sounds/girl-awake-up/expressions0.mp3", false);
  changeTexture(tablecloth, "tableData/" + std::to_string(cell) + ".png");
}

// 8. The cross closes the choice; the food button comes next.
void GamePlaySceneFirst::closeTableGrid() {
  tableGridOpen = false;
  grid->setVisible(false);
  playEffect(kPopup, false);
  // Set directly and not by a chain step, so the cake can be grabbed while the 2 s lip movement
  // still runs.
  food0Enabled = true;
  sceneTimeline->play("btn2Anim", true);
  girlTimeline->play("lipAnim", false);
  chain({wait(2), idleStep()});
}

// 9. The cake lands on plate 1.
void GamePlaySceneFirst::cakeLanded() {
  playEffect(kFood1Voice, false);
  cake->setVisible(false);
  // grab already made the pieces visible to mark the target; now they turn once as the landed
  // cake.
  for (pv::Node* piece : cakePieces) spinIn(piece);
  chain({wait(1.33), lipBeat(),  //
         wait(2), idleStep(), show(trayButtons[2]), open(&G::food1Enabled), play("btn2Anim", true)});
}

// 10. The biscuits land on plate 0.
void GamePlaySceneFirst::biscuitsLanded() {
  playEffect(kFood2Voice, false);
  biscuits->setVisible(false);
  for (pv::Node* b : biscuitsOnPlate) spinIn(b);
  // At 3.33 s the scene timeline is parked and the first biscuit bobs as the hint. The bob is an
  // action on the node, so it does not need the timeline.
  chain({wait(1.33), call([this] {
           completionBurst();
           girlTimeline->play("lipAnim", false);
         }),
         wait(2), idleStep(), call([this] { sceneTimeline->gotoFrameAndPause(kFoodRestFrame); }),
         show(trayButtons[2]), open(&G::biscuit0Enabled),
         call([this] { shakeNode(biscuitsOnPlate[0], 0, 7, 0.25f); })});
}

// 11-13. She eats the biscuits one by one.
void GamePlaySceneFirst::eatBiscuit(int biscuit) {
  static constexpr Flag kGates[] = {&G::biscuit0Enabled, &G::biscuit1Enabled, &G::biscuit2Enabled};
  this->*kGates[biscuit] = false;
  biscuitsOnPlate[biscuit]->setVisible(false);
  sceneTimeline->play("biscuitEating", false);
  auto bob = [this](pv::Node* n, float dy) { return call([this, n, dy] { shakeNode(n, 0, dy, 0.25f); }); };
  // The cases differ in when the next gate opens: the second biscuit 4 s after the first is eaten,
  // the third only 2 s after the second, the cake 4 s after the third.
  switch (biscuit) {
    case 0:
      chain({wait(0.75), sound(kEating),  //
             wait(1.25), sound(kFood1Voice), lipBeat(),
             wait(2), open(&G::biscuit1Enabled), bob(biscuitsOnPlate[1], 7), idleStep()});
      break;
    case 1:
      chain({wait(0.75), sound(kEating),  //
             wait(1.25), sound(kFood2Voice), lipBeat(), open(&G::biscuit2Enabled), bob(biscuitsOnPlate[2], 7),
             wait(2), idleStep()});
      break;
    default:
      girlTimeline->play("lipAnim", false);
      chain({wait(0.75), sound(kEating),  //
             wait(1.25), sound(kFood1Voice), sound(kCompletion), call([this] { burst(); }),
             wait(2), idleStep(), open(&G::cakeEnabled), bob(cakePieces[0], 10), bob(cakePieces[1], 10)});
      break;
  }
}

// 14. The cake.
void GamePlaySceneFirst::eatCake() {
  cakeEnabled = false;
  for (pv::Node* piece : cakePieces) piece->setVisible(false);
  sceneTimeline->play("cakeEating", false);
  girlTimeline->play("lipAnim", false);
  // The cookie button opens at 2 s, while the idle loop returns at 4 s.
  chain({wait(0.75), sound(kEating),  //
         wait(1.25), sound(kFood1Voice), sound(kCompletion), call([this] { burst(); }), open(&G::cookieEnabled),
         play("btn3Anim", true),
         wait(2), idleStep()});
}

// 15. The cookie button brings a cookie in two pieces.
void GamePlaySceneFirst::serveCookie() {
  cookieEnabled = false;
  sceneTimeline->play("cokieCome", false);
  // stopAllEffect has to precede lipBeat, whose completion sound it would cut.
  chain({wait(0.5), call([this] { stopAllEffect(); }), lipBeat(), open(&G::cookieBite1Enabled),
         call([this] { shakeNode(cookiePieces[0], 0, 7, 0.25f); }),  //
         wait(2), idleStep()});
}

// 16, 17. One bite per piece; after the second the juice bottle bobs.
void GamePlaySceneFirst::biteCookie(int piece) {
  static constexpr CookieStep kSteps[] = {
      {&G::cookieBite1Enabled, "eat1", &G::cookieBite2Enabled},
      {&G::cookieBite2Enabled, "eat2", &G::juiceEnabled},
  };
  const CookieStep& s = kSteps[piece];
  this->*s.gate = false;
  sceneTimeline->play(s.anim, false);
  // Must agree with s.nextGate: after piece 0 the second piece bobs, after piece 1 the bottle in
  // the tray.
  pv::Node* next = piece == 0 ? cookiePieces[1] : trayButtons[4];
  chain({wait(0.5), call([this] { stopAllEffect(); }), play(girlTimeline, "lipAnim"), sound(kEating),
         sound(kCompletion), call([this] { burst(); }), open(s.nextGate),
         call([this, next] { shakeNode(next, 0, 7, 0.25f); }),  //
         wait(0.5), idleStep()});
}

// 18. The bottle reaches the glass.
void GamePlaySceneFirst::juiceLanded() {
  playEffect("sounds/girl-awake-up/speaking/juice-taste.mp3", false);
  // The bottle is its own tray button, so it is hidden here and the node at its place is shown
  // instead.
  trayButtons[4]->setVisible(false);
  spinIn(juice);
  chain({wait(1.33), call([this] {
           completionBurst();
           girlTimeline->play("lipAnim", false);
         }),
         wait(2), idleStep(), open(&G::drinkEnabled), call([this] { shakeNode(juice, 0, 7, 0.25f); })});
}

// 19. She drinks, and the level is done.
void GamePlaySceneFirst::drink() {
  drinkEnabled = false;
  sceneTimeline->play("drinkingJuice", false);
  // Ends the bob that juiceLanded started.
  juice->stopAllActions();
  playEffect("sounds/girl-awake-up/drink.mp3", false);
  // The burst comes at 3.33 s and the end of the level at 6.66 s.
  chain({wait(3.33), call([this] { stopAllEffect(); }), sound(kCompletion), call([this] { burst(); }),
         play(girlTimeline, "lipAnim"),  //
         wait(3.33), call([this] { endLevel(); })});
}

void GamePlaySceneFirst::endLevel() {
  idle();
  endWithPopup();
}

// ------------------------------------------------------------------ dragging

void GamePlaySceneFirst::grab(Drag& d) {
  // The gate stays open during the drag; dragTo closes it on landing.
  this->*d.dragging = true;
  d.item->stopActionByTag(kReturnTag);  // grabbed again while sliding back
  // The bottle is both button and item, and hiding it would hide what the finger drags.
  if (d.item != d.button) {
    d.button->setVisible(false);
    d.item->setVisible(true);
  }
  for (pv::Node* n : d.shown) n->setVisible(true);
}

// A drop counts on the first move that touches the place; the release after it finds nothing to do.
void GamePlaySceneFirst::dragTo(Drag& d, pv::Vec2 p) {
  follow(d.item, p);
  if (!dropped(itemRect(d.item), d.place)) return;
  // Both flags fall before landed() runs, so a later move cannot land the same item twice.
  this->*d.dragging = false;
  this->*d.gate = false;
  d.landed();
}

// Released short of its place: the item slides home and the tray button comes back.
// The gate stays open, so the same task can be tried again.
void GamePlaySceneFirst::miss(Drag& d) {
  // Cuts the sound or voice that the grab started.
  stopAllEffect();
  this->*d.dragging = false;
  for (pv::Node* n : d.shown) n->setVisible(false);
  // Copied to locals for the call-back, which runs 0.5 s later and so does not depend on `d`.
  pv::Node* item = d.item;
  pv::Node* button = d.button;
  // Run on the item so that a new grab can stop it; the layer would keep it.
  pv::Action* back = item->runAction(pv::Sequence::create({pv::MoveTo::create(0.5, d.home), call([item, button] {
                                                             // The item gives way to the button only at the end
                                                             // of the slide. For the bottle the two are one node,
                                                             // which must stay visible.
                                                             if (item != button) item->setVisible(false);
                                                             button->setVisible(true);
                                                           })}));
  // The tag is on the whole sequence, so stopping it also drops the call-back, which would
  // otherwise hide an item that has been grabbed again.
  back->setTag(kReturnTag);
}

// A bounding box is in the parent's space, so it is used as it is only for a direct child of
// sceneRoot; an item deeper in the tree goes through getChildRect.
pv::Rect GamePlaySceneFirst::itemRect(pv::Node* item) {
  pv::Node* parent = item->getParent();
  if (parent == sceneRoot) return item->getBoundingBox();
  return getChildRect(parent, item);  // the bottle inside the tray
}

// ------------------------------------------------------------------ beats

void GamePlaySceneFirst::idle() { girlTimeline->play("anim1", true); }

LevelFrame::Step GamePlaySceneFirst::idleStep() { return play(girlTimeline, "anim1", true); }

LevelFrame::Step GamePlaySceneFirst::lipBeat() {
  return call([this] { lipCompletionBurst(girlTimeline); });
}

// The flag is set when the chain reaches this step, not when the chain is built.
LevelFrame::Step GamePlaySceneFirst::open(Flag gate) {
  return call([this, gate] { this->*gate = true; });
}

LevelFrame::Step GamePlaySceneFirst::show(pv::Node* node) {
  return call([node] { node->setVisible(true); });
}

LevelFrame::Step GamePlaySceneFirst::hide(pv::Node* node) {
  return call([node] { node->setVisible(false); });
}

void GamePlaySceneFirst::spinIn(pv::Node* node) {
  node->setVisible(true);
  // The turn is relative and complete, so the node ends at the angle it had.
  node->runAction(pv::RotateBy::create(0.5, 360));
}
