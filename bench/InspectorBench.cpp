// Speed of the object inspector: showing one component of a form that owns 300, with 60
// published properties and 20 events, including the repaint of the inspector window.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "framework/core/Classes.h"
#include "framework/graphics/Graphics.h"
#include "framework/ui/Forms.h"
#include "framework/win/Windows.h"
#include "properties/PEdit.h"

namespace {
using namespace fw;
using namespace ombrix;

enum TLevel : uint8_t { lvLow, lvMiddle, lvHigh };
FW_ENUM(TLevel, lvLow, lvMiddle, lvHigh)

// Ten properties of each of five kinds, two floats and six colours (with the inherited Name
// and Tag, sixty properties) and twenty events: about what a large control publishes.
#define INSPECTOR_TEN(X) X(0) X(1) X(2) X(3) X(4) X(5) X(6) X(7) X(8) X(9)

class TWide : public TComponent {
  FW_COMPONENT(TWide, TComponent)
public:
  using TComponent::TComponent;
#define INSPECTOR_FIELDS(N)  \
  int FInt##N = N;         \
  std::string FText##N = "text"; \
  bool FFlag##N = true;    \
  TLevel FLevel##N = lvHigh; \
  TFontStyles FStyle##N{fsBold}; \
  TNotifyEvent FOnEvent##N; \
  TNotifyEvent FOnOther##N;
  INSPECTOR_TEN(INSPECTOR_FIELDS)
#undef INSPECTOR_FIELDS
  double FRatio0 = 1.5, FRatio1 = 2.5;
  TColor FColorA = clBtnFace, FColorB = clRed, FColorC = clWindow, FColorD = clBlack,
         FColorE = clWhite, FColorF = TColor(0x123456);
};

FW_PUBLISHED(TWide) {
#define INSPECTOR_PUBLISH(N)                          \
  p.Property("Int" #N, &TWide::FInt##N);            \
  p.Property("Text" #N, &TWide::FText##N);          \
  p.Property("Flag" #N, &TWide::FFlag##N);          \
  p.Property("Level" #N, &TWide::FLevel##N);        \
  p.Property("Style" #N, &TWide::FStyle##N);        \
  p.Event("OnEvent" #N, &TWide::FOnEvent##N);       \
  p.Event("OnOther" #N, &TWide::FOnOther##N);
  INSPECTOR_TEN(INSPECTOR_PUBLISH)
#undef INSPECTOR_PUBLISH
  p.Property("Ratio0", &TWide::FRatio0);
  p.Property("Ratio1", &TWide::FRatio1);
  p.Property("ColorA", &TWide::FColorA);
  p.Property("ColorB", &TWide::FColorB);
  p.Property("ColorC", &TWide::FColorC);
  p.Property("ColorD", &TWide::FColorD);
  p.Property("ColorE", &TWide::FColorE);
  p.Property("ColorF", &TWide::FColorF);
}

// A shown form owning 300 such components, and a shown inspector.
class TInspectorScene {
public:
  TInspectorScene() {
    setenv("OMBRIX_BACKEND", "headless", 1);
    InitApplication();
    Form = Create<TForm>(Application);
    Form->SetName("Form1");
    for (int I = 0; I < 300; ++I) {
      auto* C = new TWide(Form);
      C->SetName("Wide" + std::to_string(I));
    }
    Form->Show();
    Inspector = new TPropertiesComponent(Application);
    Inspector->Show();
    Application->ProcessMessages();
  }
  ~TInspectorScene() { DoneApplication(); }
  TForm* Form;
  TPropertiesComponent* Inspector;
};

void SpyCompWithRepaint(benchmark::State& State) {
  TInspectorScene Scene;
  TComponent* Shown[] = {Scene.Form->Components(150), Scene.Form->Components(151)};
  int Next = 0;
  for (auto _ : State) {
    Scene.Inspector->SpyComp(Shown[Next ^= 1]);
    // The whole window and every control on it painted again, at once.
    RedrawWindow(Scene.Inspector->Form()->Handle(), nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  }
  State.counters["rows"] = Scene.Inspector->Form()->Props->PropCount();
  State.counters["events"] = Scene.Inspector->Form()->Props->MethodCount();
}
BENCHMARK(SpyCompWithRepaint)->Unit(benchmark::kMillisecond);

}  // namespace
