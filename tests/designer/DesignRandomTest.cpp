// Seeded random input on designed forms: moves, presses, drags and clicks (with and without
// Shift), the context menu's items, tool selection and creation, locked forms and controls
// destroyed from code, with the design surface's invariants checked after every event.
//
// OMBRIX_DESIGN_SEED replays one seed; OMBRIX_DESIGN_EVENTS sets the number of events
// (scripts/design-random runs a long sequence).
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstdio>
#include <random>
#include <set>

#include "DesignerFixtures.h"
#include "design/FrmHw.h"
#include "design/THandles.h"
#include "framework/controls/ExtCtrls.h"
#include "framework/controls/StdCtrls.h"
#include "framework/win/Screen.h"
#include "framework/win/WinUser.h"
#include "host/FormsLst.h"
#include "host/IdeIntf.h"
#include "shell/CtrInt.h"
#include "shell/Util.h"

namespace {

using namespace fw;
using namespace ombrix;
using namespace designer_fixtures;
using test::PumpMessages;

// An unset or empty variable gives Default. Other text goes through atoi, so "500" gives 500 and
// text with no leading number gives 0, not Default.
int EnvInt(const char* Name, int Default) {
  const char* V = std::getenv(Name);
  return V && *V ? std::atoi(V) : Default;
}

// Keeps two designed forms, five palette tools and the addresses of freed components. Step applies
// one random event and CheckInvariants then examines the outcome; both get their forms from
// LiveForms, which leaves out a form recorded in Destroyed.
class DesignRandom_ : public TDesignerTest {
protected:
  void SetUp() override {
    TDesignerTest::SetUp();
    // The window classes have to be in place before StartIDE, because the IDE makes its windows
    // from them.
    UseStandInWindows();
    TIde::StartIDE();
    Events = dyn_cast<TFrmHwnd>(IDE->FrmHwnd);
    ASSERT_NE(Events, nullptr);
    IDE->SetShowGrid(true);
    TControlGroup* Palette = IDE->AddPalette("Standard");
    for (TClass C : {TButton::StaticClass(), TPanel::StaticClass(), TShape::StaticClass(),
                     TLabel::StaticClass(), TEdit::StaticClass()})
      Tools.push_back(Palette->Add("", "", C));
    // Made before the forms, since MakeForm and Add call Watch->Watch. The callback keeps just the
    // address, which is enough for later lookups and needs no access to the freed object.
    Watch = std::make_unique<TComponentWatcher>([this](TComponent* C) { Destroyed.insert(C); });
    Forms.push_back(MakeForm("DesignA", 30, 30));
    Forms.push_back(MakeForm("DesignB", 520, 60));
    PumpMessages();
  }
  void TearDown() override {
    // The watcher goes before the base tear-down, so components freed there do not pass through
    // the callback into Destroyed.
    Watch.reset();
    TDesignerTest::TearDown();
  }

  // Nests controls at three levels, so that presses can land on siblings as well as on controls
  // with different parents. Bounds are relative to the parent: the shape at (10, 20) in Box,
  // itself at (20, 30) in Outer at (180, 20), lies at about (210, 70) on the form.
  TForm* MakeForm(const std::string& Name, int L, int T) {
    auto* Form = Create<TForm>(Application);
    Form->SetName(Name);
    Form->SetBounds(L, T, 440, 360);
    Form->SetColor(clWhite);
    Watch->Watch(Form);
    auto* Outer = Add<TPanel>(Form, Form, 180, 20, 220, 260);
    auto* Box = Add<TGroupBox>(Form, Outer, 20, 30, 170, 150);
    Add<TShape>(Form, Box, 10, 20, 40, 30);
    Add<TLabel>(Form, Box, 70, 60, 60, 16);
    Add<TButton>(Form, Outer, 30, 200, 75, 25);
    Add<TShape>(Form, Form, 13, 21, 40, 32);
    Add<TLabel>(Form, Form, 20, 90, 80, 16);
    Add<TButton>(Form, Form, 16, 140, 75, 25);
    Add<TEdit>(Form, Form, 16, 190, 120, 21);
    Add<TCheckBox>(Form, Form, 16, 230, 120, 17);
    Form->Show();
    IDE->InitForm(Form);
    // The form's hook entry passes mouse input to the IDE's design handler. CheckInvariants walks
    // these same entries to find any whose control is gone.
    FormInfoList->AddWinControl(Form)->OnMouseEvent = OmbrixIde()->DesignMouseEvent();
    FormInfoList->SetEnabled(true);
    return Form;
  }
  // The form owns the control whatever its Parent is, so a nested control has a different owner
  // and parent. Watching it here means a deletion at any depth is recorded, including one caused
  // by deleting its container.
  template <class T>
  T* Add(TForm* Owner, TWinControl* Parent, int L, int T_, int W, int H) {
    T* C = Create<T>(Owner);
    C->SetBounds(L, T_, W, H);
    C->SetParent(Parent);
    Watch->Watch(C);
    return C;
  }

