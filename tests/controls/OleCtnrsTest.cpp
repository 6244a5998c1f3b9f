// Tests of the OLE container stand-in: empty and loaded states, the insert and properties
// dialogs driven through their controls, the verbs, and keeping the object in files and in the
// form's stream (damaged data included).
#include <gtest/gtest.h>

#include <fstream>

#include "framework/core/Filer.h"
#include "framework/core/Streams.h"
#include "framework/controls/OleCtnrs.h"
#include "framework/controls/StdCtrls.h"
#include "support/UiTestSupport.h"

namespace fw {
namespace {

// A missing name and a component of another type both end as null, since dyn_cast turns a mismatch
// into null. The check is an EXPECT because an ASSERT cannot return from a function that has a
// result, so the test runs on after a failure; a caller that needs the pointer for several steps
// stops itself with ASSERT_NE.
template <class T = TControl> T* Find(TCustomForm* Form, const char* Name) {
  T* Control = Form ? dyn_cast<T>(Form->FindComponent(Name)) : nullptr;
  EXPECT_NE(Control, nullptr) << "no " << Name;
  return Control;
}

// Looks the dialog up at the moment of the call, so it belongs inside a step that runs while a
// dialog is open. With nested dialogs it searches the one that is active then.
template <class T = TControl> T* FindOnDialog(const char* Name) { return Find<T>(test::ActiveModalForm(), Name); }

// Gives each test a shown form with one empty container and a small text file on disk. Tests that
// need a loaded object create it from TextFile themselves.
class OleContainerTest : public test::TUiTest {
protected:
  void SetUp() override {
    test::TUiTest::SetUp();
    // Application owns the form and the form owns the container, so the tests delete neither.
    Form = new TForm(Application);
    Form->SetName("Form1");
    Form->SetBounds(40, 40, 400, 300);
    Ole = new TOleContainer(Form);
    Ole->SetName("OleContainer1");
    Ole->SetParent(Form);
    Ole->SetBounds(10, 10, 150, 120);
    Form->Show();
    TextFile = TempDir() + "/notes.txt";
    // Binary mode keeps the line ends as single bytes, which makes the file exactly 23 bytes: 11
    // for the first line and 12 for the second. The properties dialog's size and the offsets in
    // the damaged-file test count on that number. The temporary stream closes at the end of the
    // statement, so the bytes are on disk before a container reads them.
    std::ofstream(TextFile, std::ios::binary) << "first line\nsecond line\n";
  }
  bool Insert(const std::string& Name) {
    return test::RunWithSteps({[&] {
                                 FindOnDialog<TEdit>("FileEdit")->SetText(Name);
                                 test::Click(FindOnDialog("OKButton"));
                               }},
                              [&] { return Ole->InsertObjectDialog(); });
  }

