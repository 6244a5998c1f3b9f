// Speed of the property engine: building the property list of a component with 60 published
// properties and 20 events, and reading and writing one integer property by name.
#include <benchmark/benchmark.h>

#include "framework/core/Classes.h"
#include "framework/graphics/Graphics.h"
#include "properties/PropUni.h"

namespace {
using namespace fw;
using namespace ombrix;

enum TLevel : uint8_t { lvLow, lvMiddle, lvHigh };
FW_ENUM(TLevel, lvLow, lvMiddle, lvHigh)

// Ten properties of each of five kinds, two floats and six colours (with the inherited Name
// and Tag, sixty properties) and twenty events: about what a large control publishes.
#define PROPUNI_TEN(X) X(0) X(1) X(2) X(3) X(4) X(5) X(6) X(7) X(8) X(9)

class TWide : public TComponent {
  FW_COMPONENT(TWide, TComponent)
public:
  using TComponent::TComponent;
// One expansion declares five property fields and two events for a number N. The number is pasted
// into the names and is also the initial integer: N = 7 gives FInt7 = 7.
#define PROPUNI_FIELDS(N)  \
  int FInt##N = N;         \
  std::string FText##N = "text"; \
  bool FFlag##N = true;    \
  TLevel FLevel##N = lvHigh; \
  TFontStyles FStyle##N{fsBold}; \
  TNotifyEvent FOnEvent##N; \
  TNotifyEvent FOnOther##N;
  PROPUNI_TEN(PROPUNI_FIELDS)
#undef PROPUNI_FIELDS
  double FRatio0 = 1.5, FRatio1 = 2.5;
  TColor FColorA = clBtnFace, FColorB = clRed, FColorC = clWindow, FColorD = clBlack,
         FColorE = clWhite, FColorF = TColor(0x123456);
};

FW_PUBLISHED(TWide) {
// Publishes what PROPUNI_FIELDS declares, so the two macros must change together. #N turns the
// number into a string literal that joins the one before it: "Int" #N becomes "Int7", the name the
// get and set benchmarks look up.
#define PROPUNI_PUBLISH(N)                          \
  p.Property("Int" #N, &TWide::FInt##N);            \
  p.Property("Text" #N, &TWide::FText##N);          \
  p.Property("Flag" #N, &TWide::FFlag##N);          \
  p.Property("Level" #N, &TWide::FLevel##N);        \
  p.Property("Style" #N, &TWide::FStyle##N);        \
  p.Event("OnEvent" #N, &TWide::FOnEvent##N);       \
  p.Event("OnOther" #N, &TWide::FOnOther##N);
  // Ten expansions give 50 properties and 20 events. The two ratios and six colours below bring
  // the properties to 58, and the inherited Name and Tag to 60.
  PROPUNI_TEN(PROPUNI_PUBLISH)
#undef PROPUNI_PUBLISH
  p.Property("Ratio0", &TWide::FRatio0);
  p.Property("Ratio1", &TWide::FRatio1);
  p.Property("ColorA", &TWide::FColorA);
  p.Property("ColorB", &TWide::FColorB);
  p.Property("ColorC", &TWide::FColorC);
  p.Property("ColorD", &TWide::FColorD);
  p.Property("ColorE", &TWide::FColorE);
  p.Property("ColorF", &TWide::FColorF);
}

void BM_BuildPropertyList(benchmark::State& State) {
  TWide Component(nullptr);
  Component.SetName("Wide1");
  {
    // The probe lives in its own block, so it is destroyed before the timed loop begins.
    TComponentProperties Probe(&Component);
    // Guards the meaning of the result: adding or removing a published member changes the amount
    // of work, so the expected counts must be updated with it.
    if (Probe.PropCount() != 60 || Probe.MethodCount() != 20) {
      // SkipWithError only marks the run as failed and doesn't leave the function, hence the
      // return.
      State.SkipWithError("the component must publish 60 properties and 20 events");
      return;
    }
  }
  for (auto _ : State) {
    // The list is destroyed at the end of each pass, so its cleanup is timed together with its
    // building.
    TComponentProperties List(&Component);
    benchmark::DoNotOptimize(List.Props());
  }
}
BENCHMARK(BM_BuildPropertyList)->Unit(benchmark::kMicrosecond);

void BM_GetPropetyValInteger(benchmark::State& State) {
  TWide Component(nullptr);
  int32_t Error = 0;
  // Declared outside the loop, so the string's storage can be reused from pass to pass.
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
    // The value is passed as text, so its conversion to an integer belongs to the measured cost.
    // After the first successful write, later passes set the value the property already has.
    SetPropetyVal(&Component, "Int7", "12345", nullptr, Result);
    benchmark::DoNotOptimize(Result.data());
  }
}
BENCHMARK(BM_SetPropetyValInteger)->Unit(benchmark::kNanosecond);

}  // namespace
