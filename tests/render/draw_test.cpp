#include <cmath>

#include "tests/render/fixture.h"

using namespace pvtest;
using pv::Vec2;

namespace {

pv::Sprite* addSprite(pv::Node* parent, const char* file, Vec2 pos, float scale = 1) {
  auto* s = pv::Sprite::create(file);
  s->setPosition(pos);
  s->setScale(scale);
  parent->addChild(s);
  return s;
}

}  // namespace

TEST_P(DrawTest, SpriteLandsWhereDesignSaysWithPictureUpright) {
  offscreen();
  auto* scene = pv::Scene::create();
  // 8x8 at scale 10, centred at (200, 200): covers 160..240 both ways.
  addSprite(scene, "quad.png", {200, 200}, 10);
  auto px = draw(scene);
  ASSERT_NE(px, nullptr);
  EXPECT_PRED2(same, at(px.get(), 180, 220), kRed);    // top-left of the picture is top-left on screen
  EXPECT_PRED2(same, at(px.get(), 220, 220), kGreen);
  EXPECT_PRED2(same, at(px.get(), 180, 180), kBlue);
  EXPECT_PRED2(same, at(px.get(), 220, 180), kWhite);
  EXPECT_PRED2(same, at(px.get(), 155, 200), kBlack);
  EXPECT_PRED2(same, at(px.get(), 245, 200), kBlack);
  EXPECT_PRED2(same, at(px.get(), 200, 155), kBlack);
  EXPECT_PRED2(same, at(px.get(), 200, 245), kBlack);
}

TEST_P(DrawTest, TextureRectAndMirroring) {
  offscreen();
  auto* scene = pv::Scene::create();
  auto* part = addSprite(scene, "quad.png", {200, 200}, 10);
  part->setTextureRect(pv::Rect(4, 0, 4, 4));  // the green quarter only
  auto* mirrored = addSprite(scene, "quad.png", {600, 300}, 10);
  mirrored->setScale(-10, 10);
  auto* flipped = addSprite(scene, "quad.png", {600, 500}, 10);
  flipped->setScale(10, -10);
  auto px = draw(scene);
  ASSERT_NE(px, nullptr);
  EXPECT_PRED2(same, at(px.get(), 185, 185), kGreen);
  EXPECT_PRED2(same, at(px.get(), 215, 215), kGreen);
  EXPECT_PRED2(same, at(px.get(), 200, 245), kBlack);  // 40x40 only
  // Mirrored in x: green top-left, red top-right.
  EXPECT_PRED2(same, at(px.get(), 580, 320), kGreen);
  EXPECT_PRED2(same, at(px.get(), 620, 320), kRed);
  EXPECT_PRED2(same, at(px.get(), 580, 280), kWhite);
  // Upside down: blue top-left.
  EXPECT_PRED2(same, at(px.get(), 580, 520), kBlue);
  EXPECT_PRED2(same, at(px.get(), 620, 480), kGreen);
}

TEST_P(DrawTest, RotatedAndScaledChild) {
  struct Case {
    float rotation, childScaleX, childScaleY;
    Rgb tl, tr, bl, br;  // picture colours seen in each corner of the screen
  };
  const Case cases[] = {
      {90, 1, 1, kBlue, kRed, kWhite, kGreen},    // a quarter turn clockwise
      {60, 1, 1, kBlue, kRed, kWhite, kGreen},    // drawn as triangles, same corners
      {270, 1, 1, kGreen, kWhite, kRed, kBlue},
      {90, -1, 1, kWhite, kGreen, kBlue, kRed},   // mirrored, then turned
      {90, 1, -1, kRed, kBlue, kGreen, kWhite},   // upside down, then turned
      {180, 1, 1, kWhite, kBlue, kGreen, kRed},
  };
  offscreen();
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "rotation " << c.rotation << " scale " << c.childScaleX << ","
                                    << c.childScaleY);
    pv::Director::instance().end();
    auto* scene = pv::Scene::create();
    auto* parent = pv::Node::create();
    parent->setPosition(480, 320);
    parent->setRotation(c.rotation);
    parent->setScale(2);
    scene->addChild(parent);
    // 8 x 5 x 2 = 80 design pixels, centred on the parent.
    addSprite(parent, "quad.png", {0, 0})->setScale(5 * c.childScaleX, 5 * c.childScaleY);
    auto px = draw(scene);
    ASSERT_NE(px, nullptr);
    EXPECT_PRED2(same, at(px.get(), 460, 340), c.tl);
    EXPECT_PRED2(same, at(px.get(), 500, 340), c.tr);
    EXPECT_PRED2(same, at(px.get(), 460, 300), c.bl);
    EXPECT_PRED2(same, at(px.get(), 500, 300), c.br);
    EXPECT_PRED2(same, at(px.get(), 480, 372), kBlack);
  }
}

