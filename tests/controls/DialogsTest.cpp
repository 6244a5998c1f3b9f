// Tests of the common dialogs, each driven as a person would through its named controls: message
// dialogs, open and save dialogs with their checks, the picture dialog's preview, the font
// dialog and the modeless find dialog.
#include <gtest/gtest.h>

#include <fstream>

#include "framework/controls/Dialogs.h"
#include "framework/controls/ExtCtrls.h"
#include "framework/controls/ExtDlgs.h"
#include "framework/controls/ListBoxes.h"
#include "framework/controls/StdCtrls.h"
#include "support/UiTestSupport.h"

namespace fw {
namespace {

// ---- Driving dialogs ------------------------------------------------------------------------------

// The control of that name on the dialog showing now; fails the test when there is none.
template <class T = TControl> T* Find(const char* Name) {
  // Both a missing name and a control of another type give null here, as dyn_cast fails on a wrong
  // type. The check is an EXPECT, so the step goes on and the caller receives the null.
  TCustomForm* Form = test::ActiveModalForm();
  T* Control = Form ? dyn_cast<T>(Form->FindComponent(Name)) : nullptr;
  EXPECT_NE(Control, nullptr) << "no " << Name << " on the dialog showing";
  return Control;
}

// The name is the component's name, not its caption. Find runs with its default TControl, so this
// clicks controls of other kinds as well as buttons.
void ClickButton(const char* Name) {
  if (auto* B = Find(Name)) test::Click(B);
}

// Replaces the whole text through the setter without sending keys, so a test that wants Enter
// handled must press it afterwards.
void SetEditText(const char* Name, const std::string& Text) {
  if (auto* E = Find<TEdit>(Name)) E->SetText(Text);
}

// Copies the strings out, so a step can keep them for checks made once the dialog has closed. A
// null list gives an empty result, and the caller's comparison then fails instead of the test
// crashing.
std::vector<std::string> ItemsOf(TCustomListControl* List) {
  std::vector<std::string> Items;
  for (int I = 0; List && I < List->Count(); ++I) Items.push_back(List->Items()->Strings(I));
  return Items;
}

// Finds the item's row and clicks 4 pixels in from its left edge at half its height. A row from 32
// to 48 is clicked at y = 40. An ASSERT leaves only this helper, not the step that called it, so
// the later lines of the step still run.
void ClickListItem(const char* Name, const std::string& Item) {
  auto* List = Find<TListBox>(Name);
  if (!List) return;
  const int I = List->Items()->IndexOf(Item);
  ASSERT_GE(I, 0) << Item << " is not in " << Name;
  const TRect R = List->ItemRect(I);
  test::Click(List, {R.Left + 4, R.Top + R.Height() / 2});
}

// Aims as ClickListItem does. In the file dialogs a double click on a folder enters it, and on a
// file it ends the dialog like the OK button.
void DoubleClickListItem(const char* Name, const std::string& Item) {
  auto* List = Find<TListBox>(Name);
  if (!List) return;
  const int I = List->Items()->IndexOf(Item);
  ASSERT_GE(I, 0) << Item << " is not in " << Name;
  const TRect R = List->ItemRect(I);
  test::DoubleClick(List, {R.Left + 4, R.Top + R.Height() / 2});
}

// The temporary stream closes at the end of the statement, so the file is complete on disk when
// this returns. Binary mode writes the bytes as given, and an existing file is replaced.
void WriteFile(const std::string& Path, const std::string& Text) { std::ofstream(Path, std::ios::binary) << Text; }

// ---- Message dialogs ------------------------------------------------------------------------------

class DialogsTest : public test::TUiTest {};

// Each row runs one dialog with a single step that first notes the buttons and then answers.
// MessageDlg returns only after the answer, so the names and the result are compared outside the
// step.
TEST_F(DialogsTest, AMessageDialogHasTheButtonsAskedForAndAnswersWithThePressedOne) {
  struct TCase {
    TMsgDlgButtons Buttons;
    std::vector<std::string> Names;   // left to right
    // Runs inside the step, while the dialog is the active modal form, and has to close it.
    std::function<void()> Answer;
    TModalResult Expected;
  };
  // Return presses the default button: Yes, OK or, of the three in Abort, Retry and Ignore, Retry.
  // Escape answers Cancel where there is one and No when only Yes and No are offered. Closing the
  // window of a dialog with OK alone counts as OK. The last row presses All through its Alt+A
  // accelerator.
  const TCase Cases[] = {
      {mbYesNoCancel, {"Yes", "No", "Cancel"}, [] { ClickButton("No"); }, mrNo},
      {mbYesNoCancel, {"Yes", "No", "Cancel"}, [] { test::PressKey(VK_RETURN); }, mrYes},
      {mbYesNoCancel, {"Yes", "No", "Cancel"}, [] { test::PressKey(VK_ESCAPE); }, mrCancel},
      {{mbYes, mbNo}, {"Yes", "No"}, [] { test::PressKey(VK_ESCAPE); }, mrNo},
      {mbOKCancel, {"OK", "Cancel"}, [] { test::PressKey(VK_RETURN); }, mrOk},
      {{mbOK}, {"OK"}, [] { PostMessage(test::ActiveModalForm()->Handle(), WM_CLOSE, 0, 0); }, mrOk},
      {mbAbortRetryIgnore, {"Abort", "Retry", "Ignore"}, [] { test::PressKey(VK_RETURN); }, mrRetry},
      {mbYesAllNoAllCancel, {"Yes", "No", "Cancel", "NoToAll", "YesToAll"}, [] { ClickButton("YesToAll"); }, mrYesToAll},
      {{mbAll, mbIgnore}, {"Ignore", "All"}, [] { test::PressKey('A', {ssAlt}); }, mrAll},
  };
  for (const TCase& C : Cases) {
    std::vector<std::string> Seen;
    const TModalResult Result = test::RunWithSteps(
        {[&] {
           // An ASSERT inside a lambda returns from the lambda only, so the expectations after the
           // run are still reached.
           TCustomForm* Form = test::ActiveModalForm();
           ASSERT_NE(Form, nullptr);
           // The left edge comes first in the pair, so sorting puts the names in their order on
           // the screen whatever the order of the form's components.
           std::vector<std::pair<int, std::string>> Buttons;
           for (int I = 0; I < Form->ComponentCount(); ++I)
             if (auto* B = dyn_cast<TButton>(Form->Components(I))) Buttons.emplace_back(B->Left(), B->Name());
           std::sort(Buttons.begin(), Buttons.end());
           for (auto& B : Buttons) Seen.push_back(B.second);
           // The answer comes last because it closes the dialog, and the buttons can be read only
           // while that is open.
           C.Answer();
         }},
        [&] { return MessageDlg("Save the changes?", mtConfirmation, C.Buttons, 0); });
    EXPECT_EQ(Seen, C.Names);
    EXPECT_EQ(Result, C.Expected) << C.Names.front();
  }
}

// Everything is read in the step before Return closes the dialog, and compared afterwards. The
// message holds an '&' that must arrive in the label's caption unchanged, neither dropped nor
// doubled.
TEST_F(DialogsTest, AMessageDialogIsCaptionedByItsTypeAndShowsItsIcon) {
  struct TCase {
    TMsgDlgType Type;
    const char* Caption;
    // Measured from the corner of the Image control, not of the dialog.
    TPoint At;      // a point of the icon
    TColor Color;   // and its colour there
  };
  const TCase Cases[] = {{mtError, "Error", {16, 16}, clWhite},          // the cross in the red disc
                         {mtWarning, "Warning", {8, 26}, clYellow},      // the triangle
                         {mtInformation, "Information", {16, 16}, clBlue},   // the 'i'
                         {mtConfirmation, "Confirm", {6, 16}, clWhite}};     // the disc
  for (const TCase& C : Cases) {
    std::string Caption, Text;
    uint32_t Pixel = 0;
    test::RunWithSteps({[&] {
                         TCustomForm* Form = test::ActiveModalForm();
                         Caption = Form->Caption();
                         Text = Find<TLabel>("Message")->Caption();
                         Pixel = test::PixelOf(Find("Image"), C.At);
                         // The row's caption ends the file name, as in MessageDlgError, so the
                         // four pictures don't overwrite one another.
                         test::SaveScreenshot(test::ScreenshotPath(std::string("MessageDlg") + C.Caption));
                         test::PressKey(VK_RETURN);
                       }},
                       [&] { return MessageDlg("Disk full & no space left.", C.Type, {mbOK}, 0); });
    EXPECT_EQ(Caption, C.Caption);
    EXPECT_EQ(Text, "Disk full & no space left.");
    EXPECT_EQ(Pixel, test::PixelOfColor(C.Color)) << C.Caption;
  }
  // A custom dialog has no caption of its own and takes the application's title, so the title is
  // set before it is shown. It has no Image component at all, which is why FindComponent is asked
  // directly: the Find helper would fail the test on a null.
  Application->SetTitle("Orders");
  std::string Caption;
  test::RunWithSteps({[&] {
                       Caption = test::ActiveModalForm()->Caption();
                       EXPECT_EQ(test::ActiveModalForm()->FindComponent("Image"), nullptr);
                       test::PressKey(VK_RETURN);
                     }},
                     [] { return MessageDlg("Custom", mtCustom, {mbOK}, 0); });
  EXPECT_EQ(Caption, "Orders");
}

// The position is read from inside the step, as there is no active dialog left to ask once
// MessageDlgPos has returned.
TEST_F(DialogsTest, MessageDlgPosPlacesTheDialog) {
  TPoint At;
  test::RunWithSteps({[&] {
                       At = {test::ActiveModalForm()->Left(), test::ActiveModalForm()->Top()};
                       test::PressKey(VK_RETURN);
                     }},
                     [] { return MessageDlgPos("Here", mtInformation, {mbOK}, 0, 40, 30); });
  // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
  // The other braced values in these expectations have them for the same reason.
  EXPECT_EQ(At, (TPoint{40, 30}));
}

// ---- Open and save dialogs --------------------------------------------------------------------------

class FileDialogsTest : public test::TUiTest {
protected:
  // Builds a small tree that the tests below count on: four files in Dir, one in docs, and a
  // folder whose leading dot makes it hidden. Adding a file here changes the lists that the filter
  // test expects.
  void SetUp() override {
    test::TUiTest::SetUp();
    Dir = TempDir() + "/files";
    ForceDirectories(Dir + "/docs");
    ForceDirectories(Dir + "/.hidden");
    for (const char* Name : {"a.txt", "b.txt", "c.log", "readme"}) WriteFile(Dir + "/" + Name, Name);
    WriteFile(Dir + "/docs/d.txt", "d");
    // Execute may change the process's current folder, so the one before the test is kept for
    // TearDown.
    SavedDir = GetCurrentDir();
    Dialog = new TOpenDialog(Application);
    Dialog->SetInitialDir(Dir);
    // Descriptions and masks alternate between the bars. Filter index 1 is therefore *.txt and
    // index 2 is *.*, counting from 1.
    Dialog->SetFilter("Text files (*.txt)|*.txt|All files|*.*");
  }
  // The current folder belongs to the whole process. Without the restore, a folder picked in one
  // test would still be current in the next.
  void TearDown() override {
    SetCurrentDir(SavedDir);
    test::TUiTest::TearDown();
  }
  // Runs the dialog with Steps; the result of Execute.
  bool Run(std::vector<test::TStep> Steps) {
    // The steps work the dialog while Execute is running, one after another. A step that opens a
    // second dialog ends there, and the next step finds that one active.
    return test::RunWithSteps(std::move(Steps), [&] { return Dialog->Execute(); });
  }

