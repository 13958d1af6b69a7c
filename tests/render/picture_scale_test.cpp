// Pictures at twice their size: a frame of more than 1.5 times the design draws the
// NAME@2x.png files in the same place and size as the 1x ones, on every target.
#include "tests/render/fixture.h"

using namespace pvtest;
using pv::Vec2;

namespace {

constexpr Rgb kYellow{255, 255, 0}, kCyan{0, 255, 255}, kMagenta{255, 0, 255}, kGrey{128, 128, 128};

class PictureScaleTest : public DrawTest {
 protected:
  void SetUp() override {
    DrawTest::SetUp();
    // quad.png's twice-sized twin, told apart by its colours: yellow, cyan / magenta, grey.
    writePng(dir_ + "/quad@2x.png", 16, 16, [](int x, int y) {
      if (y < 8) return x < 8 ? SDL_Color{255, 255, 0, 255} : SDL_Color{0, 255, 255, 255};
      return x < 8 ? SDL_Color{255, 0, 255, 255} : SDL_Color{128, 128, 128, 255};
    });
  }
  // quad.png at (200, 200), scale 10 (160..240 both ways), and its top-right quarter
  // alone at (600, 300) (580..620, 280..320).
  pv::Scene* quadScene() {
    auto* scene = pv::Scene::create();
    whole_ = pv::Sprite::create("quad.png");
    whole_->setPosition({200, 200});
    whole_->setScale(10);
    scene->addChild(whole_);
    part_ = pv::Sprite::create("quad.png");
    part_->setTextureRect(pv::Rect(4, 0, 4, 4));
    part_->setPosition({600, 300});
    part_->setScale(10);
    scene->addChild(part_);
    return scene;
  }
  void expectQuad(SDL_Surface* px, Rgb tl, Rgb tr, Rgb bl, Rgb br) {
    EXPECT_PRED2(same, at(px, 180, 220), tl);
    EXPECT_PRED2(same, at(px, 220, 220), tr);
    EXPECT_PRED2(same, at(px, 180, 180), bl);
    EXPECT_PRED2(same, at(px, 220, 180), br);
    for (Vec2 p : {Vec2{155, 200}, Vec2{245, 200}, Vec2{200, 155}, Vec2{200, 245}}) EXPECT_PRED2(same, at(px, p.x, p.y), kBlack);
    // The part: the top-right quarter of whichever file, over its 40 x 40 only.
    for (Vec2 p : {Vec2{583, 283}, Vec2{617, 317}}) EXPECT_PRED2(same, at(px, p.x, p.y), tr);
    for (Vec2 p : {Vec2{575, 300}, Vec2{625, 300}, Vec2{600, 275}, Vec2{600, 325}}) EXPECT_PRED2(same, at(px, p.x, p.y), kBlack);
  }
  pv::Sprite* whole_ = nullptr;
  pv::Sprite* part_ = nullptr;
};

}  // namespace

