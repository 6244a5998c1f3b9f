// Tests of the form info list: the hook's installation, routing of real mouse input to the
// handlers, registration of windowed controls on their first message, removal and iteration,
// and the lookup against a plain linear reference.
#include <gtest/gtest.h>

#include <functional>
#include <random>

#include "HostFixtures.h"
#include "framework/win/Windows.h"

namespace {

using namespace fw;
using namespace ombrix;
using namespace host_fixtures;
using test::Click;
using test::MoveMouseTo;
using test::PumpMessages;

// A list installed as the global one, with a handler that notes "<message> <control>" and
// answers as Pass says.
class FormInfoList_ : public THostTest {
protected:
  // The base SetUp runs first, since it checks that nothing is left from an earlier test. The new
  // list starts disabled and without a hook, and THostTest::TearDown deletes it.
  void SetUp() override {
    THostTest::SetUp();
    FormInfoList = new TFormInfoList;
  }
  // The returned handler checks on each call that the entry, the control and the window in the
  // hook data belong together. That also covers entries the list adds by itself, because they get
  // a copy of this handler. It refers to the fixture, so the list has to be gone before the
  // fixture is.
  TOnMouseEvent Handler() {
    return [this](TFormInfo* Sender, TWinControl* AControl, int WParam, TMouseHookStruct& Info) {
      EXPECT_EQ(Sender->Control(), AControl);
      EXPECT_EQ(AControl->Handle(), Info.hwnd);
      Seen.push_back(std::to_string(WParam) + " " + AControl->Name());
      return Pass;
    };
  }
  // Adds a new entry on each call, even for a control that already has one; some tests register a
  // form twice on purpose.
  TFormInfo* Register(TWinControl* Control) {
    TFormInfo* Info = FormInfoList->AddWinControl(Control);
    Info->OnMouseEvent = Handler();
    return Info;
  }
  // Builds the same text as Handler() notes, so the two must change together. A button release
  // (514) over Panel1 reads "514 Panel1".
  static std::string Msg(UINT Message, const TComponent* Control) {
    return std::to_string(Message) + " " + Control->Name();
  }
  std::vector<std::string> Seen;
  // False swallows the message, so by default a click on a registered control is noted but never
  // reaches the control.
  bool Pass = false;
};

TEST_F(FormInfoList_, AFreshListInstallsNoHookAndDisablingItChangesNothing) {
  TFormInfoList List;
  EXPECT_FALSE(List.Enabled());
  EXPECT_FALSE(List.Hooked());
  List.SetEnabled(false);
  EXPECT_FALSE(List.Hooked());
  EXPECT_EQ(List.HookHandle(), nullptr);
  List.SetEnabled(true);
  EXPECT_TRUE(List.Hooked());
  EXPECT_NE(List.HookHandle(), nullptr);
}

TEST_F(FormInfoList_, EnablingSetsEveryEntryAndAHandlerReturningFalseSwallowsTheClick) {
  auto* Form = NewForm<TContactsForm>();
  int FormClicks = 0;
  Form->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int, int) { ++FormClicks; };
  TFormInfo* Entry = Register(Form);
  // Switched off by hand first, so the check below proves that enabling the list turns its entries
  // on.
  Entry->SetEnabled(false);
  FormInfoList->SetEnabled(true);
  EXPECT_TRUE(Entry->Enabled());
  // The point lies on the bare form, right of and below its controls, so the form's own window
  // gets the click.
  Click(Form, {300, 180});
  EXPECT_EQ(FormClicks, 0);
  // At least one message comes before the press and the release. The exact number is left open,
  // and just the last two notes are compared.
  ASSERT_GE(Seen.size(), 3u);
  EXPECT_EQ(Seen[Seen.size() - 2], Msg(WM_LBUTTONDOWN, Form));
  EXPECT_EQ(Seen.back(), Msg(WM_LBUTTONUP, Form));
  Pass = true;
  Click(Form, {300, 180});
  EXPECT_EQ(FormClicks, 1) << "a handler returning True lets the message through";
  // A disabled entry is not asked.
  Entry->SetEnabled(false);
  Seen.clear();
  // With Pass at False, a handler that was still asked would swallow this click and FormClicks
  // would stay at 1.
  Pass = false;
  Click(Form, {300, 180});
  EXPECT_TRUE(Seen.empty());
  EXPECT_EQ(FormClicks, 2);
}