  // Looks the address up without reading the object, so a pointer to a freed component can be
  // passed. Null counts as not alive.
  bool Alive(const TComponent* C) const { return C && !Destroyed.count(C); }
  std::vector<TForm*> LiveForms() const {
    std::vector<TForm*> Live;
    for (TForm* F : Forms)
      if (Alive(F)) Live.push_back(F);
    return Live;
  }
  // A point in a form's client area, in screen coordinates.
  TPoint RandomPoint(std::mt19937& Rng) {
    std::vector<TForm*> Live = LiveForms();
    TForm* F = Live[Rng() % Live.size()];
    // Braces evaluate left to right, so X is drawn before Y and a seed gives the same points
    // again. With a client width of 440, a draw of 1000 gives X = 1000 % 440 = 120. The client
    // area must not be empty, as both sizes are divisors.
    return F->ClientToScreen({int(Rng() % F->ClientWidth()), int(Rng() % F->ClientHeight())});
  }
  // Goes depth first and leaves Parent itself out. A container comes before its contents: Outer,
  // then Box, then the shape and label in Box.
  std::vector<TControl*> AllControls(TWinControl* Parent) {
    std::vector<TControl*> All;
    for (int I = 0; I < Parent->ControlCount(); ++I) {
      TControl* C = Parent->Controls(I);
      All.push_back(C);
      if (auto* W = dyn_cast<TWinControl>(C)) {
        auto Below = AllControls(W);
        All.insert(All.end(), Below.begin(), Below.end());
      }
    }
    return All;
  }

  void Move(TPoint P) {
    InjectMouseMove(P.X, P.Y);
    // Handling the messages at once lets the design code finish with this position before the next
    // input is injected.
    PumpMessages();
  }
  void Button(TMouseButtonId B, bool Down) {
    InjectMouseButton(B, Down);
    PumpMessages();
  }

