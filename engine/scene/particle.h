// Particle systems from particle-editor property lists.
#pragma once
#include <string>
#include <vector>

#include "engine/core/node.h"
#include "engine/core/ref.h"
#include "engine/scene/scene_issue.h"

namespace pv {

class Texture;

struct ParticleConfig {
  float duration = -1;  // seconds of emission; -1 emits until stopped
  int maxParticles = 0;
  float emissionRate = 0;  // per second; 0 derives it from maxParticles / lifespan
  float life = 1, lifeVar = 0;
  float speed = 0, speedVar = 0;
  float angle = 0, angleVar = 0;  // degrees, counter-clockwise from +x
  float gravityX = 0, gravityY = 0;
  float radialAccel = 0, radialAccelVar = 0, tangentialAccel = 0, tangentialAccelVar = 0;
  float startSize = 0, startSizeVar = 0, endSize = -1, endSizeVar = 0;  // endSize -1: as start
  float startColor[4] = {1, 1, 1, 1}, startColorVar[4] = {0, 0, 0, 0};
  float endColor[4] = {1, 1, 1, 0}, endColorVar[4] = {0, 0, 0, 0};
  float posVarX = 0, posVarY = 0;
  int emitterType = 0;  // 0 gravity, 1 radial
  float maxRadius = 0, maxRadiusVar = 0, minRadius = 0, rotatePerSecond = 0, rotatePerSecondVar = 0;
  int positionType = 0;  // 0 free (particles stay where emitted), otherwise they follow the emitter
  std::string texture;
};

// Reads a property-list file found through the search paths. False when the file is
// missing (a `missing` event) or is not a property list at all; bad or missing keys
// are reported and keep their defaults.
bool loadParticleConfig(const std::string& file, ParticleConfig& out, std::vector<SceneIssue>* issues = nullptr);
// The same from text already in memory; `file` names it in the issues.
bool parseParticleConfig(const std::string& text, const std::string& file, ParticleConfig& out,
                         std::vector<SceneIssue>* issues = nullptr);

class ParticleSystem : public Node {
 public:
  // A broken or missing file gives a system that never emits.
  static ParticleSystem* create(const std::string& file);
  static ParticleSystem* createWithConfig(const ParticleConfig& config, const std::string& file = "") {
    return pv::create<ParticleSystem>(config, file);
  }
  ParticleSystem(const ParticleConfig& config, std::string file);
  ~ParticleSystem() override;

  // Starts emitting afresh, dropping the particles alive.
  void resetSystem();
  // Stops emitting; the particles alive run out their lives.
  void stopSystem();
  bool isActive() const { return active_; }
  float getDuration() const { return config_.duration; }
  void setDuration(float d) { config_.duration = d; }
  const ParticleConfig& getConfig() const { return config_; }
  const std::string& getFile() const { return file_; }
  size_t getParticleCount() const { return particles_.size(); }

  // One simulation step; the system runs it itself once a frame while it is in the running scene.
  void update(double dt);

  struct Particle {
    float x, y;            // from `originX/Y`
    float originX, originY;  // the emitter where it was emitted (world space when free)
    float dirX, dirY;
    float radialAccel, tangentialAccel;
    float angle, degreesPerSecond, radius, deltaRadius;  // radial emitters
    float color[4], deltaColor[4];
    float size, deltaSize;
    float timeToLive;
  };
  const std::vector<Particle>& particles() const { return particles_; }

  void onEnter() override;
  void draw(Renderer& renderer, const AffineTransform& world, uint8_t opacity) override;

 private:
  void ensureStepping();
  void addParticle(float emitterX, float emitterY);

  ParticleConfig config_;
  std::string file_;
  RefPtr<Texture> texture_;
  std::vector<Particle> particles_;
  bool active_ = true;
  double elapsed_ = 0, emitCounter_ = 0;
};

}  // namespace pv
