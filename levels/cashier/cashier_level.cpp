/*
 * Runs a shop level as one series of 24 turns: eight drags from the shelf to the trolley, then
 * four packets at the till with four turns each. Two tables hold what differs between items and
 * between packets, and requestTurns() and packetTurns() turn their rows into tasks paired with the
 * step that offers them. The chain a task runs when done also carries the scene to the next turn,
 * so the waits in it decide when that turn is offered. buildLevel() must have set the timelines
 * and the girl's node, and enterLevel() the node pointers, before the turns are built, because the
 * steps take those pointers at that moment. startLevel() plays the opening and offers the first
 * request.
 */
#include "levels/cashier/cashier_level.h"

#include <string>

#include "engine/core/actions.h"

namespace {

constexpr const char* kCustomerFile = "girl.csb";
constexpr const char* kCheckoutFile = "4thScenePart2.csb";
constexpr const char* kCashierFile = "girlSkeleton4rdScene.csb";

constexpr const char* kPick = "sounds/arranging-items/customer-pick-item.mp3";
constexpr const char* kPop = "sounds/popup-come.mp3";
constexpr const char* kBlanket = "sounds/sleeping-scene/blanket-drag.mp3";
constexpr const char* kInBasket = "sounds/customer-purchasing/item-dragged-in-basket.mp3";
constexpr const char* kWeight = "sounds/customer-purchasing/whule-weight.mp3";
constexpr const char* kSpeaking = "sounds/customer-purchasing/speaking/";

std::string n(int i) { return std::to_string(i); }

// One item the customer asks for.
struct Request {
  const char* piece;    // on the shelf, under "bg"
  const char* pointer;  // the pointer loop
  const char* held;     // the still frame while the item is held
  const char* drop;     // the drop into the trolley
  const char* voice;    // after the drop
  // Read from the row of the item about to be asked for, while scrollAfter is read from the row of
  // the item just dropped. The strawberry's flag thus acts in the chain that follows the
  // shahtoot's drop.
  bool popOnBack;       // the bubble asking for it comes in silently and pops as it goes
  bool scrollAfter;     // once it is in the trolley the shop scrolls on
};

// A macro rather than a function, so that the paths join at compile time into literals a const
// char* field can point to for good.
#define PV_VOICE "sounds/arranging-items/speaking/"
// The row order is the order of the requests. The row index also picks "trolly/k", "popupCome" + k
// and "popupBack" + k, so moving or adding a row means matching those names in the scene and in
// the ranges of the art list.
const Request kRequests[] = {
    // piece, pointer loop, held, drop, voice, pop on back, scroll after
    {"bananaPiecePlaced", "bananaAnim", "bananaHeld", "bananaW", PV_VOICE "0.mp3", false, false},
    {"applePiecePlaced", "appleAnim", "appleHeld", "appleW", PV_VOICE "1.mp3", false, false},
    {"grapePiecePlaced", "grapeAnim", "grapesHeld", "grapeW", PV_VOICE "2.mp3", false, false},
    {"shahtootPiecePlaced", "shahtootAnim", "mulberriesHeld", "shahtootW", PV_VOICE "4.mp3", false, false},
    {"strawberryPiecePlaced", "strawberryAnim", "strawberryHeld", "strawberryW", PV_VOICE "5.mp3", true, false},
    {"tomatoPiecePlaced", "tomatoAnim", "tomatoHeld", "tomatoW", PV_VOICE "6.mp3", false, true},
    {"benganPlaced", "beganAnim", "aubergineHeld", "beganW", PV_VOICE "7.mp3", false, false},
    {"matterPlaced", "matterAnim", "peasHeld", "matterW", PV_VOICE "0.mp3", false, false},
};
#undef PV_VOICE
constexpr int kItems = sizeof kRequests / sizeof kRequests[0];

// One packet at the till. Sounds left null are not played.
struct Packet {
  const char* checkerVoice;
  const char* checkerSound;
  const char* tagSound;
  // A row may fill one slot or both; a slot left out of the braces becomes null and is skipped.
  const char* grabSounds[2];
  const char* scaleSounds[2];
  const char* digit;        // the scale's first digit; "weight0" follows it
  const char* tagPicture;   // the next packet's price
  const char* itemPicture;  // the next packet's goods
  // Counted from the start of "packet0Come", since play() does not hold up the chain.
  double offerAfter;        // from the next packet's arrival to its checker
  bool last;                // no next packet: the level ends
};

// The space at the end belongs to the file names, which go on with "(1).mp3" and so on.
#define PV_PICK "sounds/customer-purchasing/speaking/pick-items-which-is-purchsed "
const Packet kPackets[] = {
    {PV_PICK "(1).mp3", nullptr, nullptr, {kInBasket}, {kBlanket, kWeight}, "weight5", "4th/60.png", "4th/1.png", 1, false},
    {PV_PICK "(2).mp3", nullptr, kBlanket, {kBlanket, kInBasket}, {kWeight}, "weight6", "4th/70.png", "4th/2.png", 0, false},
    {PV_PICK "(3).mp3", kBlanket, kBlanket, {kBlanket, kInBasket}, {kBlanket, kWeight}, "weight7", "4th/90.png",
     "4th/3.png", 0, false},
    {PV_PICK "(4).mp3", nullptr, nullptr, {kBlanket, kInBasket}, {kBlanket, kWeight}, "weight9", "4th/90.png",
     "4th/3.png", 0, true},
};
#undef PV_PICK

}  // namespace

