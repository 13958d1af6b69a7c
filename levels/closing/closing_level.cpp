/*
 * Runs the shop-closing level as a fixed series of turns, from the lamps, the board and the lock
 * to the pump, the sponge and the horn. enterLevel looks up the scene's nodes, builds the whole
 * series and keeps the first turn's offer, which startLevel plays after its greeting, so
 * enterLevel has to run first. The last turn's chain is ending(), which shows the closing pop-up
 * with balloons and then the end-of-game card. The photo path stands apart from the turns:
 * onCapture hides the panels, and onScreenShot either leaves for the photo scene or puts them back
 * as they were.
 */
#include "levels/closing/closing_level.h"

#include "keys/keys.h"
#include "engine/core/event.h"
#include "engine/scene/particle.h"
#include "frame/scene_links.h"

namespace {

constexpr const char* kGirlFile = "girlSkeleton7thScene.csb";
constexpr const char* kPumpFile = "pump.csb";
// Prefix for the bicycle's parts; it ends in a slash because the part's name is appended directly,
// and the joined paths must match those in art.nodes.
constexpr const char* kCycle = "girl/mainBone/cycleBone/";

constexpr const char* kShop = "sounds/closing-shop/";
constexpr const char* kVoice = "sounds/closing-shop/speaking/";
constexpr const char* kSelection = "sounds/selection.mp3";
constexpr const char* kPopup = "sounds/popup-come.mp3";
constexpr const char* kTurnOff = "sounds/closing-shop/button-turn-off.mp3";

std::string shop(const char* file) { return std::string(kShop) + file; }
std::string voice(const char* file) { return std::string(kVoice) + file; }

}  // namespace

// The level ends through ending() and its own card, hence endsWithPopup is false. The level number
// is also what onScreenShot hands to the photo link.
const LevelSettings GamePlaySceneSeventh::settings = {
    .level = 10,
    .sceneFile = "gamePlayScene7.csb",
    .currScene = 0,
    .otherKey = keys::styleVal,
    .otherValue = 2,
    .home = {57.5, 580},
    .next = {210, 580},
    .sound = {137, 580},
    .capture = CaptureButton::Shown,
    .capturePos = {290, 580},
    .nextLevel = 3,
    .endsWithPopup = false,
};

const LevelArt GamePlaySceneSeventh::art = {
    .nodes = {"btn{0-5}", "btnBack{0-5}", "gridButtons", "popupBg", "LampBg", "LampBg/on{0-1}", "LampBg/off{0-1}",
              "LampBg/shine{0-1}", "handP0", "handP1", "handP3", "shineBgBack", "grid", "grid/{0-5}", "grid/tickbtb",
              "tag0", "close", "open", "lockGrid/key{0-2}", "door", "pump", "rectCycle", "grid2", "grid2/{0-5}",
              "grid2/tickbtb", "girl", "girl/mainBone/cycleBone/tyre4", "girl/mainBone/cycleBone/dust{0-3}",
              "girl/mainBone/cycleBone/horn"},
    .timelines = {{"gamePlayScene7.csb",
                   {"lampBtn", "tagBtn", "lockBtn", "pumpBtn", "spongeBtn", "hornBtn", "lampCome", "lampOut",
                    "lockCome", "lockWorking", "lockRejected0", "lockRejected1", "lockBack", "pumpCome",
                    "pumpWorking", "lastPopUpCome", "lastPopUpBack", "endGamePopupCome"},
                   {"boardOpen", "spongeHeld", "hornOpen"}},
                  {kGirlFile, {"cycleMove", "anim1", "airFilling"}},
                  {kPumpFile, {"fillingAir"}}},
    // Where the end-of-game card has its buttons.
    .spots = {":card_next", ":card_home", ":card_camera", ":card_sound"},
};

