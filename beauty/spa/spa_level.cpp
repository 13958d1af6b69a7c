/*
 * Runs the spa level as a fixed series of turns in which one tool at a time can be used, from the
 * soap to the choice of hair styles. Two tables describe the scene to the frame. On entering, the
 * timelines and nodes are looked up first, and every turn is then built from those pointers as a
 * chain of steps and waits. The tools share one table timeline, so each turn's looping offer
 * follows the working animation of the turn before. The foam, the drops and the tick carry state
 * from one turn to the next.
 */
#include "beauty/spa/spa_level.h"

#include <string>

namespace {

constexpr const char* kGirlFile = "SpaGirl.csb";
constexpr const char* kHandFile = "hand_indication.csb";
constexpr const char* kTableFile = "table.csb";
// Both prefixes end in a slash, so a node name is appended directly: kFace + "hairB" gives
// "girl/centerB/bodyB/faceB/hairB".
constexpr const char* kFace = "girl/centerB/bodyB/faceB/";
constexpr const char* kStrips = "girl/centerB/bodyB/stripsB/";

constexpr const char* kSpeaking = "sounds/spa-scene/speaking/";
constexpr const char* kDesignApply = "sounds/spa-scene/design-apply.mp3";

std::string n(int i) { return std::to_string(i); }
// voice("soap.mp3") gives "sounds/spa-scene/speaking/soap.mp3", which is a different sound from
// the rubbing loop "sounds/spa-scene/soap.mp3".
std::string voice(const char* line) { return std::string(kSpeaking) + line; }

}  // namespace

// Designated initializers must stay in the order in which LevelSettings declares its fields.
const LevelSettings GamePlaySceneSpa::settings = {
    .level = 2,
    .sceneFile = "GirlSpa.csb",
    .currScene = 2,
    .home = {100, 555},
    .next = {280, 555},
    .sound = {190, 555},
    .nextPicture = "next.png",
    .capture = CaptureButton::None,
    .nextLevel = 3,
    .movesNeedTheGate = true,
    .world = LevelWorld::Scene,
    .touchParticleFile = "tinyExp.plist",
    .bandY = 960,
    .exitZ = 25,
    .homeClick = "selection.mp3",
    .nextClick = "selection.mp3",
    .nextStopsEffects = false,
};

// The nodes, animations and spots used further down are named again here, so a renamed one has to
// change in both places. Ranges such as bubble_{1-27} must agree with the loops in enterLevel. The
// table's last list holds the rest positions given to pause, not animations to play.
const LevelArt GamePlaySceneSpa::art = {
    .nodes = {"girl", "hand_indication", "table", "table/soap", "table/shower_shadow", "table/towel_red", "table/sui",
              "table/hair_shower", "table/seaser", "table/comb", "hand_rub", "dummy",
              "girl/centerB/bodyB/faceB/face_drops", "girl/centerB/bodyB/faceB/bubble_{1-27}",
              "girl/centerB/bodyB/stripsB/strip_Broke", "girl/centerB/bodyB/stripsB/stripL_complete",
              "girl/centerB/bodyB/faceB/hairB/roughHair_{1-7}", "girl/centerB/bodyB/faceB/hairB/hair1_0",
              "girl/centerB/bodyB/faceB/hairB/hair_downB/hair1_1", "grid", "grid/btn_{1-3}", "tick_btn"},
    .timelines = {{"GirlSpa.csb", {"grid_in", "hair_style_zoom", "grid_out"}},
                  {kGirlFile, {"breathing", "breath"}},
                  {kHandFile, {"indication_face"}},
                  {kTableFile,
                   {"items1_in", "soap_ready", "shower_ready", "shower_working", "towel_ready", "sui_ready",
                    "sui_working", "items1_out", "items2_in", "spry_ready", "hair_spry_working", "seasor_ready",
                    "seaseor_working", "comb_ready"},
                   {"soapRest", "towelRest", "combRest"}}},
    // Where each style's two pieces sit: the upper one in "hairB", the lower one in "hair_downB".
    .spots = {"girl/centerB/bodyB/faceB/hairB:style{1-3}", "girl/centerB/bodyB/faceB/hairB/hair_downB:style{1-3}"},
};

// Joins one opacity step per bubble with no wait between them, so the whole foam changes in the
// same moment. The bubbles are read when the step is built, so the list must be filled before the
// turns are. The leading :: is needed because the parameter hides the function of the same name.
Step GamePlaySceneSpa::foam(int opacity) const {
  Step all;
  for (pv::Node* b : bubbleSprites_) all = {all, ::opacity(b, opacity)};
  return all;
}