TEST_P(DrawTest, TurnedSquareIsADiamond) {
  offscreen();
  auto* scene = pv::Scene::create();
  auto* parent = pv::Node::create();
  parent->setPosition(200, 500);
  parent->setRotation(45);
  parent->setScale(2);
  scene->addChild(parent);
  addSprite(parent, "white.png", {0, 0});  // 20x20 design pixels, half-diagonal 14
  auto px = draw(scene);
  ASSERT_NE(px, nullptr);
  EXPECT_PRED2(same, at(px.get(), 200 + 12, 500), kWhite);  // the tips
  EXPECT_PRED2(same, at(px.get(), 200, 500 - 12), kWhite);
  EXPECT_PRED2(same, at(px.get(), 200 + 9, 500 + 9), kBlack);  // where the unturned corner would be
  EXPECT_PRED2(same, at(px.get(), 200 - 9, 500 - 9), kBlack);
}

TEST_P(DrawTest, SkewedQuadFromAnAffineTransform) {
  auto& r = offscreen();
  renderer_->drawFrame();  // empty scene: black
  pv::AffineTransform shear;
  shear.c = 1;  // x += y
  shear.tx = 100;
  shear.ty = 100;
  r.fillRect(pv::Rect(0, 0, 100, 100), shear, {255, 255, 255}, 255);
  auto px = r.readPixels();
  ASSERT_NE(px, nullptr);
  EXPECT_PRED2(same, at(px.get(), 150, 110), kWhite);
  EXPECT_PRED2(same, at(px.get(), 250, 190), kWhite);  // top edge is shifted right by 100
  EXPECT_PRED2(same, at(px.get(), 120, 190), kBlack);  // left of the slanted side
  EXPECT_PRED2(same, at(px.get(), 230, 110), kBlack);  // right of it at the bottom
}

TEST_P(DrawTest, OpacityTintAndCascade) {
  offscreen();
  auto* scene = pv::Scene::create();
  addSprite(scene, "white.png", {100, 100}, 4)->setOpacity(128);
  addSprite(scene, "white.png", {200, 100}, 4)->setColor({255, 0, 0});
  auto* parent = pv::Node::create();
  parent->setOpacity(128);
  scene->addChild(parent);
  addSprite(parent, "white.png", {300, 100}, 4);
  auto* turned = addSprite(parent, "white.png", {400, 100}, 4);
  turned->setRotation(30);  // the triangle path blends too
  addSprite(scene, "white.png", {500, 100}, 4)->setOpacity(0);
  auto px = draw(scene);
  ASSERT_NE(px, nullptr);
  EXPECT_PRED3(within, at(px.get(), 100, 100), (Rgb{128, 128, 128}), 4);
  EXPECT_PRED2(same, at(px.get(), 200, 100), kRed);
  EXPECT_PRED3(within, at(px.get(), 300, 100), (Rgb{128, 128, 128}), 4);
  EXPECT_PRED3(within, at(px.get(), 400, 100), (Rgb{128, 128, 128}), 4);
  EXPECT_PRED2(same, at(px.get(), 500, 100), kBlack);
}