// Everything is resolved and wired here once: nodes first, then the panels for the photo, the
// girl's loop and the turns, whose steps capture the nodes found above.
void GamePlaySceneSeventh::enterLevel() {
  girlNode = node("girl");
  // Shared by the idle loop and the pumping turn. One pass of the loop lasts 2 + 4.5 + 4.66 =
  // 11.16 s, with cycleMove at 2 s and anim1 at 6.5 s.
  girlTimeline = runTimeline(kGirlFile, girlNode);
  pumpNode = node("pump");
  pumpTimeline = runTimeline(kPumpFile, pumpNode);

  // The index fixes the job: 0 lamps, 1 board, 2 lock, 3 pump, 4 sponge, 5 horn. Button 4 is also
  // the thing dragged over the bicycle, so its turn scales it up while held and slides it home
  // afterwards.
  pv::Node* btn[6];
  pv::Node* btnBack[6];
  for (int i = 0; i < 6; ++i) {
    btn[i] = node("btn" + std::to_string(i));
    btnBack[i] = node("btnBack" + std::to_string(i));
  }
  // For lamp i, on[i] takes the tap and is then swapped for off[i], while shine[i] goes dark with
  // it. The lamps are separate turns, so lamp 0 has to be switched off before lamp 1 responds.
  pv::Node* on[2] = {node("LampBg/on0"), node("LampBg/on1")};
  pv::Node* off[2] = {node("LampBg/off0"), node("LampBg/off1")};
  pv::Node* shine[2] = {node("LampBg/shine0"), node("LampBg/shine1")};
  pv::Node* hand[2] = {node("handP0"), node("handP1")};
  pv::Node* signHand = node("handP3");
  pv::Node* grid = node("grid");
  pv::Node* grid2 = node("grid2");
  pv::Node* board = node("tag0");
  // The sign's tap is tested on this node, the same one its chain then shows as it hides the open
  // face.
  pv::Node* closed = node("close");
  pv::Node* openFace = node("open");
  // Keys 0 and 1 are the wrong ones and each has its own lockRejected animation; key 2 fits and
  // has none, so it must not be passed to wrongKey.
  pv::Node* key[3] = {node("lockGrid/key0"), node("lockGrid/key1"), node("lockGrid/key2")};
  pv::Node* door = node("door");
  // Measures the sponge's progress as well as fading under it: the rub ends at opacity 10. Counted
  // as in level 5's tests, a start at 255 would take 245 moves to reach 10 and end on the 246th,
  // with the scrub sound on every 30th count, eight times in all.
  pv::Node* dirt = node("rectCycle");
  pv::Node* tyre = node(std::string(kCycle) + "tyre4");
  pv::Node* horn = node(std::string(kCycle) + "horn");
  std::vector<pv::Node*> dust;
  for (int i = 0; i < 4; ++i) dust.push_back(node(std::string(kCycle) + "dust" + std::to_string(i)));

  // What the photo must not show. onCapture and onScreenShot pair this list with panelsShown_ by
  // index, so it has to stay unchanged between the two.
  panels_ = {node("popupBg"), node("gridButtons")};
  for (int i = 0; i < 6; ++i) panels_.insert(panels_.end(), {btnBack[i], btn[i]});
  panels_.insert(panels_.end(), {grid2, grid});

  // The girl's idle loop: the bicycle rolls a little, then she looks about.
  if (pv::Action* loop = repeatForever(
          {wait(2), play(girlTimeline, "cycleMove"), wait(4.5), play(girlTimeline, "anim1"), wait(4.66)}))
    runAction(loop);

  // A wrong key: it is turned away, and the keys are offered again a second later.
  auto wrongKey = [&](int i) {
    // nextTurn() comes before the last wait, so the keys are open again after 1 s and not after
    // the chain's full 2.33 s. The turns below that call nextTurn() use the same order.
    return tap("keysEnabled", key[i],
               {sound(kSelection), play("lockRejected" + std::to_string(i)),  //
                wait(1), nextTurn(), stopEffects(),                           //
                wait(1.33)});
  };

  // Grows by nesting: each pass wraps the step so far together with one more dust node. The rub
  // stops short of zero opacity, so its onDone uses this to clear the four dust nodes completely;
  // rectCycle is not among them.
  Step dustGone;
  for (pv::Node* d : dust) dustGone = {dustGone, opacity(d, 0)};

  // Each turn pairs a task with the offer that invites it, and the order of the list is the order
  // of play. Gate names tie the parts together: a colour grid's tick and its choices share one
  // gate, so colours can be changed until the tick closes it, and the two wrong keys share
  // keysEnabled with the right one.
  std::vector<Turn> turns = {
      // 1-3. The lamp button brings the two lamps; each switch turns one off.
      {tap("lampButtonEnabled", btn[0],
           {sound(kSelection), play("lampCome"), sound(voice("switch-off-lights.mp3")),  //
            wait(1), stopEffects(), nextTurn(),                                          //
            wait(1.33)}),
       play("lampBtn", true)},
      {tap("lamp0Enabled", on[0],
           {sound(kTurnOff), show(off[0]), hide(on[0]), hide(shine[0]), endHint(hand[0]),  //
            wait(1), stopEffects(), nextTurn(),                                            //
            wait(1.33)}),
       hint(hand[0], 7, 0, 0.35f)},
      {tap("lamp1Enabled", on[1],
           {sound(kTurnOff), show(off[1]), hide(on[1]), hide(shine[1]), endHint(hand[1]), show(node("shineBgBack")),  //
            wait(1.75), play("lampOut"),                                                                          //
            wait(1.33), stopEffects()}),
       hint(hand[1], 7, 0, 0.35f)},
      // 4. The board button opens the board's colours, tried against this touch too.
      {tap("tagButtonEnabled", btn[1], {pause("boardOpen")}), play("tagBtn", true)},
      // 5. Any colour, any number of times; 6. the tick closes the colours.
      {.task = tap("tagGridOpen", node("grid/tickbtb"),
                   {hide(grid), sound(kPopup),  //
                    wait(1)}),
       .offer = {show(grid), sound(kPopup)},
       .choices = pictureChoices("tagGridOpen", "grid", 6, board, "tags/", shop("board-colour-change.mp3"))},
      // 7. The sign turns to closed.
      {tap("signEnabled", closed,
           {sound(shop("horn-colour-n-apply.mp3")), show(closed), hide(openFace), endHint(signHand),  //
            wait(1), stopEffects(), nextTurn(),                                                       //
            wait(1.33)}),
       hint(signHand, 7, 0, 0.35f)},
      // 8. The lock and its three keys.
      {tap("lockButtonEnabled", btn[2],
           {sound(kSelection), play("lockCome"), sound(kPopup),  //
            wait(1), stopEffects(), nextTurn(),                  //
            wait(1.33)}),
       play("lockBtn", true)},
      // 9. The gold key locks up and the shutter comes down; 10, 11. the others do not fit.
      {.task = tap("keysEnabled", key[2],
                   {sound(voice("when-find-right-key.mp3")), play("lockWorking"),  //
                    wait(2.85), stopEffects(), play("lockBack"), scaleTo(door, 0, 1),  //
                    wait(1.33)}),
       .offer = sound(shop("correct key-finding.mp3")),
       .retries = {wrongKey(0), wrongKey(1)}},
      // 12, 13. The pump comes, and pumps up the flat tyre.
      {tap("pumpButtonEnabled", btn[3],
           {play("pumpCome"), sound(voice("air-pump-used.mp3")),  //
            wait(1), stopEffects(), nextTurn(),                   //
            wait(1.33)}),
       play("pumpBtn", true)},
      {tap("pumpEnabled", pumpNode,
           {sound(kSelection), play("pumpWorking"),  //
            wait(1), sound(shop("gas-pump.mp3")), play(pumpTimeline, "fillingAir"), play(girlTimeline, "airFilling"),
            wait(2), show(tyre), stopEffects(), nextTurn(),  //
            wait(1.33)}),
       shake(pumpNode, 0, 7, 0.3f)},
      // 14. The sponge over the bicycle, over as many drags as it takes; a scrub sound every 30 steps.
      {rub("spongeEnabled",
           {.grab = btn[4],
            .dirt = dirt,
            .progress = dirt,
            .fading = {dirt, dust[0], dust[1], dust[2], dust[3]},
            .until = 10,
            .soundEvery = 30,
            .sound = "sounds/closing-shop/cleaning-with-sponge.mp3",
            .onGrab = {sound(kSelection), pause("spongeHeld"), scaleTo(btn[4], 0, 1.25f),
                       sound(voice("cleaning-with-sponge.mp3"))},
            .onDone = {stopEffects(), dustGone, slideHome(btn[4], 1), scaleTo(btn[4], 0, 1), completion(),  //
                       wait(1.5), nextTurn(),                                                              //
                       wait(1.33)},
            .onLift = {scaleTo(btn[4], 0, 1), stopEffects(), slideHome(btn[4], 0.5f),  //
                       wait(0.5), play("spongeBtn", true)}}),
       play("spongeBtn", true)},
      // 15. The horn button opens the horn's colours.
      {tap("hornButtonEnabled", btn[5], {pause("hornOpen")}), play("hornBtn", true)},
      // 16. Any horn colour, any number of times; 17. the tick ends the day.
      {.task = tap("hornGridOpen", node("grid2/tickbtb"), {hide(grid2), sound(kPopup), ending()}),
       .offer = {show(grid2), sound(kPopup), sound(voice("cycle-horn-changed (1).mp3"))},
       .choices = pictureChoices("hornGridOpen", "grid2", 6, horn, "horn/", shop("horn-colour-n-apply.mp3"))},
  };
  // Has to be read before the next line moves the vector away.
  firstTurn_ = offer(turns.front());
  tasks(series(std::move(turns)));

  // Cleared first so that entering again would not append a second set; index i is cell i of its
  // grid.
  tagGridCells.clear();
  hornGridCells.clear();
  for (int i = 0; i < 6; ++i) {
    tagGridCells.push_back(node("grid/" + std::to_string(i)));
    hornGridCells.push_back(node("grid2/" + std::to_string(i)));
  }
}

