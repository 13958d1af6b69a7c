// Particle systems from property lists.
#include "engine/core/actions.h"
#include "engine/scene/particle.h"
#include "scene_fixture.h"

namespace scenetest {
namespace {

using pv::ParticleSystem;
using pv::RefPtr;

class ParticleTest : public SceneTest {
 protected:
  ParticleSystem* running(const std::string& file) {
    auto* p = ParticleSystem::create(file);
    runWith(p);
    return p;
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) pv::Director::instance().stepFrame();
  }
};

TEST_F(ParticleTest, ReadsTheEditorKeys) {
  pv::ParticleConfig c;
  std::vector<pv::SceneIssue> issues;
  ASSERT_TRUE(pv::loadParticleConfig("spark.plist", c, &issues));
  EXPECT_TRUE(issues.empty());
  EXPECT_FLOAT_EQ(c.duration, 1);
  EXPECT_EQ(c.maxParticles, 50);
  EXPECT_FLOAT_EQ(c.life, 0.5f);
  EXPECT_FLOAT_EQ(c.emissionRate, 100);  // derived: 50 particles over a 0.5 s life
  EXPECT_FLOAT_EQ(c.speed, 60);
  EXPECT_FLOAT_EQ(c.angle, 90);
  EXPECT_FLOAT_EQ(c.gravityY, -10);
  EXPECT_FLOAT_EQ(c.startSize, 8);
  EXPECT_FLOAT_EQ(c.endSize, 2);
  EXPECT_FLOAT_EQ(c.startColor[1], 0.5f);
  EXPECT_FLOAT_EQ(c.endColor[2], 1);
  EXPECT_FLOAT_EQ(c.endColor[3], 0);
  EXPECT_TRUE(c.texture.empty());
}

TEST_F(ParticleTest, EmitsAtItsRateMovesAndRunsOutAfterItsDuration) {
  auto* p = running("spark.plist");
  p->setPosition(100, 200);
  EXPECT_TRUE(p->isActive());
  frames(3);  // 0.1 s at 100 per second
  EXPECT_NEAR(static_cast<double>(p->getParticleCount()), 10, 1);
  // Straight up at 60 px/s, slowed by gravity; free particles live in world space.
  for (const auto& q : p->particles()) {
    EXPECT_NEAR(q.originX + q.x, 100, 1e-3);
    EXPECT_GT(q.originY + q.y, 200);
  }
  frames(15);  // 0.6 s: full, older ones dying as new ones come
  EXPECT_LE(p->getParticleCount(), 50u);
  EXPECT_GE(p->getParticleCount(), 45u);
  frames(15);  // past the 1 s duration
  EXPECT_FALSE(p->isActive());
  frames(20);  // every particle's life is over
  EXPECT_EQ(p->getParticleCount(), 0u);
}

TEST_F(ParticleTest, StopEndsEmissionAndResetStartsAgain) {
  auto* p = running("spark.plist");
  p->setDuration(-1);
  frames(60);  // endless: still going after 2 s
  EXPECT_TRUE(p->isActive());
  EXPECT_GT(p->getParticleCount(), 40u);
  p->stopSystem();
  EXPECT_FALSE(p->isActive());
  frames(16);
  EXPECT_EQ(p->getParticleCount(), 0u);
  p->resetSystem();
  EXPECT_TRUE(p->isActive());
  frames(3);
  EXPECT_GT(p->getParticleCount(), 0u);
  // Reset drops the particles alive.
  p->resetSystem();
  EXPECT_EQ(p->getParticleCount(), 0u);
}

TEST_F(ParticleTest, AdvancesOnlyInTheFrameLoopWhileInTheScene) {
  RefPtr<ParticleSystem> loose(ParticleSystem::create("spark.plist"));
  auto* p = running("spark.plist");
  frames(3);
  EXPECT_EQ(loose->getParticleCount(), 0u);  // not in the running scene
  size_t n = p->getParticleCount();
  EXPECT_GT(n, 0u);
  // Stopping its actions does not kill it for good: a restart steps it again.
  p->stopAllActions();
  frames(3);
  EXPECT_EQ(p->getParticleCount(), n);
  p->resetSystem();
  frames(3);
  EXPECT_GT(p->getParticleCount(), 0u);
  // Taken out and put back, it goes on.
  RefPtr<ParticleSystem> keep(p);
  auto* scene = p->getParent();
  p->removeFromParent();
  scene->addChild(p);
  size_t before = p->getParticleCount();
  frames(2);
  EXPECT_NE(p->getParticleCount(), before);
}

TEST_F(ParticleTest, SameSeedSameParticles) {
  auto positions = [&] {
    pv::seedRandom(1234);
    pv::Director::instance().end();
    pv::ParticleConfig c;
    EXPECT_TRUE(pv::loadParticleConfig("spark.plist", c));
    c.angleVar = 180;
    c.speedVar = 30;
    auto* p = ParticleSystem::createWithConfig(c);
    runWith(p);
    frames(10);
    std::vector<float> out;
    for (const auto& q : p->particles()) out.insert(out.end(), {q.x, q.y, q.size});
    return out;
  };
  auto a = positions();
  auto b = positions();
  EXPECT_FALSE(a.empty());
  EXPECT_EQ(a, b);
}

TEST_F(ParticleTest, DrawsFreeParticlesInWorldSpaceAndGroupedOnesWithTheNode) {
  pv::ParticleConfig c;
  ASSERT_TRUE(pv::loadParticleConfig("spark.plist", c));
  auto* freeP = ParticleSystem::createWithConfig(c);
  c.positionType = 2;
  auto* grouped = ParticleSystem::createWithConfig(c);
  auto* scene = runWith(freeP);
  scene->addChild(grouped);
  freeP->setPosition(100, 100);
  grouped->setPosition(100, 100);
  frames(3);
  // The emitters move away; free particles stay behind.
  freeP->setPosition(500, 100);
  grouped->setPosition(500, 100);
  RecordingRenderer r;
  freeP->draw(r, freeP->getNodeToWorldTransform(), 255);
  ASSERT_EQ(r.fills.size(), freeP->getParticleCount());
  for (const auto& f : r.fills) {
    EXPECT_NEAR(f.world.apply(f.rect.center()).x, 100, 1e-3);
    EXPECT_GT(f.opacity, 0);
  }
  r.fills.clear();
  grouped->draw(r, grouped->getNodeToWorldTransform(), 255);
  ASSERT_EQ(r.fills.size(), grouped->getParticleCount());
  for (const auto& f : r.fills) EXPECT_NEAR(f.world.apply(f.rect.center()).x, 500, 1e-3);
  // Young particles are still near their orange start colour, on their way to blue.
  for (const auto& f : r.fills) {
    EXPECT_GT(f.color.r, 150);
    EXPECT_GT(f.color.r, f.color.b);
  }
}

TEST_F(ParticleTest, MissingOrBrokenFileGivesASystemThatNeverEmits) {
  auto* p = running("noSuch.plist");
  EXPECT_FALSE(p->isActive());
  frames(5);
  p->resetSystem();  // nothing to emit: maxParticles is 0
  frames(5);
  EXPECT_EQ(p->getParticleCount(), 0u);
  EXPECT_EQ(missing(), (std::vector<std::string>{"file:noSuch.plist"}));
}

}  // namespace
}  // namespace scenetest