  // Has no slash at its end, so the tests add "/" before each name.
  std::string Dir;
  // The current folder as it was before the test.
  std::string SavedDir;
  // Belongs to Application, so the tests don't delete it, apart from the one about deletion.
  TOpenDialog* Dialog = nullptr;
};

// All lists are gathered in one showing of the dialog, since each action changes what the next one
// sees. The second step cancels, which also shows that a filter chosen in the window doesn't reach
// the component.
TEST_F(FileDialogsTest, TheListsShowTheFoldersAndTheFilesOfTheChosenFilter) {
  std::vector<std::string> Files, AllFiles, Folders, DocsFiles;
  std::string FolderShown;
  const bool Ok = Run({[&] {
                         EXPECT_EQ(test::ActiveModalForm()->Caption(), "Open");
                         Files = ItemsOf(Find<TListBox>("FileList"));
                         Folders = ItemsOf(Find<TListBox>("FolderList"));
                         FolderShown = Find<TLabel>("FolderLabel")->Caption();
                         auto* Filter = Find<TComboBox>("FilterCombo");
                         // The combo needs the focus for the Down key to reach it. One press moves
                         // from the text filter to the second entry, and the file list has changed
                         // by the time it is read.
                         Filter->SetFocus();
                         test::PressKey(VK_DOWN);
                         AllFiles = ItemsOf(Find<TListBox>("FileList"));
                         // The filter for all files is still chosen when docs is entered.
                         DoubleClickListItem("FolderList", "docs");
                         DocsFiles = ItemsOf(Find<TListBox>("FileList"));
                       },
                       [] { ClickButton("CancelButton"); }});
  EXPECT_FALSE(Ok);
  EXPECT_EQ(Files, (std::vector<std::string>{"a.txt", "b.txt"}));
  EXPECT_EQ(Folders, (std::vector<std::string>{"..", "docs"})) << "hidden folders are left out";
  EXPECT_EQ(FolderShown, Dir);
  EXPECT_EQ(AllFiles, (std::vector<std::string>{"a.txt", "b.txt", "c.log", "readme"}));
  EXPECT_EQ(DocsFiles, (std::vector<std::string>{"d.txt"}));
  EXPECT_EQ(Dialog->FilterIndex(), 1) << "a cancelled dialog keeps its settings";
}

TEST_F(FileDialogsTest, PickingAFileAndOKGivesItsPathAndChangesTheCurrentFolder) {
  const bool Ok = Run({[] {
                         ClickListItem("FileList", "b.txt");
                         // A single click only copies the name into the edit. The dialog stays
                         // open until OK.
                         EXPECT_EQ(Find<TEdit>("FileNameEdit")->Text(), "b.txt");
                         ClickButton("OKButton");
                       }});
  ASSERT_TRUE(Ok);
  EXPECT_EQ(Dialog->FileName(), Dir + "/b.txt");
  ASSERT_EQ(Dialog->Files()->Count(), 1);
  EXPECT_EQ(Dialog->Files()->Strings(0), Dir + "/b.txt");
  EXPECT_EQ(GetCurrentDir(), Dir);

  // The first run left Dir as the current folder. Going back first gives the last check its
  // meaning, as it could not otherwise tell an unchanged folder from a changed one.
  SetCurrentDir(SavedDir);
  // Adds to the present options, where assigning a new set would drop the others.
  Dialog->SetOptions(Dialog->Options() + TOpenOptions{ofNoChangeDir});
  ASSERT_TRUE(Run({[] { DoubleClickListItem("FileList", "a.txt"); }})) << "a double click is OK";
  EXPECT_EQ(Dialog->FileName(), Dir + "/a.txt");
  EXPECT_EQ(GetCurrentDir(), SavedDir) << "ofNoChangeDir";
}

// One step passes through all three meanings of a typed name. Masks and folder names keep the
// dialog open, and only the last entry, a file, ends it.
TEST_F(FileDialogsTest, TypedNamesGoIntoFoldersFilterTheListOrNameTheFile) {
  std::vector<std::string> Filtered, Inside;
  std::string Folder;
  const bool Ok = Run({[&] {
                         auto* Edit = Find<TEdit>("FileNameEdit");
                         Edit->SetFocus();
                         // The newline is typed as Enter, which applies the mask instead of
                         // closing the dialog.
                         test::TypeText("*.log\n");
                         Filtered = ItemsOf(Find<TListBox>("FileList"));
                         SetEditText("FileNameEdit", "docs");
                         test::PressKey(VK_RETURN);
                         Folder = Find<TLabel>("FolderLabel")->Caption();
                         // The *.log mask is still in force inside docs and would hide d.txt, so a
                         // new mask is typed first.
                         SetEditText("FileNameEdit", "*.txt");
                         test::PressKey(VK_RETURN);
                         Inside = ItemsOf(Find<TListBox>("FileList"));
                         // Relative names start from the folder shown, not from InitialDir:
                         // "../c.log" typed in Dir/docs gives Dir/c.log.
                         SetEditText("FileNameEdit", "../c.log");
                         ClickButton("OKButton");
                       }});
  ASSERT_TRUE(Ok);
  EXPECT_EQ(Filtered, std::vector<std::string>{"c.log"});
  EXPECT_EQ(Folder, Dir + "/docs") << "a folder's name goes there";
  EXPECT_EQ(Inside, std::vector<std::string>{"d.txt"}) << "a typed mask stays the filter until another is typed";
  EXPECT_EQ(Dialog->FileName(), Dir + "/c.log");
}

TEST_F(FileDialogsTest, MustExistOptionsRefuseMissingFilesAndFoldersWithAWarning) {
  struct TCase {
    TOpenOptions Options;
    const char* Typed;
    std::string Warning;
  };
  // In the first row the folder exists and only the file is missing, and in the second the folder
  // itself is missing. Both warnings begin with the full path, made from Dir and the typed name.
  const TCase Cases[] = {
      {{ofFileMustExist}, "missing.txt",
       Dir + "/missing.txt\nFile not found.\nPlease verify the correct file name was given."},
      {{ofPathMustExist}, "nodir/x.txt",
       Dir + "/nodir/x.txt\nPath does not exist.\nPlease verify the correct path was given."},
  };
  for (const TCase& C : Cases) {
    // Replaces the whole set, so each row has just one of the two checks switched on.
    Dialog->SetOptions(C.Options + TOpenOptions{ofHideReadOnly});
    // A marker: it must still be there after the refusal and the cancel.
    Dialog->SetFileName("earlier.txt");
    Dialog->SetTitle("Pick one");
    std::string Caption, WarningCaption, Warning;
    bool StillOpen = false;
    // The three steps follow the active form. OK in the first brings up the warning, the second
    // reads and closes that, and the third is back on the file dialog, which has to be cancelled
    // to end the run.
    const bool Ok = Run({[&] {
                           Caption = test::ActiveModalForm()->Caption();
                           SetEditText("FileNameEdit", C.Typed);
                           ClickButton("OKButton");
                         },
                         [&] {
                           WarningCaption = test::ActiveModalForm()->Caption();
                           Warning = Find<TLabel>("Message")->Caption();
                           test::PressKey(VK_RETURN);
                         },
                         [&] {
                           // The form is tested before its caption is read, so a dialog that had
                           // wrongly closed leaves StillOpen false instead of crashing the step.
                           StillOpen = test::ActiveModalForm() && test::ActiveModalForm()->Caption() == "Pick one";
                           ClickButton("CancelButton");
                         }});
    EXPECT_FALSE(Ok);
    EXPECT_EQ(Caption, "Pick one") << "Title";
    EXPECT_EQ(WarningCaption, "Warning");
    EXPECT_EQ(Warning, C.Warning);
    EXPECT_TRUE(StillOpen) << C.Typed;
    EXPECT_EQ(Dialog->FileName(), "earlier.txt");
  }
}

TEST_F(FileDialogsTest, SeveralFilesCanBeChosenWithAllowMultiSelect) {
  Dialog->SetOptions({ofAllowMultiSelect, ofHideReadOnly});
  const bool Ok = Run({[] {
                         ClickListItem("FileList", "a.txt");
                         // Control is held down across the second click, which then adds to the
                         // selection instead of replacing it. It must be released again, or it
                         // would stay down for the clicks that follow.
                         InjectKey(VK_CONTROL, true);
                         ClickListItem("FileList", "b.txt");
                         InjectKey(VK_CONTROL, false);
                         // With several files chosen each name stands in quotes, separated by a
                         // space.
                         EXPECT_EQ(Find<TEdit>("FileNameEdit")->Text(), "\"a.txt\" \"b.txt\"");
                         ClickButton("OKButton");
                       }});
  ASSERT_TRUE(Ok);
  ASSERT_EQ(Dialog->Files()->Count(), 2);
  EXPECT_EQ(Dialog->Files()->Strings(1), Dir + "/b.txt");
  // FileName is the first entry of Files.
  EXPECT_EQ(Dialog->FileName(), Dir + "/a.txt");
}

TEST_F(FileDialogsTest, ANameWithoutExtensionGetsTheDefaultOne) {
  struct TCase {
    int FilterIndex;
    const char* Typed;
    const char* Expected;
    bool Different;
  };
  // The flag tells whether the final extension differs from DefaultExt, here "dat". "notes"
  // becomes notes.txt under the text filter, so it is set. Under *.* it becomes notes.dat and is
  // not. "c.log" keeps its own extension and sets it again. All rows share one dialog, so the
  // middle one also shows that a flag left by an earlier run is cleared.
  const TCase Cases[] = {{1, "notes", "notes.txt", true},    // the filter's extension
                         {2, "notes", "notes.dat", false},   // DefaultExt under "*.*"
                         {2, "c.log", "c.log", true}};
  Dialog->SetDefaultExt(".dat");
  // The leading dot is dropped when the extension is set.
  EXPECT_EQ(Dialog->DefaultExt(), "dat");
  for (const TCase& C : Cases) {
    Dialog->SetFilterIndex(C.FilterIndex);
    ASSERT_TRUE(Run({[&] {
      SetEditText("FileNameEdit", C.Typed);
      ClickButton("OKButton");
    }}));
    EXPECT_EQ(Dialog->FileName(), Dir + "/" + C.Expected);
    EXPECT_EQ(Dialog->Options().Contains(ofExtensionDifferent), C.Different) << C.Typed;
  }
}

TEST_F(FileDialogsTest, TheReadOnlyBoxShowsUnlessHiddenAndSetsOfReadOnly) {
  // The empty set takes out ofHideReadOnly too, so the box is there to click.
  Dialog->SetOptions({});
  bool Visible = false;
  ASSERT_TRUE(Run({[&] {
    Visible = Find("ReadOnlyCheck")->Visible();
    // The box comes before the file, because the double click closes the dialog.
    test::Click(Find("ReadOnlyCheck"));
    DoubleClickListItem("FileList", "a.txt");
  }}));
  EXPECT_TRUE(Visible);
  EXPECT_TRUE(Dialog->Options().Contains(ofReadOnly));
}

TEST_F(FileDialogsTest, OnCanCloseCanKeepTheDialogOpen) {
  int Asked = 0;
  // The first time, Asked becomes 1 and 1 > 1 refuses. The second time 2 > 1 lets the dialog
  // close. The second step needs only OK, as a.txt is still in the edit.
  Dialog->OnCanClose = TCanCloseEvent([&](TObject*, bool& CanClose) { CanClose = ++Asked > 1; });
  ASSERT_TRUE(Run({[] { DoubleClickListItem("FileList", "a.txt"); }, [] { ClickButton("OKButton"); }}));
  EXPECT_EQ(Asked, 2);
}

// Needs a TSaveDialog, so it calls RunWithSteps itself instead of going through Run. The four
// steps answer two questions: No returns to the save dialog with the name still typed, and the
// next OK asks again.
TEST_F(FileDialogsTest, SaveAsksBeforeReplacingAFileAndCreatePromptBeforeANewOne) {
  auto* Save = new TSaveDialog(Application);
  Save->SetInitialDir(Dir);
  Save->SetOptions({ofOverwritePrompt, ofHideReadOnly});
  std::string Caption, Question;
  const bool Ok = test::RunWithSteps({[&] {
                                        Caption = test::ActiveModalForm()->Caption();
                                        SetEditText("FileNameEdit", "a.txt");
                                        ClickButton("OKButton");
                                      },
                                      [&] {
                                        Question = Find<TLabel>("Message")->Caption();
                                        ClickButton("No");
                                      },
                                      [] { ClickButton("OKButton"); }, [] { ClickButton("Yes"); }},
                                     [&] { return Save->Execute(); });
  EXPECT_TRUE(Ok);
  EXPECT_EQ(Caption, "Save As");
  EXPECT_EQ(Question, Dir + "/a.txt already exists.\nDo you want to replace it?");
  EXPECT_EQ(Save->FileName(), Dir + "/a.txt");

  // The new set no longer holds ofOverwritePrompt, so the one question in this run comes from
  // ofCreatePrompt. new.txt does not exist, which is what makes it ask.
  Save->SetOptions({ofCreatePrompt, ofHideReadOnly});
  const bool Created = test::RunWithSteps({[] {
                                             SetEditText("FileNameEdit", "new.txt");
                                             ClickButton("OKButton");
                                           },
                                           [] { ClickButton("Yes"); }},
                                          [&] { return Save->Execute(); });
  EXPECT_TRUE(Created);
  EXPECT_EQ(Save->FileName(), Dir + "/new.txt");
}

TEST_F(FileDialogsTest, ADialogDeletedWhileItShowsEndsItsWindowSafely) {
  // Set up before the deletion, so the object's end can be checked without touching the freed
  // pointer.
  TComponentGuard Alive(Dialog);
  // The component goes away while its own Execute is still running, and that call must return
  // false without using it. The second step finds no modal form left. Dialog dangles from here on,
  // so nothing after this may use it.
  const bool Ok = Run({[&] { delete Dialog; }, [] { EXPECT_EQ(test::ActiveModalForm(), nullptr); }});
  EXPECT_FALSE(Ok);
  EXPECT_FALSE(Alive.Alive());
}

// ---- The picture dialog ---------------------------------------------------------------------------

TEST_F(FileDialogsTest, ThePictureDialogPreviewsTheSelectedPicture) {
  // Width and height differ, so the text "20 x 10" also proves their order.
  TBitmap Bitmap;
  Bitmap.SetSize(20, 10);
  Bitmap.Canvas()->Brush()->SetColor(clRed);
  Bitmap.Canvas()->FillRect(Bounds(0, 0, 20, 10));
  Bitmap.SaveToFile(Dir + "/red.bmp");
  // The extension gets the file into the list, but its content cannot be loaded as a picture.
  WriteFile(Dir + "/broken.bmp", "not a bitmap");
  auto* Pictures = new TOpenPictureDialog(Application);
  Pictures->SetInitialDir(Dir);
  EXPECT_EQ(Pictures->Filter(), GraphicFilter(nullptr));
  std::string SizeText, BrokenText;
  uint32_t Pixel = 0;
  const bool Ok = test::RunWithSteps({[&] {
                                        ClickListItem("FileList", "red.bmp");
                                        SizeText = Find<TLabel>("PictureLabel")->Caption();
                                        // Lets the preview paint before a pixel of it is read.
                                        test::PumpMessages();
                                        auto* Image = Find<TImage>("PreviewImage");
                                        Pixel = test::PixelOf(Image, test::CenterOf(Image));
                                        ClickListItem("FileList", "broken.bmp");
                                        BrokenText = Find<TLabel>("PictureLabel")->Caption();
                                        // The red picture is chosen again so that OK returns it
                                        // and not the broken file.
                                        ClickListItem("FileList", "red.bmp");
                                        ClickButton("OKButton");
                                      }},
                                     [&] { return Pictures->Execute(); });
  ASSERT_TRUE(Ok);
  EXPECT_EQ(SizeText, "20 x 10");
  // PixelOf has red in the highest of its three colour bytes.
  EXPECT_EQ(Pixel, 0xFF0000u);
  EXPECT_EQ(BrokenText, "(None)");
  EXPECT_EQ(Pictures->FileName(), Dir + "/red.bmp");
  EXPECT_EQ(Pictures->ImagePicture()->Graphic(), nullptr) << "the preview goes with the window";
}

// ---- The font dialog ------------------------------------------------------------------------------

TEST_F(DialogsTest, TheFontDialogOffersTheInstalledFacesAndGivesTheChoiceOnOK) {
  auto* Dialog = new TFontDialog(Application);
  // Gives the dialog a known start, which the first two reads in the step must show before
  // anything is clicked.
  Dialog->Font()->SetName("Arial");
  Dialog->Font()->SetSize(10);
  const std::vector<std::string> Faces = TFontDialog::FaceNames();
  EXPECT_NE(std::find(Faces.begin(), Faces.end(), "Courier New"), Faces.end()) << "the classic names map to faces";
  std::string SizeShown, StyleShown;
  const bool Ok = test::RunWithSteps({[&] {
                                        SizeShown = Find<TEdit>("SizeEdit")->Text();
                                        StyleShown = Find<TEdit>("StyleEdit")->Text();
                                        ClickListItem("FaceList", "Courier New");
                                        ClickListItem("StyleList", "Bold Italic");
                                        ClickListItem("SizeList", "14");
                                        test::Click(Find("UnderlineCheck"));
                                        auto* Colors = Find<TComboBox>("ColorCombo");
                                        Colors->SetFocus();
                                        // Moves only downwards, so "Red" has to be at or below the
                                        // entry the combo starts on.
                                        while (Colors->Items()->Strings(Colors->ItemIndex()) != "Red")
                                          test::PressKey(VK_DOWN);
                                        EXPECT_EQ(Find<TPanel>("SamplePanel")->Font()->Name(), "Courier New")
                                            << "the sample follows the choice";
                                        test::SaveScreenshot(test::ScreenshotPath("FontDialog"));
                                        ClickButton("OKButton");
                                      }},
                                     [&] { return Dialog->Execute(); });
  ASSERT_TRUE(Ok);
  EXPECT_EQ(SizeShown, "10");
  EXPECT_EQ(StyleShown, "Regular");
  // Points to the component's own font, not a copy, so the last check sees whatever the cancelled
  // run did to it.
  TFont* F = Dialog->Font();
  EXPECT_EQ(F->Name(), "Courier New");
  EXPECT_EQ(F->Size(), 14);
  // Bold and italic come from the one style entry, and underline from its separate box.
  EXPECT_EQ(F->Style(), (TFontStyles{fsBold, fsItalic, fsUnderline}));
  EXPECT_EQ(F->Color(), clRed);

  // Holds the result of Execute, so false is the value that means cancelled.
  const bool Cancelled = test::RunWithSteps({[] {
                                               SetEditText("SizeEdit", "30");
                                               ClickButton("CancelButton");
                                             }},
                                            [&] { return Dialog->Execute(); });
  EXPECT_FALSE(Cancelled);
  EXPECT_EQ(F->Size(), 14) << "Cancel leaves the font alone";
}

TEST_F(DialogsTest, TheFontDialogRefusesUnknownFacesAndSizesOutOfItsLimits) {
  auto* Dialog = new TFontDialog(Application);
  Dialog->SetOptions({fdForceFontExist, fdLimitSize});
  Dialog->SetMinFontSize(8);
  Dialog->SetMaxFontSize(12);
  std::vector<std::string> Warnings;
  std::vector<std::string> Sizes;
  // Serves as the step after each refused OK: it keeps the warning's text and closes it with
  // Return, which brings the font dialog back.
  const auto Warned = [&] {
    Warnings.push_back(Find<TLabel>("Message")->Caption());
    test::PressKey(VK_RETURN);
  };
  // Steps on the font dialog alternate with those on a warning. The face is put right before the
  // size is made wrong, so each OK has one reason to be refused: first the unknown face, then 20
  // points against a maximum of 12. The third OK, with 11, passes.
  const bool Ok = test::RunWithSteps({[&] {
                                        Sizes = ItemsOf(Find<TListBox>("SizeList"));
                                        SetEditText("FaceEdit", "No Such Face");
                                        ClickButton("OKButton");
                                      },
                                      Warned,
                                      [] {
                                        SetEditText("FaceEdit", "Arial");
                                        SetEditText("SizeEdit", "20");
                                        ClickButton("OKButton");
                                      },
                                      Warned,
                                      [] {
                                        SetEditText("SizeEdit", "11");
                                        ClickButton("OKButton");
                                      }},
                                     [&] { return Dialog->Execute(); });
  EXPECT_TRUE(Ok);
  EXPECT_EQ(Sizes, (std::vector<std::string>{"8", "9", "10", "11", "12"}));
  // Asserted, not expected, because the next line reads the second entry.
  ASSERT_EQ(Warnings.size(), 2u);
  EXPECT_EQ(Warnings[1], "Size must be between 8 and 12 points.");
  EXPECT_EQ(Dialog->Font()->Size(), 11);
}

// ---- The find dialog ------------------------------------------------------------------------------

TEST_F(DialogsTest, TheFindDialogIsModelessAndReportsEachFindNext) {
  // No steps are needed here, as the test keeps running beside the open window. The Find helper
  // looks only at the active modal form, so the controls are looked up on the window itself.
  auto* Main = new TForm(Application);
  Main->SetBounds(10, 10, 300, 200);
  Main->Show();
  auto* Dialog = new TFindDialog(Application);
  Dialog->SetFindText("needle");
  std::vector<std::pair<std::string, TFindOptions>> Finds;
  // Takes the text and options as they are at each press, so later edits don't alter what was
  // recorded.
  Dialog->OnFind = TNotifyEvent([&](TObject*) { Finds.emplace_back(Dialog->FindText(), Dialog->Options()); });
  int Closes = 0;
  Dialog->OnClose = TNotifyEvent([&](TObject*) { ++Closes; });
  ASSERT_TRUE(Dialog->Execute()) << "Execute returns at once";
  TCustomForm* Window = Dialog->DialogForm();
  ASSERT_NE(Window, nullptr);
  EXPECT_TRUE(Window->Visible());
  EXPECT_FALSE(Window->FormState().Contains(fsModal));
  auto* Edit = dyn_cast<TEdit>(Window->FindComponent("FindEdit"));
  auto* FindNext = dyn_cast<TButton>(Window->FindComponent("FindNextButton"));
  ASSERT_TRUE(Edit && FindNext);
  EXPECT_EQ(Edit->Text(), "needle");
  test::Click(FindNext);
  // The button follows the text at once, with no messages pumped in between.
  Edit->SetText("");
  EXPECT_FALSE(FindNext->Enabled()) << "nothing to find";
  Edit->SetText("Hay");
  test::Click(dyn_cast<TControl>(Window->FindComponent("MatchCaseCheck")));
  test::Click(dyn_cast<TControl>(Window->FindComponent("UpRadio")));
  test::Click(FindNext);
  ASSERT_EQ(Finds.size(), 2u);
  EXPECT_EQ(Finds[0].first, "needle");
  EXPECT_EQ(Finds[0].second, (TFindOptions{frDown, frFindNext}));
  EXPECT_EQ(Finds[1].first, "Hay");
  // Choosing Up shows as the absence of frDown, and the case box adds frMatchCase. frFindNext is
  // in both reports.
  EXPECT_EQ(Finds[1].second, (TFindOptions{frFindNext, frMatchCase}));
  test::Click(dyn_cast<TControl>(Window->FindComponent("CancelButton")));
  // The window is hidden but not destroyed, so the pointer is still good here, although DialogForm
  // gives null while the dialog is closed.
  EXPECT_FALSE(Window->Visible());
  EXPECT_EQ(Closes, 1);
  EXPECT_EQ(Dialog->DialogForm(), nullptr);
  ASSERT_TRUE(Dialog->Execute());
  EXPECT_TRUE(Dialog->DialogForm()->Visible()) << "it shows again";
  // Closing from code raises OnClose just as the Cancel button does, which brings the count to 2.
  Dialog->CloseDialog();
  EXPECT_EQ(Closes, 2);
  // Watches the window obtained after the first Execute, which must last until the component is
  // deleted.
  TComponentGuard WindowAlive(Window);
  delete Dialog;
  EXPECT_FALSE(WindowAlive.Alive()) << "the window goes with the dialog";
}

}  // namespace
}  // namespace fw