  // One event; the name says what it was.
  std::string Step(std::mt19937& Rng) {
    // Kind picks the event by range: 0-24 move, 25-54 drag or click, 55-61 context menu, 62-71
    // tool, 72-77 multi-select, 78-83 lock, 84-99 destruction. Changing a bound or adding a draw
    // changes what an existing seed replays.
    const int Kind = int(Rng() % 100);
    const bool Shift = Rng() % 3 == 0;
    if (Kind < 25) {
      Move(RandomPoint(Rng));
      return "move";
    }
    if (Kind < 55) {
      if (Shift) InjectKey(VK_SHIFT, true);
      Move(RandomPoint(Rng));
      Button(TMouseButtonId::Left, true);
      const int Moves = int(Rng() % 4);
      TPoint P = GetCursorPosition();
      for (int I = 0; I < Moves; ++I) {
        // The remainder runs from 0 to 60, so each offset lies between -30 and 30. The point may
        // leave the form, which lets a drag run past its edge.
        P = {P.X + int(Rng() % 61) - 30, P.Y + int(Rng() % 61) - 30};
        Move(P);
      }
      Button(TMouseButtonId::Left, false);
      // Shift goes up after the button, so the release is still handled as a shifted one.
      // InjectKey is not pumped here, hence the PumpMessages that follows.
      if (Shift) InjectKey(VK_SHIFT, false);
      PumpMessages();
      return Moves ? "drag" : "click";
    }
    if (Kind < 62) {
      const int Downs = 1 + int(Rng() % 6);
      // The keys are scripted before the right click because the open menu takes its input while
      // messages are being pumped. With Downs at 3, the first step sends three Down keys and then
      // Return.
      test::TIdleScript Script({[Downs] {
        for (int I = 0; I < Downs; ++I) test::PressKey(VK_DOWN);
        test::PressKey(VK_RETURN);
      }, [] { test::PressKey(VK_ESCAPE); }});  // Return on the disabled first item keeps it open
      Move(RandomPoint(Rng));
      Button(TMouseButtonId::Right, true);
      Button(TMouseButtonId::Right, false);
      return "context menu item " + std::to_string(Downs);
    }
    if (Kind < 72) {
      TControlRef* Tool = Tools[Rng() % Tools.size()];
      // Whatever class is chosen, ToolA serves as the button. Selecting a tool creates nothing
      // yet; a later press on a form can.
      IDE->SelectTool({IDE->MainElement<TControl>("ToolA"), Tool});
      return "tool " + Tool->Name;
    }
    if (Kind < 78) {
      IDE->SetMultiSelect(!IDE->MultiSelect());
      return "multiselect";
    }
    if (Kind < 84) {
      std::vector<TForm*> Live = LiveForms();
      TStretcHandle* H = IDE->GetFormDesign(Live[Rng() % Live.size()])->Handles.get();
      // The lock belongs to one form's handles and stays on over the following events, so moves,
      // drags and deletions also reach a locked form.
      H->SetLocked(!H->Locked());
      return "lock";
    }
    // Destroy a selected control (or any control) from code; containers take their children.
    for (TForm* F : LiveForms()) {
      TStretcHandle* H = IDE->GetFormDesign(F)->Handles.get();
      if (H->Count() > 0) {
        // Deleting behind the designer's back means the selection has to drop the entry by itself.
        // The first live form with a selection is used, and returning straight away avoids going
        // on with lists the deletion changed.
        delete H->Controls(int(Rng() % H->Count()));
        PumpMessages();
        return "destroy selected";
      }
    }
    std::vector<TForm*> Live = LiveForms();
    std::vector<TControl*> All = AllControls(Live[Rng() % Live.size()]);
    // A form with three or fewer controls is left as it is, though deleting a container still
    // takes its children along in one go.
    if (All.size() > 3) {
      delete All[Rng() % All.size()];
      PumpMessages();
      return "destroy";
    }
    return "nothing to destroy";
  }

  static TPoint GetCursorPosition() {
    TPoint P;
    GetCursorPos(&P);
    return P;
  }

  // Everything that must hold between events.
  void CheckInvariants(const std::string& After) {
    SCOPED_TRACE("after " + After);
    // What is in the trees is alive, whatever address a freed control had before.
    for (TForm* F : LiveForms())
      for (TControl* C : AllControls(F)) Destroyed.erase(C);
    for (int I = 0; I < FormInfoList->Count(); ++I)
      ASSERT_FALSE(Destroyed.count(FormInfoList->Items(I)->Control())) << "hook entry of a freed control";
    for (int I = 0; I < IDE->FormDesignCount(); ++I) {
      TFormDesignInfo* R = IDE->GetFormDesignIndex(I);
      // Comes first because the checks below read through the record's form.
      ASSERT_TRUE(Alive(R->Form)) << "record of a freed form";
      TStretcHandle* H = R->Handles.get();
      for (int J = 0; J < H->Count(); ++J) {
        TControl* C = H->Controls(J);
        // The address is checked before Is and Parent read the control, so a stale entry fails
        // here instead of being dereferenced.
        ASSERT_FALSE(Destroyed.count(C)) << "selection entry of a freed control";
        ASSERT_FALSE(C->Is<TCustomForm>()) << "a form is selected";
        // The first entry is compared with itself, so the rule takes effect from the second one. A
        // button in Outer and one directly on the form may not be selected together.
        ASSERT_EQ(C->Parent(), H->Controls(0)->Parent()) << "selected controls share a parent";
        ASSERT_TRUE(R->Form->ContainsControl(C));
      }
    }
    // Step pairs its button presses with releases, so a drag, capture or confinement found now has
    // outlived its event.
    ASSERT_FALSE(Events->Dragging());
    ASSERT_EQ(GetCapture(), nullptr) << "capture released";
    TRect Clip{};
    GetClipCursor(&Clip);
    ASSERT_EQ(Clip, TRect(0, 0, ScreenWidth(), ScreenHeight())) << "pointer confinement released";
    CheckScreenAsPainted();
  }

