// Tests of the manager and the form edit component: registration, the manager's lifetime, the
// mode switches with and without an IDE, and the creation event.
#include <gtest/gtest.h>

#include "HostFixtures.h"
#include "framework/win/Windows.h"

namespace {

using namespace fw;
using namespace ombrix;
using namespace host_fixtures;
using test::Click;
using test::PumpMessages;

using Calls = std::vector<std::string>;

// ---- Registration and lifetime --------------------------------------------------------------

class OmbrixManager_ : public THostTest {};

TEST_F(OmbrixManager_, TheFirstEditComponentMakesTheOneManagerTheOthersFindIt) {
  // Building the form builds its edit component, and that in turn creates the manager, so no test
  // here has to make one itself.
  auto* A = NewForm<TContactsForm>();
  ASSERT_NE(OmbrixManager, nullptr);
  EXPECT_EQ(OmbrixManager->Owner(), static_cast<TComponent*>(Application));
  EXPECT_EQ(A->FormEdit1->Manager(), OmbrixManager);
  auto* B = NewForm<TLockedForm>();
  // A second edit component on one form registers too.
  auto* Extra = Create<TOmbrixFormEdit>(A);
  EXPECT_EQ(B->FormEdit1->Manager(), OmbrixManager);
  // The list keeps the order of registration: first A's, then B's, then the extra one on A, which
  // is not grouped with its form.
  ASSERT_EQ(OmbrixManager->FormEditCount(), 3);
  EXPECT_EQ(OmbrixManager->FormEdits(0), A->FormEdit1);
  EXPECT_EQ(OmbrixManager->FormEdits(1), B->FormEdit1);
  EXPECT_EQ(OmbrixManager->FormEdits(2), Extra);
  int Managers = 0;
  // Walks the application's components because the manager is owned there. Each match adds one, so
  // a second manager made by B or by the extra component would give 2.
  for (int I = 0; I < Application->ComponentCount(); ++I)
    Managers += Application->Components(I)->Is<TOmbrixManager>();
  EXPECT_EQ(Managers, 1);
  Free(Extra);
  EXPECT_EQ(OmbrixManager->FormEditCount(), 2);
}

TEST_F(OmbrixManager_, AnEditComponentMustBeOwnedByAForm) {
  auto* Form = NewForm<TContactsForm>();
  TComponent Plain(nullptr);
  const int Before = OmbrixManager->FormEditCount();
  // The three refused owners are none at all, a component that is no form, and a panel that sits
  // on a form. The last shows that the owner itself must be the form.
  for (TComponent* Owner : {static_cast<TComponent*>(nullptr), &Plain, static_cast<TComponent*>(Form->Panel1)}) {
    // Taken before the attempt, to show afterwards that a constructor that threw did not stay in
    // the owner's list.
    const int Owned = Owner ? Owner->ComponentCount() : 0;
    try {
      Create<TOmbrixFormEdit>(Owner);
      ADD_FAILURE() << "no exception";
    } catch (const EInvalidOperation& E) {
      EXPECT_STREQ(E.what(), "TOmbrixFormEdit must be owned by a form");
    }
    // Without an owner there is no list to compare.
    if (Owner) {
      EXPECT_EQ(Owner->ComponentCount(), Owned) << "the failed component left its owner";
    }
  }
  // The refused components must not have reached the manager either.
  EXPECT_EQ(OmbrixManager->FormEditCount(), Before);
}

TEST_F(OmbrixManager_, WithoutAnApplicationTheEditRegistersNowhere) {
  // The application has to go before the edit component is made, since the manager would be owned
  // by it.
  DoneApplication();
  TPlainForm Form(nullptr);
  auto* Edit = new TOmbrixFormEdit(&Form);
  EXPECT_EQ(Edit->Manager(), nullptr);
  EXPECT_EQ(OmbrixManager, nullptr);
  // Making the edit component must not bring the application back as a side effect.
  EXPECT_FALSE(ApplicationExists());
}

TEST_F(OmbrixManager_, EditComponentsOutlivingTheManagerForgetIt) {
  auto* A = NewForm<TContactsForm>();
  auto* B = NewForm<TLockedForm>();
  // The manager goes first while two edit components still point to it. It has to clear their
  // pointers, or their own destruction below would reach into freed memory.
  Free(OmbrixManager);
  EXPECT_EQ(OmbrixManager, nullptr);
  EXPECT_EQ(A->FormEdit1->Manager(), nullptr);
  // Their destruction touches nothing (the sanitizer build watches this).
  Free(A);
  Free(B);
  // A new edit component makes a new manager.
  auto* C = NewForm<TContactsForm>();
  // The global pointer was cleared with the old manager, so the next edit component finds none and
  // makes a fresh one that knows only itself.
  ASSERT_NE(OmbrixManager, nullptr);
  EXPECT_EQ(OmbrixManager->FormEditCount(), 1);
  EXPECT_EQ(C->FormEdit1->Manager(), OmbrixManager);
}

TEST_F(OmbrixManager_, AnEditRegisteredTwiceLeavesNoStaleEntryWhenFreed) {
  auto* A = NewForm<TContactsForm>();
  // The component registered itself on creation, and this second call appends it again:
  // registration does not look for duplicates, so the count is 2.
  OmbrixManager->NotifyCreate(A->FormEdit1);
  ASSERT_EQ(OmbrixManager->FormEditCount(), 2);
  Free(A->FormEdit1);
  // Unregistering has to remove both entries. Removing only the first would leave a pointer to a
  // freed component in the list.
  EXPECT_EQ(OmbrixManager->FormEditCount(), 0);
  OmbrixManager->NotifyDestroy(nullptr);   // nothing registered: nothing happens
}

// ---- Mode switches with an IDE ----------------------------------------------------------------

class OmbrixManagerMode : public THostTest {
protected:
  void SetUp() override {
    THostTest::SetUp();
    RegisterOmbrixIde(&Ide);
  }
  // A fixture member, not a local of the test, so the registered pointer stays valid through
  // TearDown as well.
  TRecordingIde Ide;
};

TEST_F(OmbrixManagerMode, EnteringAndLeavingDesignCallsTheIdeInOrder) {
  auto* Contacts = NewForm<TContactsForm>();
  NewForm<TPlainForm>();   // no edit component: never touched
  OmbrixManager->SetProgramMode(pmDesign);
  // ModeChange comes first and names the mode being left, ModeChanged comes last and names the new
  // one. In between the IDE starts, the forms are prepared, and only then are its windows shown.
  EXPECT_EQ(Ide.Calls, (Calls{"ModeChange pmRun", "StartIDE", "InitForm ContactsForm",
                              "SpyComponent ContactsForm show", "GetWin False", "ShowInspector True",
                              "RefreshList", "ShowMainWindow True", "ShowBrowser True", "Refresh",
                              "ModeChanged pmDesign"}));
  EXPECT_EQ(Contacts->FormEdit1->Tag(), NativeInt(Contacts->FormEdit1)) << "marked as the designer's own";
  ASSERT_NE(FormInfoList, nullptr);
  EXPECT_TRUE(FormInfoList->Enabled());
  ASSERT_EQ(FormInfoList->Count(), 1);
  EXPECT_EQ(FormInfoList->Items(0)->Control(), Contacts);
  EXPECT_TRUE(FormInfoList->Items(0)->OnMouseEvent.Assigned());

  // Cleared so that the next comparison sees only the calls of the switch that follows.
  Ide.Calls.clear();
  OmbrixManager->SetProgramMode(pmDesign);
  EXPECT_TRUE(Ide.Calls.empty()) << "the mode in force is ignored";

  OmbrixManager->SetProgramMode(pmRun);
  // The form is reset before the windows are hidden. TPlainForm appears in neither list, as it has
  // no edit component.
  EXPECT_EQ(Ide.Calls, (Calls{"ModeChange pmDesign", "ResetForm ContactsForm", "ShowInspector False",
                              "ShowBrowser False", "ShowMainWindow False", "ModeChanged pmRun"}));
  ASSERT_NE(FormInfoList, nullptr);
  EXPECT_EQ(FormInfoList->Count(), 0) << "a new, empty list replaces the old one";
  EXPECT_FALSE(FormInfoList->Enabled());
  EXPECT_FALSE(FormInfoList->Hooked());
}

TEST_F(OmbrixManagerMode, TheFirstEditableFormGoesToTheInspector) {
  // Created first on purpose: it stands at the front of the manager's list, so taking simply the
  // first form would hand the inspector the wrong one.
  auto* Locked = NewForm<TLockedForm>();
  auto* A = NewForm<TContactsForm>();
  auto* B = NewForm<TContactsForm>();
  OmbrixManager->SetProgramMode(pmDesign);
  const Calls Expected{"InitForm " + A->Name(), "InitForm " + B->Name(), "SpyComponent " + A->Name() + " show"};
  // Skips ModeChange and StartIDE at indices 0 and 1 and compares the three calls after them. Both
  // editable forms are initialised before the first of them is passed on.
  EXPECT_EQ(Calls(Ide.Calls.begin() + 2, Ide.Calls.begin() + 5), Expected);
  // The locked form is neither hooked nor given a record, but it is reset at the end.
  ASSERT_EQ(FormInfoList->Count(), 2);
  EXPECT_EQ(FormInfoList->Items(0)->Control(), A);
  EXPECT_EQ(FormInfoList->Items(1)->Control(), B);
  Ide.Calls.clear();
  OmbrixManager->SetProgramMode(pmRun);
  // Skips ModeChange at index 0. The resets follow the order of registration, so the locked form
  // comes first.
  EXPECT_EQ(Calls(Ide.Calls.begin() + 1, Ide.Calls.begin() + 4),
            (Calls{"ResetForm " + Locked->Name(), "ResetForm " + A->Name(), "ResetForm " + B->Name()}));
}

TEST_F(OmbrixManagerMode, SmartDesignKeepsTheWindowsHiddenAndEndsWithRunMode) {
  NewForm<TContactsForm>();
  Ide.Smart = true;
  OmbrixManager->SetProgramMode(pmDesign);
  // Compared with the ordinary switch, the component is handed over quietly, the calls for the
  // inspector and the main window are absent, and the browser is hidden.
  EXPECT_EQ(Ide.Calls, (Calls{"ModeChange pmRun", "StartIDE", "InitForm ContactsForm",
                              "SpyComponent ContactsForm quiet", "GetWin False", "RefreshList",
                              "ShowBrowser False", "Refresh", "ModeChanged pmDesign"}));
  Ide.Calls.clear();
  OmbrixManager->SetProgramMode(pmRun);
  // The last call but one, just before ModeChanged closes the switch.
  EXPECT_EQ(Ide.Calls.end()[-2], "EndSmartDesign");
}

TEST_F(OmbrixManagerMode, MdiEditingPutsTopLevelFormsIntoTheFrame) {
  auto* Frame = NewForm<TPlainForm>();
  Frame->SetName("Frame");
  auto* A = NewForm<TContactsForm>();
  // The IDE's answers must be in place before the mode changes, because the forms are moved into
  // the frame during the switch.
  Ide.Mdi = true;
  Ide.MainMdi = true;
  Ide.Frame = Frame;
  OmbrixManager->SetProgramMode(pmDesign);
  EXPECT_EQ(A->Parent(), Frame);
  EXPECT_EQ(std::count(Ide.Calls.begin(), Ide.Calls.end(), "ShowBrowser False"), 1)
      << "the browser is a toolbar of the main window in MDI mode";
}

TEST_F(OmbrixManagerMode, WithoutAnyEditableFormTheIdeStillStartsAndShows) {
  NewForm<TLockedForm>();
  OmbrixManager->SetProgramMode(pmDesign);
  // With nothing to edit, the calls for the form and the component drop out and the rest keeps its
  // order.
  EXPECT_EQ(Ide.Calls, (Calls{"ModeChange pmRun", "StartIDE", "GetWin False", "ShowInspector True",
                              "RefreshList", "ShowMainWindow True", "ShowBrowser True", "Refresh",
                              "ModeChanged pmDesign"}));
  EXPECT_EQ(FormInfoList->Count(), 0);
  // The hook list is enabled although it holds no record.
  EXPECT_TRUE(FormInfoList->Enabled());
}

TEST_F(OmbrixManagerMode, DesignModeSwallowsClicksAndRunModeGivesThemBack) {
  auto* Form = NewForm<TContactsForm>();
  OmbrixManager->SetProgramMode(pmDesign);
  Click(Form->SaveButton);
  EXPECT_EQ(Form->Saves, 0) << "the designer took the click";
  EXPECT_FALSE(Ide.MouseCalls.empty());
  OmbrixManager->SetProgramMode(pmRun);
  // Design mode has filled this list, so it is emptied to show that a click in run mode adds
  // nothing.
  Ide.MouseCalls.clear();
  Click(Form->SaveButton);
  EXPECT_EQ(Form->Saves, 1);
  EXPECT_TRUE(Ide.MouseCalls.empty());
  // Design mode again hooks the forms anew.
  OmbrixManager->SetProgramMode(pmDesign);
  Click(Form->SaveButton);
  EXPECT_EQ(Form->Saves, 1);
  // Leaving design mode replaced the list with an empty one, so this record must have been made by
  // the second switch.
  EXPECT_EQ(FormInfoList->Items(0)->Control(), Form);
}

// ---- Mode switches without an IDE -------------------------------------------------------------

TEST_F(OmbrixManager_, WithoutAnIdeDesignModeOnlyHooksTheForms) {
  // This fixture registers no IDE, so the switch has only the forms to hook.
  auto* Form = NewForm<TContactsForm>();
  OmbrixManager->SetProgramMode(pmDesign);
  ASSERT_NE(FormInfoList, nullptr);
  EXPECT_TRUE(FormInfoList->Hooked());
  ASSERT_EQ(FormInfoList->Count(), 1);
  EXPECT_FALSE(FormInfoList->Items(0)->OnMouseEvent.Assigned()) << "no design surface to route to";
  Click(Form->SaveButton);
  // The hook is installed here, yet the click still reaches the button, because the form's record
  // has no mouse handler that could take it.
  EXPECT_EQ(Form->Saves, 1) << "without a handler the messages go on";
  OmbrixManager->SetProgramMode(pmRun);
  EXPECT_EQ(OmbrixManager->Mode(), pmRun);
  EXPECT_FALSE(FormInfoList->Hooked());
}

// ---- The creation event -----------------------------------------------------------------------

class OmbrixManagerCreation : public THostTest {
protected:
  // Notes each call of a handler as "<Sender name> <Control name> <Form name>".
  TOnCreateNewObject Recorder() {
    // The handler writes to the fixture's one log, so the order of calls across several components
    // can be compared. The suffix " hooked" is added only while the hook list is enabled, so an
    // expected entry without it proves that the hook was down during the event.
    return [this](TObject* Sender, TControl*& Control, TForm*& Form) {
      // A sender that is no component gives a null cast and is noted as "?".
      auto* S = dyn_cast<TComponent>(Sender);
      Log.push_back((S ? S->ClassName() + ":" + S->Name() : std::string("?")) + " " +
                    (Control ? Control->Name() : "nil") + " " + (Form ? Form->Name() : "nil") +
                    (FormInfoList && FormInfoList->Enabled() ? " hooked" : ""));
    };
  }
  Calls Log;
};

TEST_F(OmbrixManagerCreation, ReachesTheFormsOwnEditAndTheGlobalOnesWithTheHookDown) {
  auto* A = NewForm<TContactsForm>();
  auto* B = NewForm<TContactsForm>();
  auto* C = NewForm<TContactsForm>();
  // Renaming unbinds the published fields: keep the components first.
  TOmbrixFormEdit* EditA = A->FormEdit1;
  TOmbrixFormEdit* EditB = B->FormEdit1;
  TOmbrixFormEdit* EditC = C->FormEdit1;
  EditA->SetName("EditA");
  EditB->SetName("EditB");
  EditC->SetName("EditC");
  // C now has two edit components with handlers. Only the one registered later is expected in the
  // log, so EditC stays silent.
  auto* C2 = Create<TOmbrixFormEdit>(C);   // registered later: C's own
  C2->SetName("EditC2");
  for (TOmbrixFormEdit* E : {EditA, EditB, EditC, C2}) E->OnCreateNewObject = Recorder();
  EditB->SetGlobalNotify(true);
  OmbrixManager->GlobalOnCreateNewObject = Recorder();
  OmbrixManager->SetProgramMode(pmDesign);
  // Leaves only what the event below produces.
  Log.clear();

  TControl* Control = C->PanelButton;
  TForm* Form = C;
  // The sender is A but the form is C, and A's edit component is not called: the form decides
  // whose own handler runs. The manager's global handler comes first, then the edit component with
  // global notification, then C's own.
  OmbrixManager->WhenCreateNewObject(A, Control, Form);
  EXPECT_EQ(Log, (Calls{"TOmbrixManager: PanelButton " + C->Name(), "TOmbrixFormEdit:EditB PanelButton " + C->Name(),
                        "TOmbrixFormEdit:EditC2 PanelButton " + C->Name()}));
  EXPECT_TRUE(FormInfoList->Enabled()) << "the hook is back after the event";
}

TEST_F(OmbrixManagerCreation, AGlobalHandlersReplacementFormDecidesTheOwnEdit) {
  auto* A = NewForm<TContactsForm>();
  auto* B = NewForm<TContactsForm>();
  A->FormEdit1->OnCreateNewObject = Recorder();
  B->FormEdit1->OnCreateNewObject = Recorder();
  // Control and Form are passed by reference, so the handler can exchange both for others. The
  // pointer is kept here to compare it at the end.
  TControl* Replacement = B->SaveButton;
  OmbrixManager->GlobalOnCreateNewObject = [&](TObject*, TControl*& Control, TForm*& Form) {
    Control = Replacement;
    Form = B;
  };
  TControl* Control = A->SaveButton;
  TForm* Form = A;
  OmbrixManager->WhenCreateNewObject(nullptr, Control, Form);
  // Both edit components are named FormEdit1, so B's form name in the entry is what shows the
  // event went on with the replaced form. A's handler, though it also records, adds nothing.
  EXPECT_EQ(Log, (Calls{"TOmbrixFormEdit:FormEdit1 SaveButton " + B->Name()}));
  // The exchange also reaches the caller's own variables.
  EXPECT_EQ(Form, B);
  EXPECT_EQ(Control, Replacement);
}

TEST_F(OmbrixManagerCreation, AHandlerThatFreesEditComponentsDoesNotBreakTheWalk) {
  auto* A = NewForm<TContactsForm>();
  auto* B = NewForm<TContactsForm>();
  // Both take part in the global round. A registered first, so its handler runs while B's
  // component is still waiting for its turn.
  A->FormEdit1->SetGlobalNotify(true);
  B->FormEdit1->SetGlobalNotify(true);
  A->FormEdit1->OnCreateNewObject = [&](TObject*, TControl*&, TForm*&) { Free(B->FormEdit1); };
  B->FormEdit1->OnCreateNewObject = Recorder();
  TControl* Control = nullptr;
  TForm* Form = A;
  OmbrixManager->WhenCreateNewObject(nullptr, Control, Form);
  // The walk must notice that an entry has vanished since it began. Calling it would use a freed
  // object.
  EXPECT_TRUE(Log.empty()) << "the freed component was not called";
  // Only A's component is left in the list.
  EXPECT_EQ(OmbrixManager->FormEditCount(), 1);
}

}  // namespace