  TForm* Form = nullptr;
  TOleContainer* Ole = nullptr;
  std::string TextFile;
};

TEST_F(OleContainerTest, AnEmptyContainerHasNoVerbsAndRefusesThem) {
  EXPECT_EQ(Ole->State(), osEmpty);
  EXPECT_EQ(Ole->ObjectVerbs()->Count(), 0);
  // Index 0 is Open once an object is loaded; without an object there is no verb to run, so even
  // this index raises the error.
  EXPECT_THROW(Ole->DoVerb(0), EOleError);
  EXPECT_THROW(Ole->ObjectPropertiesDialog(), EOleError);
  EXPECT_THROW(Ole->SaveToFile(TempDir() + "/x.ole"), EOleError);
  EXPECT_THROW(Ole->CreateObjectFromFile(TempDir() + "/missing.txt", false), EOleError);
}

TEST_F(OleContainerTest, TheInsertDialogLoadsTheChosenFileAndShowsItsName) {
  std::string Caption;
  const bool Inserted = test::RunWithSteps({[&] {
                                              Caption = test::ActiveModalForm()->Caption();
                                              FindOnDialog<TEdit>("FileEdit")->SetText(TextFile);
                                              // The check box has to be clicked before OK, since
                                              // OK ends the dialog; Iconic below shows that the
                                              // choice reached the container.
                                              test::Click(FindOnDialog("IconCheck"));
                                              test::Click(FindOnDialog("OKButton"));
                                            }},
                                           [&] { return Ole->InsertObjectDialog(); });
  ASSERT_TRUE(Inserted);
  EXPECT_EQ(Caption, "Insert Object");
  EXPECT_EQ(Ole->State(), osLoaded);
  EXPECT_TRUE(Ole->Iconic());
  EXPECT_EQ(Ole->SourceDoc(), TextFile);
  // The class name comes from the file's extension in capitals: notes.txt gives "TXT File".
  EXPECT_EQ(Ole->OleClassName(), "TXT File");
  const std::string Data(Ole->ObjectData().begin(), Ole->ObjectData().end());
  EXPECT_EQ(Data, "first line\nsecond line\n");
  // An ASSERT, because the two lines after it index into the list and would fail confusingly on a
  // shorter one.
  ASSERT_EQ(Ole->ObjectVerbs()->Count(), 2);
  EXPECT_EQ(Ole->ObjectVerbs()->Strings(0), "Open");
  EXPECT_EQ(Ole->ObjectVerbs()->Strings(1), "Show");
  // Lets the pending paint run, so that the pixel and the screenshot show the loaded object rather
  // than the empty container.
  test::PumpMessages();
  EXPECT_EQ(test::PixelOf(Ole, {Ole->ClientWidth() / 2, 20}), test::PixelOfColor(clWhite)) << "the page of the icon";
  test::SaveWindowScreenshot(Form->Handle(), test::ScreenshotPath("OleContainer"));
}

// Three steps for two dialogs: OK with a bad name opens a warning on top of the insert dialog,
// Return closes the warning, and the insert dialog is then still there to be cancelled. The last
// step would find no CancelButton if the bad name had closed the dialog.
TEST_F(OleContainerTest, TheInsertDialogKeepsAMissingFileOutAndCancelChangesNothing) {
  std::string Warning;
  const bool Inserted = test::RunWithSteps({[] {
                                              FindOnDialog<TEdit>("FileEdit")->SetText("/no/such/file");
                                              test::Click(FindOnDialog("OKButton"));
                                            },
                                            [&] {
                                              // The active modal form is the warning at this
                                              // point, not the insert dialog beneath it.
                                              Warning = test::ActiveModalForm()->Caption();
                                              test::PressKey(VK_RETURN);
                                            },
                                            [] { test::Click(FindOnDialog("CancelButton")); }},
                                           [&] { return Ole->InsertObjectDialog(); });
  EXPECT_FALSE(Inserted);
  EXPECT_EQ(Warning, "Warning");
  EXPECT_TRUE(Ole->Empty());
}

// Both dialogs have a control named OKButton. The steps stay unambiguous because FindOnDialog
// searches the active dialog: first the insert dialog, then the open dialog above it, then the
// insert dialog again.
TEST_F(OleContainerTest, BrowseFillsTheNameFromAnOpenDialog) {
  const bool Inserted = test::RunWithSteps({[] { test::Click(FindOnDialog("BrowseButton")); },
                                            [&] {
                                              EXPECT_EQ(test::ActiveModalForm()->Caption(), "Open");
                                              FindOnDialog<TEdit>("FileNameEdit")->SetText(TextFile);
                                              test::Click(FindOnDialog("OKButton"));
                                            },
                                            [&] {
                                              // Read after the open dialog has closed, and before
                                              // OK, so it proves that the chosen name was copied
                                              // into the edit and not merely passed on to the
                                              // container.
                                              EXPECT_EQ(FindOnDialog<TEdit>("FileEdit")->Text(), TextFile);
                                              test::Click(FindOnDialog("OKButton"));
                                            }},
                                           [&] { return Ole->InsertObjectDialog(); });
  EXPECT_TRUE(Inserted);
  EXPECT_EQ(Ole->SourceDoc(), TextFile);
}

TEST_F(OleContainerTest, OpenShowsTheContentsReadOnlyUntilItsWindowCloses) {
  Ole->CreateObjectFromFile(TextFile, false);
  int Activations = 0, Deactivations = 0;
  Ole->OnActivate = TNotifyEvent([&](TObject*) { ++Activations; });
  Ole->OnDeactivate = TNotifyEvent([&](TObject*) { ++Deactivations; });
  // Verb 0 is Open. The call returns while the viewer is still up, which is why the state can be
  // checked as osOpen right after it.
  Ole->DoVerb(0);
  EXPECT_EQ(Ole->State(), osOpen);
  EXPECT_EQ(Activations, 1);
  // The viewer is not run as a modal dialog here, so it is found as the screen's active form
  // instead of through FindOnDialog.
  TCustomForm* Viewer = dyn_cast<TCustomForm>(Screen->ActiveCustomForm());
  ASSERT_NE(Viewer, nullptr);
  EXPECT_EQ(Viewer->Caption(), "notes.txt");
  auto* Memo = Find<TMemo>(Viewer, "ContentMemo");
  ASSERT_NE(Memo, nullptr);
  EXPECT_TRUE(Memo->ReadOnly());
  EXPECT_EQ(Memo->Lines()->Strings(1), "second line");
  // Posting only queues the message; the window closes, and the container goes back to osLoaded,
  // while the next line pumps the queue.
  PostMessage(Viewer->Handle(), WM_CLOSE, 0, 0);
  test::PumpMessages();
  EXPECT_EQ(Ole->State(), osLoaded);
  EXPECT_EQ(Deactivations, 1);
  // A loaded object has the verbs 0 and 1, so 2 is the first index past the end and -1 the first
  // one before the start.
  EXPECT_THROW(Ole->DoVerb(2), EOleError);
  EXPECT_THROW(Ole->DoVerb(-1), EOleError);
}

TEST_F(OleContainerTest, BytesThatAreNotTextOpenAsAHexDump) {
  const std::string Binary = TempDir() + "/data.bin";
  // Written with an explicit length because the data begins with a zero byte: the stream operator
  // would take it for the end of the string and write nothing.
  std::ofstream(Binary, std::ios::binary).write("\x00\x01\x41\xFF", 4);
  Ole->CreateObjectFromFile(Binary, false);
  Ole->DoVerb(0);
  auto* Memo = Find<TMemo>(dyn_cast<TCustomForm>(Screen->ActiveCustomForm()), "ContentMemo");
  ASSERT_NE(Memo, nullptr);
  // The 21 characters are the eight-digit offset, two spaces, and four two-digit bytes with a
  // space between them: 8 + 2 + 11. What follows on the row is left unchecked.
  EXPECT_EQ(Memo->Lines()->Strings(0).substr(0, 21), "00000000  00 01 41 FF");
  // Destroys the object while its viewer is still open, so the container has to close that window
  // as well as drop the data and the verbs.
  Ole->DestroyObject();
  EXPECT_TRUE(Ole->Empty());
  EXPECT_EQ(Ole->ObjectVerbs()->Count(), 0);
  EXPECT_EQ(Screen->ActiveCustomForm(), Form) << "the Open window goes with the object";
}

TEST_F(OleContainerTest, ShowBringsTheContainerUpWithTheFocus) {
  // Has the container's exact bounds and is added to the form later, so it covers the container
  // until Show brings that to the front.
  auto* Above = new TEdit(Form);
  Above->SetParent(Form);
  Above->SetBounds(10, 10, 150, 120);
  Ole->Hide();
  Ole->CreateObjectFromFile(TextFile, false);
  // Verb 1 is Show. It has three things to undo here: the container is hidden, lies behind the
  // edit and lacks the focus.
  Ole->DoVerb(1);
  EXPECT_TRUE(Ole->Visible());
  // The last entry in a parent's control list is the one drawn in front.
  EXPECT_EQ(Form->Controls(Form->ControlCount() - 1), Ole) << "in front of its siblings";
  EXPECT_TRUE(Ole->Focused());
}

TEST_F(OleContainerTest, ThePropertiesDialogShowsTheKindFileAndSize) {
  Ole->CreateObjectFromFile(TextFile, false);
  std::string Caption, Type, File, Size;
  // The captions are copied inside the step, while the dialog and its labels still exist; the
  // comparisons wait until it has closed. The body returns 0 just to have a result, since the
  // dialog call supplies none that the test uses.
  test::RunWithSteps({[&] {
                       Caption = test::ActiveModalForm()->Caption();
                       Type = FindOnDialog<TLabel>("TypeLabel")->Caption();
                       File = FindOnDialog<TLabel>("FileLabel")->Caption();
                       Size = FindOnDialog<TLabel>("SizeLabel")->Caption();
                       test::PressKey(VK_RETURN);
                     }},
                     [&] {
                       Ole->ObjectPropertiesDialog();
                       return 0;
                     });
  EXPECT_EQ(Caption, "TXT File Properties");
  EXPECT_EQ(Type, "TXT File");
  EXPECT_EQ(File, TextFile);
  EXPECT_EQ(Size, "23 bytes");
}

TEST_F(OleContainerTest, TheObjectIsKeptInFilesAndInTheFormsStream) {
  // Created as an icon, so that the Iconic check on the second container tests a value differing
  // from the false passed in most other tests.
  Ole->CreateObjectFromFile(TextFile, true);
  const std::string Saved = TempDir() + "/object.ole";
  Ole->SaveToFile(Saved);
  auto* Other = new TOleContainer(Form);
  Other->LoadFromFile(Saved);
  EXPECT_EQ(Other->SourceDoc(), TextFile);
  EXPECT_EQ(Other->ObjectData(), Ole->ObjectData());
  EXPECT_TRUE(Other->Iconic());
  // Loading sets the contents but does not count as an edit of them.
  EXPECT_FALSE(Other->Modified());

  TMemoryStream Stream;
  WriteComponentToStream(&Stream, Form);
  // Writing leaves the position at the end of the stream, so without this the read would start
  // where there is no data.
  Stream.SetPosition(0);
  // A second form, so that looking up OleContainer1 finds the container the stream created and not
  // the original.
  auto* Copy = new TForm(Application);
  ReadComponentFromStream(&Stream, Copy);
  auto* Read = dyn_cast<TOleContainer>(Copy->FindComponent("OleContainer1"));
  ASSERT_NE(Read, nullptr);
  EXPECT_EQ(Read->State(), osLoaded);
  EXPECT_EQ(Read->ObjectData(), Ole->ObjectData());
  EXPECT_EQ(Read->ObjectVerbs()->Count(), 2);
}

// Each damaged file is made from a good one by changing or cutting one place, so a refusal can be
// put down to that place.
TEST_F(OleContainerTest, DamagedObjectFilesAreRefusedAndChangeNothing) {
  Ole->CreateObjectFromFile(TextFile, false);
  const std::string Good = TempDir() + "/good.ole";
  Ole->SaveToFile(Good);
  std::string Bytes;
  {
    // The inner block closes the file as soon as its bytes have been copied.
    std::ifstream In(Good, std::ios::binary);
    Bytes.assign(std::istreambuf_iterator<char>(In), {});
  }
  struct TCase {
    const char* What;
    std::string Data;
  };
  std::string HugeName = Bytes;
  HugeName[12] = '\xFF';   // the name's length, far beyond the end
  // Dropping the 23 bytes of contents leaves the data's length as the last thing in the string,
  // which lets the next line reach its top byte as the final character.
  std::string HugeData = Bytes.substr(0, Bytes.size() - 23);
  // 7F leaves the sign bit clear: the length stays positive even when read as signed, so a check
  // for negative values alone would not catch it.
  HugeData[HugeData.size() - 1] = '\x7F';   // the top byte of the data's length
  // The cases go deeper into the file one by one. The replacement signature has the same eight
  // bytes' length, so nothing after it moves; ten bytes end after the signature but before the
  // name's length at offset 12; the last case leaves 18 of the 23 data bytes.
  const TCase Cases[] = {{"a wrong signature", "XXXXXXXX" + Bytes.substr(8)},
                         {"cut inside the header", Bytes.substr(0, 10)},
                         {"a name longer than the file", HugeName},
                         {"data longer than the file", HugeData},
                         {"cut inside the data", Bytes.substr(0, Bytes.size() - 5)}};
  auto* Target = new TOleContainer(Form);
  // Loads a good object first, so that a failed load which cleared or half replaced it would show
  // in SourceDoc.
  Target->LoadFromFile(Good);
  for (const TCase& C : Cases) {
    const std::string Path = TempDir() + "/bad.ole";
    // Opening for output empties the file, so nothing of a longer earlier case remains behind the
    // new bytes.
    std::ofstream(Path, std::ios::binary) << C.Data;
    EXPECT_THROW(Target->LoadFromFile(Path), EOleError) << C.What;
    EXPECT_EQ(Target->SourceDoc(), TextFile) << C.What;
  }
  EXPECT_THROW(Target->LoadFromFile(TempDir() + "/none.ole"), EOleError);
}

}  // namespace
}  // namespace fw
