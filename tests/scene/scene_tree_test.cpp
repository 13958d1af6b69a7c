// Node trees from scene files, and looking nodes up in them.
#include "engine/core/widgets.h"
#include "engine/scene/find.h"
#include "scene_fixture.h"

namespace scenetest {
namespace {

using pv::findChild;
using pv::Node;
using pv::RefPtr;

class SceneTreeTest : public SceneTest {};

TEST_F(SceneTreeTest, ReadsEveryFieldOfEveryKind) {
  std::vector<pv::SceneIssue> issues;
  RefPtr<Node> root(pv::SceneReader::createNode("tree.csb", &issues));
  ASSERT_TRUE(root);
  EXPECT_EQ(root->getName(), "Scene");
  EXPECT_EQ(root->getContentSize(), (pv::Size{960, 640}));

  Node* clock = findChild(root.get(), "clock");
  ASSERT_NE(clock, nullptr);
  EXPECT_EQ(clock->getPosition(), (pv::Vec2{300, 400}));
  EXPECT_EQ(clock->getAnchorPoint(), (pv::Vec2{0.5f, 0.5f}));  // sprites default to their centre
  EXPECT_EQ(clock->getLocalZOrder(), 2);
  EXPECT_EQ(clock->getTag(), 7);

  Node* grid = findChild(root.get(), "gridBtn");
  ASSERT_NE(grid, nullptr);
  EXPECT_EQ(grid->getAnchorPoint(), (pv::Vec2{0.25f, 0.75f}));
  Node* btn1 = findChild(root.get(), "gridBtn/btn1");
  ASSERT_NE(btn1, nullptr);
  EXPECT_FLOAT_EQ(btn1->getScaleX(), 0.5f);
  EXPECT_FLOAT_EQ(btn1->getScaleY(), 2.0f);
  EXPECT_FLOAT_EQ(btn1->getRotation(), 30);
  EXPECT_EQ(btn1->getOpacity(), 128);
  EXPECT_FALSE(btn1->isVisible());
  EXPECT_EQ(findChild(root.get(), "gridBtn/#4"), findChild(root.get(), "gridBtn/btn0"));

  // Children are kept in z order: blower (-1), the z-0 ones in file order, gridBtn (1), clock (2).
  std::vector<std::string> order;
  for (Node* c : root->getChildren()) order.push_back(c->getName());
  EXPECT_EQ(order, (std::vector<std::string>{"blower", "home", "lost", "table_92", "sittingGirl", "particleStar1",
                                             "playBtn", "gridBtn", "clock"}));

  EXPECT_NE(dynamic_cast<pv::ParticleSystem*>(findChild(root.get(), "particleStar1")), nullptr);
  EXPECT_NE(dynamic_cast<pv::Button*>(findChild(root.get(), "playBtn")), nullptr);

  for (const auto& i : issues) EXPECT_EQ(i.level, pv::SceneIssue::Level::Warning) << i.text();
}

TEST_F(SceneTreeTest, SpritesWithoutPicturesArePlaceholderBoxes) {
  RefPtr<Node> root(pv::SceneReader::createNode("tree.csb"));
  auto* clock = dynamic_cast<pv::Sprite*>(findChild(root.get(), "clock"));
  auto* home = dynamic_cast<pv::Sprite*>(findChild(root.get(), "home"));
  auto* lost = dynamic_cast<pv::Sprite*>(findChild(root.get(), "lost"));
  ASSERT_TRUE(clock && home && lost);

  // No picture asked for: a box of the written size, and nothing reported.
  EXPECT_TRUE(clock->isPlaceholder());
  EXPECT_EQ(clock->getContentSize(), (pv::Size{80, 60}));
  // A picture that exists keeps its own size over the written one.
  EXPECT_EQ(home->getContentSize(), (pv::Size{40, 30}));
  // A named picture that does not exist is a missing file, drawn as a box of the written size.
  EXPECT_TRUE(lost->isPlaceholder());
  EXPECT_EQ(lost->getContentSize(), (pv::Size{50, 40}));
  EXPECT_EQ(missing(), (std::vector<std::string>{"file:nowhere.png"}));

  RecordingRenderer r;
  clock->draw(r, {}, 255);
  lost->draw(r, {}, 255);
  EXPECT_EQ(r.boxes, (std::vector<std::string>{"clock", "lost"}));
}

TEST_F(SceneTreeTest, IncludedFileIsPlacedWholeWithTheOuterFields) {
  RefPtr<Node> root(pv::SceneReader::createNode("tree.csb"));
  Node* girl = findChild(root.get(), "sittingGirl");
  ASSERT_NE(girl, nullptr);
  EXPECT_EQ(girl->getPosition(), (pv::Vec2{600, 250}));        // outer field wins
  EXPECT_EQ(girl->getAnchorPoint(), (pv::Vec2{0.5f, 0}));      // kept from the included root
  EXPECT_FLOAT_EQ(girl->getScaleX(), 0.5f);
  Node* blower = findChild(girl, "mainBone/headBone/blower");
  ASSERT_NE(blower, nullptr);
  EXPECT_EQ(blower->getContentSize(), (pv::Size{30, 20}));
  // Breadth first, the level's own "blower" is found before the girl's.
  EXPECT_EQ(pv::findDescendant(root.get(), "blower"), findChild(root.get(), "blower"));
  EXPECT_EQ(pv::findDescendant(girl, "blower"), blower);
}

// Where the art puts things the game moves there: named points in a node's own space.
TEST_F(SceneTreeTest, SpotsAreNamedPointsOfTheirNode) {
  RefPtr<Node> root(pv::SceneReader::createNode("tree.csb"));
  Node* grid = findChild(root.get(), "gridBtn");
  ASSERT_NE(grid, nullptr);
  ASSERT_NE(grid->getSpot("cellOut"), nullptr);
  EXPECT_EQ(*grid->getSpot("cellOut"), (pv::Vec2{-30.5f, 12}));
  EXPECT_EQ(*grid->getSpot("cellIn"), (pv::Vec2{20, 400}));
  EXPECT_EQ(grid->getSpot("hand"), nullptr) << "a spot belongs to its own node";
  EXPECT_EQ(root->getSpot("cellOut"), nullptr);
  // An included root keeps its spots; the including node's win where both name one.
  Node* girl = findChild(root.get(), "sittingGirl");
  ASSERT_NE(girl, nullptr);
  ASSERT_NE(girl->getSpot("hand"), nullptr);
  EXPECT_EQ(*girl->getSpot("hand"), (pv::Vec2{7, 8}));
  ASSERT_NE(girl->getSpot("lap"), nullptr);
  EXPECT_EQ(*girl->getSpot("lap"), (pv::Vec2{0, 50}));
}

TEST_F(SceneTreeTest, LookupsOfMissingNodesReportAndNeverCrash) {
  RefPtr<Node> root(pv::SceneReader::createNode("tree.csb"));
  events.clear();
  EXPECT_EQ(findChild(root.get(), "gridBtn/btn9"), nullptr);
  EXPECT_EQ(findChild(root.get(), "nope/btn0"), nullptr);
  EXPECT_EQ(findChild(root.get(), "gridBtn/#99"), nullptr);
  EXPECT_EQ(missing(), (std::vector<std::string>{"node:gridBtn/btn9", "node:nope/btn0", "node:gridBtn/#99"}));

  events.clear();
  // From a node that is already missing: nothing more to report.
  EXPECT_EQ(findChild(nullptr, "btn0"), nullptr);
  EXPECT_EQ(findChild(findChild(root.get(), "nope", false), "btn0"), nullptr);
  EXPECT_EQ(pv::findDescendant(nullptr, "btn0"), nullptr);
  EXPECT_TRUE(missing().empty());
}

TEST_F(SceneTreeTest, MissingSceneFileGivesAnEmptyNodeAndOneMissingEvent) {
  RefPtr<Node> root(pv::SceneReader::createNode("noSuchScene.csb"));
  ASSERT_TRUE(root);
  EXPECT_EQ(root->getChildrenCount(), 0u);
  RefPtr<pv::Timeline> tl(pv::SceneReader::createTimeline("noSuchScene.csb"));
  ASSERT_TRUE(tl);
  EXPECT_FALSE(tl->isAnimationInfoExists("anything"));
  EXPECT_EQ(missing(), (std::vector<std::string>{"file:noSuchScene.csb", "file:noSuchScene.csb"}));
}

}  // namespace
}  // namespace scenetest
