// Speed of the ui layer: a form of many controls made from its saved binary layout and saved
// into one, and one full paint of a form of 2,000 visible controls. Headless, on the manual
// clock.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "framework/core/Filer.h"
#include "framework/ui/Forms.h"
#include "framework/win/Windows.h"

namespace fw {
namespace {

// A label-like windowless control: its background and its caption.
class TBenchLabel : public TGraphicControl {
  FW_COMPONENT(TBenchLabel, TGraphicControl)
public:
  explicit TBenchLabel(TComponent* AOwner) : TGraphicControl(AOwner) {}

protected:
  void Paint() override {
    Canvas()->Brush()->SetColor(Color());
    Canvas()->FillRect(ClientRect());
    Canvas()->TextOut(2, 2, Caption());
  }
};
FW_PUBLISHED(TBenchLabel) {
  p.Property("Caption", &TBenchLabel::Caption, &TBenchLabel::SetCaption).Type(CaptionTypeInfo());
  p.Property("Color", &TBenchLabel::Color, &TBenchLabel::SetColor).Default(clWindow);
  p.Property("Visible", &TBenchLabel::Visible, &TBenchLabel::SetVisible).Default(true);
}

// An edit-like windowed control; it publishes its tab order, as real ones do.
class TBenchBox : public TCustomControl {
  FW_COMPONENT(TBenchBox, TCustomControl)
public:
  explicit TBenchBox(TComponent* AOwner) : TCustomControl(AOwner) {}

protected:
  void Paint() override {
    Canvas()->Brush()->SetColor(Color());
    Canvas()->FillRect(ClientRect());
    Canvas()->TextOut(2, 2, Caption());
  }
};
FW_PUBLISHED(TBenchBox) {
  p.Property("Caption", &TBenchBox::Caption, &TBenchBox::SetCaption).Type(CaptionTypeInfo());
  p.Property("Color", &TBenchBox::Color, &TBenchBox::SetColor).Default(clWindow);
  p.Property("TabOrder", &TBenchBox::TabOrder, &TBenchBox::SetTabOrder).Type(TabOrderTypeInfo()).Default(-1);
  p.Property("TabStop", &TBenchBox::TabStop, &TBenchBox::SetTabStop).Default(false);
}

class TBenchForm : public TForm {
  FW_COMPONENT(TBenchForm, TForm)
public:
  explicit TBenchForm(TComponent* AOwner) : TForm(AOwner) {}
};
FW_PUBLISHED(TBenchForm) {}

void StartUi() {
  static bool Started = [] {
    setenv("OMBRIX_BACKEND", "headless", 1);
    ResetWindowSystem();
    SetClockMode(TClockMode::Manual);
    InitApplication();
    RegisterClassesOf<TBenchLabel, TBenchBox, TBenchForm>();
    return true;
  }();
  (void)Started;
}

// A form of Count controls, every fourth one windowed, laid out on a grid; each has a name,
// bounds, a caption and a colour.
TBenchForm* MakeForm(int Count, int Columns, int CellWidth, int CellHeight) {
  auto* Form = Create<TBenchForm>(nullptr);
  Form->SetName("BenchForm");
  Form->SetBounds(0, 0, Columns * CellWidth + 16, (Count / Columns + 1) * CellHeight + 40);
  for (int I = 0; I < Count; ++I) {
    TControl* C = I % 4 == 3 ? static_cast<TControl*>(new TBenchBox(Form)) : new TBenchLabel(Form);
    C->SetName("C" + std::to_string(I));
    C->SetParent(Form);
    C->SetBounds((I % Columns) * CellWidth, (I / Columns) * CellHeight, CellWidth - 2, CellHeight - 2);
    C->SetCaption("Item " + std::to_string(I));
    C->SetColor(I % 2 ? clWhite : clSilver);
  }
  return Form;
}

void BM_CreateFormFromLayout(benchmark::State& State) {
  StartUi();
  const int Count = int(State.range(0));
  TBenchForm* Model = MakeForm(Count, 100, 60, 20);
  const std::string Layout = ComponentToBinary(Model);
  Free(Model);
  for (auto _ : State) {
    auto* Form = static_cast<TBenchForm*>(BinaryToComponent(Layout));
    benchmark::DoNotOptimize(Form);
    State.PauseTiming();
    if (Form->ControlCount() != Count) State.SkipWithError("the layout lost controls");
    Free(Form);
    State.ResumeTiming();
  }
  State.SetItemsProcessed(State.iterations() * Count);
  State.counters["bytes"] = double(Layout.size());
}
BENCHMARK(BM_CreateFormFromLayout)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// Writing every control's name, bounds, caption, colour and tab order.
void BM_SaveFormToLayout(benchmark::State& State) {
  StartUi();
  const int Count = int(State.range(0));
  TBenchForm* Form = MakeForm(Count, 100, 60, 20);
  size_t Bytes = 0;
  for (auto _ : State) {
    const std::string Layout = ComponentToBinary(Form);
    Bytes = Layout.size();
    benchmark::DoNotOptimize(Layout.data());
  }
  State.SetItemsProcessed(State.iterations() * Count);
  State.counters["bytes"] = double(Bytes);
  Free(Form);
}
BENCHMARK(BM_SaveFormToLayout)->Arg(10000)->Arg(30000)->Arg(100000)->Unit(benchmark::kMillisecond);

// One paint of everything: the form's background, then every control.
void BM_PaintForm(benchmark::State& State) {
  StartUi();
  const int Count = int(State.range(0));
  TBenchForm* Form = MakeForm(Count, 20, 60, 19);   // 2,000 controls fill the 1280 x 800 screen
  Form->Show();
  Application->ProcessMessages();
  for (auto _ : State) {
    RedrawWindow(Form->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  }
  State.SetItemsProcessed(State.iterations() * Count);
  Free(Form);
}
BENCHMARK(BM_PaintForm)->Arg(2000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace fw
