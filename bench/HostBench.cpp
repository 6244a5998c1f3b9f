// The cost of one mouse message in the form info list's hook while design mode is on, with
// many registered forms: over a window nobody registered (the IDE's own) and over a
// registered control, each with a handler that does nothing.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "framework/controls/ExtCtrls.h"
#include "framework/ui/Forms.h"
#include "framework/controls/StdCtrls.h"
#include "framework/win/Windows.h"
#include "host/FormsLst.h"

namespace {
using namespace fw;
using namespace ombrix;

constexpr int ControlsPerForm = 200;

bool PassOn(TFormInfo*, TWinControl*, int, TMouseHookStruct&) { return true; }

// Forms of ControlsPerForm windowed controls each, every form and control registered (as the
// first message over each control registers it), and one window of no registered form.
class TDesignScene {
public:
  explicit TDesignScene(int FormCount) {
    setenv("OMBRIX_BACKEND", "headless", 1);
    InitApplication();
    FormInfoList = new TFormInfoList;
    for (int F = 0; F < FormCount; ++F) {
      auto* Form = Create<TForm>(Application);
      Form->SetBounds(0, 0, 800, 600);
      FormInfoList->AddWinControl(Form)->OnMouseEvent = &PassOn;
      for (int C = 0; C < ControlsPerForm; ++C) {
        TWinControl* Control = C % 2 ? static_cast<TWinControl*>(Create<TPanel>(Form)) : Create<TButton>(Form);
        Control->SetBounds(C % 20 * 40, C / 20 * 30, 38, 28);
        Control->SetParent(Form);
        LastControl = Control;
        FormInfoList->RegisterOwnedWindow(Control->Handle());
      }
    }
    Unregistered = Create<TForm>(Application);
    FormInfoList->SetEnabled(true);
  }
  ~TDesignScene() {
    delete FormInfoList;
    FormInfoList = nullptr;
    DoneApplication();
  }
  TWinControl* LastControl = nullptr;
  TForm* Unregistered = nullptr;
};

void MouseMoveOver(benchmark::State& State, bool OverRegistered) {
  TDesignScene Scene(int(State.range(0)));
  MOUSEHOOKSTRUCT Info{};
  Info.pt = {10, 10};
  Info.hwnd = OverRegistered ? Scene.LastControl->Handle() : Scene.Unregistered->Handle();
  const int Entries = FormInfoList->Count();
  for (auto _ : State) benchmark::DoNotOptimize(FormInfoHookProc(HC_ACTION, WM_MOUSEMOVE, LPARAM(&Info)));
  if (FormInfoList->Count() != Entries) State.SkipWithError("the hook registered a window");
  State.SetLabel(std::to_string(Entries) + " entries");
}

void BM_HookOverUnregisteredWindow(benchmark::State& State) { MouseMoveOver(State, false); }
void BM_HookOverRegisteredControl(benchmark::State& State) { MouseMoveOver(State, true); }
BENCHMARK(BM_HookOverUnregisteredWindow)->Arg(1)->Arg(10)->Arg(50);
BENCHMARK(BM_HookOverRegisteredControl)->Arg(1)->Arg(10)->Arg(50);

}  // namespace
