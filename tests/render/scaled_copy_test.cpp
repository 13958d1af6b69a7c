// Offscreen, pictures that stay put are drawn from copies stretched once; the
// pixels must not change when those copies come into play.
#include <cstring>

#include "tests/render/fixture.h"

using namespace pvtest;

namespace {

class ScaledCopyTest : public DrawTest {
 protected:
  Target target() const override { return Target::Offscreen; }
  // The frame's bytes, ARGB8888 rows.
  std::vector<uint32_t> frame() {
    renderer_->drawFrame();
    auto px = renderer_->readPixels();
    EXPECT_NE(px, nullptr);
    std::vector<uint32_t> out;
    if (!px) return out;
    for (int y = 0; y < px->h; ++y) {
      const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(px->pixels) + y * px->pitch);
      out.insert(out.end(), row, row + px->w);
    }
    return out;
  }
  // Every way a picture is drawn: stretched, mirrored, a part, faded, tinted, half
  // off the frame, turned; and labelled boxes.
  pv::Scene* busyScene() {
    auto* scene = pv::Scene::create();
    auto add = [scene](const char* file, float x, float y, float sx, float sy) {
      auto* s = pv::Sprite::create(file);
      s->setPosition(x, y);
      s->setScale(sx, sy);
      scene->addChild(s);
      return s;
    };
    add("quad.png", 100.3f, 120.7f, 7.1f, 7.1f);
    add("quad.png", 300, 200, -9, 5.5f);
    add("quad.png", 500, 150, 6, -6)->setTextureRect(pv::Rect(2, 1, 5, 6));
    add("quad.png", 700, 400, 10, 10)->setOpacity(140);
    add("white.png", 200, 450, 6, 3)->setColor({250, 120, 30});
    auto* both = add("quad.png", 400, 500, 8, 8);
    both->setColor({40, 200, 255});
    both->setOpacity(90);
    add("quad.png", 955, 5, 9, 9);
    add("box.png", 650, 250, 1, 1);
    add("pale.png", 200, 300, 0.8f, 1.3f)->setOpacity(200);
    // Turned ones, whose copies hold the quad and nothing around it.
    add("quad.png", 820, 560, 9, 7)->setRotation(33);
    add("quad.png", 90, 560, 8, 8)->setRotation(90);
    auto* turned = add("white.png", 560, 560, 5, 9);
    turned->setRotation(-117.5f);
    turned->setColor({90, 10, 200});
    turned->setOpacity(170);
    add("box.png", 820, 150, 1.1f, 0.9f)->setRotation(21);
    add("pale.png", 60, 20, 1, 1)->setRotation(250);
    return scene;
  }
};

TEST_F(ScaledCopyTest, CopiesGiveTheSamePixelsAsDirectDraws) {
  // Stretched unevenly, as on a 16:9 frame.
  for (auto [w, h] : {std::pair{1280, 720}, std::pair{960, 640}, std::pair{333, 777}}) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    offscreen(w, h);
    pv::Director::instance().runWithScene(busyScene());
    auto direct = frame();
    auto copied = frame();  // the copies are made here
    EXPECT_GT(renderer_->scaledCacheSize(), 0u);
    auto reused = frame();  // and drawn here
    EXPECT_TRUE(direct == copied);
    EXPECT_TRUE(direct == reused);
    pv::Director::instance().end();
  }
}

TEST_F(ScaledCopyTest, MovedOrChangedPicturesAreNotDrawnFromOldCopies) {
  auto* scene = busyScene();
  auto* moved = static_cast<pv::Node*>(scene->getChildren().front());
  auto* tinted = static_cast<pv::Node*>(scene->getChildren()[4]);
  const pv::Vec2 from = moved->getPosition();
  auto change = [&](bool on) {
    moved->setPosition(on ? pv::Vec2{from.x + 0.37f, from.y - 3.2f} : from);
    moved->setScale(on ? 7.3f : 7.1f);
    tinted->setColor(on ? pv::Color3B{10, 250, 90} : pv::Color3B{250, 120, 30});
    tinted->setOpacity(on ? 33 : 255);
  };
  // The changed scene as a renderer that never drew before draws it.
  offscreen(1280, 720);
  pv::Director::instance().runWithScene(scene);
  change(true);
  auto want = frame();
  offscreen(1280, 720);
  change(false);
  for (int i = 0; i < 3; ++i) frame();
  change(true);
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(frame() == want) << "frame " << i;
}

TEST_F(ScaledCopyTest, CopiesGoWithTheirPicturesAndStayBounded) {
  offscreen(1280, 720);
  auto* scene = pv::Scene::create();
  // Frame-sized pictures, each in a new place every second frame: many big copies.
  auto* s = pv::Sprite::create("white.png");
  s->setScale(96, 64);
  scene->addChild(s);
  pv::Director::instance().runWithScene(scene);
  size_t made = 0;
  for (int i = 0; i < 40; ++i) {
    s->setPosition(480 + i * 0.013f, 320);
    frame();
    frame();
    made = std::max(made, renderer_->scaledCacheSize());
    EXPECT_LE(renderer_->scaledCacheBytes(), pv::SdlRenderer::kMaxScaledBytes);
    EXPECT_LE(renderer_->scaledCacheSize(), 1u) << "no copy outlives the place it was made for";
  }
  EXPECT_GE(made, 1u) << "a place kept for two frames gets its copy";
  pv::Director::instance().end();
  pv::TextureCache::instance().removeAllTextures();
  EXPECT_EQ(renderer_->scaledCacheSize(), 0u);
  EXPECT_EQ(renderer_->scaledCacheBytes(), 0u);
  // A new picture, possibly where the old one lived, is drawn from its own texels.
  writePng(dir_ + "/white.png", 10, 10, [](int, int) { return SDL_Color{0, 0, 255, 255}; });
  auto* again = pv::Scene::create();
  auto* t = pv::Sprite::create("white.png");
  t->setScale(96, 64);
  t->setPosition(480, 320);
  again->addChild(t);
  pv::Director::instance().runWithScene(again);
  for (int i = 0; i < 3; ++i) {
    auto px = draw(nullptr);
    ASSERT_NE(px, nullptr);
    EXPECT_PRED2(same, at(px.get(), 480, 320), kBlue);
  }
}

}  // namespace
