/*
 * Turns a particle property list into a ParticleConfig, then simulates and draws the particles it
 * describes. loadParticleConfig finds and reads the file, parseParticleConfig pairs keys with
 * values and checks them through KeyReader, and ParticleSystem keeps its own copy of the result.
 * In a running scene ParticleStepper calls update(), which emits, ages and moves particles; draw()
 * only reads them. Emission and drawing must agree on the space chosen by positionType: world
 * space for 0, the node's own space otherwise.
 */
#include "engine/scene/particle.h"

#include <tinyxml2.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <numbers>

#include "engine/core/action.h"
#include "engine/core/file_utils.h"
#include "engine/core/log.h"
#include "engine/core/renderer.h"
#include "engine/core/texture.h"
#include "engine/core/trace.h"

namespace pv {

namespace {

constexpr int kMaxParticles = 10000;
constexpr float kMaxCoord = 1e6f;
constexpr int kStepperTag = 0x70617274;  // steps a particle system; never used by game code

// Runs the system's simulation inside the frame's action update, so it stops
// with the frame loop (background) and with the scene.
class ParticleStepper : public Action {
 public:
  // The target is cast without a check, so this action may only be run on a ParticleSystem, as
  // ensureStepping() does.
  double step(double dt) override {
    if (auto* p = static_cast<ParticleSystem*>(target_)) p->update(dt);
    return 0;
  }
};

// Uniform in [-1, 1] from the game's random source.
float randomMinus1To1() { return static_cast<float>(rng()() / 4294967295.0 * 2.0 - 1.0); }

float degToRad(float d) { return d * std::numbers::pi_v<float> / 180.0f; }

// Typed access to the values of the property list. The map holds pointers into the parsed XML
// document, so a reader must not outlive it; a failed read reports to the sink and leaves the
// target field untouched.
struct KeyReader {
  IssueSink& sink;
  std::map<std::string, const tinyxml2::XMLElement*> values;

  // A number from <real>, <integer>, <true/> or <false/>; false when absent or unusable.
  bool number(const char* key, double& out) {
    auto it = values.find(key);
    if (it == values.end()) return false;
    const tinyxml2::XMLElement* e = it->second;
    std::string type = e->Name();
    std::string place = std::string("key ") + key;
    if (type == "true" || type == "false") {
      out = type == "true" ? 1 : 0;
      return true;
    }
    if (type != "real" && type != "integer") {
      sink.error(place, "expected a number, found <" + type + ">");
      return false;
    }
    const char* text = e->GetText();
    if (!text) {
      sink.error(place, "empty <" + type + ">");
      return false;
    }
    char* end = nullptr;
    double v = std::strtod(text, &end);
    while (end && (*end == ' ' || *end == '\n' || *end == '\t' || *end == '\r')) ++end;
    // Trailing blanks are accepted, other leftovers are not: "12 " reads as 12, "12px" is an
    // error.
    if (end == text || (end && *end)) {
      sink.error(place, std::string("not a number: \"") + text + "\"");
      return false;
    }
    // strtod also accepts "inf" and "nan", and turns an overflow such as 1e999 into infinity.
    if (!std::isfinite(v)) {
      sink.error(place, "number is not finite");
      return false;
    }
    out = v;
    return true;
  }