const LevelSettings GamePlaySceneFourth::settings = {
    .level = 7,
    .sceneFile = "gamePlayScene4.csb",
    .currScene = 7,
    .home = {57, 555},
    .next = {57, 385},
    .sound = {57, 475},
    .nextLevel = 8,
    .nextClick = "sounds/selection.mp3",
};

// The second list of a timeline names the still frames that are passed to pause(); the first names
// what is played. Names put together at run time, such as "popupCome3", are covered by the {0-7}
// ranges.
const LevelArt GamePlaySceneFourth::art = {
    .nodes = {"customer", "bg", "rect", "trolly", "trolly/{0-7}", "part2", "bg/bananaPiecePlaced",
              "bg/applePiecePlaced", "bg/grapePiecePlaced", "bg/shahtootPiecePlaced", "bg/strawberryPiecePlaced",
              "bg/tomatoPiecePlaced", "bg/benganPlaced", "bg/matterPlaced", "part2/girl", "part2/tagChecker",
              "part2/tag0", "part2/tag0/tag50", "part2/packet0", "part2/packet0/cherry", "part2/packet0/tag0/tag50",
              "part2/handP", "part2/handP1", "part2/weight0", "part2/weight5", "part2/weight6", "part2/weight7",
              "part2/weight9", "part2/onTill", "part2/onScale", "part2/toCustomer"},
    .timelines = {{"gamePlayScene4.csb",
                   {"popupCome", "popupBack", "popupCome{0-7}", "popupBack{0-7}", "bananaAnim", "appleAnim",
                    "grapeAnim", "shahtootAnim", "strawberryAnim", "tomatoAnim", "beganAnim", "matterAnim", "bananaW",
                    "appleW", "grapeW", "shahtootW", "strawberryW", "tomatoW", "beganW", "matterW", "bgMove",
                    "part2Come"},
                   {"bananaHeld", "appleHeld", "grapesHeld", "mulberriesHeld", "strawberryHeld", "tomatoHeld",
                    "aubergineHeld", "peasHeld"}},
                  {kCustomerFile, {"BreathAnimation", "LeftHandAnimation", "GirlDance", "Neweyeandlips"}},
                  {kCheckoutFile, {"priceCardCome", "tagApply", "handAnim", "packet0Come"}, {"packetHeld"}},
                  {kCashierFile, {"scan"}}},
};

// ------------------------------------------------------------------ beats

Step GamePlaySceneFourth::spinTo(pv::Node* packet, pv::Node* spot) {
  // Where the spot stands when the packet goes, not when the chain was written.
  return call([packet, spot] {
    // The call starts the half-second move and returns, so the chain must wait for it itself. The
    // full turn leaves the packet at the angle it had; without a spot it turns where it stands.
    if (!packet) return;
    ::run({}, {rotateBy(packet, 0.5f, 360), moveTo(packet, 0.5f, spot ? spot->getPosition() : packet->getPosition())});
  });
}

// The two moves are relative and cancel out, so the digit ends where it began, after half a
// second.
Step GamePlaySceneFourth::bob(pv::Node* digit) {
  return call([digit] {
    if (digit) digit->runAction(pv::Sequence::create({pv::MoveBy::create(0.25, {0, 10}), pv::MoveBy::create(0.25, {0, -10})}));
  });
}