TEST_P(DrawTest, TransparentMarginAndHalfAlphaShowWhatIsBelow) {
  // 12x12: a transparent margin of 3 columns left, 2 right, 4 rows top, 2 bottom;
  // inside, opaque red on the left and half-transparent green on the right.
  writePng(dir_ + "/margin.png", 12, 12, [](int x, int y) {
    if (x < 3 || x > 9 || y < 4 || y > 9) return SDL_Color{0, 0, 255, 0};
    return x < 6 ? SDL_Color{255, 0, 0, 255} : SDL_Color{0, 255, 0, 128};
  });
  offscreen();
  auto* scene = pv::Scene::create();
  addSprite(scene, "white.png", {480, 320}, 50);  // 230..730 both ways
  addSprite(scene, "margin.png", {600, 320}, 10);
  addSprite(scene, "margin.png", {340, 320}, 10)->setRotation(90);
  auto px = draw(scene);
  ASSERT_NE(px, nullptr);
  const Rgb halfGreen{127, 255, 127};
  struct Probe {
    float x, y;
    Rgb want;
  };
  // Texel (u, v) of the upright one is at (540 + 10u, 380 - 10v).
  const Probe upright[] = {{585, 315, kRed},   {585, 295, kRed},   {615, 315, halfGreen}, {555, 315, kWhite},
                           {655, 315, kWhite}, {585, 365, kWhite}, {585, 265, kWhite}};
  // A quarter turn clockwise: the picture's left edge on top, its top edge on the
  // right; texel (u, v) is at (400 - 10v, 380 - 10u).
  const Probe turned[] = {{335, 335, kRed},   {315, 335, kRed},   {335, 305, halfGreen}, {335, 365, kWhite},
                          {335, 265, kWhite}, {385, 335, kWhite}, {285, 335, kWhite}};
  for (const auto* set : {upright, turned})
    for (int i = 0; i < 7; ++i) {
      const Probe& p = set[i];
      EXPECT_PRED3(within, at(px.get(), p.x, p.y), p.want, 4) << "at " << p.x << "," << p.y;
    }
}

TEST_P(DrawTest, PlaceholderBoxHasFillOutlineAndLabel) {
  offscreen();
  auto* scene = pv::Scene::create();
  auto* box = addSprite(scene, "box.png", {480, 320});  // 200x100: 380..580 x 270..370
  ASSERT_TRUE(box->isPlaceholder());
  auto px = draw(scene);
  ASSERT_NE(px, nullptr);
  const Rgb fill{0x33, 0x66, 0xcc};
  EXPECT_PRED2(same, at(px.get(), 390, 280), fill);
  EXPECT_PRED2(same, at(px.get(), 570, 360), fill);
  // Outline along every edge, darker than the fill.
  const Rgb edge{0x33 * 3 / 5, 0x66 * 3 / 5, 0xcc * 3 / 5};
  EXPECT_PRED2(same, at(px.get(), 380.5f, 320), edge);
  EXPECT_PRED2(same, at(px.get(), 579.5f, 320), edge);
  EXPECT_PRED2(same, at(px.get(), 480, 270.5f), edge);
  EXPECT_PRED2(same, at(px.get(), 480, 369.5f), edge);
  EXPECT_PRED2(same, at(px.get(), 375, 320), kBlack);
  if (!std::filesystem::exists("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf")) return;
  // The label: light ink on a dark box, in the middle band.
  int ink = 0;
  for (int y = 300; y < 340; ++y)
    for (int x = 390; x < 570; ++x) {
      Rgb c = pixelAt(px.get(), x, 640 - y);
      if (c.r > 200 && c.g > 200 && c.b > 200) ++ink;
    }
  EXPECT_GT(ink, 50);
}

TEST_P(DrawTest, PaleBoxGetsDarkInkAndLabelsAreCachedByText) {
  if (!std::filesystem::exists("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf")) GTEST_SKIP() << "no font";
  offscreen();
  auto* scene = pv::Scene::create();
  for (int i = 0; i < 30; ++i) addSprite(scene, "pale.png", {480, 320});
  addSprite(scene, "box.png", {100, 600})->setScale(0.2f);
  auto px = draw(scene);
  ASSERT_NE(px, nullptr);
  int dark = 0;
  for (int y = 300; y < 340; ++y)
    for (int x = 390; x < 570; ++x) {
      Rgb c = pixelAt(px.get(), x, 640 - y);
      if (c.r < 60 && c.g < 60 && c.b < 60) ++dark;
    }
  EXPECT_GT(dark, 50);
  EXPECT_EQ(renderer_->labelCacheSize(), 2u);
}

TEST_P(DrawTest, FadeBetweenScenesDarkensMidway) {
  offscreen();
  auto& d = pv::Director::instance();
  auto* a = pv::Scene::create();
  addSprite(a, "white.png", {480, 320}, 100);
  d.runWithScene(a);
  auto* b = pv::Scene::create();
  addSprite(b, "white.png", {480, 320}, 100);
  d.replaceScene(b, 0.5);
  auto before = draw(nullptr);
  EXPECT_PRED2(same, at(before.get(), 480, 320), kWhite);
  // Interval 1/30 s: 4 frames is a quarter of the way, the fade half dark.
  d.setAnimationInterval(1.0 / 32);
  for (int i = 0; i < 4; ++i) d.stepFrame();
  auto quarter = draw(nullptr);
  EXPECT_PRED3(within, at(quarter.get(), 480, 320), (Rgb{128, 128, 128}), 6);
  for (int i = 0; i < 4; ++i) d.stepFrame();
  auto mid = draw(nullptr);
  EXPECT_LT(at(mid.get(), 480, 320).r, 10);
  for (int i = 0; i < 9; ++i) d.stepFrame();
  EXPECT_FALSE(d.isInTransition());
  auto after = draw(nullptr);
  EXPECT_PRED2(same, at(after.get(), 480, 320), kWhite);
  d.setAnimationInterval(1.0 / 30);
}