  // Reads `key` into `field` when present and within [lo, hi]; else reports and keeps the default.
  void get(const char* key, float& field, double lo, double hi, bool required = false) {
    double v = 0;
    if (!values.count(key)) {
      if (required) sink.error(std::string("key ") + key, "missing");
      return;
    }
    if (!number(key, v)) return;
    if (v < lo || v > hi) {
      sink.error(std::string("key ") + key, "value " + std::to_string(v) + " out of range");
      return;
    }
    field = static_cast<float>(v);
  }
  // Goes through a float, which holds whole numbers exactly up to 16777216, well above the limits
  // used here. A fraction is cut off, so 1.9 becomes 1, and a failed read converts the field's old
  // value back.
  void getInt(const char* key, int& field, int lo, int hi, bool required = false) {
    float f = static_cast<float>(field);
    get(key, f, lo, hi, required);
    field = static_cast<int>(f);
  }
  void getColor(const char* prefix, float* rgba) {
    static const char* parts[] = {"Red", "Green", "Blue", "Alpha"};
    for (int i = 0; i < 4; ++i) {
      std::string key = std::string(prefix) + parts[i];
      double v = 0;
      // Components are clamped instead of rejected, so 1.2 counts as 1; an absent one keeps its
      // default without a report.
      if (values.count(key) && number(key.c_str(), v)) rgba[i] = static_cast<float>(std::clamp(v, 0.0, 1.0));
    }
  }
};

}  // namespace

// Fills a fresh config and copies it to out only at the end, so a false return leaves out as it
// was. Bad keys are reported but do not make the result false; a caller that cares about them has
// to look at the issues.
bool parseParticleConfig(const std::string& text, const std::string& file, ParticleConfig& out,
                         std::vector<SceneIssue>* issues) {
  IssueSink sink(file, issues);
  tinyxml2::XMLDocument doc;
  if (doc.Parse(text.data(), text.size()) != tinyxml2::XML_SUCCESS) {
    sink.error("line " + std::to_string(doc.ErrorLineNum()), doc.ErrorStr() ? doc.ErrorStr() : "bad XML");
    return false;
  }
  const tinyxml2::XMLElement* plist = doc.FirstChildElement("plist");
  const tinyxml2::XMLElement* dict = plist ? plist->FirstChildElement("dict") : nullptr;
  if (!dict) {
    sink.error("", "not a property list (no <plist><dict>)");
    return false;
  }
  KeyReader r{sink, {}};
  for (const tinyxml2::XMLElement* e = dict->FirstChildElement(); e; e = e->NextSiblingElement()) {
    if (std::string(e->Name()) != "key") {
      sink.error("line " + std::to_string(e->GetLineNum()), std::string("expected <key>, found <") + e->Name() + ">");
      continue;
    }
    const char* k = e->GetText();
    const tinyxml2::XMLElement* value = e->NextSiblingElement();
    // When two keys stand in a row only the first is reported; the loop goes on with the second as
    // a normal key.
    if (!k || !value || std::string(value->Name()) == "key") {
      sink.error("line " + std::to_string(e->GetLineNum()), std::string("key ") + (k ? k : "") + " has no value");
      continue;
    }
    // emplace keeps the first value of a repeated key.
    if (!r.values.emplace(k, value).second) sink.error(std::string("key ") + k, "appears twice");
    e = value;
  }

  ParticleConfig c;
  // Endless is written as -1; other negative durations are mistakes.
  if (r.values.count("duration")) {
    double d = 0;
    if (r.number("duration", d)) {
      if (d == -1 || (d >= 0 && d <= 1e6))
        c.duration = static_cast<float>(d);
      else
        r.sink.error("key duration", "value " + std::to_string(d) + " out of range");
    }
  } else {
    sink.error("key duration", "missing");
  }
  r.getInt("maxParticles", c.maxParticles, 0, kMaxParticles, true);
  r.get("particleLifespan", c.life, 0, 1e4, true);
  r.get("particleLifespanVariance", c.lifeVar, 0, 1e4);
  r.get("emissionRate", c.emissionRate, 0, 1e6);
  r.get("speed", c.speed, -kMaxCoord, kMaxCoord);
  r.get("speedVariance", c.speedVar, 0, kMaxCoord);
  r.get("angle", c.angle, -kMaxCoord, kMaxCoord);
  r.get("angleVariance", c.angleVar, 0, kMaxCoord);
  r.get("gravityx", c.gravityX, -kMaxCoord, kMaxCoord);
  r.get("gravityy", c.gravityY, -kMaxCoord, kMaxCoord);
  r.get("radialAcceleration", c.radialAccel, -kMaxCoord, kMaxCoord);
  r.get("radialAccelVariance", c.radialAccelVar, 0, kMaxCoord);
  r.get("tangentialAcceleration", c.tangentialAccel, -kMaxCoord, kMaxCoord);
  r.get("tangentialAccelVariance", c.tangentialAccelVar, 0, kMaxCoord);
  r.get("startParticleSize", c.startSize, 0, kMaxCoord);
  r.get("startParticleSizeVariance", c.startSizeVar, 0, kMaxCoord);
  // As with duration, -1 is allowed beside a range that starts at 0, which get() cannot express.
  if (r.values.count("finishParticleSize")) {
    double v = 0;
    if (r.number("finishParticleSize", v)) {
      if (v == -1 || (v >= 0 && v <= kMaxCoord))
        c.endSize = static_cast<float>(v);
      else
        sink.error("key finishParticleSize", "value " + std::to_string(v) + " out of range");
    }
  }
  r.get("finishParticleSizeVariance", c.endSizeVar, 0, kMaxCoord);
  r.getColor("startColor", c.startColor);
  r.getColor("startColorVariance", c.startColorVar);
  r.getColor("finishColor", c.endColor);
  r.getColor("finishColorVariance", c.endColorVar);
  r.get("sourcePositionVariancex", c.posVarX, 0, kMaxCoord);
  r.get("sourcePositionVariancey", c.posVarY, 0, kMaxCoord);
  r.getInt("emitterType", c.emitterType, 0, 1);
  r.get("maxRadius", c.maxRadius, 0, kMaxCoord);
  r.get("maxRadiusVariance", c.maxRadiusVar, 0, kMaxCoord);
  r.get("minRadius", c.minRadius, 0, kMaxCoord);
  r.get("rotatePerSecond", c.rotatePerSecond, -kMaxCoord, kMaxCoord);
  r.get("rotatePerSecondVariance", c.rotatePerSecondVar, 0, kMaxCoord);
  r.getInt("positionType", c.positionType, 0, 2);
  if (auto it = r.values.find("textureFileName"); it != r.values.end()) {
    if (std::string(it->second->Name()) == "string") {
      c.texture = it->second->GetText() ? it->second->GetText() : "";
    } else {
      sink.error("key textureFileName", "expected <string>");
    }
  }
  // Without a rate, maxParticles is spread over one lifespan: 100 particles living 2 seconds give
  // 50 per second. With a zero lifespan the rate stays 0, and update() then emits nothing.
  if (c.emissionRate <= 0 && c.life > 0) c.emissionRate = c.maxParticles / c.life;
  out = c;
  return true;
}

bool loadParticleConfig(const std::string& file, ParticleConfig& out, std::vector<SceneIssue>* issues) {
  IssueSink sink(file, issues);
  std::string path = FileUtils::instance().fullPathForFilename(file);
  if (path.empty()) {
    traceMissing("file", file);
    // Quiet because traceMissing has already recorded it; the issue still reaches the list.
    sink.error("", "file not found", true);
    return false;
  }
  auto text = FileUtils::readFile(path);
  if (!text) {
    sink.error("", "cannot read " + path);
    return false;
  }
  return parseParticleConfig(*text, file, out, issues);
}

// After a failed load the default config allows 0 particles, so even a later resetSystem() emits
// nothing; clearing active_ also lets isActive() show the failure.
ParticleSystem* ParticleSystem::create(const std::string& file) {
  ParticleConfig config;
  bool ok = loadParticleConfig(file, config);
  if (!ok) config = ParticleConfig{};
  auto* p = createWithConfig(config, file);
  if (!ok) p->active_ = false;
  return p;
}

ParticleSystem::ParticleSystem(const ParticleConfig& config, std::string file)
    : config_(config), file_(std::move(file)) {
  setAnchorPoint({0.5f, 0.5f});
  // A config given to createWithConfig may not have passed the parser's limits, and update() casts
  // this to an unsigned size, where a negative value would become huge.
  config_.maxParticles = std::clamp(config_.maxParticles, 0, kMaxParticles);
  if (!config_.texture.empty()) texture_ = RefPtr<Texture>(TextureCache::instance().addImage(config_.texture));
  particles_.reserve(static_cast<size_t>(std::min(config_.maxParticles, 512)));
}

ParticleSystem::~ParticleSystem() = default;

// Adds the stepping action unless one with its tag is already there, so repeated calls cannot make
// the simulation run twice per frame.
void ParticleSystem::ensureStepping() {
  if (!getActionByTag(kStepperTag)) {
    auto* stepper = pv::create<ParticleStepper>();
    stepper->setTag(kStepperTag);
    runAction(stepper);
  }
}

void ParticleSystem::onEnter() {
  Node::onEnter();
  ensureStepping();
}

void ParticleSystem::resetSystem() {
  active_ = true;
  elapsed_ = 0;
  emitCounter_ = 0;
  particles_.clear();
  // Outside a running scene this is left to onEnter().
  if (isRunning()) ensureStepping();
}

void ParticleSystem::stopSystem() {
  active_ = false;
  elapsed_ = config_.duration;
  emitCounter_ = 0;
}

// Each varied value is its base plus the variance times a random number in [-1, 1]: speed 100 with
// variance 20 gives 80 to 120. Changes are stored per second, so that the end value is reached
// when the life runs out. Reordering the random calls changes what the same random sequence
// produces.
void ParticleSystem::addParticle(float emitterX, float emitterY) {
  const ParticleConfig& c = config_;
  Particle p{};
  p.timeToLive = std::max(0.0f, c.life + c.lifeVar * randomMinus1To1());
  p.originX = emitterX;
  p.originY = emitterY;
  p.x = c.posVarX * randomMinus1To1();
  p.y = c.posVarY * randomMinus1To1();
  // A lifetime of 0 would divide by zero below; such a particle is removed again in the same
  // update().
  const float life = p.timeToLive > 0 ? p.timeToLive : 1;
  for (int i = 0; i < 4; ++i) {
    float start = std::clamp(c.startColor[i] + c.startColorVar[i] * randomMinus1To1(), 0.0f, 1.0f);
    float end = std::clamp(c.endColor[i] + c.endColorVar[i] * randomMinus1To1(), 0.0f, 1.0f);
    p.color[i] = start;
    p.deltaColor[i] = (end - start) / life;
  }
  p.size = std::max(0.0f, c.startSize + c.startSizeVar * randomMinus1To1());
  if (c.endSize == -1) {
    p.deltaSize = 0;
  } else {
    float end = std::max(0.0f, c.endSize + c.endSizeVar * randomMinus1To1());
    p.deltaSize = (end - p.size) / life;
  }
  float a = degToRad(c.angle + c.angleVar * randomMinus1To1());
  // Gravity mode moves by velocity, radial mode by angle and radius. Only the chosen mode's fields
  // are set; the others stay 0 from the value initialisation.
  if (c.emitterType == 0) {
    float s = c.speed + c.speedVar * randomMinus1To1();
    p.dirX = std::cos(a) * s;
    p.dirY = std::sin(a) * s;
    p.radialAccel = c.radialAccel + c.radialAccelVar * randomMinus1To1();
    p.tangentialAccel = c.tangentialAccel + c.tangentialAccelVar * randomMinus1To1();
  } else {
    p.radius = c.maxRadius + c.maxRadiusVar * randomMinus1To1();
    p.deltaRadius = (c.minRadius - p.radius) / life;
    p.angle = a;
    p.degreesPerSecond = degToRad(c.rotatePerSecond + c.rotatePerSecondVar * randomMinus1To1());
  }
  particles_.push_back(p);
}

// Emission comes before ageing, so new particles are already aged and moved by the full dt in the
// step that makes them.
void ParticleSystem::update(double dt) {
  if (dt <= 0) return;
  const float fdt = static_cast<float>(dt);
  const size_t max = static_cast<size_t>(config_.maxParticles);
  if (active_ && config_.emissionRate > 0) {
    // Seconds between particles. At 20 per second this is 0.05: starting from an empty counter, a
    // step of 0.12 emits two and carries 0.02 over to the next step.
    const double rate = 1.0 / config_.emissionRate;
    // While the system is full no time is saved up, so a freed slot is not followed by a burst.
    if (particles_.size() < max) emitCounter_ += dt;
    if (emitCounter_ > rate && particles_.size() < max) {
      Vec2 at = getAnchorPointInPoints();
      // Free particles take the emitter's world position now, which is why draw() applies no node
      // transform to them.
      if (config_.positionType == 0) at = getNodeToWorldTransform().apply(at);
      while (particles_.size() < max && emitCounter_ > rate) {
        addParticle(at.x, at.y);
        emitCounter_ -= rate;
      }
    }
    elapsed_ += dt;
    if (config_.duration >= 0 && elapsed_ > config_.duration) stopSystem();
  }
  for (size_t i = 0; i < particles_.size();) {
    Particle& p = particles_[i];
    p.timeToLive -= fdt;
    if (p.timeToLive <= 0) {
      // The last particle fills the gap and the index stays, so the moved one is updated too. This
      // avoids shifting the rest but does not keep the particles in emission order.
      p = particles_.back();
      particles_.pop_back();
      continue;
    }
    if (config_.emitterType == 0) {
      float rx = 0, ry = 0;
      float len = std::sqrt(p.x * p.x + p.y * p.y);
      // At the emitter itself there is no outward direction; both accelerations drop out and only
      // gravity acts.
      if (len > 0) { rx = p.x / len; ry = p.y / len; }
      float tx = -ry, ty = rx;
      float ax = rx * p.radialAccel + tx * p.tangentialAccel + config_.gravityX;
      float ay = ry * p.radialAccel + ty * p.tangentialAccel + config_.gravityY;
      // Velocity is updated first and the new velocity then moves the particle; swapping the two
      // changes the paths.
      p.dirX += ax * fdt;
      p.dirY += ay * fdt;
      p.x += p.dirX * fdt;
      p.y += p.dirY * fdt;
    } else {
      p.angle += p.degreesPerSecond * fdt;
      p.radius += p.deltaRadius * fdt;
      // The position is rebuilt from angle and radius, replacing the offset set by addParticle().
      // The minus signs put angle 0 to the left of the origin.
      p.x = -std::cos(p.angle) * p.radius;
      p.y = -std::sin(p.angle) * p.radius;
    }
    for (int k = 0; k < 4; ++k) p.color[k] = std::clamp(p.color[k] + p.deltaColor[k] * fdt, 0.0f, 1.0f);
    p.size = std::max(0.0f, p.size + p.deltaSize * fdt);
    ++i;
  }
}

// Draws each particle as a square centred on its position: a tinted texture or, without a usable
// one, a filled rectangle. Colours are rounded from 0..1 to 0..255, and alpha is scaled by the
// node's opacity: 0.5 at opacity 200 gives 100.
void ParticleSystem::draw(Renderer& renderer, const AffineTransform& world, uint8_t opacity) {
  if (particles_.empty()) return;
  // Free particles were placed in world space when they were emitted.
  const AffineTransform base = config_.positionType == 0 ? AffineTransform::identity() : world;
  const bool textured = texture_ && texture_->getSurface();
  for (const Particle& p : particles_) {
    if (p.size <= 0) continue;
    const float half = p.size / 2;
    const float x = p.originX + p.x - half, y = p.originY + p.y - half;
    Color3B color{static_cast<unsigned char>(std::lround(p.color[0] * 255)),
                  static_cast<unsigned char>(std::lround(p.color[1] * 255)),
                  static_cast<unsigned char>(std::lround(p.color[2] * 255))};
    auto alpha = static_cast<uint8_t>(std::lround(p.color[3] * opacity));
    if (alpha == 0) continue;
    if (textured) {
      AffineTransform at = base * AffineTransform{1, 0, 0, 1, x, y};
      Size ts = texture_->getContentSize();
      renderer.drawTexture(*texture_, Rect{0, 0, ts.width, ts.height}, Size{p.size, p.size}, at, alpha, color);
    } else {
      renderer.fillRect(Rect{x, y, p.size, p.size}, base, color, alpha);
    }
  }
}

}  // namespace pv