TEST_P(PictureScaleTest, TheFrameChoosesTheFileNotTheSize) {
  struct Case {
    int w, h;
    bool twice;
  };
  const Case cases[] = {
      {960, 640, false}, {1280, 720, false}, {1440, 960, false},  // up to 1.5 times: 1x
      {1441, 640, true}, {960, 961, true},                         // more on either axis: 2x
      {1920, 1280, true}, {2048, 1536, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
    pv::Director::instance().end();
    pv::TextureCache::instance().removeAllTextures();
    offscreen(c.w, c.h);
    TraceLog trace;
    auto px = draw(quadScene());
    ASSERT_NE(px, nullptr);
    // Sizes, hit boxes and names stay in design units whichever file was read.
    EXPECT_EQ(whole_->getContentSize(), (pv::Size{8, 8}));
    EXPECT_EQ(part_->getContentSize(), (pv::Size{4, 4}));
    EXPECT_EQ(whole_->getTexture()->getName(), "quad.png");
    EXPECT_EQ(whole_->getTexture()->getScale(), c.twice ? 2 : 1);
    if (c.twice)
      expectQuad(px.get(), kYellow, kCyan, kMagenta, kGrey);
    else
      expectQuad(px.get(), kRed, kGreen, kBlue, kWhite);
    EXPECT_EQ(trace.of("log"), std::vector<std::string>{});
    EXPECT_EQ(trace.of("missing"), std::vector<std::string>{});
  }
}

TEST_P(PictureScaleTest, APictureWithOneFileShowsItQuietlyAtEitherScale) {
  // white.png has no 2x; solo.png has only its 2x.
  writePng(dir_ + "/solo@2x.png", 20, 20, [](int, int) { return SDL_Color{0, 255, 255, 255}; });
  for (int scale : {1, 2}) {
    SCOPED_TRACE(scale);
    pv::Director::instance().end();
    pv::TextureCache::instance().removeAllTextures();
    offscreen(960 * scale, 640 * scale);
    TraceLog trace;
    auto* scene = pv::Scene::create();
    auto* white = pv::Sprite::create("white.png");
    white->setPosition({200, 200});
    white->setScale(4);
    scene->addChild(white);
    auto* solo = pv::Sprite::create("solo.png");
    solo->setPosition({600, 200});
    solo->setScale(4);
    scene->addChild(solo);
    auto px = draw(scene);
    ASSERT_NE(px, nullptr);
    EXPECT_EQ(white->getContentSize(), (pv::Size{10, 10}));
    EXPECT_EQ(solo->getContentSize(), (pv::Size{10, 10}));
    EXPECT_PRED2(same, at(px.get(), 200, 200), kWhite);
    EXPECT_PRED2(same, at(px.get(), 600, 200), kCyan);
    EXPECT_PRED2(same, at(px.get(), 600, 225), kBlack);
    // No log line, no missing event.
    EXPECT_EQ(trace.of("log"), std::vector<std::string>{});
    EXPECT_EQ(trace.of("missing"), std::vector<std::string>{});
  }
}

TEST_P(PictureScaleTest, AFrameThatCrossesTheLineRedrawsWhatIsOnScreen) {
  offscreen(1280, 720);
  auto px = draw(quadScene());
  ASSERT_NE(px, nullptr);
  expectQuad(px.get(), kRed, kGreen, kBlue, kWhite);
  pv::Texture* held = whole_->getTexture();

  // Grown past the line (a window made larger, a tablet turned): the same textures, sharp.
  offscreen(2048, 1536);
  px = draw(nullptr);
  ASSERT_NE(px, nullptr);
  EXPECT_EQ(whole_->getTexture(), held);
  EXPECT_EQ(whole_->getContentSize(), (pv::Size{8, 8}));
  expectQuad(px.get(), kYellow, kCyan, kMagenta, kGrey);

  // And back.
  offscreen(960, 640);
  px = draw(nullptr);
  ASSERT_NE(px, nullptr);
  EXPECT_EQ(whole_->getTexture()->getScale(), 1);
  expectQuad(px.get(), kRed, kGreen, kBlue, kWhite);
}

TEST_P(PictureScaleTest, TwiceSizedFilesThatComeLaterAreShownWhenSaidSo) {
  // A browser's 2x set comes after the first scenes were read at 1x.
  std::filesystem::rename(dir_ + "/quad@2x.png", dir_ + "/later.png");
  offscreen(2048, 1536);
  auto px = draw(quadScene());
  ASSERT_NE(px, nullptr);
  expectQuad(px.get(), kRed, kGreen, kBlue, kWhite);
  pv::TextureCache::instance().picturesArrived();  // nothing new: nothing changes
  EXPECT_EQ(whole_->getTexture()->getScale(), 1);
  std::filesystem::rename(dir_ + "/later.png", dir_ + "/quad@2x.png");
  pv::TextureCache::instance().picturesArrived();
  px = draw(nullptr);
  ASSERT_NE(px, nullptr);
  EXPECT_EQ(whole_->getContentSize(), (pv::Size{8, 8}));
  expectQuad(px.get(), kYellow, kCyan, kMagenta, kGrey);
}

INSTANTIATE_TEST_SUITE_P(Targets, PictureScaleTest,
                         testing::Values(Target::Offscreen, Target::Window, Target::WindowFrame),
                         [](const testing::TestParamInfo<Target>& i) {
                           return std::string(i.param == Target::Offscreen ? "Offscreen"
                                              : i.param == Target::Window  ? "Window"
                                                                           : "WindowFrame");
                         });