// One packet node and one tag sheet serve all four packets, so a new packet is the same nodes with
// other pictures. Row c, the packet just weighed, holds the looks of the one after it; the first
// packet's looks are not set here.
Step GamePlaySceneFourth::nextPacketLooks(int c) {
  const Packet& row = kPackets[c];
  return {texture(node("part2/tag0/tag50"), row.tagPicture), texture(node("part2/packet0/tag0/tag50"), row.tagPicture),
          texture(node("part2/packet0/cherry"), row.itemPicture)};
}

// ------------------------------------------------------------------ the requests

Step GamePlaySceneFourth::afterDrop(int k) {
  // For a middle item, counted from the drop: in the trolley at 1 s, next bubble in at 2.5 s, out
  // at 4 s, and the chain ends at 5.5 s, when the next drag can be offered.
  const Request& r = kRequests[k];
  Step inTrolley = {wait(1), show(node("trolly/" + n(k))), sound(r.voice), r.scrollAfter ? play("bgMove") : Step{}};
  // This must return before the next row is read, as there is none after the last. The counter
  // comes at 2.5 s, the packet at 5 s, and the chain ends at 6.5 s.
  if (k + 1 == kItems) {
    // The last item: the checkout counter comes, and its first packet.
    return {inTrolley, wait(1.5), sound(kPop), play("part2Come"), wait(1.5), wait(0), wait(1),
            play(checkoutTimeline, "packet0Come"), wait(1.5)};
  }
  // The next request, in its bubble.
  const Request& next = kRequests[k + 1];
  return {inTrolley,
          wait(1.5), next.popOnBack ? Step{} : sound(kPop), play("popupCome" + n(k + 1)),
          wait(1.5), play("popupBack" + n(k + 1)), next.popOnBack ? sound(kPop) : Step{},
          wait(1.5)};
}

std::vector<Turn> GamePlaySceneFourth::requestTurns() {
  pv::Node* rect = node("rect");
  std::vector<Turn> turns;
  for (int k = 0; k < kItems; ++k) {
    const Request& r = kRequests[k];
    pv::Node* piece = pieces_[k];
    // Taking the piece freezes the pointer loop on its held frame. A miss cuts the sounds and
    // starts the loop again only after the 0.5 s slide home. On landing the dragged piece is
    // hidden at once, and its copy in the trolley shows 1 s later, in afterDrop().
    turns.push_back({drag(gate("itemEnabled", k),
                          {.grab = piece,
                           .place = rect,
                           .onGrab = {sound(kPick), pause(r.held)},
                           .onLand = {play(r.drop), hide(piece), afterDrop(k)},
                           .onMiss = {stopEffects(), slideHome(piece, 0.5f, {play(r.pointer, true)})}}),
                     play(r.pointer, true)});
  }
  return turns;
}

// ------------------------------------------------------------------ the till

