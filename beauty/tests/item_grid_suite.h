// The item grid's tests, run by each level that has one (make-up and dress-up, in
// their folders, with what differs between them): the pages and categories, the
// flight of a chosen item and the girl's reaction, and the photo in the middle of play.
// A level's test file defines its `Level` and instantiates ItemGridTest with it.
#pragma once
#include <gtest/gtest.h>

#include <memory>

#include "beauty/item_grid.h"
#include "engine/core/widgets.h"
#include "engine/render/sdl_renderer.h"
#include "tests/levelframe/frame_fixture.h"

namespace itemgrid {

using frametest::FrameTest;
using Event = pvtest::TraceRecorder::Event;

struct Reaction {
  int frame;
  const char* anim;
  double hold;
  const char* idle;
};

// What differs between the levels.
struct Level {
  const char* name;
  pv::Scene* (*make)();
  const char* girlFile;
  const char* folder;  // item pictures: folder + category + "/" + n + ".png"
  const char* itemSound;
  const char* voices;  // voice line prefix
  int voiceCount;
  float fromScale, toScale;
  pv::Vec2 offset[4];
  int opacity[4];  // -1: left alone
  Reaction reaction[4];
};


class ItemGridTest : public FrameTest, public ::testing::WithParamInterface<const Level*> {
 protected:
  ItemGridLevel* start(const Level& l) {
    pv::Director::instance().end();
    pv::Scene* scene = l.make();
    pv::Director::instance().runWithScene(scene);
    level_ = static_cast<ItemGridLevel*>(scene->getChildren().front());
    stepSeconds(7);  // past the interstitial card; the buttons and panels are in
    clearEvents();
    return level_;
  }
  bool tapNode(pv::Node* n) { return tap(centre(n)); }
  void openCategory(int c) { ASSERT_TRUE(tapNode(level_->categoryButtons[c])); }
  // The items shown, as (category, page) pairs of their sprites.
  std::vector<std::pair<int, int>> shownPages() const {
    std::vector<std::pair<int, int>> out;
    for (int c = 0; c < 4; ++c)
      for (int p = 0; p < 2; ++p)
        for (pv::Sprite* s : level_->gridItems[c][p])
          if (s->isVisible() && std::find(out.begin(), out.end(), std::make_pair(c, p)) == out.end())
            out.push_back({c, p});
    return out;
  }
  std::vector<Event> textures() const { return of("texture"); }
  // Sprites on the layer showing an item's picture: the flying copies.
  std::vector<pv::Sprite*> copies() const {
    std::vector<pv::Sprite*> out;
    for (pv::Node* n : level_->getChildren())
      if (auto* s = dynamic_cast<pv::Sprite*>(n); s && s->getFileName().find("/item_") != std::string::npos)
        out.push_back(s);
    return out;
  }

