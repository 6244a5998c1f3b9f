// The object inspector showing one component with 60 properties and 20 events, on a form that
// owns 300 of them, and its window painted again.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "WideComponent.h"

#include "framework/core/Classes.h"
#include "framework/graphics/Graphics.h"
#include "framework/ui/Forms.h"
#include "framework/win/Windows.h"
#include "properties/PEdit.h"

namespace {
using namespace fw;
using namespace ombrix;

using bench::TWide;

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
