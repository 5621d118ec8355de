// Starting and stopping one routine while many others wait, as a level with thousands of balls does: the cost
// should not grow with the number waiting (the 10-routine case is the baseline of the same run).

#include <benchmark/benchmark.h>

#include <memory>

#include "engine/time/routine.h"

namespace {

engine::Routine Wait() { co_await engine::WaitForSeconds(1000.0f); }

void StartStopAmongWaiting(benchmark::State& state) {
  engine::RoutineScheduler scheduler;
  auto alive = std::make_shared<int>(0);
  const int hosts = static_cast<int>(state.range(0));
  for (int i = 0; i < hosts; ++i) scheduler.Start(&hosts + i, alive, "waiting", Wait(), 0.0, 0);
  for (auto _ : state) {
    const engine::RoutineHandle handle = scheduler.Start(alive.get(), alive, "bench", Wait(), 0.0, 0);
    scheduler.Stop(handle);
  }
  // Once per frame the scheduler forgets stopped routines.
  scheduler.ResumeDue(0.0, 0);
}
BENCHMARK(StartStopAmongWaiting)->Arg(10)->Arg(1000)->Arg(100000);

}  // namespace

BENCHMARK_MAIN();
