// Tests of the standard controls: push buttons and their dialog roles, edits (typing, keys,
// selection, the clipboard), memos (lines, rows, scrolling), check boxes, radio buttons, labels
// and a layout of them read into a form.
#include <gtest/gtest.h>

#include "framework/core/TextForm.h"
#include "framework/ui/Clipbrd.h"
#include "framework/controls/ExtCtrls.h"
#include "framework/ui/Menus.h"
#include "framework/win/FontEngine.h"
#include "framework/controls/StdCtrls.h"
#include "tests/controls/StdCtrlsTestForm.h"

namespace fw {
namespace {

using test::TStdFormTest;

// A memo whose scrolling the tests can read.
class TTestMemo : public TMemo {
  // Adds no state or behaviour: the using declarations make inherited members public, so the tests
  // read the values the edit itself scrolls by.
  FW_COMPONENT(TTestMemo, TMemo)
public:
  using TMemo::TMemo;
  using TCustomEdit::FirstVisibleLine;
  using TCustomEdit::LineCount;
  using TCustomEdit::ScrollX;
};
FW_PUBLISHED(TTestMemo) {}

// Counts the events a test looks at.
struct TEventLog {
  int Clicks = 0;
  int Changes = 0;
  void Click(TObject*) { ++Clicks; }
  // Has the parameters of a notify event, so that a fixture can bind it to a control instead of
  // writing a lambda.
  void Change(TObject*) { ++Changes; }
};

// ---- Push buttons ---------------------------------------------------------------------------------

class ButtonTest : public TStdFormTest {};

TEST_F(ButtonTest, ClickingFiresOnClickOnceAndReleasingOutsideDoesNot) {
  auto* Button = Add<TButton>(Bounds(20, 20, 75, 25));
  TEventLog Log;
  Button->OnClick = [&](TObject*) { ++Log.Clicks; };
  ShowForm();

  test::Click(Button);
  EXPECT_EQ(Log.Clicks, 1);
  EXPECT_TRUE(Button->Focused()) << "a clicked button takes the focus";

  // The press starts inside and the release is 20 pixels off the top left corner, so the button
  // has seen a mouse down but must not count it as a click.
  test::MoveMouseTo(Button);
  test::MouseDown();
  test::MoveMouseTo(Button, {-20, -20});
  test::MouseUp();
  EXPECT_EQ(Log.Clicks, 1) << "a press released outside the button is no click";
}

TEST_F(ButtonTest, LooksPressedOnlyWhileTheMouseIsDownInside) {
  auto* Button = Add<TButton>(Bounds(20, 20, 75, 25));
  ShowForm();
  // Inside the black frame of the focused button: the raised bevel's highlight, or the shadow
  // frame of a pressed button.
  const auto Corner = [&] { return test::PixelOf(Button, {1, 1}); };
  test::MoveMouseTo(Button);
  test::MouseDown();
  EXPECT_EQ(Corner(), test::PixelOfColor(clBtnShadow)) << "pressed";
  test::MoveMouseTo(Button, {-5, -5});
  EXPECT_EQ(Corner(), test::PixelOfColor(clBtnHighlight)) << "the mouse left: up again";
  test::MoveMouseTo(Button, {10, 10});
  EXPECT_EQ(Corner(), test::PixelOfColor(clBtnShadow)) << "back inside: pressed again";
  test::MouseUp();
  // The release inside is a click, after which the button is up again but still focused, so the
  // same pixel inside its black frame can be compared.
  EXPECT_EQ(Corner(), test::PixelOfColor(clBtnHighlight));
}

TEST_F(ButtonTest, SpaceAndTheAcceleratorClickTheButton) {
  auto* Button = Add<TButton>(Bounds(20, 20, 75, 25));
  Button->SetCaption("&Go");
  int Clicks = 0;
  Button->OnClick = [&](TObject*) { ++Clicks; };
  ShowForm();
  // Space goes to the focused control, so the button needs the focus for it. The accelerator, the
  // letter after the ampersand, is looked for across the form.
  Button->SetFocus();
  test::PressKey(VK_SPACE);
  EXPECT_EQ(Clicks, 1);
  test::PressKey('G', {ssAlt});
  EXPECT_EQ(Clicks, 2);
}

TEST_F(ButtonTest, TheFocusRectangleIsDrawnInsideTheBevel) {
  auto* Button = Add<TButton>(Bounds(20, 20, 75, 25));
  // Takes the focus away from the first button, so that its face can be read once without the
  // focus rectangle.
  auto* Other = Add<TButton>(Bounds(120, 20, 75, 25));
  ShowForm();
  Other->SetFocus();
  test::PumpMessages();
  // Read before the button gets the focus, as the plain colour that the later pixels are compared
  // with. First checking it against clBtnFace makes sure that the point is not on the bevel or the
  // caption.
  const uint32_t Face = test::PixelOf(Button, {4, 12});
  EXPECT_EQ(Face, test::PixelOfColor(clBtnFace));
  Button->SetFocus();
  test::PumpMessages();
  EXPECT_NE(test::PixelOf(Button, {4, 12}), Face) << "the dotted focus rectangle runs along x = 4";
  EXPECT_EQ(test::PixelOf(Button, {4, 13}), Face) << "dotted: every other pixel";
}

// A modal dialog with an edit, an OK button (Default) and a Cancel button (Cancel).
class DialogKeysTest : public TStdFormTest {
protected:
  // Leaves the form hidden, unlike the edit and memo fixtures: one test has to run it as a modal
  // dialog, the other shows it normally.
  void SetUp() override {
    TStdFormTest::SetUp();
    Edit = Add<TEdit>(Bounds(10, 10, 120, 21));
    Ok = Add<TButton>(Bounds(10, 50, 75, 25));
    Ok->SetDefault(true);
    // A click on a button with a modal result ends the modal form with that result, which is how
    // the tests see which button a key pressed.
    Ok->SetModalResult(mrOk);
    Cancel = Add<TButton>(Bounds(100, 50, 75, 25));
    Cancel->SetCancel(true);
    Cancel->SetModalResult(mrCancel);
  }
  TEdit* Edit = nullptr;
  TButton* Ok = nullptr;
  TButton* Cancel = nullptr;
};

TEST_F(DialogKeysTest, EnterAndEscapePressTheDefaultAndCancelButtonsOfAModalForm) {
  struct TCase {
    const char* Name;
    int FocusIndex;   // 0 the edit, 1 OK, 2 Cancel
    WORD Key;
    TModalResult Expected;
  };
  const TCase Cases[] = {
      {"Enter in the edit", 0, VK_RETURN, mrOk},
      {"Escape in the edit", 0, VK_ESCAPE, mrCancel},
      {"Enter on the focused Cancel button", 2, VK_RETURN, mrCancel},
      {"Escape on the OK button", 1, VK_ESCAPE, mrCancel},
  };
  // The same form is run modally once for each case, so closing it must leave it fit to be shown
  // again.
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    int OkClicks = 0;
    // Assigned anew in each pass because the counter it refers to lives for one pass only.
    Ok->OnClick = [&](TObject*) { ++OkClicks; };
    // In the order that FocusIndex counts in.
    TWinControl* const Targets[] = {Edit, Ok, Cancel};
    // Focus and key are separate steps, so that the focus change is complete before the key
    // arrives.
    const TModalResult Result = test::RunModalWith(Form, {
        [&] { Targets[Case.FocusIndex]->SetFocus(); },
        [&] { test::PressKey(Case.Key); },
    });
    EXPECT_EQ(Result, Case.Expected);
    // The result alone could come from closing the form directly; the count shows that the default
    // button was really clicked. In the Cancel cases it must stay 0, above all for Enter on the
    // focused Cancel button, where the default moves away from OK.
    EXPECT_EQ(OkClicks, Case.Expected == mrOk ? 1 : 0) << "the button's OnClick ran";
  }
}

// Looks at the left edge, at half the button's height. A default button has a dark frame there;
// without the frame the light bevel reaches the edge.
TEST_F(DialogKeysTest, TheDefaultButtonShowsItsFrameOnlyWhileNoOtherButtonHasTheFocus) {
  ShowForm();
  Edit->SetFocus();
  test::PumpMessages();
  EXPECT_EQ(test::PixelOf(Ok, {0, 12}), test::PixelOfColor(clWindowFrame)) << "default with the edit focused";
  // A focused button takes over the default role for as long as it has the focus, though the
  // Default property of OK stays set.
  Cancel->SetFocus();
  test::PumpMessages();
  EXPECT_EQ(test::PixelOf(Ok, {0, 12}), test::PixelOfColor(clBtnHighlight)) << "Enter belongs to Cancel now";
  EXPECT_EQ(test::PixelOf(Cancel, {0, 12}), test::PixelOfColor(clWindowFrame));
}

// ---- Edits ----------------------------------------------------------------------------------------

class EditTest : public TStdFormTest {
protected:
  // Ends with the edit focused, so that typed keys go to it without a click, which would move the
  // caret.
  void SetUp() override {
    TStdFormTest::SetUp();
    Edit = Add<TEdit>(Bounds(20, 20, 200, 21));
    // The log is a member of the fixture, so it outlives the calls made through this binding.
    // Tests that count changes set the counter to 0 first and do not depend on what the set-up
    // fired.
    Edit->OnChange = Bind<&TEventLog::Change>(&Log);
    ShowForm();
    Edit->SetFocus();
    test::PumpMessages();
  }
  TEdit* Edit = nullptr;
  TEventLog Log;
};

TEST_F(EditTest, TypingChangesTheTextOnceACharacterAndMarksItModified) {
  Log.Changes = 0;
  test::TypeText("Hi there");
  EXPECT_EQ(Edit->Text(), "Hi there");
  // One change for each of the eight characters, the space included; the backspace below makes it
  // nine.
  EXPECT_EQ(Log.Changes, 8);
  EXPECT_TRUE(Edit->Modified());
  EXPECT_EQ(Edit->SelStart(), 8);
  test::PressKey(VK_BACK);
  EXPECT_EQ(Edit->Text(), "Hi ther");
  EXPECT_EQ(Log.Changes, 9);
}

TEST_F(EditTest, AKeyDiscardedInOnKeyPressLeavesTheTextAsItWas) {
  // The key is passed by reference, and what the handler leaves in it is what the edit types: zero
  // drops it, another character replaces it. Of "xax" two keys are dropped and one becomes "A",
  // hence one change.
  Edit->OnKeyPress = [](TObject*, char& Key) {
    if (Key == 'x') Key = '\0';
    if (Key == 'a') Key = 'A';
  };
  Log.Changes = 0;
  test::TypeText("xax");
  EXPECT_EQ(Edit->Text(), "A");
  EXPECT_EQ(Log.Changes, 1) << "a discarded key changes nothing";
}

// Modified tells the user's typing from the program's assignments, while OnChange fires for both.
// An assignment of equal text is filtered out before the event.
TEST_F(EditTest, SettingTextIsAChangeButNotAModification) {
  Log.Changes = 0;
  Edit->SetText("report.txt");
  EXPECT_EQ(Log.Changes, 1);
  EXPECT_FALSE(Edit->Modified());
  Edit->SetText("report.txt");
  EXPECT_EQ(Log.Changes, 1) << "the same text again is no change";
}

TEST_F(EditTest, KeysMoveTheCaretAndShiftExtendsTheSelection) {
  // Thirteen characters, with words starting at 0, 4 and 8; the expected positions in the table
  // are counted from these.
  Edit->SetText("one two three");
  struct TCase {
    const char* Name;
    int Start;
    WORD Key;
    TShiftState Shift;
    int SelStart;
    int SelLength;
  };
  const TCase Cases[] = {
      {"End", 0, VK_END, {}, 13, 0},
      {"Home", 5, VK_HOME, {}, 0, 0},
      {"Shift+End", 4, VK_END, {ssShift}, 4, 9},
      {"Shift+Home", 7, VK_HOME, {ssShift}, 0, 7},
      {"Shift+Right", 3, VK_RIGHT, {ssShift}, 3, 1},
      {"Shift+Left", 3, VK_LEFT, {ssShift}, 2, 1},
      {"Ctrl+Right to the next word", 1, VK_RIGHT, {ssCtrl}, 4, 0},
      {"Ctrl+Left to the word's start", 6, VK_LEFT, {ssCtrl}, 4, 0},
      {"Ctrl+Shift+Left", 8, VK_LEFT, {ssCtrl, ssShift}, 4, 4},
      {"Ctrl+A", 3, 'A', {ssCtrl}, 0, 13},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    // Has to drop the selection of the previous case and set a new anchor, or the Shift cases
    // would extend from an old place. Shift+Home from 7 gives start 0 and length 7 because of
    // this.
    Edit->SetSelStart(Case.Start);
    test::PressKey(Case.Key, Case.Shift);
    // SelStart is the left end of the selection whichever way it was made: Shift+Left from 3 gives
    // 2 with length 1, and Ctrl+Shift+Left from 8 gives 4 with length 4.
    EXPECT_EQ(Edit->SelStart(), Case.SelStart);
    EXPECT_EQ(Edit->SelLength(), Case.SelLength);
  }
}

TEST_F(EditTest, CutCopyAndPasteGoThroughTheProgramsClipboard) {
  Edit->SetText("hello world");
  Edit->SetSelStart(6);
  // Set after SelStart, since setting the start collapses the selection.
  Edit->SetSelLength(5);
  test::PressKey('C', {ssCtrl});
  EXPECT_EQ(Clipboard()->AsText(), "world");
  EXPECT_EQ(Edit->Text(), "hello world");

  Edit->SetSelStart(0);
  Edit->SetSelLength(6);
  test::PressKey('X', {ssCtrl});
  EXPECT_EQ(Clipboard()->AsText(), "hello ");
  EXPECT_EQ(Edit->Text(), "world");

  // Cut leaves the caret at the start, where the text was taken out. End moves it behind "world",
  // so the paste appends; the caret then follows the six pasted characters, 5 + 6 = 11.
  test::PressKey(VK_END);
  test::PressKey('V', {ssCtrl});
  EXPECT_EQ(Edit->Text(), "worldhello ");
  EXPECT_EQ(Edit->SelStart(), 11);

  Clipboard()->SetAsText("line one\nline two");
  // The paste replaces the selection, so all that is left is what the edit took from the
  // clipboard.
  Edit->SelectAll();
  Edit->PasteFromClipboard();
  EXPECT_EQ(Edit->Text(), "line one") << "a single line takes the clipboard up to its first break";
}

// ---- The context menu ------------------------------------------------------------------------

using TEditCommand = TCustomEdit::TEditCommand;

// The enabled items of the edit's classic menu, in its order, as letters: U, T (cut), C, P, D, A.
std::string EnabledCommands(TCustomEdit* Edit) {
  // Connects each command to its letter through the menu item's Tag, which holds the command's
  // number. The result follows the menu's order and not this table's, so a test that compares the
  // whole string checks the order too.
  static const std::pair<TEditCommand, char> Letters[] = {
      {TEditCommand::Undo, 'U'},  {TEditCommand::Cut, 'T'},    {TEditCommand::Copy, 'C'},
      {TEditCommand::Paste, 'P'}, {TEditCommand::Delete, 'D'}, {TEditCommand::SelectAll, 'A'}};
  // The caller owns the menu; it is built from the edit's state at this moment, so the function
  // has to be called again after a change.
  std::unique_ptr<TPopupMenu> Menu = Edit->MakeContextMenu();
  std::string Enabled;
  for (int I = 0; I < Menu->Items()->Count(); ++I) {
    const TMenuItem* Item = Menu->Items()->Items(I);
    // Separators carry no command, and disabled items are what the string is meant to leave out.
    if (Item->IsLine() || !Item->Enabled()) continue;
    for (const auto& [Command, Letter] : Letters)
      if (Item->Tag() == NativeInt(Command)) Enabled += Letter;
  }
  return Enabled;
}

TEST_F(EditTest, TheContextMenuEnablesEachCommandAsItApplies) {
  struct TCase {
    const char* What;
    std::string Text;
    int SelStart, SelLength;
    bool ReadOnly;
    char Password;
    std::string Clipboard;   // empty: nothing on the clipboard
    std::string Enabled;
  };
  // Cut, Copy and Delete need a selection, Paste needs text on the clipboard, and Select All needs
  // text that is not yet all selected. Read-only takes away whatever would change the text; a
  // password takes away Cut and Copy, which would reveal it, but keeps Delete.
  const TCase Cases[] = {
      {"empty, nothing to paste", "", 0, 0, false, '\0', "", ""},
      {"empty, text to paste", "", 0, 0, false, '\0', "x", "P"},
      {"a selection", "hello", 1, 2, false, '\0', "", "TCDA"},
      {"all selected", "hello", 0, 5, false, '\0', "x", "TCPD"},
      {"read-only", "hello", 1, 2, true, '\0', "x", "CA"},
      {"a password", "hello", 1, 2, false, '*', "", "DA"},
  };
  for (const TCase& C : Cases) {
    // The text goes in before the selection, whose positions refer to it. None of the cases
    // expects U although each sets a text, so an assignment by the program cannot be undone from
    // the menu.
    Edit->SetText(C.Text);
    Edit->SetReadOnly(C.ReadOnly);
    Edit->SetPasswordChar(C.Password);
    // The clipboard is shared by the whole program and keeps the text of an earlier case or test,
    // so it is emptied where a case wants nothing to paste.
    if (C.Clipboard.empty()) Clipboard()->Clear();
    else Clipboard()->SetAsText(C.Clipboard);
    Edit->SetSelStart(C.SelStart);
    Edit->SetSelLength(C.SelLength);
    EXPECT_EQ(EnabledCommands(Edit), C.Enabled) << C.What;
  }
  // The password of the last case is taken off again, and read-only with it, so that the typed
  // character is an ordinary change to a plain edit.
  Edit->SetReadOnly(false);
  Edit->SetPasswordChar('\0');
  Edit->SetSelStart(5);
  test::TypeText("!");
  EXPECT_NE(EnabledCommands(Edit).find('U'), std::string::npos) << "after a change it can be undone";
}

// Runs a right click on Control with Steps run while a menu is open; reports whether one opened.
bool RightClickWithMenuSteps(TControl* Control, std::vector<test::TStep> Steps) {
  bool Opened = false;
  // Put in front of the caller's steps, since one of those may choose an item and thereby close
  // the menu before it could be noticed.
  Steps.insert(Steps.begin(), [&] { Opened = MenuTracking(); });
  // Closes a menu that the caller's steps left open, because the right click does not return while
  // the menu is being tracked. After a chosen command there is no menu left, hence the check.
  Steps.push_back([] {
    if (MenuTracking()) CancelMenuTracking();
  });
  test::RunWithSteps(std::move(Steps), [&] {
    test::Click(Control, TMouseButtonId::Right);
    return 0;
  });
  return Opened;
}

TEST_F(EditTest, ARightClickShowsTheClassicMenuWhichActsOnTheEdit) {
  // A menu on the parent, which a control without one would fall back to; its count of 0 shows
  // that the edit puts its built-in menu first.
  auto* FormMenu = new TPopupMenu(Form);
  int FormMenuShown = 0;
  FormMenu->OnPopup = TNotifyEvent([&](TObject*) { ++FormMenuShown; });
  Form->SetPopupMenu(FormMenu);
  Edit->SetText("hello world");
  Edit->SetSelStart(6);
  Edit->SetSelLength(5);
  // T is the letter of Cut in the menu and is pressed without Ctrl or Alt, since an open menu
  // takes plain letters.
  EXPECT_TRUE(RightClickWithMenuSteps(Edit, {[] { test::PressKey('T'); }}));
  EXPECT_EQ(Clipboard()->AsText(), "world") << "Cut went to the edit";
  EXPECT_EQ(Edit->Text(), "hello ");
  EXPECT_EQ(FormMenuShown, 0) << "the edit's own menu comes before its parent's";

  // Not focused when it is right-clicked, so that the focus checked below must come from the
  // click.
  auto* Memo = Add<TMemo>(Bounds(20, 60, 200, 80));
  Memo->SetText("one\ntwo");
  test::PumpMessages();
  EXPECT_TRUE(RightClickWithMenuSteps(Memo, {[] { test::PressKey('A'); }}));
  EXPECT_TRUE(Memo->Focused()) << "the click focuses the memo";
  // Three letters, the line break and three letters: the break counts as one character.
  EXPECT_EQ(Memo->SelLength(), 7) << "Select All";

  auto* EditMenu = new TPopupMenu(Form);
  int EditMenuShown = 0;
  EditMenu->OnPopup = TNotifyEvent([&](TObject*) { ++EditMenuShown; });
  Edit->SetPopupMenu(EditMenu);
  // No steps of its own, so the helper just notes the menu and closes it. OnPopup has fired by
  // then, and nothing was chosen, so the text stays the same.
  RightClickWithMenuSteps(Edit, {});
  EXPECT_EQ(EditMenuShown, 1) << "an edit with a popup menu of its own shows that one";
  EXPECT_EQ(Edit->Text(), "hello ");
}

TEST_F(EditTest, DoubleClickSelectsAWordAndDraggingSelectsFromThePress) {
  Edit->SetText("alpha beta gamma");
  const TFontFace& Face = FontFaceFor({});
  // Measured with the default font instead of fixed numbers, as the letters have different widths.
  // The second 2 moves the point from the left edge of "beta" into its first letter.
  const int Beta = 2 + Face.TextWidth("alpha ") + 2;   // the text starts after a small margin
  test::DoubleClick(Edit, {Beta, 8});
  EXPECT_EQ(Edit->SelText(), "beta");

  // Starts at the first letter and ends at the measured end of "alp". The word selected by the
  // double click must give way to an anchor at the press.
  test::Drag(Edit, {2, 8}, {2 + Face.TextWidth("alp"), 8});
  EXPECT_EQ(Edit->SelText(), "alp");
}

TEST_F(EditTest, MaxLengthReadOnlyPasswordAndCharCaseLimitWhatTheUserDoes) {
  Edit->SetMaxLength(4);
  // Six keys for four places: the last two are dropped, and nothing already typed is pushed out.
  test::TypeText("abcdef");
  EXPECT_EQ(Edit->Text(), "abcd");
  Edit->SetText("longer than four");
  EXPECT_EQ(Edit->Text(), "longer than four") << "the program's text is kept whole";

  // A limit of 0 means none, which takes MaxLength out of the checks that follow.
  Edit->SetMaxLength(0);
  Edit->SetReadOnly(true);
  // With all of it selected, a typed letter would replace the text and Delete would empty it, so
  // either one getting through read-only would be plain to see. Copy below uses the same
  // selection.
  Edit->SelectAll();
  test::TypeText("z");
  test::PressKey(VK_DELETE);
  EXPECT_EQ(Edit->Text(), "longer than four");
  test::PressKey('C', {ssCtrl});
  EXPECT_EQ(Clipboard()->AsText(), "longer than four") << "a read-only edit still copies";

  Edit->SetReadOnly(false);
  Edit->SetPasswordChar('*');
  // The previous copy left text on the clipboard, so without this HasText would be true whether or
  // not the password was copied.
  Clipboard()->Clear();
  test::PressKey('C', {ssCtrl});
  EXPECT_FALSE(Clipboard()->HasText()) << "a password is never copied";

  Edit->SetPasswordChar('\0');
  // Converts the text already there as well as what is typed later; the check after it sees the
  // first, the typed "ok" the second.
  Edit->SetCharCase(ecUpperCase);
  EXPECT_EQ(Edit->Text(), "LONGER THAN FOUR");
  Edit->SetText("");
  test::TypeText("ok");
  EXPECT_EQ(Edit->Text(), "OK");
}

// There is one level of undo: it swaps the text with the state before the last change, so doing it
// twice ends where it began. Here Delete emptied the edit, the first undo brings back "ab" and the
// second empties it again.
TEST_F(EditTest, UndoTakesBackTheLastChangeAndASecondUndoRedoesIt) {
  test::TypeText("ab");
  Edit->SelectAll();
  test::PressKey(VK_DELETE);
  EXPECT_EQ(Edit->Text(), "");
  test::PressKey('Z', {ssCtrl});
  EXPECT_EQ(Edit->Text(), "ab");
  test::PressKey('Z', {ssCtrl});
  EXPECT_EQ(Edit->Text(), "");
}

TEST_F(EditTest, TextWiderThanTheBoxScrollsToKeepTheCaretInSight) {
  // Far too narrow for the text typed next, so the edit has to scroll for the caret to stay
  // inside.
  Edit->SetWidth(60);
  test::TypeText("a rather long line of text");
  test::PumpMessages();
  // The caret at the end is inside the box: the last character shows at the right.
  const uint32_t Background = test::PixelOfColor(clWindow);
  bool InkNearRight = false;
  // Looks for any pixel that is not background in the right part, keeping 2 pixels off the edges.
  // The exact letters there depend on the font, so their shape is not tested.
  for (int X = 30; X < Edit->ClientWidth() - 2; ++X)
    for (int Y = 2; Y < Edit->ClientHeight() - 2; ++Y)
      if (test::PixelOf(Edit, {X, Y}) != Background) InkNearRight = true;
  EXPECT_TRUE(InkNearRight);
  test::PressKey(VK_HOME);
  EXPECT_EQ(Edit->SelStart(), 0);
}

TEST_F(EditTest, EnteringByTheKeyboardSelectsTheTextAndTheMouseDoesNot) {
  auto* Other = Add<TEdit>(Bounds(20, 60, 200, 21));
  Other->SetText("second");
  // Tab moves on from here to the second edit. Its six characters are all selected on entry, so
  // that typing would replace them.
  Edit->SetFocus();
  test::PressKey(VK_TAB);
  EXPECT_TRUE(Other->Focused());
  EXPECT_EQ(Other->SelLength(), 6);
  // The focus has to leave the second edit first, or the click would not be an entry at all. The
  // click sets the caret and so drops the selection made by the Tab.
  Edit->SetFocus();
  test::Click(Other, {4, 8});
  EXPECT_EQ(Other->SelLength(), 0);
}

// ---- Memos ------------------------------------------------------------------------------------------

class MemoTest : public TStdFormTest {
protected:
  // Uses the test memo, so that tests can read rows and scroll offsets, and focuses it for the
  // keys.
  void SetUp() override {
    TStdFormTest::SetUp();
    Memo = Add<TTestMemo>(Bounds(20, 20, 200, 120));
    ShowForm();
    Memo->SetFocus();
    test::PumpMessages();
  }
  TTestMemo* Memo = nullptr;
};

// The lines are another view of the memo's text, so a change through either one must show in the
// other.
TEST_F(MemoTest, LinesAndTextStayInStep) {
  TStrings* Lines = Memo->Lines();
  Lines->Clear();
  EXPECT_EQ(Lines->Count(), 0);
  Lines->Add("first");
  Lines->Add("second");
  // Add ends each line with a break. The break at the very end closes the second line and does not
  // start an empty third one, so the count is 2.
  EXPECT_EQ(Memo->Text(), "first\nsecond\n");
  EXPECT_EQ(Lines->Count(), 2);
  Lines->Insert(1, "middle");
  Lines->SetStrings(0, "1st");
  EXPECT_EQ(Memo->Text(), "1st\nmiddle\nsecond\n");
  Lines->Delete(2);
  EXPECT_EQ(Memo->Text(), "1st\nmiddle\n");
  // Mixes both kinds of line break and has none at the end: the last piece still counts as a line,
  // which makes three.
  Memo->SetText("a\r\nb\nc");
  ASSERT_EQ(Lines->Count(), 3);
  EXPECT_EQ(Lines->Strings(0), "a") << "a CR LF pair is one line break";
  EXPECT_EQ(Lines->Strings(2), "c");
  Lines->SetText("x\r\ny");
  EXPECT_EQ(Memo->Text(), "x\ny");
  // The text has two lines here, so index 5 is out of range and raises the list's error instead of
  // giving an empty string.
  EXPECT_THROW(Lines->Strings(5), EStringListError);

  // A batch of changes goes into the text once, at the end.
  int Changes = 0;
  Memo->OnChange = [&](TObject*) { ++Changes; };
  TStringList Source;
  for (int I = 0; I < 500; ++I) Source.Add("row " + std::to_string(I));
  // Assign has to group its 500 additions. Otherwise the memo would rebuild its text and fire
  // OnChange for each of them.
  Lines->Assign(&Source);
  EXPECT_EQ(Changes, 1);
  EXPECT_EQ(Lines->Count(), 500);
  EXPECT_EQ(Lines->Strings(499), "row 499");
  // Between BeginUpdate and EndUpdate changes are held back from the memo's text. Reading a line
  // must still see them, so after the deletion index 0 is "row 1" before the text has been
  // written.
  Lines->BeginUpdate();
  Lines->Delete(0);
  EXPECT_EQ(Lines->Strings(0), "row 1") << "the lines read their pending state";
  Lines->EndUpdate();
  EXPECT_EQ(Memo->Text().substr(0, 6), "row 1\n");
}

TEST_F(MemoTest, EnterAndTabAreTypedOnlyWhenTheMemoWantsThem) {
  // Starts from an empty text, so that the whole content can be compared.
  Memo->SetText("");
  test::TypeText("ab");
  test::PressKey(VK_RETURN);
  test::TypeText("c");
  // The memo does not take this Tab, so it goes to the form's focus handling and the text stays as
  // it was. The memo is focused again below before the second try.
  test::PressKey(VK_TAB);
  EXPECT_EQ(Memo->Text(), "ab\nc") << "a Tab moves on when WantTabs is off";
  Memo->SetFocus();
  Memo->SetWantTabs(true);
  // Puts the caret at the end explicitly, so that the result does not depend on where entering the
  // memo left it.
  Memo->SetSelStart(int(Memo->Text().size()));
  test::PressKey(VK_TAB);
  EXPECT_EQ(Memo->Text(), "ab\nc\t");
  EXPECT_EQ(Memo->CaretPos(), (TPoint{2, 1}));
}

// The memo remembers the column wanted, 4, apart from the caret's real column. The short line
// shows the caret at 2 without overwriting it, which is why the next Down gets back to 4.
TEST_F(MemoTest, UpAndDownKeepTheColumnWherePossible) {
  Memo->SetText("abcdef\nab\nabcdef");
  Memo->SetCaretPos({4, 0});
  test::PressKey(VK_DOWN);
  EXPECT_EQ(Memo->CaretPos(), (TPoint{2, 1})) << "the short line stops the caret at its end";
  test::PressKey(VK_DOWN);
  EXPECT_EQ(Memo->CaretPos(), (TPoint{4, 2})) << "the column comes back on a long line";
  test::PressKey(VK_UP, {ssShift});
  // From column 4 of the last line up to the end of "ab": the break between them and the first
  // four letters.
  EXPECT_EQ(Memo->SelText(), "\nabcd") << "Shift extends the selection over the line break";
}

// LineCount counts the rows shown and Lines counts the lines stored. Wrapping is display only: it
// must not put breaks into the text.
TEST_F(MemoTest, WordWrapBreaksLongLinesIntoRows) {
  const std::string Long = "the quick brown fox jumps over the lazy dog and keeps on running far away";
  Memo->SetText(Long);
  const int Wrapped = Memo->LineCount();
  EXPECT_GT(Wrapped, 1);
  EXPECT_EQ(Memo->Lines()->Count(), 1) << "rows are not lines";
  Memo->SetWordWrap(false);
  EXPECT_EQ(Memo->LineCount(), 1);
  Memo->SetWordWrap(true);
  // Wrapping again must give the same number of rows. It is compared with the first result because
  // the number itself depends on the font.
  EXPECT_EQ(Memo->LineCount(), Wrapped);
}

TEST_F(MemoTest, TheVerticalScrollBarScrollsTheLines) {
  Memo->SetScrollBars(ssVertical);
  std::string Text;
  // Forty lines are far more than fit into 120 pixels, so there is something to scroll.
  for (int I = 0; I < 40; ++I) Text += "line " + std::to_string(I) + "\n";
  Memo->SetText(Text);
  test::PumpMessages();
  EXPECT_EQ(Memo->FirstVisibleLine(), 0);
  // The down arrow is at the bottom of the bar, right of the client area.
  const TPoint DownArrow = Memo->ClientToScreen({Memo->ClientWidth() + 8, Memo->ClientHeight() - 8});
  test::MoveMouse(DownArrow);
  test::MouseDown();
  test::MouseUp();
  EXPECT_EQ(Memo->FirstVisibleLine(), 1);
  Memo->SetSelStart(int(Memo->Text().size()));
  // Setting the caret from the program scrolls just as moving it by keys does.
  EXPECT_GT(Memo->FirstVisibleLine(), 20) << "moving the caret to the end scrolls it into sight";
}

TEST_F(MemoTest, WithoutWordWrapTheHorizontalBarScrollsALongLine) {
  Memo->SetScrollBars(ssBoth);
  // With wrapping on, the long line would be broken into rows and there would be nothing to scroll
  // sideways.
  Memo->SetWordWrap(false);
  Memo->SetText(std::string(200, 'w'));
  // Moves the caret to the start and the view with it, so that the arrow click has a known offset
  // of 0 to start from.
  Memo->SetSelStart(0);
  test::PumpMessages();
  EXPECT_EQ(Memo->ScrollX(), 0);
  // The right arrow: at the right end of the bar below the client area.
  test::MoveMouse(Memo->ClientToScreen({Memo->ClientWidth() - 8, Memo->ClientHeight() + 8}));
  test::MouseDown();
  test::MouseUp();
  EXPECT_GT(Memo->ScrollX(), 0);
  test::PressKey(VK_END);
  // The offset is in pixels: 200 wide letters are many times the memo's width, so reaching the end
  // needs far more than an arrow's step.
  EXPECT_GT(Memo->ScrollX(), 1000) << "the caret at the line's end scrolls it into sight";
}

// ---- Check boxes and radio buttons ---------------------------------------------------------------

class CheckBoxTest : public TStdFormTest {};

TEST_F(CheckBoxTest, ClicksMoveTheStateOnAndEachChangeIsAClick) {
  auto* Box = Add<TCheckBox>(Bounds(20, 20, 120, 17));
  Box->SetCaption("Option");
  int Clicks = 0;
  Box->OnClick = [&](TObject*) { ++Clicks; };
  ShowForm();
  test::Click(Box);
  EXPECT_EQ(Box->State(), cbChecked);
  test::Click(Box);
  EXPECT_EQ(Box->State(), cbUnchecked);
  EXPECT_EQ(Clicks, 2);

  Box->SetAllowGrayed(true);
  // With AllowGrayed the states go from unchecked to grayed, checked and back to unchecked, one
  // click each.
  const TCheckBoxState Cycle[] = {cbGrayed, cbChecked, cbUnchecked};
  for (TCheckBoxState Expected : Cycle) {
    test::Click(Box);
    EXPECT_EQ(Box->State(), Expected);
  }
  Box->SetChecked(true);
  // Two clicks, three in the cycle and this assignment make six. OnClick follows the change of
  // state, not the mouse.
  EXPECT_EQ(Clicks, 6) << "the program's change is a click too";
  Box->SetFocus();
  test::PressKey(VK_SPACE);
  EXPECT_EQ(Box->State(), cbUnchecked) << "Space toggles the focused box";
}

TEST_F(CheckBoxTest, TheCheckMarkShowsOnlyWhenChecked) {
  auto* Box = Add<TCheckBox>(Bounds(20, 20, 120, 17));
  ShowForm();
  // The middle of the mark: column 5, three rows below the box's top at the mark's lowest
  // point (the box is centred in the control's height).
  const TPoint MarkPixel{5, (17 - 13) / 2 + 7};
  // The same point is read unchecked, checked and grayed. Without a mark it shows the white of the
  // box, which proves that the later colours come from the mark.
  EXPECT_EQ(test::PixelOf(Box, MarkPixel), test::PixelOfColor(clWindow));
  Box->SetChecked(true);
  test::PumpMessages();
  EXPECT_EQ(test::PixelOf(Box, MarkPixel), test::PixelOfColor(clWindowText));
  Box->SetState(cbGrayed);
  test::PumpMessages();
  EXPECT_EQ(test::PixelOf(Box, MarkPixel), test::PixelOfColor(clBtnShadow)) << "grayed: a grey mark";
}

TEST_F(CheckBoxTest, CheckingARadioButtonUnchecksTheOthersOfItsParentOnly) {
  auto* Group = Add<TGroupBox>(Bounds(10, 10, 200, 120));
  auto* A = Add<TRadioButton>(Bounds(10, 20, 100, 17), Group);
  auto* B = Add<TRadioButton>(Bounds(10, 40, 100, 17), Group);
  auto* C = Add<TRadioButton>(Bounds(10, 60, 100, 17), Group);
  // Its parent is the form, so the checks in the group must leave it alone. It is checked first,
  // to have something to lose.
  auto* Elsewhere = Add<TRadioButton>(Bounds(220, 20, 100, 17));
  Elsewhere->SetChecked(true);
  int Clicks = 0;
  B->OnClick = [&](TObject*) { ++Clicks; };
  ShowForm();
  A->SetChecked(true);
  // Checking B has to clear A, its sibling, and C must stay clear. The click also focuses B, which
  // the arrow key below starts from.
  test::Click(B);
  EXPECT_FALSE(A->Checked());
  EXPECT_TRUE(B->Checked());
  EXPECT_FALSE(C->Checked());
  EXPECT_TRUE(Elsewhere->Checked()) << "another parent is another group";
  EXPECT_EQ(Clicks, 1);
  // A radio button cannot be unchecked by clicking it again, so the state does not change and
  // there is no event.
  test::Click(B);
  EXPECT_EQ(Clicks, 1) << "clicking the checked one changes nothing";

  test::PressKey(VK_DOWN);
  EXPECT_TRUE(C->Checked() && C->Focused()) << "the arrow keys move the choice";
  EXPECT_FALSE(B->Checked());
  // The tab stop moves with the check, so Tab enters the group at the chosen button and the arrows
  // move within it.
  EXPECT_TRUE(C->TabStop() && !B->TabStop()) << "only the checked button is a tab stop";
}

TEST_F(CheckBoxTest, AGroupBoxKeepsItsChildrenBelowItsCaption) {
  auto* Group = Add<TGroupBox>(Bounds(10, 10, 200, 120));
  Group->SetCaption("Options");
  auto* Inner = Add<TPanel>(Bounds(0, 0, 10, 10), Group);
  Inner->SetAlign(alClient);
  ShowForm();
  // Aligned to the client area, the panel gives up its own bounds. It keeps 1 pixel from the frame
  // at the left, right and bottom, 1 to 199 across and down to 119, and starts below a caption row
  // as high as the font.
  EXPECT_EQ(Inner->BoundsRect(), Rect(1, FontFaceFor({}).Height() + 1, 199, 119));
}

// ---- Labels -----------------------------------------------------------------------------------------

class LabelTest : public TStdFormTest {};

TEST_F(LabelTest, AutoSizeFollowsTheCaptionAndARightAlignedLabelKeepsItsRightEdge) {
  auto* Label = Add<TLabel>(Bounds(20, 20, 65, 17));
  Label->SetCaption("Short");
  const int Short = Label->Width();
  // Each new caption resizes the label at once, without a message loop or even a shown form.
  Label->SetCaption("A much longer caption");
  EXPECT_GT(Label->Width(), Short);
  EXPECT_EQ(Label->Height(), FontFaceFor({}).Height());

  Label->SetAlignment(taRightJustify);
  // Taken after the alignment is set, as the edge to hold: a shorter caption then has to move Left
  // to the right by as much as Width shrinks.
  const int Right = Label->Left() + Label->Width();
  Label->SetCaption("Shorter");
  EXPECT_EQ(Label->Left() + Label->Width(), Right);

  Label->SetWordWrap(true);
  // With word wrap the width is given and the label grows downwards instead. It is set before the
  // caption, so that the text is broken at 60 pixels.
  Label->SetWidth(60);
  Label->SetCaption("words that wrap onto several lines");
  EXPECT_EQ(Label->Width(), 60);
  EXPECT_GT(Label->Height(), 2 * FontFaceFor({}).Height());
}

TEST_F(LabelTest, ItsAcceleratorFocusesItsFocusControl) {
  auto* Label = Add<TLabel>(Bounds(20, 20, 65, 17));
  Label->SetCaption("&Name:");
  auto* Edit = Add<TEdit>(Bounds(100, 20, 100, 21));
  auto* Other = Add<TEdit>(Bounds(100, 60, 100, 21));
  Label->SetFocusControl(Edit);
  ShowForm();
  // The focus starts on an edit that the label does not refer to, so the accelerator has to move
  // it.
  Other->SetFocus();
  test::PressKey('N', {ssAlt});
  EXPECT_TRUE(Edit->Focused());
  // The label does not own the edit. It has to be told of the deletion, or it would keep a pointer
  // to freed memory for the next Alt+N.
  delete Edit;
  EXPECT_EQ(Label->FocusControl(), nullptr) << "the reference goes with the control";
}

// ---- Layouts ------------------------------------------------------------------------------------------

class TAddressForm : public TForm {
  FW_COMPONENT(TAddressForm, TForm)
public:
  explicit TAddressForm(TComponent* AOwner) : TForm(AOwner) {}
  // The pointers start as null and are filled while the layout is read, each with the component of
  // the same name.
  TEdit* CityEdit = nullptr;
  TMemo* NotesMemo = nullptr;
  TCheckBox* ActiveBox = nullptr;
  TButton* SaveButton = nullptr;
  TRadioButton* HomeRadio = nullptr;
  TLabel* CityLabel = nullptr;
  // Counted by the two handlers below, so a test can tell whether a handler was bound and whether
  // it ran while the form was being read.
  int Saves = 0;
  int Toggles = 0;
  void SaveButtonClick(TObject*) { ++Saves; }
  void ActiveBoxClick(TObject*) { ++Toggles; }
};
// These are the names that the layout can refer to. Each must equal the object's name or the
// handler's name in the text: a field under another name would stay null, and an event could not
// find its method.
FW_PUBLISHED(TAddressForm) {
  p.Field("CityEdit", &TAddressForm::CityEdit);
  p.Field("NotesMemo", &TAddressForm::NotesMemo);
  p.Field("ActiveBox", &TAddressForm::ActiveBox);
  p.Field("SaveButton", &TAddressForm::SaveButton);
  p.Field("HomeRadio", &TAddressForm::HomeRadio);
  p.Field("CityLabel", &TAddressForm::CityLabel);
  p.Method<&TAddressForm::SaveButtonClick>("SaveButtonClick");
  p.Method<&TAddressForm::ActiveBoxClick>("ActiveBoxClick");
}
// CityLabel names CityEdit as its FocusControl before that edit has appeared in the text, so the
// reference can be settled only after the later object has been read. CityEdit has no Height,
// which leaves it to the edit's own sizing.
FW_LAYOUT(TAddressForm, R"(object AddressForm: TAddressForm
  Left = 50
  Top = 50
  Width = 300
  Height = 260
  Caption = 'Address'
  object CityLabel: TLabel
    Left = 8
    Top = 12
    Caption = '&City:'
    FocusControl = CityEdit
  end
  object CityEdit: TEdit
    Left = 60
    Top = 8
    Width = 150
    MaxLength = 20
    TabOrder = 0
    Text = 'Lyon'
  end
  object NotesMemo: TMemo
    Left = 8
    Top = 40
    Width = 200
    Height = 80
    Lines.Strings = (
      'Ring twice'
      'Leave at the door')
    ScrollBars = ssVertical
    TabOrder = 1
    WordWrap = False
  end
  object ActiveBox: TCheckBox
    Left = 8
    Top = 130
    Caption = 'Active'
    State = cbChecked
    TabOrder = 2
    OnClick = ActiveBoxClick
  end
  object HomeRadio: TRadioButton
    Left = 8
    Top = 150
    Caption = 'Home'
    Checked = True
    TabOrder = 3
  end
  object SaveButton: TButton
    Left = 8
    Top = 180
    Caption = '&Save'
    Default = True
    TabOrder = 4
    OnClick = SaveButtonClick
  end
end
)");

class StdLayoutTest : public test::TUiTest {};

TEST_F(StdLayoutTest, ALayoutOfStandardControlsReadsIntoTheFormWithFieldsAndHandlersBound) {
  TAddressForm* Form = nullptr;
  Application->CreateForm(TAddressForm::StaticClass(), &Form);
  // ASSERTs, because the checks below go through these pointers.
  ASSERT_NE(Form->CityEdit, nullptr);
  ASSERT_NE(Form->NotesMemo, nullptr);
  ASSERT_NE(Form->SaveButton, nullptr);
  EXPECT_EQ(Form->CityEdit->Text(), "Lyon");
  EXPECT_EQ(Form->CityEdit->MaxLength(), 20);
  // Reading Text from the layout is an assignment and not the user's typing.
  EXPECT_FALSE(Form->CityEdit->Modified());
  EXPECT_EQ(Form->CityEdit->Height(), FontFaceFor({}).Height() + 8) << "auto-sized to its font";
  EXPECT_EQ(Form->NotesMemo->Lines()->Count(), 2);
  EXPECT_EQ(Form->NotesMemo->Lines()->Strings(1), "Leave at the door");
  EXPECT_EQ(Form->NotesMemo->ScrollBars(), ssVertical);
  EXPECT_TRUE(Form->ActiveBox->Checked());
  // The box is read as checked and has an OnClick in the layout, but loading must not run the
  // handler, though the same change from the program at run time would.
  EXPECT_EQ(Form->Toggles, 0) << "the stream's state is no click";
  EXPECT_TRUE(Form->HomeRadio->Checked());
  // Shows that the reference to an object further down in the layout was settled.
  EXPECT_EQ(Form->CityLabel->FocusControl(), Form->CityEdit);
  EXPECT_TRUE(Form->SaveButton->Default());

  Form->Show();
  test::PumpMessages();
  test::Click(Form->SaveButton);
  // Clears the box, one change of state, so the counter goes from 0 to 1 and shows that the
  // handler was bound by its name.
  test::Click(Form->ActiveBox);
  EXPECT_EQ(Form->Saves, 1);
  EXPECT_EQ(Form->Toggles, 1);
}

TEST_F(StdLayoutTest, WritingAFormKeepsTheControlsStateAndLeavesDefaultsOut) {
  TAddressForm* Form = nullptr;
  Application->CreateForm(TAddressForm::StaticClass(), &Form);
  // Changes two values after loading, so the text must come from the controls' present state and
  // not from the layout.
  Form->CityEdit->SetText("Nantes");
  Form->NotesMemo->Lines()->Add("Third line");
  const std::string Text = ComponentToText(Form);
  EXPECT_NE(Text.find("Text = 'Nantes'"), std::string::npos) << Text;
  EXPECT_NE(Text.find("'Third line'"), std::string::npos) << Text;
  EXPECT_NE(Text.find("State = cbChecked"), std::string::npos) << Text;
  // Searched together with TabOrder = 2, which belongs to ActiveBox. HomeRadio has TabOrder 3 and
  // may write Checked = True, so a search for that alone could match the radio button.
  EXPECT_EQ(Text.find("Checked = True\n    TabOrder = 2"), std::string::npos) << "a check box writes State only";
  EXPECT_EQ(Text.find("AutoSelect"), std::string::npos) << "defaults are not written";
  EXPECT_EQ(Text.find("WantReturns"), std::string::npos);
}

}  // namespace
}  // namespace fw