std::vector<Turn> GamePlaySceneFourth::packetTurns() {
  pv::Node* onTill = node("part2/onTill");
  pv::Node* onScale = node("part2/onScale");
  pv::Node* toCustomer = node("part2/toCustomer");
  pv::Node* weight0 = node("part2/weight0");
  // Makes an empty step of a null table entry, so optional sounds can stand in the middle of a
  // chain.
  auto maybe = [this](const char* file) { return file ? sound(file) : Step{}; };

  std::vector<Turn> turns;
  for (int c = 0; c < 4; ++c) {
    const Packet& p = kPackets[c];
    pv::Node* digit = node(std::string("part2/") + p.digit);
    // The next packet comes along the counter (or, after the last, the level ends).
    Step next = p.last ? Step{nextPacketLooks(c), wait(3), popup()}
                       : Step{play(checkoutTimeline, "packet0Come"), nextPacketLooks(c), wait(p.offerAfter)};
    // Four turns per packet, in a fixed order: checker, tag, drag to the girl, weighing. The index
    // c keeps the gates of the four rounds apart although the nodes are the same.
    turns.push_back({tap(gate("checkerEnabled", c), checker_,
                         {maybe(p.checkerSound), endHint(handP_), play(checkoutTimeline, "priceCardCome"),
                          sound(p.checkerVoice),  //
                          wait(1)}),
                     hint(handP_, 0, 7)});
    // The shake from the offer is stopped before "tagApply" plays.
    turns.push_back({tap(gate("tagEnabled", c), tagSheet_,
                         {maybe(p.tagSound), stopActions(tagSheet_), play(checkoutTimeline, "tagApply"),
                          sound(std::string(kSpeaking) + "price-tag.mp3"),  //
                          wait(1)}),
                     shake(tagSheet_)});
    // The packet is dropped on the girl, then spins on to the till spot. The scan starts 1 s after
    // the landing, once that half-second move is over, and the weighing is offered 2 s later.
    turns.push_back({drag(gate("packetEnabled", c),
                          {.grab = packet_,
                           .place = girlNode,
                           .onGrab = {maybe(p.grabSounds[0]), maybe(p.grabSounds[1]),
                                      pause(checkoutTimeline, "packetHeld"), hide(handP1_)},
                           .onLand = {spinTo(packet_, onTill), sound(std::string(kSpeaking) + "scanning-time.mp3"),  //
                                      wait(1), sound("sounds/customer-purchasing/while-check.mp3"),
                                      play(girlTimeline, "scan"),  //
                                      wait(2)},
                           .onMiss = {stopEffects(), show(handP1_),
                                      slideHome(packet_, 0.5f, {play(checkoutTimeline, "handAnim", true)})}}),
                     play(checkoutTimeline, "handAnim")});
    // The shake stops first, so that it does not pull against the move to the scale. From the tap:
    // digits at 1 s, packet off to the customer at 2.5 s, next step at 3.5 s. The first packet's
    // follower has its checker offered at 4.5 s, the later ones at 3.5 s; after the last packet
    // the popup comes at 6.5 s.
    turns.push_back({tap(gate("weighEnabled", c), packet_,
                         {stopActions(packet_), maybe(p.scaleSounds[0]), maybe(p.scaleSounds[1]),
                          spinTo(packet_, onScale),  //
                          wait(1), show(digit), show(weight0), bob(digit), bob(weight0),
                          wait(1.5), spinTo(packet_, toCustomer), hide(digit), hide(weight0),
                          wait(1), next}),
                     {shake(packet_), sound(std::string(kSpeaking) + "payment-now.mp3")}});
  }
  return turns;
}

// ------------------------------------------------------------------ the level

void GamePlaySceneFourth::buildLevel() {
  customerNode = node("customer");
  customerTimeline = runTimeline(kCustomerFile, customerNode);
  // The customer's idle cycle, 16.5 s a round.
  runAction(repeatForever({wait(0.5), play(customerTimeline, "BreathAnimation"),  //
                           wait(3), play(customerTimeline, "LeftHandAnimation"),  //
                           wait(5), play(customerTimeline, "GirlDance"),          //
                           wait(2), play(customerTimeline, "Neweyeandlips"),      //
                           wait(6)}));
  // packetTurns() puts these timelines and the girl's node into its steps, so they must be set
  // before it is called.
  checkoutNode = node("part2");
  checkoutTimeline = runTimeline(kCheckoutFile, checkoutNode);
  girlNode = node("part2/girl");
  girlTimeline = runTimeline(kCashierFile, girlNode);
}

void GamePlaySceneFourth::enterLevel() {
  // The lookups come before the turns are built: requestTurns() and packetTurns() copy these
  // pointers, and a later change to the fields would not reach the steps.
  for (int k = 0; k < kItems; ++k) pieces_[k] = node(std::string("bg/") + kRequests[k].piece);
  checker_ = node("part2/tagChecker");
  tagSheet_ = node("part2/tag0");
  packet_ = node("part2/packet0");
  handP_ = node("part2/handP");
  handP1_ = node("part2/handP1");

  std::vector<Turn> turns = requestTurns();
  std::vector<Turn> till = packetTurns();
  turns.insert(turns.end(), till.begin(), till.end());
  // Copied before the vector is moved into series(), which leaves nothing here to read from.
  firstRequest_ = turns.front();
  tasks(series(std::move(turns)));
}

void GamePlaySceneFourth::startLevel() {
  playEffect(std::string(kSpeaking) + "start.mp3", false);
  // The opening bubble stays from 2 s to 6 s, the first request's from 9 s to 11 s, and the first
  // drag is offered at 12 s. Later requests get their bubble and their waits from afterDrop().
  run({wait(2), sound("sounds/popUp/popups (2).mp3"), play("popupCome"),  //
       wait(4), play("popupBack"),                                        //
       wait(3), play("popupCome0"), sound(kPop),                          //
       wait(2), play("popupBack0"),                                       //
       wait(1), offer(firstRequest_)});
}