// The two greetings start together, and the lamp button is offered 3 s later.
void GamePlaySceneSeventh::startLevel() {
  run({sound(voice("start.mp3")), sound("sounds/hair-style/speaking/start.mp3"),  //
       wait(3), firstTurn_,                                                       //
       wait(1)});
}

// Counted from the tick, the pop-up comes at 1 s, goes at 5.75 s, and the card follows at 6.75 s.
// This is called while enterLevel builds the turns, so the four card() positions are worked out
// then, not when the card appears.
Step GamePlaySceneSeventh::ending() {
  return {wait(1), sound("sounds/popUp/popups (1).mp3"), play("lastPopUpCome"), call([this] { startBalloons(); }),
          wait(4.75), call([this] {
            if (balloonParticle) balloonParticle->stopSystem();
          }),
          play("lastPopUpBack"), sound("sounds/when-finalized.mp3"),  //
          wait(1), call([this] { hideSoundBtn(); }), play("endGamePopupCome"),
          // The end-of-game card: next, home, camera and a new sound button in a row, where the card has them.
          place(nextButton, card("next")), place(homeButton, card("home")), place(captureButton, card("camera")),
          call([this, at = card("sound")] { addSoundButton(at.x, at.y, this); }),
          call([this] { shakeNodeEase(captureButton, 0, 7, 0.25f); })};
}

