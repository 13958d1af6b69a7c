// Particle property lists, and a few seconds of the system they configure.
#include "engine/core/ref.h"
#include "engine/scene/particle.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  pvfuzz::quiet();
  pv::ParticleConfig config;
  std::vector<pv::SceneIssue> issues;
  if (!pv::parseParticleConfig(pvfuzz::text(data, size), "fuzz.plist", config, &issues)) return 0;
  pv::ParticleSystem* ps = pv::ParticleSystem::createWithConfig(config, "fuzz.plist");
  for (int i = 0; i < 60; ++i) ps->update(1.0 / 15);
  pv::drainAutoreleasePool();
  return 0;
}