// The registering message is served at once: were it a press, passed on it would reach the
// designed control.
TEST_F(FormInfoList_, AWindowedControlIsRegisteredOnItsFirstMessageWhichItsHandlerServes) {
  auto* Form = NewForm<TContactsForm>();
  Register(Form);
  FormInfoList->SetEnabled(true);
  MoveMouseTo(Form->Panel1, {150, 80});
  ASSERT_EQ(FormInfoList->Count(), 2);
  TFormInfo* PanelEntry = FormInfoList->Items(1);
  EXPECT_EQ(PanelEntry->Control(), Form->Panel1);
  EXPECT_TRUE(PanelEntry->OnMouseEvent.Assigned()) << "a copy of the first entry's handler";
  ASSERT_FALSE(Seen.empty()) << "the registering message reaches the new entry's handler";
  EXPECT_EQ(Seen.back(), Msg(WM_MOUSEMOVE, Form->Panel1));
  Seen.clear();
  Click(Form->Panel1, {150, 80});
  ASSERT_FALSE(Seen.empty());
  EXPECT_EQ(Seen.back(), Msg(WM_LBUTTONUP, Form->Panel1));
  EXPECT_EQ(FormInfoList->Count(), 2);
  // A label has no window: its messages arrive at its parent's entry.
  Seen.clear();
  Click(Form->NameLabel, {2, 2});
  ASSERT_FALSE(Seen.empty());
  EXPECT_EQ(Seen.back(), Msg(WM_LBUTTONUP, Form));
  EXPECT_EQ(FormInfoList->Count(), 2);
}

TEST_F(FormInfoList_, WindowsOfNoRegisteredFormPassUnchanged) {
  auto* Registered = NewForm<TContactsForm>();
  auto* Other = NewForm<TContactsForm>();
  // Both forms come from the same layout, at left 40 and 360 wide, so they would cover each other.
  // At 420 the second one starts right of the first one's edge at 400.
  Other->SetLeft(420);
  PumpMessages();
  Register(Registered);
  FormInfoList->SetEnabled(true);
  Click(Other->SaveButton);
  EXPECT_EQ(Other->Saves, 1);
  EXPECT_EQ(FormInfoList->Count(), 1);
  EXPECT_TRUE(Seen.empty());
}

TEST_F(FormInfoList_, IterateListStopsAtTheFirstFalse) {
  auto* Form = NewForm<TContactsForm>();
  for (TWinControl* C : {static_cast<TWinControl*>(Form), static_cast<TWinControl*>(Form->Panel1),
                         static_cast<TWinControl*>(Form->NameEdit)})
    Register(C);
  int Visited = 0;
  // The function returns 1 < 2, True, for the first entry and 2 < 2, False, for the second, so the
  // third is never visited.
  FormInfoList->IterateList([&](TFormInfo*) { return ++Visited < 2; });
  EXPECT_EQ(Visited, 2);
}

TEST_F(FormInfoList_, IterateListSurvivesAFunctionThatFreesControls) {
  auto* Form = NewForm<TContactsForm>();
  Register(Form);
  Register(Form->Panel1);
  Register(Form->PanelButton);
  std::vector<TWinControl*> Visited;
  FormInfoList->IterateList([&](TFormInfo* Info) {
    Visited.push_back(Info->Control());
    // Two of the three entries disappear while the loop stands on the first. The loop must look at
    // the list again after each call, or it would go on to entries that have been freed.
    if (Info->Control() == Form) Free(Form->Panel1);   // takes PanelButton with it
    return true;
  });
  EXPECT_EQ(Visited, std::vector<TWinControl*>{Form});
  EXPECT_EQ(FormInfoList->Count(), 1);
}

