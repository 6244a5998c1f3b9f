// The IDE core's speed: the start-up with its fixed message-processing passes, with and
// without the start-up window, and painting the design grid on a 1024 x 768 form against filling its
// client area once.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "framework/ui/Forms.h"
#include "framework/win/Screen.h"
#include "host/FormsLst.h"
#include "ide/DesignerReg.h"
#include "ide/OmIde.h"

namespace {
using namespace fw;
using namespace ombrix;

// Arg 1: with the start-up window, 0: without.
void StartIde(benchmark::State& State) {
  setenv("OMBRIX_BACKEND", "headless", 1);
  for (auto _ : State) {
    State.PauseTiming();
    InitApplication();
    RegisterDesignerLibrary();
    auto* Ide = Create<TIde>(Application);
    Ide->SkipSplashScreen = State.range(0) == 0;
    State.ResumeTiming();
    TIde::StartIDE();
    State.PauseTiming();
    DoneApplication();
    delete FormInfoList;
    FormInfoList = nullptr;
    State.ResumeTiming();
  }
}
BENCHMARK(StartIde)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// A shown 1024 x 768 form with a design record, on a screen that holds it.
class TGridScene {
public:
  TGridScene() {
    setenv("OMBRIX_BACKEND", "headless", 1);
    SetScreenSize(1280, 1024);
    InitApplication();
    Ide = new TIde(nullptr);
    Form = Create<TForm>(Application);
    Form->SetBorderStyle(bsNone);
    Form->SetBounds(0, 0, 1024, 768);
    Form->Show();
    Application->ProcessMessages();
    Ide->InitForm(Form);
  }
  ~TGridScene() {
    delete Ide;
    DoneApplication();
  }
  TIde* Ide;
  TForm* Form;
};

void FillClientArea(benchmark::State& State) {
  TGridScene Scene;
  TCanvas* Canvas = Scene.Form->Canvas();
  Canvas->Brush()->SetColor(Scene.Form->Color());
  for (auto _ : State) Canvas->FillRect(Scene.Form->ClientRect());
}
BENCHMARK(FillClientArea)->Unit(benchmark::kMicrosecond);

void PaintGrid(benchmark::State& State) {
  TGridScene Scene;
  Scene.Ide->SetGridStepX(int(State.range(0)));
  Scene.Ide->SetGridStepY(int(State.range(0)));
  for (auto _ : State) Scene.Ide->PaintForm(Scene.Form);
}
BENCHMARK(PaintGrid)->Arg(5)->Arg(8)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