// Any style, as often as she likes; the first brings the tick, which closes the choice.
Task GamePlaySceneSpa::style(int i) {
  const std::string pictures = "spa/item_" + n(i) + "/";
  const std::string name = "style" + n(i);
  // For i = 2 the upper piece gets "spa/item_2/0.png", the lower one "spa/item_2/1.png", and both
  // move to their "style2" spots. Each style shows the tick, since any of them may be picked
  // first. The hair and tick members must be set before this is called.
  return choice("styleChoiceOpen", node("grid/btn_" + n(i)),
                {texture(upperHair_, pictures + "0.png"), texture(lowerHair_, pictures + "1.png"), show(tick_),
                 sound(kDesignApply), place(upperHair_, spot(std::string(kFace) + "hairB", name)),
                 place(lowerHair_, spot(std::string(kFace) + "hairB/hair_downB", name))});
}

void GamePlaySceneSpa::buildLevel() {
  // Nothing of the scene before may go on sounding here.
  stopAllEffect();
}

void GamePlaySceneSpa::enterLevel() {
  girlTimeline = runTimeline(kGirlFile, node("girl"));
  run(play(girlTimeline, "breathing", true));
  pv::Node* hand = node("hand_indication");
  handIndicatorTimeline = runTimeline(kHandFile, hand);
  tableTimeline = runTimeline(kTableFile, node("table"));

  pv::Node* soap = node("table/soap");
  pv::Node* shower = node("table/shower_shadow");
  pv::Node* towel = node("table/towel_red");
  pv::Node* needle = node("table/sui");
  pv::Node* spray = node("table/hair_shower");
  pv::Node* scissors = node("table/seaser");
  pv::Node* comb = node("table/comb");
  // Stands in for the towel on the table while it is held. Both ways a rub can end, finished or
  // let go, send this one home, hide it and show the other again.
  pv::Node* towelInHand = node("hand_rub");
  // The area on her face where both rubs count; moves outside it make no progress.
  pv::Node* dummy = node("dummy");
  // The shower raises the drops through 63, 127, 191 and 255 while the foam falls through 191,
  // 127, 63 and 0. The towel then rubs them down towards 20, and its onDone sets the remainder to
  // 0.
  pv::Node* drops = node(std::string(kFace) + "face_drops");
  // Emptied first, so entering again would not list the bubbles twice.
  bubbleSprites_.clear();
  for (int i = 1; i <= 27; ++i) bubbleSprites_.push_back(node(std::string(kFace) + "bubble_" + n(i)));
  pv::Node* stripBroke = node(std::string(kStrips) + "strip_Broke");
  pv::Node* stripDone = node(std::string(kStrips) + "stripL_complete");
  // Eight places let the index match the node's number; rough[0] stays null and is not used.
  pv::Node* rough[8] = {};
  for (int i = 1; i <= 7; ++i) rough[i] = node(std::string(kFace) + "hairB/roughHair_" + n(i));
  upperHair_ = node(std::string(kFace) + "hairB/hair1_0");
  lowerHair_ = node(std::string(kFace) + "hairB/hair_downB/hair1_1");
  pv::Node* grid = node("grid");
  tick_ = node("tick_btn");
  // Stays hidden until a style is chosen, so the level can't be ended without one.
  run(hide(tick_));

  // Shared by both rubs. The soap's onRub hides the hand, so the towel's onGrab has to show it
  // again before this loop.
  const Step handRubs = play(handIndicatorTimeline, "indication_face", true);

  // Each turn pairs a task with the step that offers it; the soap's offer is empty because
  // startLevel plays its loop after the opening. Waits add up along a chain: the shower's four of
  // 1.125 s end the washing at 4.5 s, and the last 0.5 s puts completion at 5 s. The comb calls
  // nextTurn itself, so the styles open at 0.8333 s, just ahead of its completion.
  std::vector<Turn> turns = {
      // 1. The soap, rubbed on her face until the foam is up.
      {rub("soapEnabled",
           {.grab = soap,
            .dirt = dummy,
            .progress = bubbleSprites_.front(),
            .fading = bubbleSprites_,
            .until = 199,
            .step = -1,
            .sound = "sounds/spa-scene/soap.mp3",
            .onGrab = {sound(voice("soap.mp3")), stopActions(soap), pause(tableTimeline, "soapRest"), handRubs},
            .onRub = {hide(hand)},
            .onDone = {stopEffects(), completion(), show(soap), slideHome(soap),  //
                       wait(0.5)},
            .onLift = {show(hand), show(soap), play(tableTimeline, "soap_ready", true), slideHome(soap)}}),
       {}},
      // 2. The shower washes the foam off and leaves her wet.
      {tap("showerEnabled", shower,
           {sound("sounds/spa-scene/shower.mp3", true), play(tableTimeline, "shower_working"),  //
            wait(1.125), foam(191), opacity(drops, 63),                                         //
            wait(1.125), foam(127), opacity(drops, 127),                                        //
            wait(1.125), foam(63), opacity(drops, 191),                                         //
            wait(1.125), foam(0), opacity(drops, 255), stopEffects(),                           //
            wait(0.5), completion()}),
       play(tableTimeline, "shower_ready", true)},
      // 3. The towel, rubbed on her face until the drops are gone.
      {rub("towelEnabled",
           {.grab = towel,
            .tool = towelInHand,
            .dirt = dummy,
            .progress = drops,
            .fading = {drops},
            .until = 20,
            .sound = "sounds/spa-scene/towel.mp3",
            .onGrab = {show(hand), handRubs, pause(tableTimeline, "towelRest"), show(towelInHand), hide(towel),
                       sound(voice("when-strip-colour-change.mp3"))},
            .onRub = {hide(hand)},
            .onDone = {stopEffects(), completion(), slideHome(towelInHand), hide(towelInHand), show(towel),
                       opacity(drops, 0)},
            .onLift = {hide(hand), slideHome(towelInHand), hide(towelInHand), show(towel),
                       play(tableTimeline, "towel_ready", true)}}),
       play(tableTimeline, "towel_ready", true)},
      // 4. The needle on the skin strip; the first tools go and the hair tools come.
      {tap("needleEnabled", needle,
           {sound(voice("needle-use.mp3")), sound(kDesignApply), play(tableTimeline, "sui_working"),  //
            wait(1.5), hide(stripBroke), show(stripDone), play(tableTimeline, "items1_out"),         //
            wait(2), play(tableTimeline, "items2_in"), completion(),                                 //
            wait(2)}),
       play(tableTimeline, "sui_ready", true)},
      // 5. The hair spray.
      {tap("sprayEnabled", spray,
           {sound("sounds/spa-scene/hand-shower.wav", true), play(tableTimeline, "hair_spry_working"),  //
            wait(4.6666), stopEffects(), completion()}),
       play(tableTimeline, "spry_ready", true)},
      // 6. The scissors cut the rough locks one by one.
      {tap("scissorsEnabled", scissors,
           {sound("sounds/spa-scene/scissor-loop.mp3", true), play(tableTimeline, "seaseor_working"),  //
            wait(1), hide(rough[1]),                                                                   //
            wait(1), hide(rough[2]),                                                                   //
            wait(1), hide(rough[3]), hide(rough[4]),                                                   //
            wait(1.1666), hide(rough[5]),                                                              //
            wait(1), hide(rough[6]),                                                                   //
            wait(1.3333), hide(rough[7]), stopEffects(), completion(),                                 //
            wait(0.5334)}),
       play(tableTimeline, "seasor_ready", true)},
      // 7. The comb brings in the choice of styles.
      {tap("combEnabled", comb,
           {pause(tableTimeline, "combRest"), stopActions(comb), sound(voice("while-having-new-hairstyle.mp3")),
            play("grid_in"),  //
            wait(0.8333), nextTurn(), completion()}),
       {shake(comb, 0, 7, 0.3f), play(tableTimeline, "comb_ready", true)}},
      // 8. The styles; 9. the tick, which comes with the first of them, ends the level.
      {.task = tap("tickEnabled", tick_,
                   {hide(tick_), play("grid_out"),  //
                    wait(0.6666), hide(grid),       //
                    wait(2), popup()}),
       .offer = play("hair_style_zoom", true),
       .choices = {style(1), style(2), style(3)}},
  };
  // The soap can be taken from the first touch on.
  const Step soapFirst = offer(turns.front());
  // The move gives the turns away, so soapFirst had to be taken from the first one beforehand.
  tasks(series(std::move(turns)));
  run(soapFirst);
}

// Needs the timelines that enterLevel sets.
void GamePlaySceneSpa::startLevel() {
  playEffect(voice("start.mp3"), false);
  // The waits add up: breath and items1_in start at 3 s, soap_ready at 4 s. The second wait gives
  // items1_in a second to play before the loop takes over the same timeline.
  run({wait(3), play(girlTimeline, "breath", true), play(tableTimeline, "items1_in"),  //
       wait(1), play(tableTimeline, "soap_ready", true)});
}
