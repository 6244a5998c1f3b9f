// The design surface's speed on a form of 500 controls: one mouse move of a move drag (the
// inverted frame erased and drawn again on the screen) and a repaint of the form with the grid
// and the handles, each against the number of selected controls.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "design/FrmHw.h"
#include "design/THandles.h"
#include "framework/controls/ExtCtrls.h"
#include "framework/ui/Forms.h"
#include "framework/win/Screen.h"
#include "framework/win/WinUser.h"
#include "host/FormsLst.h"
#include "host/IdeIntf.h"
#include "ide/DesignerReg.h"
#include "ide/OmIde.h"

namespace {
using namespace fw;
using namespace ombrix;

// A designed 1024 x 768 form holding 500 shapes in rows, the first Selected of them selected.
class TDesignScene {
public:
  explicit TDesignScene(int Selected) {
    setenv("OMBRIX_BACKEND", "headless", 1);
    SetScreenSize(1280, 1024);
    InitApplication();
    RegisterDesignerLibrary();
    auto* Ide = Create<TIde>(Application);
    Ide->SkipSplashScreen = true;
    TIde::StartIDE();
    Form = Create<TForm>(Application);
    Form->SetBounds(0, 0, 1024, 768);
    for (int I = 0; I < 500; ++I) {
      auto* S = Create<TShape>(Form);
      S->SetBounds(8 + I % 25 * 40, 8 + I / 25 * 36, 32, 24);
      S->SetParent(Form);
    }
    Form->Show();
    IDE->InitForm(Form);
    FormInfoList->AddWinControl(Form)->OnMouseEvent = OmbrixIde()->DesignMouseEvent();
    FormInfoList->SetEnabled(true);
    Application->ProcessMessages();
    H = IDE->GetFormDesign(Form)->Handles.get();
    H->SetMultiSelect(true);
    for (int I = 0; I < Selected; ++I) H->Attach(Form->Controls(I));
    Application->ProcessMessages();
  }
  ~TDesignScene() {
    DoneApplication();
    delete FormInfoList;
    FormInfoList = nullptr;
  }
  void MoveTo(TPoint ClientPos) {
    const TPoint P = Form->ClientToScreen(ClientPos);
    InjectMouseMove(P.X, P.Y);
    Application->ProcessMessages();
  }
  void Button(bool Down) {
    InjectMouseButton(TMouseButtonId::Left, Down);
    Application->ProcessMessages();
  }
  TForm* Form;
  TStretcHandle* H;
};

void MoveDragMouseMove(benchmark::State& State) {
  TDesignScene Scene(int(State.range(0)));
  Scene.MoveTo({20, 20});  // over the first shape
  Scene.Button(true);
  if (!dyn_cast<TFrmHwnd>(IDE->FrmHwnd)->Dragging()) State.SkipWithError("no move drag under way");
  int Step = 0;
  for (auto _ : State) {
    Scene.MoveTo({200 + Step % 2 * 16, 200 + Step % 2 * 8});
    ++Step;
  }
  Scene.Button(false);
}
BENCHMARK(MoveDragMouseMove)->Arg(1)->Arg(10)->Arg(25)->Arg(50)->Unit(benchmark::kMicrosecond);

void RepaintWithGridAndHandles(benchmark::State& State) {
  TDesignScene Scene(int(State.range(0)));
  for (auto _ : State) {
    Scene.Form->Invalidate();
    UpdateWindow(Scene.Form->Handle());
  }
}
BENCHMARK(RepaintWithGridAndHandles)->Arg(0)->Arg(10)->Arg(25)->Arg(50)->Unit(benchmark::kMillisecond);

}  // namespace