TEST_F(FormInfoList_, RemoveFormInfoLeavesTheListEnabled) {
  auto* Form = NewForm<TContactsForm>();
  Register(Form);
  Register(Form->Panel1);
  // The form now has two entries with the panel between them, which shows below that a removal
  // takes just the first match.
  Register(Form);
  FormInfoList->RemoveFormInfo(Form->NameEdit);   // not registered: nothing changes
  EXPECT_FALSE(FormInfoList->Enabled());
  EXPECT_EQ(FormInfoList->Count(), 3);
  FormInfoList->RemoveFormInfo(Form);
  // Removing an entry that exists ends with the list enabled and hooked, although nothing enabled
  // it before. The removal that found nothing above did not do this.
  EXPECT_TRUE(FormInfoList->Enabled());
  EXPECT_TRUE(FormInfoList->Hooked());
  ASSERT_EQ(FormInfoList->Count(), 2);
  EXPECT_EQ(FormInfoList->Items(0)->Control(), Form->Panel1) << "the first entry of the form went";
  EXPECT_EQ(FormInfoList->Items(1)->Control(), Form);
}

TEST_F(FormInfoList_, ADestroyedControlLeavesTheListAtOnce) {
  auto* Form = NewForm<TContactsForm>();
  Register(Form);
  FormInfoList->SetEnabled(true);
  // Each first visit registers one control, so with the form there are three entries. Freeing the
  // panel also destroys the button inside it, and both entries have to go.
  MoveMouseTo(Form->PanelButton);
  MoveMouseTo(Form->Panel1, {150, 80});
  ASSERT_EQ(FormInfoList->Count(), 3);
  Free(Form->Panel1);
  ASSERT_EQ(FormInfoList->Count(), 1);
  EXPECT_EQ(FormInfoList->Items(0)->Control(), Form);
  Click(Form, {300, 180});   // the hook asks the remaining entries only
  EXPECT_FALSE(Seen.empty());
}

TEST_F(FormInfoList_, DestroyingAnEnabledListRemovesItsHook) {
  auto* Form = NewForm<TContactsForm>();
  Register(Form);
  FormInfoList->SetEnabled(true);
  delete FormInfoList;
  // Cleared because TearDown deletes the global list again, which does nothing for a null pointer.
  FormInfoList = nullptr;
  // A hook left behind would call into the deleted list here.
  Click(Form->SaveButton);
  EXPECT_EQ(Form->Saves, 1);
  EXPECT_TRUE(Seen.empty());
}

TEST_F(FormInfoList_, AHandlerMayReplaceTheWholeList) {
  auto* Form = NewForm<TContactsForm>();
  FormInfoList->AddWinControl(Form)->OnMouseEvent = [](TFormInfo*, TWinControl*, int Msg, TMouseHookStruct&) {
    if (Msg != WM_LBUTTONDOWN) return true;
    delete FormInfoList;
    FormInfoList = new TFormInfoList;
    return false;
  };
  FormInfoList->SetEnabled(true);
  Click(Form->SaveButton);   // the press replaced the list and was swallowed
  EXPECT_EQ(FormInfoList->Count(), 0);
  EXPECT_EQ(Form->Saves, 0);
  Click(Form->SaveButton);
  EXPECT_EQ(Form->Saves, 1) << "the hook went with the first list";
}

TEST_F(FormInfoList_, NegativeHookCodesArePassedOn) {
  auto* Form = NewForm<TContactsForm>();
  Register(Form);
  MOUSEHOOKSTRUCT Info{};
  Info.hwnd = Form->Handle();
  // The procedure is called directly, with no real input. A code below zero has to be handed on
  // without asking a handler, even though the window has an entry.
  EXPECT_EQ(FormInfoHookProc(-1, WM_LBUTTONDOWN, LPARAM(&Info)), 0);
  EXPECT_TRUE(Seen.empty());
  // The same message with HC_ACTION does reach the handler. Pass is False, so the result is 1,
  // which tells the system to drop the message.
  EXPECT_EQ(FormInfoHookProc(HC_ACTION, WM_LBUTTONDOWN, LPARAM(&Info)), 1);
  EXPECT_EQ(Seen, std::vector<std::string>{Msg(WM_LBUTTONDOWN, Form)});
}