// Turns a card button's spot from the scene root's coordinates into its parent's; "home" reads the
// spot card_home, which art.spots must list.
pv::Vec2 GamePlaySceneSeventh::card(const std::string& button) {
  // The corner buttons stand on the layer, the root's parent.
  return sceneRoot->getNodeToParentTransform().apply(spot("", "card_" + button));
}

// The particle system is created on the first call and reused after that; ending() stops it 4.75 s
// later.
void GamePlaySceneSeventh::startBalloons() {
  if (!balloonParticle) {
    balloonParticle = pv::ParticleSystem::create("particles/baloons.plist");
    balloonParticle->setPosition(480, 320);
    addChild(balloonParticle, 30);
  }
  // Outside the branch, so a new system and a reused one both start from the beginning.
  balloonParticle->resetSystem();
}

// --- The photo

void GamePlaySceneSeventh::onCapture() {
  // The picture shows the closed shop, not the panels and buttons around it.
  panelsShown_.clear();
  // A null panel still gets an entry, false, which keeps the two lists aligned.
  for (pv::Node* p : panels_) {
    panelsShown_.push_back(p && p->isVisible());
    if (p) p->setVisible(false);
  }
  // The panels stay hidden until the result arrives, since the callback is what restores them.
  takePhoto([this](bool succeeded, const std::string& path) { onScreenShot(succeeded, path); });
}

void GamePlaySceneSeventh::onScreenShot(bool succeeded, const std::string&) {
  if (succeeded) {
    // Listeners go before the scene change, so that no touch can act on the level during the
    // transition.
    pv::EventDispatcher::instance().removeAllEventListeners();
    runWithInterScene(links::photo(static_cast<unsigned>(settings.level)));
    // The panels are left hidden on this path, as the level is being left.
    return;
  }
  // Nothing was taken: the player carries on where the camera was pressed.
  restorePhotoButtons();
  // Restores the recorded state instead of showing everything, so a colour grid that was closed at
  // the press stays closed.
  for (size_t i = 0; i < panels_.size() && i < panelsShown_.size(); ++i)
    if (panels_[i]) panels_[i]->setVisible(panelsShown_[i]);
}