  ItemGridLevel* level_ = nullptr;
};

TEST_P(ItemGridTest, PagesTurnInARingAndEachCategoryOpensOnThePageShownLast) {
  const Level* l = GetParam();
  ItemGridLevel* g = start(*l);
  ASSERT_FALSE(g->gridPanel->isVisible());
  openCategory(0);
  EXPECT_TRUE(g->gridPanel->isVisible());
  EXPECT_EQ(shownPages(), (std::vector<std::pair<int, int>>{{0, 0}}));
  EXPECT_EQ(where("effect", "file", "selection.mp3").size(), 1u);
  ASSERT_FALSE(of("effects_stop_all").empty()) << "a page shown stops the effects";

  struct Turn {
    pv::Node* arrow;
    int page;
  } turns[] = {{g->arrowUp, 1}, {g->arrowUp, 0}, {g->arrowDown, 1}, {g->arrowDown, 0}, {g->arrowDown, 1}};
  for (const Turn& t : turns) {
    EXPECT_TRUE(tapNode(t.arrow));
    EXPECT_EQ(shownPages(), (std::vector<std::pair<int, int>>{{0, t.page}}));
  }
  // Another category opens on the page shown last.
  openCategory(2);
  EXPECT_EQ(g->currentCategory, 2);
  EXPECT_EQ(shownPages(), (std::vector<std::pair<int, int>>{{2, 1}}));
}

TEST_P(ItemGridTest, OnlyTheItemsShownCanBeChosen) {
  const Level* l = GetParam();
  ItemGridLevel* g = start(*l);
  // Every category's items of slot 1 lie on the same spot, page 1's too.
  pv::Vec2 slot = centre(g->gridItems[0][0][1]);
  tap(slot);
  tap(centre(g->arrowUp));
  EXPECT_EQ(g->currentPage, 0) << "a closed panel's arrows are not there";
  stepSeconds(1);
  EXPECT_TRUE(textures().empty()) << "a closed panel offers nothing";

  openCategory(1);
  tapNode(g->arrowUp);
  tap(slot);  // page 1 of blushes: item 4, not the hidden item 1 nor another category's
  stepSeconds(0.8);
  auto tex = textures();
  ASSERT_EQ(tex.size(), 1u);
  EXPECT_EQ(tex[0]["file"], std::string(l->folder) + "1/4.png");
}

TEST_P(ItemGridTest, ChosenItemFliesOntoTheGirlAndSheReacts) {
  const Level* l = GetParam();
  for (int c = 0; c < 4; ++c) {
    SCOPED_TRACE(std::string(l->name) + " category " + std::to_string(c));
    ItemGridLevel* g = start(*l);
    pv::Sprite* target = g->gridTargets[c];
    target->setOpacity(40);
    openCategory(c);
    tapNode(g->arrowUp);
    pv::Sprite* item = g->gridItems[c][1][2];  // item 5
    clearEvents();
    const double t0 = now();
    ASSERT_TRUE(tapNode(item));
    EXPECT_FALSE(g->gridPanel->isVisible()) << "choosing closes the grid";
    EXPECT_EQ(where("effect", "file", l->itemSound).size(), 1u);
    auto flying = copies();
    ASSERT_EQ(flying.size(), 1u);
    const std::string picture = std::string(l->folder) + std::to_string(c) + "/5.png";
    EXPECT_EQ(flying[0]->getFileName(), picture);
    EXPECT_NEAR(flying[0]->getScaleX(), l->fromScale, 0.02);
    EXPECT_TRUE(textures().empty()) << "still flying";

    pv::Vec2 to = target->getParent()->convertToWorldSpace(target->getPosition()) + l->offset[c];
    stepSeconds(0.6);  // nearly there: the last frames of the ease move it by a pixel or two
    ASSERT_EQ(copies().size(), 1u);
    EXPECT_NEAR(copies()[0]->getPosition().x, to.x, 6);
    EXPECT_NEAR(copies()[0]->getPosition().y, to.y, 6);
    EXPECT_NEAR(copies()[0]->getScaleX(), l->toScale, 0.02);
    stepSeconds(0.1);

    // Landed: the picture, a voice line, the reaction.
    auto tex = textures();
    ASSERT_EQ(tex.size(), 1u);
    EXPECT_EQ(tex[0]["node"], target->getName());
    EXPECT_EQ(tex[0]["file"], picture);
    EXPECT_NEAR(tex[0].t - t0, 0.7, 0.04);
    EXPECT_EQ(target->getFileName(), picture);
    EXPECT_TRUE(target->isVisible());
    EXPECT_EQ(target->getOpacity(), l->opacity[c] < 0 ? 40 : l->opacity[c]);
    EXPECT_TRUE(copies().empty()) << "the copy is gone once it has landed";
    bool voiced = false;
    for (const Event& e : of("effect")) voiced = voiced || e["file"].rfind(l->voices, 0) == 0;
    EXPECT_TRUE(voiced);
    auto paused = where("anim_pause", "timeline", l->girlFile);
    ASSERT_EQ(paused.size(), 1u);
    EXPECT_EQ(paused[0]["frame"], std::to_string(l->reaction[c].frame));
    auto played = where("anim", "timeline", l->girlFile);
    ASSERT_EQ(played.size(), 1u);
    EXPECT_EQ(played[0]["name"], l->reaction[c].anim);
    stepSeconds(l->reaction[c].hold + 0.1);
    played = where("anim", "timeline", l->girlFile);
    ASSERT_EQ(played.size(), 2u);
    EXPECT_EQ(played[1]["name"], l->reaction[c].idle);
    EXPECT_EQ(played[1]["loop"], "true");
    EXPECT_NEAR(played[1].t - played[0].t, l->reaction[c].hold, 0.04);
  }
}

TEST_P(ItemGridTest, ItemChosenWhileAnotherIsFlyingLandsTooAndTheLastOneWins) {
  const Level* l = GetParam();
  ItemGridLevel* g = start(*l);
  openCategory(0);
  tapNode(g->gridItems[0][0][0]);
  stepSeconds(0.2);
  openCategory(0);
  tapNode(g->gridItems[0][0][2]);
  EXPECT_EQ(copies().size(), 2u);
  stepSeconds(1);
  auto tex = textures();
  ASSERT_EQ(tex.size(), 2u);
  EXPECT_EQ(tex[0]["file"], std::string(l->folder) + "0/0.png");
  EXPECT_EQ(tex[1]["file"], std::string(l->folder) + "0/2.png");
  EXPECT_EQ(g->gridTargets[0]->getFileName(), tex[1]["file"]);
  EXPECT_TRUE(copies().empty());
}

TEST_P(ItemGridTest, AnItemStillFlyingWhenTheLevelIsLeftSaysNothingMore) {
  const Level* l = GetParam();
  ItemGridLevel* g = start(*l);
  openCategory(0);
  tapNode(g->gridItems[0][0][0]);
  stepSeconds(0.3);  // it would land during the 0.5 s fade
  tap(g->nextButton->getPosition());
  clearEvents();
  stepSeconds(1);
  EXPECT_TRUE(textures().empty());
  for (const Event& e : of("effect")) EXPECT_NE(e["file"].rfind(l->voices, 0), 0u) << e["file"];
}

TEST_P(ItemGridTest, PhotoInTheMiddleOfPlayKeepsTheGrid) {
  pv::Director::instance().setFrameSize({960, 640});
  auto renderer = pv::SdlRenderer::createOffscreen(960, 640);
  const Level* l = GetParam();
  ItemGridLevel* g = start(*l);
  openCategory(3);
  tapNode(g->arrowUp);
  ASSERT_TRUE(tap(g->captureButton->getPosition()));
  for (pv::Node* b : {static_cast<pv::Node*>(g->homeButton), static_cast<pv::Node*>(g->nextButton),
                      static_cast<pv::Node*>(g->captureButton), static_cast<pv::Node*>(g->music.soundMenu)})
    EXPECT_FALSE(b->isVisible());
  renderer->renderFrame();
  EXPECT_EQ(where("capture", "ok", "true").size(), 1u);
  for (pv::Node* b : {static_cast<pv::Node*>(g->homeButton), static_cast<pv::Node*>(g->nextButton),
                      static_cast<pv::Node*>(g->captureButton), static_cast<pv::Node*>(g->music.soundMenu)})
    EXPECT_TRUE(b->isVisible());
  EXPECT_TRUE(g->gridPanel->isVisible());
  EXPECT_EQ(shownPages(), (std::vector<std::pair<int, int>>{{3, 1}}));
  EXPECT_TRUE(tapNode(g->gridItems[3][1][0]));
  stepSeconds(0.8);
  EXPECT_EQ(textures().size(), 1u);
  renderer.reset();
  pv::Director::instance().setFrameSize({1280, 720});
}

}  // namespace itemgrid