  // Outside the selected controls (where handles lie), the screen is what the windows paint.
  void CheckScreenAsPainted() {
    // Taken before the redraw, which would paint over the leftovers this check looks for.
    const std::vector<uint32_t> Now = Screenful();
    std::vector<TRect> Selected;
    for (int I = 0; I < IDE->FormDesignCount(); ++I) {
      TStretcHandle* H = IDE->GetFormDesignIndex(I)->Handles.get();
      for (int J = 0; J < H->Count(); ++J) {
        TControl* C = H->Controls(J);
        // BoundsRect is in the parent's coordinates, so the parent does the conversion; the
        // control's own ClientToScreen would add its position twice.
        const TPoint TL = C->Parent()->ClientToScreen(C->BoundsRect().TopLeft());
        Selected.push_back({TL.X, TL.Y, TL.X + C->Width(), TL.Y + C->Height()});
      }
    }
    for (TForm* F : LiveForms())
      RedrawWindow(F->Handle(), nullptr, nullptr,
                   RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    PumpMessages();
    const std::vector<uint32_t> Painted = Screenful();
    const int W = ScreenWidth();
    for (size_t I = 0; I < Now.size(); ++I) {
      if (Now[I] == Painted[I]) continue;
      // Turns the running index back into a point: on a screen 800 wide, index 1700 is (100, 2).
      const TPoint P{int(I) % W, int(I) / W};
      bool InSelected = false;
      for (const TRect& R : Selected) InSelected = InSelected || R.Contains(P);
      ASSERT_TRUE(InSelected) << "a stray pixel at (" << P.X << ", " << P.Y << ")";
    }
  }
  // Copies row by row through S.Row, so pixel (X, Y) sits at Y * Width + X whatever the spacing of
  // rows in the surface. A copy is needed because the screen changes between the two pictures.
  static std::vector<uint32_t> Screenful() {
    const TSurface S = ScreenSurface();
    std::vector<uint32_t> Pixels;
    for (int Y = 0; Y < S.Height; ++Y) Pixels.insert(Pixels.end(), S.Row(Y), S.Row(Y) + S.Width);
    return Pixels;
  }

  TFrmHwnd* Events = nullptr;
  std::vector<TForm*> Forms;
  std::vector<TControlRef*> Tools;
  std::set<const TComponent*> Destroyed;
  // Declared after Destroyed and so destroyed before it, which keeps the callback's target in
  // existence for as long as the watcher.
  std::unique_ptr<TComponentWatcher> Watch;
};

TEST_F(DesignRandom_, InvariantsHoldAfterEveryEvent) {
  const unsigned Seed = unsigned(EnvInt("OMBRIX_DESIGN_SEED", 1));
  const int Count = EnvInt("OMBRIX_DESIGN_EVENTS", 150);
  SCOPED_TRACE("replay with OMBRIX_DESIGN_SEED=" + std::to_string(Seed));
  // The standard fixes this generator's output for a given seed, and Step takes plain remainders
  // instead of library distributions, whose results differ between implementations.
  std::mt19937 Rng(Seed);
  int Clean = 0;
  // Stops at the first failure, since further events would run on a state that is already broken
  // and bury the cause.
  for (; Clean < Count && !HasFatalFailure() && !HasFailure(); ++Clean) {
    const std::string What = Step(Rng);
    CheckInvariants("event " + std::to_string(Clean) + ": " + What);
  }
  RecordProperty("events_clean", Clean);
  std::printf("design random: seed %u, %d events clean\n", Seed, Clean);
}

}  // namespace
