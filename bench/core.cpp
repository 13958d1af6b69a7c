// Frame-step cost of the engine core: many running actions, and a level-sized tree.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/actions.h"
#include "engine/core/director.h"
#include "engine/core/log.h"
#include "engine/core/sprite.h"

namespace {

constexpr int kActions = 10000;

// Ends the director first, so nothing left from an earlier benchmark or repetition is stepped
// along with the new scene and counted in its time.
pv::Scene* freshScene() {
  pv::Director::instance().end();
  auto* s = pv::Scene::create();
  pv::Director::instance().runWithScene(s);
  return s;
}

// Kinds of action a node may run for the whole benchmark.
enum Kind { kMove, kChain, kMix };

// The actions either repeat forever or last 1e7 seconds, so the load stays the same through the
// run. The call-backs write through ticks, which must outlive the nodes running them.
pv::Action* longAction(Kind kind, int i, int* ticks) {
  switch (kind) {
    case kMove:
      return pv::MoveBy::create(1e7, {1, 1});
    case kChain:
      // The delay depends on i, from 0.1 to 0.3 seconds, so the call-backs don't all fall in the
      // same frame; i = 7 gives 0.2.
      return pv::RepeatForever::create(pv::Sequence::create(
          {pv::DelayTime::create(0.1 + 0.05 * (i % 5)), pv::CallFunc::create([ticks] { ++*ticks; })}));
    case kMix:
      break;
  }
  switch (i % 5) {
    case 0:
      return pv::MoveBy::create(1e7, {1, 1});
    case 1:
      return pv::RepeatForever::create(pv::RotateBy::create(1.5, 360));
    case 2:
      return pv::RepeatForever::create(pv::Sequence::create(
          {pv::EaseCubicInOut::create(pv::ScaleTo::create(0.4, 1.1f)), pv::EaseCubicInOut::create(pv::ScaleTo::create(0.4, 1))}));
    case 3:
      return pv::RepeatForever::create(
          pv::Sequence::create({pv::FadeTo::create(0.5, 80), pv::FadeTo::create(0.5, 255)}));
    default:
      return pv::RepeatForever::create(
          pv::Sequence::create({pv::DelayTime::create(0.2), pv::CallFunc::create([ticks] { ++*ticks; })}));
  }
}

// One frame with 10,000 running actions, one per node; the counter is the time per action.
void BM_FrameWithRunningActions(benchmark::State& state) {
  pv::setLogToStderr(false);
  auto kind = static_cast<Kind>(state.range(0));
  pv::Scene* scene = freshScene();
  int ticks = 0;
  for (int i = 0; i < kActions; ++i) {
    auto* n = pv::Node::create();
    scene->addChild(n);
    n->runAction(longAction(kind, i, &ticks));
  }
  auto& d = pv::Director::instance();
  d.stepFrame();  // drain the pool before timing
  for (auto _ : state) d.stepFrame();
  // Rate and invert together give elapsed time divided by iterations times kActions. A frame of 1
  // ms would show as 100 ns per action.
  state.counters["per_action"] = benchmark::Counter(static_cast<double>(state.iterations()) * kActions,
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  benchmark::DoNotOptimize(ticks);
  // Has to come before the function returns, since the running call-backs point at the local
  // ticks.
  d.end();
}
BENCHMARK(BM_FrameWithRunningActions)
    ->ArgName("kind")
    ->Arg(kMove)
    ->Arg(kChain)
    ->Arg(kMix)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);

// A level-sized scene: 2,000 nodes in layers and groups, about a fifth of them
// animated the way levels animate (pulses, spins, fades, moves, timed call-backs).
void BM_FrameLevelTree(benchmark::State& state) {
  pv::setLogToStderr(false);
  pv::Scene* scene = freshScene();
  int ticks = 0, nodes = 1, animated = 0;
  for (int l = 0; l < 4; ++l) {
    auto* layer = pv::Layer::create();
    scene->addChild(layer, l);
    ++nodes;
    for (int g = 0; g < 57; ++g) {
      auto* group = pv::Node::create();
      group->setPosition(17.0f * g, 11.0f * l);
      layer->addChild(group, g % 3);
      ++nodes;
      if (g % 7 == 0) {
        group->runAction(pv::RepeatForever::create(pv::Sequence::create(
            {pv::MoveBy::create(1, {20, 0}), pv::DelayTime::create(0.3), pv::MoveBy::create(1, {-20, 0})})));
        ++animated;
      }
      // The limit stops only the sprites; groups are still added. It is reached in the 51st group
      // of the last layer, and the six groups after that stay empty, so the total is 2006 nodes.
      for (int k = 0; k < 8 && nodes < 2000; ++k) {
        auto* s = pv::Sprite::create();
        s->setContentSize({40, 40});
        s->setPosition(5.0f * k, 3.0f * k);
        group->addChild(s, k % 2);
        ++nodes;
        int i = nodes;
        // Passes i / 5 rather than i: i is a multiple of 5 here, so i % 5 inside longAction would
        // pick the plain move every time. Sprites 25 and 30 give 5 and 6, hence a move and a spin.
        if (i % 5 == 0) {
          s->runAction(longAction(kMix, i / 5, &ticks));
          ++animated;
        }
        // Independent of the test above: sprite 115 gets both actions and is counted twice, so
        // animated is a count of actions started, not of nodes.
        if (i % 23 == 0) {
          // A timeline-like chain of delays and call-backs.
          std::vector<pv::FiniteTimeAction*> steps;
          // The delays cycle through 0.1, 0.2, 0.3 and 0.4 seconds, so one round of 30 delays and
          // 30 call-backs lasts 7.3 seconds.
          for (int c = 0; c < 30; ++c) {
            steps.push_back(pv::DelayTime::create(0.1 * (1 + c % 4)));
            steps.push_back(pv::CallFunc::create([&ticks] { ++ticks; }));
          }
          s->runAction(pv::RepeatForever::create(pv::Sequence::create(steps)));
          ++animated;
        }
      }
    }
  }
  auto& d = pv::Director::instance();
  d.stepFrame();
  for (auto _ : state) d.stepFrame();
  state.counters["nodes"] = nodes;
  state.counters["animated"] = animated;
  benchmark::DoNotOptimize(ticks);
  d.end();
}
BENCHMARK(BM_FrameLevelTree)->Repetitions(9)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