TEST_P(DrawTest, DesignAreaIsStretchedOntoA16by9Frame) {
  offscreen(1280, 720);
  auto* scene = pv::Scene::create();
  // 96x64 design pixels at the bottom-left corner, another at the top-right.
  auto* bl = addSprite(scene, "white.png", {0, 0});
  bl->setAnchorPoint({0, 0});
  bl->setScale(9.6f, 6.4f);
  auto* tr = addSprite(scene, "quad.png", {960, 640});
  tr->setAnchorPoint({1, 1});
  tr->setScale(12, 8);
  auto px = draw(scene);
  ASSERT_NE(px, nullptr);
  ASSERT_EQ(px->w, 1280);
  ASSERT_EQ(px->h, 720);
  // x by 4/3, y by 9/8: the corner box is 128x72 pixels.
  EXPECT_PRED2(same, pixelAt(px.get(), 1, 718), kWhite);
  EXPECT_PRED2(same, pixelAt(px.get(), 126, 649), kWhite);
  EXPECT_PRED2(same, pixelAt(px.get(), 130, 680), kBlack);
  EXPECT_PRED2(same, pixelAt(px.get(), 60, 646), kBlack);
  // 96x64 design at the top-right: 1152..1280 x 0..72 pixels; green is its top-right quarter.
  EXPECT_PRED2(same, pixelAt(px.get(), 1278, 1), kGreen);
  EXPECT_PRED2(same, pixelAt(px.get(), 1155, 1), kRed);
  EXPECT_PRED2(same, pixelAt(px.get(), 1155, 70), kBlue);
  EXPECT_PRED2(same, pixelAt(px.get(), 1148, 30), kBlack);
  EXPECT_PRED2(same, pixelAt(px.get(), 1200, 75), kBlack);
}

TEST_P(DrawTest, TextureSurvivesRendererChangeAndCacheRelease) {
  offscreen();
  auto* scene = pv::Scene::create();
  addSprite(scene, "quad.png", {200, 200}, 10);
  auto first = draw(scene);
  EXPECT_PRED2(same, at(first.get(), 180, 220), kRed);
  // A new renderer: the SDL copy made by the old one is gone and must be rebuilt.
  offscreen(480, 320);
  auto second = draw(nullptr);
  EXPECT_PRED2(same, at(second.get(), 180, 220), kRed);
  // Dropping the scene and the cache frees the texture and its SDL copy (checked under ASan).
  pv::Director::instance().end();
  pv::TextureCache::instance().removeAllTextures();
  auto empty = draw(nullptr);
  EXPECT_PRED2(same, at(empty.get(), 180, 220), kBlack);
}
TEST_P(DrawTest, PixelsReadAfterPresentAreTheScene) {
  offscreen();
  auto* scene = pv::Scene::create();
  addSprite(scene, "quad.png", {200, 200}, 10);
  pv::Director::instance().runWithScene(scene);
  renderer_->renderFrame();  // drawn and shown, as every frame of the game loop
  std::string path = dir_ + "/after.png";
  ASSERT_TRUE(renderer_->savePng(path));
  SDL_Surface* img = IMG_Load(path.c_str());
  ASSERT_NE(img, nullptr);
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(img, SDL_PIXELFORMAT_ARGB8888, 0);
  EXPECT_PRED2(same, at(argb, 180, 220), kRed);
  EXPECT_PRED2(same, at(argb, 220, 180), kWhite);
  SDL_FreeSurface(argb);
  SDL_FreeSurface(img);
}

INSTANTIATE_TEST_SUITE_P(Targets, DrawTest, testing::Values(Target::Offscreen, Target::Window, Target::WindowFrame),
                         [](const testing::TestParamInfo<Target>& i) {
                           return i.param == Target::Offscreen ? "Offscreen"
                                  : i.param == Target::Window  ? "Window"
                                                               : "WindowFrame";
                         });