// ---- The lookup against the linear reference --------------------------------------------------

// The lookup as first written: the first entry whose control's window is the target, else the
// walk over every registered form's owned components.
TFormInfo* LinearFind(const TFormInfoList& List, HWND Wnd) {
  // Searches from the front, so of several entries for one control the earliest is the answer.
  for (int I = 0; I < List.Count(); ++I)
    if (List.Items(I)->Control()->Handle() == Wnd) return List.Items(I);
  return nullptr;
}
// Reports each owned component before the ones it owns, but goes down only into windowed controls.
// A timer is reported, while a button owned by that timer is not.
void Walk(TComponent* Root, const std::function<void(TComponent*)>& Proc) {
  for (int I = 0; I < Root->ComponentCount(); ++I) {
    Proc(Root->Components(I));
    if (Root->Components(I)->Is<TWinControl>()) Walk(Root->Components(I), Proc);
  }
}
// Counts the entries that RegisterOwnedWindow should add for a window. Each entry of a form starts
// its own walk, so a control owned by a form registered twice counts twice. Entries of other
// controls start none.
int LinearRegistrations(const TFormInfoList& List, HWND Wnd) {
  int Count = 0;
  for (int I = 0; I < List.Count(); ++I)
    if (List.Items(I)->Control()->Is<TForm>())
      Walk(List.Items(I)->Control(), [&](TComponent* C) {
        if (auto* W = dyn_cast<TWinControl>(C); W && W->Handle() == Wnd) ++Count;
      });
  return Count;
}

TEST_F(FormInfoList_, TheLookupAgreesWithTheLinearReference) {
  // Two forms, one registered twice; a panel owned by a panel owned by the form (ownership,
  // not parentage, decides the walk); a button owned by a timer the walk never enters; and
  // an unregistered form owned by a registered one.
  auto* A = NewForm<TContactsForm>();
  auto* B = NewForm<TContactsForm>();
  auto* Inner = Create<TPanel>(A->Panel1);
  Inner->SetParent(A);
  auto* Timer = Create<TTimer>(A);
  auto* TimerOwned = Create<TButton>(Timer);
  TimerOwned->SetParent(A);
  auto* Child = Create<TPlainForm>(B);
  Child->Show();
  // The order matters: the switch below adds only from the first three, A, B and A's NameEdit,
  // while the removals and lookups draw from the whole list.
  std::vector<TWinControl*> Targets{A, B, A->NameEdit, A->Panel1, A->PanelButton, B->Panel1, Inner, TimerOwned, Child};
  // A fixed seed gives the same rounds on each run, so the round number in a failure message can
  // be reproduced.
  std::mt19937 Random(7);
  for (int Round = 0; Round < 200; ++Round) {
    TWinControl* Target = Targets[Random() % Targets.size()];
    // About a quarter of the rounds add an entry, a quarter try to remove one and the rest leave
    // the list alone. The removals often name a control without an entry, which has to be
    // harmless.
    switch (Random() % 4) {
      case 0: FormInfoList->AddWinControl(Targets[Random() % 3]); break;
      case 1: FormInfoList->RemoveFormInfo(Targets[Random() % Targets.size()]); break;
      default: break;
    }
    const HWND Wnd = Target->Handle();
    // Compares the entries themselves and not just their controls, so with duplicates the lookup
    // must return the very first one.
    ASSERT_EQ(FormInfoList->FindWindowEntry(Wnd), LinearFind(*FormInfoList, Wnd)) << "round " << Round;
    if (!FormInfoList->FindWindowEntry(Wnd)) {
      const int Expected = LinearRegistrations(*FormInfoList, Wnd);
      const int Before = FormInfoList->Count();
      FormInfoList->RegisterOwnedWindow(Wnd);
      // With A registered twice and Panel1 not at all, for example, the call has to add two
      // entries. For the timer's button it has to add none.
      ASSERT_EQ(FormInfoList->Count() - Before, Expected) << "round " << Round << " target " << Target->Name();
    }
  }
}

}  // namespace
