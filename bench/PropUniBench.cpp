// Speed of the property engine: building the property list of a component with 60 published
// properties and 20 events, and reading and writing one integer property by name.
#include <benchmark/benchmark.h>

#include "WideComponent.h"

#include "framework/core/Classes.h"
#include "framework/graphics/Graphics.h"
#include "properties/PropUni.h"

namespace {
using namespace fw;
using namespace ombrix;

using bench::TWide;

void BM_BuildPropertyList(benchmark::State& State) {
  TWide Component(nullptr);
  Component.SetName("Wide1");
  {
    TComponentProperties Probe(&Component);
    // The timings mean something only for this exact size, so a change to the component stops the
    // run here instead of quietly shifting the figures. The probe is gone before the timed loop
    // starts.
    if (Probe.PropCount() != 60 || Probe.MethodCount() != 20) {
      State.SkipWithError("the component must publish 60 properties and 20 events");
      return;
    }
  }
  for (auto _ : State) {
    // The list lives for one pass, so the time covers both building and destroying it.
    TComponentProperties List(&Component);
    benchmark::DoNotOptimize(List.Props());
  }
}
BENCHMARK(BM_BuildPropertyList)->Unit(benchmark::kMicrosecond);

void BM_GetPropetyValInteger(benchmark::State& State) {
  TWide Component(nullptr);
  int32_t Error = 0;
  std::string Value;
  for (auto _ : State) {
    GetPropetyVal(&Component, "Int7", Error, Value);
    benchmark::DoNotOptimize(Value.data());
  }
}
BENCHMARK(BM_GetPropetyValInteger)->Unit(benchmark::kNanosecond);

void BM_SetPropetyValInteger(benchmark::State& State) {
  TWide Component(nullptr);
  std::string Result;
  for (auto _ : State) {
    // The value arrives as text, so each pass includes its conversion to an integer. From the
    // second pass on, the property already holds 12345.
    SetPropetyVal(&Component, "Int7", "12345", nullptr, Result);
    benchmark::DoNotOptimize(Result.data());
  }
}
BENCHMARK(BM_SetPropetyValInteger)->Unit(benchmark::kNanosecond);

}  // namespace
