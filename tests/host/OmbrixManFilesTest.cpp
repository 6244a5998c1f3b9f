// Tests of the saved form files: their names, saving and loading back an equal form, the show
// modes, the password kept out of files, atomic replacement, and damaged or foreign files.
#include <gtest/gtest.h>

#include <cerrno>
#include <fstream>

#include "HostFixtures.h"
#include "framework/core/AtomicFile.h"
#include "framework/core/Filer.h"
#include "framework/core/Streams.h"
#include "framework/core/TextForm.h"

namespace {

using namespace fw;
using namespace ombrix;
using namespace host_fixtures;
using test::PumpMessages;

// Reads the raw bytes, with no newline translation. A file that does not exist gives an empty
// string instead of an error, because the iterator of a stream that failed to open is already at
// its end.
std::string Load(const std::string& Name) {
  std::ifstream In(Name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(In), {});
}

// The temporary stream is destroyed at the end of the statement, so the bytes are on file before
// the caller's next line loads them. Truncation matters when a short damaged file replaces a
// longer one: no old tail may remain.
void Store(const std::string& Name, const std::string& Bytes) {
  std::ofstream(Name, std::ios::binary | std::ios::trunc) << Bytes;
}

// A saved form file made from a text form (hand-damaged files start as text).
std::string ResourceOfText(const std::string& Text) {
  // The text goes through the framework's own converter, so the result carries a proper resource
  // header and can be stored under a form's file name as it is.
  TStringStream In(Text);
  TStringStream Out;
  ObjectTextToResource(&In, &Out);
  return Out.DataString();
}

// The text form without the root's name, which a loaded form takes uniquely.
std::string BodyText(TComponent* Root) {
  // The first line reads like "object Renamed: TContactsForm". Cutting at the first newline drops
  // the name and the class, so two forms alive at once under different names can still be
  // compared.
  std::string Text = ComponentToText(Root);
  return Text.substr(Text.find('\n'));
}

// A component whose value cannot be written while Broken is set.
class TFragile : public TComponent {
  FW_COMPONENT(TFragile, TComponent)
public:
  using TComponent::TComponent;
  // Static, so it acts on every instance at once and stays set between saves. A test that sets it
  // must clear it again.
  static inline bool Broken = false;
  int32_t Value() const {
    // The getter is what the writer calls for the published property, so the exception comes up in
    // the middle of a save and not before it starts.
    if (Broken) throw EWriteError("the value cannot be written");
    return FValue;
  }
  void SetValue(int32_t V) { FValue = V; }

private:
  int32_t FValue = 1;
};
FW_PUBLISHED(TFragile) { p.Property("Value", &TFragile::Value, &TFragile::SetValue); }

class SavedForms : public THostTest {};

TEST_F(SavedForms, TheFileNameIsTheExecutablesFolderTheFormNameAndQsf) {
  // The rows cover both path separators, a form name whose letter case must survive, and an
  // executable name without a folder: "host" with "Form1" gives the relative name "Form1.QSF".
  const struct {
    const char* ExeName;
    const char* Form;
    const char* File;
  } Cases[] = {
      {"C:\\App\\Host.exe", "Form1", "C:\\App\\Form1.QSF"},
      {"/opt/app/host", "Orders", "/opt/app/Orders.QSF"},
      {"/opt/app/host", "mixedCase", "/opt/app/mixedCase.QSF"},
      {"host", "Form1", "Form1.QSF"},
  };
  for (const auto& C : Cases) {
    Application->SetExeName(C.ExeName);
    EXPECT_EQ(SavedFormFileName(C.Form), C.File) << C.ExeName;
  }
}

TEST_F(SavedForms, SavingMakesTheFileAvailableUnderTheFormsCurrentName) {
  auto* Form = NewForm<TContactsForm>();
  EXPECT_FALSE(Form->FormEdit1->FormSavedAvailable());
  Form->FormEdit1->SaveForm();
  EXPECT_TRUE(FileExists(SavedFormFileName("ContactsForm")));
  EXPECT_TRUE(TOmbrixManager::FormSavedAvailable("ContactsForm"));
  EXPECT_FALSE(TOmbrixManager::FormSavedAvailable("OtherForm"));
  // Availability is looked up by the name the form has at the time of the call. After the renaming
  // the question is about Renamed.QSF, which has not been written yet, so the answer turns false
  // although ContactsForm.QSF exists.
  Form->SetName("Renamed");
  EXPECT_FALSE(Form->FormEdit1->FormSavedAvailable());
  Form->FormEdit1->SaveForm();
  EXPECT_TRUE(FileExists(SavedFormFileName("Renamed")));
  EXPECT_TRUE(FileExists(SavedFormFileName("ContactsForm"))) << "the old file stays";
  // The file is a component resource file of the form, edit component included.
  const std::string Bytes = Load(SavedFormFileName("Renamed"));
  // The resource header comes before the component stream, and BinaryToText wants the stream
  // alone. The stream begins at its signature TPF0, so everything before that is cut away.
  const std::string Text = BinaryToText(Bytes.substr(Bytes.find("TPF0")));
  EXPECT_NE(Text.find("object Renamed: TContactsForm"), std::string::npos) << Text;
  EXPECT_NE(Text.find("object FormEdit1: TOmbrixFormEdit"), std::string::npos) << Text;
}

TEST_F(SavedForms, LoadFormBuildsANewFormEqualToTheSavedOne) {
  auto* Form = NewForm<TContactsForm>();
  // Each change below departs from what the class's layout builds: a moved button, another text,
  // another caption, a removed label, an added button and a handler taken from one button and
  // given to another. A loaded form that showed the layout instead of the file would fail on them.
  Form->SaveButton->SetLeft(250);
  Form->NameEdit->SetText("Grace");
  Form->SetCaption("Redesigned");
  Free(Form->NameLabel);
  auto* Added = Create<TButton>(Form);
  Added->SetName("AddedButton");
  Added->SetParent(Form->Panel1);
  Form->SaveButton->OnClick.Clear();
  Added->OnClick = Bind<&TContactsForm::SaveButtonClick>(Form);
  Form->FormEdit1->SaveForm();
  // Counted before the load, so this number is also the index that the next registered edit
  // component will get.
  const int Edits = OmbrixManager->FormEditCount();
  const std::string Original = BodyText(Form);

  TForm* Loaded = Form->FormEdit1->LoadForm(smDefault);
  ASSERT_NE(Loaded, nullptr);
  ASSERT_NE(Loaded, Form);
  auto* L = dyn_cast<TContactsForm>(Loaded);
  ASSERT_NE(L, nullptr);
  EXPECT_EQ(L->Owner(), static_cast<TComponent*>(Application));
  // Only the bodies are compared. The original is still alive, so the loaded form bears another
  // name.
  EXPECT_EQ(BodyText(L), Original);
  // Fields follow the file's components; what the class's layout built is gone.
  EXPECT_EQ(L->NameLabel, nullptr);
  EXPECT_EQ(L->FindComponent("NameLabel"), nullptr);
  ASSERT_NE(L->SaveButton, nullptr);
  // The published field and the owner's component list must lead to the same object, not to a
  // leftover of the layout.
  EXPECT_EQ(L->SaveButton, L->FindComponent("SaveButton"));
  EXPECT_EQ(L->SaveButton->Left(), 250);
  EXPECT_EQ(L->NameEdit->Text(), "Grace");
  EXPECT_EQ(L->PanelButton->Parent(), L->Panel1);
  auto* LoadedAdded = dyn_cast<TButton>(L->FindComponent("AddedButton"));
  ASSERT_NE(LoadedAdded, nullptr);
  // The method name alone would also match a handler still bound to the old form. The Data pointer
  // checked next tells the two apart.
  EXPECT_EQ(MethodName(L, LoadedAdded->OnClick.Method()), "SaveButtonClick");
  EXPECT_EQ(LoadedAdded->OnClick.Method().Data, static_cast<void*>(L)) << "bound to the new form";
  EXPECT_FALSE(L->SaveButton->OnClick.Assigned());
  // The layout's edit component unregistered when it went, the file's registered; the old
  // form is untouched.
  ASSERT_NE(L->FormEdit1, nullptr);
  EXPECT_EQ(L->FormEdit1->UserName(), "clerk");
  ASSERT_EQ(OmbrixManager->FormEditCount(), Edits + 1);
  EXPECT_EQ(OmbrixManager->FormEdits(Edits), L->FormEdit1);
  EXPECT_EQ(BodyText(Form), Original);
  EXPECT_TRUE(Form->Visible());
}

TEST_F(SavedForms, ShowModesDecideTheLoadedFormsVisibility) {
  auto* Shown = NewForm<TContactsForm>(true);
  Shown->FormEdit1->SaveForm();
  auto* Hidden = NewForm<TLockedForm>(false);
  Hidden->FormEdit1->SaveForm();
  // The first two rows show that smDefault keeps the visibility saved in the file. The last two go
  // against it: the visible form is loaded hidden and the hidden one shown.
  const struct {
    TOmbrixFormEdit* Edit;
    TShowMode Mode;
    bool Visible;
  } Cases[] = {
      {Shown->FormEdit1, smDefault, true}, {Hidden->FormEdit1, smDefault, false},
      {Shown->FormEdit1, smHide, false},   {Hidden->FormEdit1, smShow, true},
  };
  for (const auto& C : Cases) {
    TForm* Loaded = C.Edit->LoadForm(C.Mode);
    ASSERT_NE(Loaded, nullptr);
    EXPECT_EQ(Loaded->Visible(), C.Visible) << C.Edit->Owner()->Name() << " mode " << int(C.Mode);
    // Each loaded form goes before the next case, so the forms do not pile up.
    Free(Loaded);
  }
  TForm* Modal = nullptr;
  // Runs while the loaded form is modal. Setting the modal result ends the modal loop, and without
  // it LoadForm would not return. ASSERT_NE leaves the lambda early on failure, which needs a void
  // return.
  auto Close = [&] {
    TCustomForm* Top = test::ActiveModalForm();
    ASSERT_NE(Top, nullptr);
    EXPECT_NE(Top, Shown) << "the new form is the modal one";
    Top->SetModalResult(mrOk);
  };
  Modal = test::RunWithSteps({Close}, [&] { return Shown->FormEdit1->LoadForm(smModal); });
  ASSERT_NE(Modal, nullptr);
  EXPECT_FALSE(Modal->Visible()) << "hidden again once closed";
}

TEST_F(SavedForms, LoadFormWithoutAFileMakesNothing) {
  auto* Form = NewForm<TContactsForm>();
  // A missing file is an ordinary answer, null, and not an exception. The screen's form count
  // shows that no form was made and left behind.
  const int Forms = Screen->FormCount();
  EXPECT_EQ(Form->FormEdit1->LoadForm(smShow), nullptr);
  EXPECT_EQ(Screen->FormCount(), Forms);
  // With a file, a class that is no form is refused before anything is made.
  Form->FormEdit1->SaveForm();
  EXPECT_THROW(TOmbrixManager::LoadForm("ContactsForm", TButton::StaticClass(), smDefault), EInvalidOperation);
  EXPECT_EQ(Screen->FormCount(), Forms);
}

TEST_F(SavedForms, OnlyAComponentNameNamesASavedForm) {
  // The program two folders below the test's folder, and saved forms where a path would reach.
  const std::string Top = TempDir() + "/";
  ASSERT_TRUE(ForceDirectories(Top + "a/b"));
  Application->SetExeName(Top + "a/b/host");
  auto* Form = NewForm<TContactsForm>();
  Form->FormEdit1->SaveForm();
  const std::string Saved = Load(SavedFormFileName("ContactsForm"));
  for (const char* Reached : {"outside.QSF", "a/inner.QSF", "a/b/.QSF", "a/b/x y.QSF"}) Store(Top + Reached, Saved);
  const int Forms = Screen->FormCount();
  for (const char* Name : {"../../outside", "../inner", "", "x y", "a/b", "..\\..\\outside", "1Form"}) {
    EXPECT_FALSE(TOmbrixManager::FormSavedAvailable(Name)) << Name;
    EXPECT_THROW(TOmbrixManager::LoadForm(Name, TContactsForm::StaticClass(), smHide), EInvalidOperation) << Name;
  }
  EXPECT_EQ(Screen->FormCount(), Forms) << "no form was made for a name that is no component name";
  EXPECT_TRUE(TOmbrixManager::FormSavedAvailable("ContactsForm"));
}

TEST_F(SavedForms, AFormSavedInDesignModeCarriesNoAddress) {
  auto* Form = NewForm<TContactsForm>();
  Form->SaveButton->SetTag(7);   // a host's own Tag is kept
  OmbrixManager->SetProgramMode(pmDesign);
  ASSERT_EQ(Form->FormEdit1->Tag(), NativeInt(Form->FormEdit1)) << "design mode marks the edit component";
  Form->FormEdit1->SaveForm();
  OmbrixManager->SetProgramMode(pmRun);
  const std::string Bytes = Load(SavedFormFileName("ContactsForm"));
  const std::string Text = BinaryToText(Bytes.substr(Bytes.find("TPF0")));
  EXPECT_EQ(Text.find("Tag = " + std::to_string(NativeInt(Form->FormEdit1))), std::string::npos) << Text;
  EXPECT_NE(Text.find("Tag = 7"), std::string::npos) << Text;
  auto* L = static_cast<TContactsForm*>(Form->FormEdit1->LoadForm(smHide));
  EXPECT_EQ(L->FormEdit1->Tag(), 0);
  EXPECT_EQ(L->SaveButton->Tag(), 7);
}

TEST_F(SavedForms, ThePasswordIsReadButNeverWritten) {
  auto* Form = NewForm<TContactsForm>();
  Form->FormEdit1->SetUseLogon(true);
  Form->FormEdit1->SetUserName("bob");
  Form->FormEdit1->SetPassword("s3cr3t-Pa55");
  Form->FormEdit1->SaveForm();
  const std::string Bytes = Load(SavedFormFileName("ContactsForm"));
  // Both the value and the property name are searched for, so an entry with an empty or altered
  // password would be noticed too.
  EXPECT_EQ(Bytes.find("s3cr3t"), std::string::npos);
  EXPECT_EQ(Bytes.find("Password"), std::string::npos);
  auto* L = static_cast<TContactsForm*>(Form->FormEdit1->LoadForm(smHide));
  // The other logon settings do come back, so the empty password below is not the result of a
  // component that failed to load.
  EXPECT_TRUE(L->FormEdit1->UseLogon());
  EXPECT_EQ(L->FormEdit1->UserName(), "bob");
  EXPECT_EQ(L->FormEdit1->Password(), "");
  // A file that holds one (written by hand) gives it back.
  Store(SavedFormFileName("Keyed"), ResourceOfText("object Keyed: TPlainForm\n  object E: TOmbrixFormEdit\n"
                                                   "    Password = 'opensesame'\n  end\nend\n"));
  TForm* K = TOmbrixManager::LoadForm("Keyed", TPlainForm::StaticClass(), smHide);
  auto* E = dyn_cast<TOmbrixFormEdit>(K->FindComponent("E"));
  ASSERT_NE(E, nullptr);
  EXPECT_EQ(E->Password(), "opensesame");
}

TEST_F(SavedForms, AFailedSaveKeepsThePreviousFile) {
  auto* Form = NewForm<TPlainForm>();
  Form->SetName("Fragile");
  Create<TOmbrixFormEdit>(Form);
  Create<TFragile>(Form)->SetName("Part");
  TOmbrixManager::SaveForm(Form);
  const std::string Before = Load(SavedFormFileName("Fragile"));
  ASSERT_FALSE(Before.empty());
  // The caption differs from the saved one, so a save that got through would change the bytes.
  // Equal bytes therefore prove that the old file is still there.
  Form->SetCaption("Changed");
  TFragile::Broken = true;
  EXPECT_THROW(TOmbrixManager::SaveForm(Form), EWriteError);
  // EXPECT_THROW catches the exception and the test goes on, so this reset is reached. The next
  // save then fails through the hook alone.
  TFragile::Broken = false;
  EXPECT_EQ(Load(SavedFormFileName("Fragile")), Before);
  // A disk that fills up while writing does the same.
  SetAtomicFaultHook([](TAtomicStep Step) { return Step == TAtomicStep::Write ? ENOSPC : 0; });
  EXPECT_THROW(TOmbrixManager::SaveForm(Form), Exception);
  // The hook stays in force until it is replaced, so it is removed before anything else is saved.
  SetAtomicFaultHook(nullptr);
  EXPECT_EQ(Load(SavedFormFileName("Fragile")), Before);
}

// ---- Damaged and foreign files ----------------------------------------------------------------

class DamagedSavedForms : public THostTest {
protected:
  // Loading must raise, leave no form, no registration and no hook entry behind.
  void ExpectRefused(const std::string& Bytes, const std::string& What) {
    // The file name is fixed, so Form must be set and still be called ContactsForm, the name under
    // which LoadForm looks for the file.
    Store(SavedFormFileName("ContactsForm"), Bytes);
    const int Forms = Screen->FormCount();
    const int Edits = OmbrixManager->FormEditCount();
    // The hook list may not exist, as in a test that never enters design mode. Null counts as zero
    // entries, before and after alike.
    const int Entries = FormInfoList ? FormInfoList->Count() : 0;
    EXPECT_THROW(Form->FormEdit1->LoadForm(smShow), Exception) << What;
    EXPECT_EQ(Screen->FormCount(), Forms) << What;
    EXPECT_EQ(OmbrixManager->FormEditCount(), Edits) << What;
    EXPECT_EQ(FormInfoList ? FormInfoList->Count() : 0, Entries) << What;
  }
  // Set by each test before its first call of ExpectRefused.
  TContactsForm* Form = nullptr;
};

TEST_F(DamagedSavedForms, AFileCutAtAnyByteIsRefusedCleanly) {
  TRecordingIde Ide;
  RegisterOmbrixIde(&Ide);
  Form = NewForm<TContactsForm>();
  OmbrixManager->SetProgramMode(pmDesign);   // the hook is on and the form registered
  Form->FormEdit1->SaveForm();
  const std::string Whole = Load(SavedFormFileName("ContactsForm"));
  // The lengths run from the empty file to one byte short of the whole. The full length is left
  // out because that file would load.
  for (size_t N = 0; N < Whole.size(); ++N) ExpectRefused(Whole.substr(0, N), "cut at " + std::to_string(N));
  // The designer still works on the original form afterwards.
  test::Click(Form->SaveButton);
  // In design mode a click goes to the designer and not to the button's handler, so a count of
  // zero shows the hook survived all the refused loads.
  EXPECT_EQ(Form->Saves, 0);
}

TEST_F(DamagedSavedForms, HandDamagedFilesAreRefusedWithTheFrameworksError) {
  Form = NewForm<TContactsForm>();
  // The root is left open on purpose: each case appends its one faulty child and then the closing
  // end.
  const std::string Head = "object ContactsForm: TContactsForm\n  object FormEdit1: TOmbrixFormEdit\n  end\n";
  // The strings are built with explicit lengths where they hold zero bytes, since a plain literal
  // would stop at the first one.
  const struct {
    std::string Bytes;
    const char* What;
  } Cases[] = {
      {ResourceOfText(Head + "  object X: TNoSuchControl\n  end\nend\n"), "an unregistered class"},
      {ResourceOfText(Head + "  object B: TButton\n    OnClick = NoSuchHandler\n  end\nend\n"), "a missing handler"},
      {ResourceOfText(Head + "  object B: TButton\n    Left = 'text'\n  end\nend\n"), "a wrong value kind"},
      {ResourceOfText(Head + "  object SaveButton: TPanel\n  end\nend\n"), "a component of another class than its field"},
      {std::string("\xFF\x0A\x00", 3) + "NOTAFORM" + std::string("\0\x30\x10\x04\0\0\0", 7) + "XXXX", "a bad signature"},
  };
  for (const auto& C : Cases) ExpectRefused(C.Bytes, C.What);
  // Looks at the message of the first case once more. The loop has already required that loading
  // it raises; an exception of another class would escape from here and fail the test.
  try {
    Store(SavedFormFileName("ContactsForm"), Cases[0].Bytes);
    Form->FormEdit1->LoadForm(smShow);
  } catch (const EClassNotFound& E) {
    EXPECT_NE(std::string(E.what()).find("TNoSuchControl"), std::string::npos) << E.what();
  }
}

}  // namespace
