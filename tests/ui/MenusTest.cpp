// Tests of menus: the item tree and its errors, shortcut texts, radio groups, shortcuts run by a
// form, popup tracking by mouse and keyboard, popups of controls, the menu bar of a form, and
// menus streamed as the children of their form.
#include <gtest/gtest.h>

#include "framework/core/Filer.h"
#include "framework/core/Streams.h"
#include "framework/graphics/Graphics.h"
#include "framework/ui/Menus.h"
#include "framework/controls/StdCtrls.h"
#include "support/TestControls.h"
#include "support/UiTestSupport.h"

namespace fw {
namespace {

using test::TTestBox;

// ---- Building menus -------------------------------------------------------------------------------

TMenuItem* NewItem(TComponent* Owner, const std::string& Name, const std::string& Caption) {
  // The item has an owner but stands in no menu yet. Ownership and place in the tree are separate:
  // the caller puts it somewhere with Add or Insert.
  auto* Item = new TMenuItem(Owner);
  Item->SetName(Name);
  Item->SetCaption(Caption);
  return Item;
}

TMenuItem* AddItem(TMenuItem* Parent, const std::string& Name, const std::string& Caption) {
  // The new item gets the owner of the menu, here the form, so the form can find it by name. This
  // needs Parent to be in a menu already: add a parent item before its sub-items, or they get no
  // owner.
  TMenuItem* Item = NewItem(Parent->GetParentMenu() ? Parent->GetParentMenu()->Owner() : nullptr, Name, Caption);
  Parent->Add(Item);
  return Item;
}

// Counts the clicks of the items it is wired to, by name.
struct TClickLog {
  std::vector<std::string> Names;
  void Wire(TMenuItem* Item) {
    // Keeps a pointer to this log, so the log must stay in place as long as the item can be
    // clicked. The cast relies on Wire being given menu items. The name is read at the time of the
    // click.
    Item->OnClick = TNotifyEvent([this](TObject* Sender) { Names.push_back(static_cast<TMenuItem*>(Sender)->Name()); });
  }
};

// Halves are rounded down: a row from 10 with a width of 25 gives 22. Takes a rectangle, unlike
// test::CenterOf, which takes a control.
TPoint CenterOf(const TRect& R) { return {R.Left + R.Width() / 2, R.Top + R.Height() / 2}; }

// P is in screen coordinates, as MenuItemRect gives them. The move comes first, so the menu sees
// the pointer arrive on the item before the button goes down.
void ClickAt(TPoint P) {
  test::MoveMouse(P);
  test::MouseDown();
  test::MouseUp();
}

// Runs Call, which opens a menu, with Steps run while the menu is open; a menu still open after
// them fails the test and is closed, so that no test hangs.
template <class F> void WithMenuSteps(std::vector<test::TStep> Steps, F&& Call) {
  // Added behind the caller's steps so that it runs last. An open menu holds up the call that
  // opened it, and the test would hang if nobody closed it.
  Steps.push_back([] {
    if (!MenuTracking()) return;
    ADD_FAILURE() << "the menu is still open after the test's steps";
    CancelMenuTracking();
  });
  // The steps run from inside the menu's own loop, while Call has not returned. The 0 is there
  // because the function handed over has to give a result and Call has none worth passing on.
  test::RunWithSteps(std::move(Steps), [&] {
    Call();
    return 0;
  });
}

// Returns when the menu has closed and the chosen item's click has run, so a test can check its
// log on the next line. It also lets steps capture the test's variables by reference.
void PopupWith(TPopupMenu* Menu, int X, int Y, std::vector<test::TStep> Steps) {
  WithMenuSteps(std::move(Steps), [&] { Menu->Popup(X, Y); });
}

class MenusTest : public test::TUiTest {
protected:
  // Builds six root items, at indexes 0 to 5: Cut, a separator, Hidden, Off, More with Deep
  // inside, and Paste. The tests count on this order, above all those that move by arrow keys.
  void SetUp() override {
    test::TUiTest::SetUp();
    Form = new TForm(Application);
    Form->SetBounds(100, 100, 400, 300);
    Popup = new TPopupMenu(Form);
    Popup->SetName("Popup");
    Cut = AddItem(Popup->Items(), "Cut", "Cu&t");
    // The caption "-" makes the item a separator.
    AddItem(Popup->Items(), "N1", "-");
    Hidden = AddItem(Popup->Items(), "Hidden", "&Hidden");
    Hidden->SetVisible(false);
    Off = AddItem(Popup->Items(), "Off", "&Off");
    Off->SetEnabled(false);
    More = AddItem(Popup->Items(), "More", "&More");
    // More must be in the popup by now, because AddItem takes the owner from the menu of the
    // parent.
    Deep = AddItem(More, "Deep", "&Deep");
    Paste = AddItem(Popup->Items(), "Paste", "&Paste");
    // More is left out: opening its sub-menu clicks it, and that would put extra names into the
    // log.
    for (TMenuItem* I : {Cut, Hidden, Off, Deep, Paste}) Log.Wire(I);
    Form->Show();   // keys go to the active window's focus
    test::PumpMessages();
  }

  TForm* Form = nullptr;
  TPopupMenu* Popup = nullptr;
  TMenuItem *Cut = nullptr, *Hidden = nullptr, *Off = nullptr, *More = nullptr, *Deep = nullptr,
            *Paste = nullptr;
  TClickLog Log;
};

// ---- The item tree --------------------------------------------------------------------------------

TEST_F(MenusTest, SubItemsKeepTheirOrderParentsAndIndexes) {
  TMenuItem* Root = Popup->Items();
  // The separator and the hidden item count too; being invisible does not take an item out of the
  // list.
  ASSERT_EQ(Root->Count(), 6);
  EXPECT_EQ(Root->IndexOf(Paste), 5);
  EXPECT_EQ(Deep->Parent(), More);
  EXPECT_EQ(Deep->GetParentMenu(), Popup);
  EXPECT_EQ(Root->Find("paste"), Paste) << "Find ignores '&' and case";
  EXPECT_EQ(Root->Find("&Cut"), Cut);
  EXPECT_EQ(Root->Find("Nothing"), nullptr);

  // Moves Paste from the end to the front, and the others go up by one, so Cut is now at 1.
  Paste->SetMenuIndex(0);
  EXPECT_EQ(Root->Items(0), Paste);
  EXPECT_EQ(Cut->MenuIndex(), 1);
  auto* Copy = NewItem(Form, "Copy", "&Copy");
  // Pushes what stood at 2 further down. Copy has the form as its owner, so taking it out again
  // below does not leave it without one.
  Root->Insert(2, Copy);
  EXPECT_EQ(Root->Items(2), Copy);
  Root->Delete(2);
  EXPECT_EQ(Copy->Parent(), nullptr) << "Delete takes the item out without freeing it";
  More->Add(Copy);
  // Copy is inside More at this point. An item finds its menu by way of its parents, so taking
  // More out cuts both off from the popup.
  Root->Remove(More);
  EXPECT_EQ(More->GetParentMenu(), nullptr);
  EXPECT_EQ(Copy->GetParentMenu(), nullptr);

  // Set before Clear, since Copy may not be touched afterwards. Delete and Remove merely take an
  // item out, while Clear destroys what it takes out.
  TComponentGuard CopyAlive(Copy);
  More->Clear();
  EXPECT_FALSE(CopyAlive.Alive()) << "Clear frees the sub-items";
  EXPECT_EQ(More->Count(), 0);
  // Remove has not freed it, so it is deleted here.
  delete More;
}

TEST_F(MenusTest, MisplacedItemsAreRefused) {
  TMenuItem* Root = Popup->Items();
  EXPECT_THROW(Root->Add(Cut), EMenuError) << "an item already in a menu";
  // Deep is below More already; putting More below Deep would close a ring, and no walk up the
  // parents would end.
  EXPECT_THROW(Deep->Add(More), EMenuError) << "an item into its own sub-item";
  EXPECT_THROW(More->Remove(Cut), EMenuError) << "removing what is not a sub-item";
  // The six items have the indexes 0 to 5, so 6 is the first one past the end.
  EXPECT_THROW(Root->Items(6), EMenuError);
  // The new item is owned by the form, which still has it after the refusal.
  EXPECT_THROW(Root->Insert(-1, NewItem(Form, "X", "x")), EMenuError);
  auto* Other = new TPopupMenu(Form);
  EXPECT_THROW(Root->Add(Other->Items()), EMenuError) << "another menu's item list";
}

TEST_F(MenusTest, DeletingAnItemFreesItsSubItemsAndLeavesItsParent) {
  TComponentGuard DeepAlive(Deep);
  // Takes Deep along as its sub-item and leaves the root with five of its six. Deep must also
  // vanish from the form's list of components, or the form would keep a dangling pointer.
  delete More;
  EXPECT_FALSE(DeepAlive.Alive());
  EXPECT_EQ(Popup->Items()->Count(), 5);
  EXPECT_EQ(Form->FindComponent("Deep"), nullptr) << "the form no longer lists what went";
  TComponentGuard CutAlive(Cut);
  // Cut is owned by the form and not by the menu, yet it has to go with the menu it stands in.
  delete Popup;
  EXPECT_FALSE(CutAlive.Alive()) << "a menu takes its items along";
}

TEST(ShortCuts, TextAndShortCutsConvertBothWays) {
  struct TCase {
    TShortCut Value;
    const char* Text;
  };
  // Each row is checked in both directions, so a text must be exactly what the conversion writes.
  // Modifiers come out as Shift, Ctrl, Alt, whatever their order in the set: {ssShift, ssCtrl}
  // gives "Shift+Ctrl+S".
  const TCase Cases[] = {
      {ShortCut('X', {ssCtrl}), "Ctrl+X"},
      {ShortCut(VK_F5, {}), "F5"},
      {ShortCut('S', {ssShift, ssCtrl}), "Shift+Ctrl+S"},
      {ShortCut(VK_DELETE, {}), "Del"},
      {ShortCut(VK_INSERT, {ssShift}), "Shift+Ins"},
      {ShortCut(VK_BACK, {ssAlt}), "Alt+BkSp"},
      {ShortCut(VK_RETURN, {ssCtrl}), "Ctrl+Enter"},
      {ShortCut(VK_NUMPAD0 + 7, {}), "Num 7"},
      {ShortCut(VK_OEM_PLUS, {ssCtrl}), "Ctrl+="},
      {ShortCut(VK_F12, {ssShift, ssCtrl, ssAlt}), "Shift+Ctrl+Alt+F12"},
  };
  for (const TCase& C : Cases) {
    EXPECT_EQ(ShortCutToText(C.Value), C.Text);
    EXPECT_EQ(TextToShortCut(C.Text), C.Value) << C.Text;
  }
  EXPECT_EQ(TextToShortCut("ctrl+x"), ShortCut('X', {ssCtrl})) << "any case";
  // A key name that is unknown or missing gives scNone as a whole; the Ctrl that was understood is
  // not kept.
  EXPECT_EQ(TextToShortCut("Ctrl+Banana"), scNone);
  EXPECT_EQ(TextToShortCut("Ctrl+"), scNone);
  EXPECT_EQ(ShortCutToText(scNone), "");
  // Both are filled in by ShortCutToKey, which takes them by reference.
  WORD Key;
  TShiftState Shift;
  ShortCutToKey(ShortCut('Q', {ssAlt}), Key, Shift);
  EXPECT_EQ(Key, 'Q');
  EXPECT_EQ(Shift, TShiftState{ssAlt});
}

TEST(ShortCuts, HotkeysAreTheCharacterAfterASingleAmpersand) {
  EXPECT_EQ(GetHotkey("&File"), 'F');
  EXPECT_EQ(GetHotkey("Save &as"), 'A');
  // The pair "&&" stands for an ampersand in the text and marks nothing, so the search goes on to
  // the "c". The result is in upper case, and '\0' means there is no hotkey.
  EXPECT_EQ(GetHotkey("Fish && &chips"), 'C');
  EXPECT_EQ(GetHotkey("None"), '\0');
  EXPECT_EQ(StripHotkey("Fish && &chips"), "Fish & chips");
}

TEST_F(MenusTest, CheckingARadioItemUnchecksOnlyTheRadioItemsOfItsGroup) {
  TMenuItem* Root = Popup->Items();
  // The group has to be set before an item is checked, as checking acts on the group the item is
  // in at that time.
  auto MakeRadio = [&](const char* Name, uint8_t Group) {
    TMenuItem* I = AddItem(Root, Name, Name);
    I->SetRadioItem(true);
    I->SetGroupIndex(Group);
    return I;
  };
  TMenuItem *A = MakeRadio("A", 1), *B = MakeRadio("B", 1), *Other = MakeRadio("Other", 2);
  TMenuItem* Plain = AddItem(Root, "Plain", "Plain");
  Plain->SetGroupIndex(1);
  A->SetChecked(true);
  Other->SetChecked(true);
  Plain->SetChecked(true);
  // B comes last, when A, Other and Plain are all checked and each could be wrongly cleared. A
  // alone shares both the group and the radio kind with B.
  B->SetChecked(true);
  EXPECT_FALSE(A->Checked());
  EXPECT_TRUE(B->Checked());
  EXPECT_TRUE(Other->Checked()) << "another group";
  EXPECT_TRUE(Plain->Checked()) << "not a radio item";
  // With AutoCheck a click changes the mark by itself. A radio item can be switched on that way
  // but not off, or its group could end up with nothing checked.
  B->SetAutoCheck(true);
  B->Click();
  EXPECT_TRUE(B->Checked()) << "clicking a checked radio item keeps it checked";
  Plain->SetAutoCheck(true);
  Plain->Click();
  EXPECT_FALSE(Plain->Checked()) << "AutoCheck toggles a plain item";
}

// ---- Shortcuts ----------------------------------------------------------------------------------

class MenuShortCutsTest : public MenusTest {
protected:
  void SetUp() override {
    // Comes first, because the lines below use the form and the popup items it makes.
    MenusTest::SetUp();
    Main = new TMainMenu(Form);
    Main->SetName("Main");
    File = AddItem(Main->Items(), "File", "&File");
    Save = AddItem(File, "Save", "&Save");
    Save->SetShortCut(ShortCut('S', {ssCtrl}));
    // The parent is logged as well, to show that it hears a shortcut before its sub-item does.
    Log.Wire(File);
    Log.Wire(Save);
    Form->SetMenu(Main);
    Box = new TTestBox(Form);
    Box->SetParent(Form);
    Box->SetBounds(10, 10, 100, 40);
    // These four items are in the popup menu. Their shortcuts are reached because the popup
    // belongs to Box and Box has the focus, so the focus set below matters.
    Cut->SetShortCut(ShortCut('X', {ssCtrl}));
    Off->SetShortCut(ShortCut(VK_F5, {}));
    Hidden->SetShortCut(ShortCut(VK_F6, {}));
    Deep->SetShortCut(ShortCut(VK_F7, {}));
    Box->SetPopupMenu(Popup);
    Form->Show();
    Form->FocusControl(Box);
    test::PumpMessages();
  }
  TMainMenu* Main = nullptr;
  TMenuItem *File = nullptr, *Save = nullptr;
  TTestBox* Box = nullptr;
};

TEST_F(MenuShortCutsTest, TheFormRunsShortcutsOfEnabledItemsBeforeTheFocusedControl) {
  struct TCase {
    WORD Key;
    TShiftState Shift;
    std::vector<std::string> Clicked;
  };
  const TCase Cases[] = {
      {'S', {ssCtrl}, {"File", "Save"}},   // the form's main menu; the parent hears it first
      {'X', {ssCtrl}, {"Cut"}},            // the popup menu of the focused control
      {VK_F7, {}, {"Deep"}},               // an item of a sub-menu
      {VK_F5, {}, {}},                     // a disabled item
      {VK_F6, {}, {"Hidden"}},             // a hidden item still answers its shortcut
  };
  WORD SeenByBox = 0;
  Box->OnKeyDown = TKeyEvent([&](TObject*, WORD& Key, TShiftState) {
    // Pressing Ctrl+S sends Ctrl as a key of its own first. Without this test that key would count
    // as seen by the box.
    if (Key != VK_CONTROL) SeenByBox = Key;
  });
  for (const TCase& C : Cases) {
    Log.Names.clear();
    // Cleared for each case, or a key the box saw earlier would be taken for this one.
    SeenByBox = 0;
    test::PressKey(C.Key, C.Shift);
    EXPECT_EQ(Log.Names, C.Clicked) << "key " << C.Key;
    // A key goes one way or the other. Ctrl+X clicks Cut and the box sees nothing; F5 belongs to a
    // disabled item, so nothing is clicked and the box gets the key.
    EXPECT_EQ(SeenByBox != 0, C.Clicked.empty()) << "a shortcut that ran is not the control's key " << C.Key;
  }
  // Deep itself stays enabled, so the block must come from looking at its parents too.
  More->SetEnabled(false);
  Log.Names.clear();
  test::PressKey(VK_F7);
  EXPECT_TRUE(Log.Names.empty()) << "an item under a disabled parent";

  // Measured on the screen, so a smaller Y means that the client area has moved up. File is the
  // one top item: hiding it empties the bar, and with a row of 20 pixels an origin at 143 goes to
  // 123.
  const int WithBar = Form->ClientOrigin().Y;
  File->SetVisible(false);   // a window hiding its menu bar's items keeps their keys
  test::PumpMessages();
  EXPECT_EQ(Form->ClientOrigin().Y, WithBar - GetSystemMetrics(SM_CYMENU)) << "a bar with nothing shown takes no row";
  Log.Names.clear();
  // File is still hidden here and Save is inside it, yet both hear the shortcut.
  test::PressKey('S', {ssCtrl});
  EXPECT_EQ(Log.Names, (std::vector<std::string>{"File", "Save"}));
  File->SetVisible(true);
  test::PumpMessages();
  EXPECT_EQ(Form->ClientOrigin().Y, WithBar) << "the row comes back with the first item shown";
}

// ---- Popup tracking -------------------------------------------------------------------------------

TEST_F(MenusTest, AClickOnAnItemRunsItAfterTheMenuCloses) {
  bool WasTracking = false;
  // Replaces the handler the fixture wired, so it writes to the log itself. In addition it notes
  // whether the menu was still being tracked while the click ran.
  Paste->OnClick = TNotifyEvent([&](TObject*) {
    WasTracking = MenuTracking();
    Log.Names.push_back("Paste");
  });
  PopupWith(Popup, 50, 60, {[&] {
    const TRect R = MenuItemRect(Paste);
    // A failed ASSERT leaves this step and not the test. The step added by WithMenuSteps then
    // closes the menu, so Popup can still return.
    ASSERT_FALSE(R.IsEmpty());
    EXPECT_GE(R.Left, 50);
    EXPECT_GE(R.Top, 60);
    EXPECT_TRUE(MenuItemRect(Hidden).IsEmpty()) << "a hidden item takes no room";
    ClickAt(CenterOf(R));
  }});
  EXPECT_EQ(Log.Names, std::vector<std::string>{"Paste"});
  EXPECT_FALSE(WasTracking) << "the menu's windows are gone when the click runs";
  // The choice is remembered after the menu has closed, whereas the item's rectangle is empty
  // again because nothing is on the screen.
  EXPECT_EQ(Popup->ChosenItem(), Paste);
  EXPECT_TRUE(MenuItemRect(Paste).IsEmpty());
}

// An item's bitmap stands in the mark column, which widens for it, transparent where its
// bottom-left pixel's colour is.
TEST_F(MenusTest, AnItemsBitmapShowsInTheMarkColumn) {
  TBitmap Picture;
  Picture.SetSize(24, 20);
  Picture.Canvas()->Brush()->SetColor(clRed);
  Picture.Canvas()->FillRect({0, 0, 24, 20});
  // The bottom-left pixel of the 24 by 20 picture names the transparent colour. The second teal
  // pixel, at 1, 1, is the one looked at later.
  Picture.Canvas()->SetPixels(0, 19, clTeal);
  Picture.Canvas()->SetPixels(1, 1, clTeal);
  Paste->SetBitmap(&Picture);
  PopupWith(Popup, 50, 60, {[&] {
    const TRect R = MenuItemRect(Paste);
    const TRect Other = MenuItemRect(Cut);
    // The row must leave at least 4 pixels beyond the picture's height of 20.
    EXPECT_GE(R.Height(), 20 + 4);
    EXPECT_LT(Other.Height(), R.Height()) << "only the item with the bitmap grows";
    // Works out where the picture's top-left corner falls: centred in a mark column of 30, so (30
    // - 24) / 2 = 3 from the row's left edge, and centred in the row, 2 pixels down if the row is
    // 24 high.
    const TPoint Corner{R.Left + (30 - 24) / 2, R.Top + (R.Height() - 20) / 2};
    EXPECT_EQ(test::ScreenPixelAt({Corner.X + 12, Corner.Y + 10}), test::PixelOfColor(clRed));
    // This is the teal pixel at 1, 1. The menu's own colour must show through there, while the
    // middle of the picture is red.
    EXPECT_EQ(test::ScreenPixelAt({Corner.X + 1, Corner.Y + 1}), test::PixelOfColor(clMenu)) << "transparent";
    test::SaveScreenshot(test::ScreenshotPath("PopupMenuBitmap"));
    ClickAt(CenterOf(R));
  }});
  EXPECT_EQ(Log.Names, std::vector<std::string>{"Paste"});
}

TEST_F(MenusTest, SubMenusOpenOnHoverAndTheirItemsCanBeChosen) {
  int MoreClicks = 0;
  // The fixture does not log More, so its clicks are counted here.
  More->OnClick = TNotifyEvent([&](TObject*) { ++MoreClicks; });
  // The first step goes onto More, off to Cut and back, and leaves the sub-menu open for the
  // second step. It has been opened twice by then, hence the two clicks at the end.
  PopupWith(Popup, 50, 60, {[&] {
                              EXPECT_TRUE(MenuItemRect(Deep).IsEmpty());
                              test::MoveMouse(CenterOf(MenuItemRect(More)));
                              EXPECT_FALSE(MenuItemRect(Deep).IsEmpty()) << "hovering a parent opens its sub-menu";
                              // Allows the sub-menu to overlap its parent's row by up to 8 pixels.
                              EXPECT_GE(MenuItemRect(Deep).Left, MenuItemRect(More).Right - 8);
                              test::SaveScreenshot(test::ScreenshotPath("PopupMenu"));
                              test::MoveMouse(CenterOf(MenuItemRect(Cut)));
                              EXPECT_TRUE(MenuItemRect(Deep).IsEmpty()) << "hovering another item closes it";
                              test::MoveMouse(CenterOf(MenuItemRect(More)));
                            },
                            [&] { ClickAt(CenterOf(MenuItemRect(Deep))); }});
  EXPECT_EQ(Log.Names, std::vector<std::string>{"Deep"});
  EXPECT_EQ(MoreClicks, 2) << "a parent hears its click each time its sub-menu opens";
}

TEST_F(MenusTest, DisabledItemsAndSeparatorsDoNotCloseTheMenu) {
  PopupWith(Popup, 50, 60, {[&] {
                              ClickAt(CenterOf(MenuItemRect(Off)));
                              EXPECT_TRUE(MenuTracking());
                              const TRect CutRect = MenuItemRect(Cut);
                              // A separator has no name in the fixture to ask a rectangle for, so
                              // the point is taken 3 pixels below the row above it.
                              ClickAt({CutRect.Left + 5, CutRect.Bottom + 3});   // the separator below Cut
                              EXPECT_TRUE(MenuTracking());
                            },
                            [] { test::PressKey(VK_ESCAPE); }});
  EXPECT_TRUE(Log.Names.empty());
  EXPECT_EQ(Popup->ChosenItem(), nullptr);
  EXPECT_FALSE(MenuTracking());
}

TEST_F(MenusTest, APressOutsideClosesTheMenuAndGoesNowhere) {
  auto* Box = new TTestBox(Form);
  Box->SetParent(Form);
  // Placed well away from the popup, which opens at 20, 20 on the screen, so that the click on the
  // box is a press outside the menu.
  Box->SetBounds(200, 150, 100, 80);
  Form->Show();
  test::PumpMessages();
  bool BoxPressed = false;
  Box->OnMouseDown = TMouseEvent([&](TObject*, TMouseButton, TShiftState, int, int) { BoxPressed = true; });
  PopupWith(Popup, 20, 20, {[&] { test::Click(Box); }});
  EXPECT_TRUE(Log.Names.empty());
  EXPECT_FALSE(BoxPressed) << "the press that closes a menu is eaten";
}

TEST_F(MenusTest, TheKeyboardMovesWithArrowsAndChoosesWithEnterAndAccelerators) {
  struct TCase {
    const char* What;
    std::vector<WORD> Keys;
    std::vector<std::string> Clicked;
  };
  // Down twice passes the separator and Hidden and stops on Off, where Enter does nothing and
  // leaves the menu open. Up twice from the start goes to Paste and then More; Right opens the
  // sub-menu with Deep selected. 'M' opens it as well, Left returns to More, and Down from there
  // is Paste.
  const TCase Cases[] = {
      {"down once is the first item", {VK_DOWN, VK_RETURN}, {"Cut"}},
      {"down skips the separator and the hidden item", {VK_DOWN, VK_DOWN, VK_RETURN}, {}},   // on Off
      {"up wraps to the last item", {VK_UP, VK_RETURN}, {"Paste"}},
      {"right opens a sub-menu", {VK_UP, VK_UP, VK_RIGHT, VK_RETURN}, {"Deep"}},
      {"an accelerator chooses", {'P'}, {"Paste"}},
      {"an accelerator opens a sub-menu", {'M', 'D'}, {"Deep"}},
      {"left closes a sub-menu", {'M', VK_LEFT, VK_DOWN, VK_RETURN}, {"Paste"}},
      {"escape closes", {VK_ESCAPE}, {}},
  };
  for (const TCase& C : Cases) {
    Log.Names.clear();
    PopupWith(Popup, 50, 60, {[&] {
                                for (WORD K : C.Keys) test::PressKey(K);
                              },
                              [] {
                                // Closes the menu for the case that ends on Off. In the others it
                                // is closed already, and Escape would go to the form.
                                if (MenuTracking()) test::PressKey(VK_ESCAPE);
                              }});
    EXPECT_EQ(Log.Names, C.Clicked) << C.What;
  }
}

TEST_F(MenusTest, OnPopupRunsFirstAndMayChangeTheItems) {
  TMenuItem* Added = nullptr;
  Popup->OnPopup = TNotifyEvent([&](TObject*) {
    // The menu is laid out after OnPopup has run, so an item added here gets a row, and the step
    // below can find and click it.
    Added = AddItem(Popup->Items(), "Added", "A&dded");
    Log.Wire(Added);
  });
  PopupWith(Popup, 50, 60, {[&] {
    ASSERT_NE(Added, nullptr);
    ClickAt(CenterOf(MenuItemRect(Added)));
  }});
  EXPECT_EQ(Log.Names, std::vector<std::string>{"Added"});
}

TEST_F(MenusTest, AMenuDeletedWhileOpenEndsItsSessionSafely) {
  TComponentGuard Alive(Popup);
  PopupWith(Popup, 50, 60, {[&] {
    // Opens the sub-menu first, so that the deletion has to clear away two open levels and not
    // one.
    test::MoveMouse(CenterOf(MenuItemRect(More)));
    // Popup's own call is still on the stack at this moment and has to find its way out without
    // the menu it was started on.
    delete Popup;
  }});
  EXPECT_FALSE(Alive.Alive());
  EXPECT_FALSE(MenuTracking());
  // The pointer moves across the place where the menu was. Anything left of the session would
  // react to that or to the messages pumped next.
  test::MoveMouse({60, 70});
  test::PumpMessages();
}

TEST_F(MenusTest, ItemsChangedWhileOpenShowAtOnce) {
  PopupWith(Popup, 50, 60, {[&] {
                              // Showing Hidden moves the rows below it down. The next step
                              // therefore asks for the rectangle of Off afresh and does not use an
                              // earlier one.
                              Hidden->SetVisible(true);
                              EXPECT_FALSE(MenuItemRect(Hidden).IsEmpty());
                              Off->SetEnabled(true);
                            },
                            [&] { ClickAt(CenterOf(MenuItemRect(Off))); }});
  EXPECT_EQ(Log.Names, std::vector<std::string>{"Off"});
}

TEST_F(MenusTest, APopupNearTheScreenEdgeOpensToTheOtherSideOfThePoint) {
  const int W = GetSystemMetrics(SM_CXSCREEN), H = GetSystemMetrics(SM_CYSCREEN);
  PopupWith(Popup, W - 5, H - 5, {[&] {
    const TRect R = MenuItemRect(Cut);
    // The menu has 5 pixels to the right of the point and 5 below, too few to open in the usual
    // direction. On a screen 1024 wide its right edge must stay at 1019 or less.
    EXPECT_LE(R.Right, W - 5);
    EXPECT_LE(MenuItemRect(Paste).Bottom, H - 5);
    test::PressKey(VK_ESCAPE);
  }});
}

TEST_F(MenusTest, APopupOpenedFromAMouseHookOnAPressIgnoresThatButtonsRelease) {
  // The way a designer opens its context menu: from its mouse hook, while the button is down.
  TPoint At;
  HHOOK Hook = SetWindowsHookCallback(WH_MOUSE, [&](int Code, WPARAM WParam, LPARAM LParam) -> LRESULT {
    // A hook may not act on a negative code. The test for the right button's press keeps the
    // release and the later clicks, which pass through this hook as well, from opening the menu
    // again.
    if (Code >= 0 && WParam == WM_RBUTTONDOWN) {
      const auto* Info = reinterpret_cast<const MOUSEHOOKSTRUCT*>(LParam);
      At = {Info->pt.X, Info->pt.Y};
      // Runs the whole menu session inside the hook: the call comes back after an item has been
      // chosen, and the press is passed on after that.
      Popup->Popup(At.X, At.Y);
    }
    return 0;
  });
  bool OpenAfterRelease = false;
  WithMenuSteps({[&] {
                  // The button went down before the menu was open, so its release belongs to no
                  // item. The pointer still stands on the menu's corner, where a release could
                  // otherwise choose or close.
                  test::MouseUp(TMouseButtonId::Right);
                  OpenAfterRelease = MenuTracking();
                  ClickAt(CenterOf(MenuItemRect(Paste)));
                }},
                [&] {
                  // Sets the point of the press, which the hook passes on as the corner of the
                  // menu.
                  test::MoveMouse({120, 130});
                  test::MouseDown(TMouseButtonId::Right);
                });
  // The hook refers to local variables, so it is removed before the test ends.
  UnhookWindowsHookEx(Hook);
  EXPECT_EQ(At, (TPoint{120, 130}));
  EXPECT_TRUE(OpenAfterRelease) << "the release at the menu's corner chooses nothing";
  EXPECT_EQ(Log.Names, std::vector<std::string>{"Paste"});
}

// ---- Popup menus of controls ---------------------------------------------------------------------

TEST_F(MenusTest, ARightClickOnAControlPopsItsMenuUpWhenAutoPopupIsSet) {
  auto* Box = new TTestBox(Form);
  Box->SetParent(Form);
  Box->SetBounds(10, 10, 100, 40);
  Box->SetPopupMenu(Popup);
  Form->Show();
  test::PumpMessages();
  bool Shown = false;
  WithMenuSteps({[&] {
                  Shown = MenuTracking();
                  // The menu records which control it was opened for and where. The point is that
                  // of the click, the middle of the box, in screen coordinates.
                  EXPECT_EQ(Popup->PopupComponent(), Box);
                  EXPECT_EQ(Popup->PopupPoint(), Box->ClientToScreen(test::CenterOf(Box)));
                  ClickAt(CenterOf(MenuItemRect(Cut)));
                }},
                [&] { test::Click(Box, TMouseButtonId::Right); });
  EXPECT_TRUE(Shown);
  EXPECT_EQ(Log.Names, std::vector<std::string>{"Cut"});

  Popup->SetAutoPopup(false);
  // No steps are given because no menu is expected; the box still has its popup menu and must
  // leave it closed.
  test::Click(Box, TMouseButtonId::Right);
  EXPECT_FALSE(MenuTracking()) << "without AutoPopup a right click shows nothing";
}

// ---- The menu bar ------------------------------------------------------------------------------

class MenuBarTest : public test::TUiTest {
protected:
  // The menu is neither attached nor the form shown here. Each test does that itself, so one of
  // them can measure the form without a bar first.
  void SetUp() override {
    test::TUiTest::SetUp();
    Form = new TForm(Application);
    Form->SetBounds(50, 40, 400, 300);
    Main = new TMainMenu(Form);
    File = AddItem(Main->Items(), "File", "&File");
    Open = AddItem(File, "Open", "&Open");
    Exit = AddItem(File, "Exit", "E&xit");
    Edit = AddItem(Main->Items(), "Edit", "&Edit");
    Undo = AddItem(Edit, "Undo", "&Undo");
    Help = AddItem(Main->Items(), "Help", "&Help");   // a command of its own on the bar
    // File and Edit are not logged, so the log holds chosen commands and not the opening of
    // drop-downs.
    for (TMenuItem* I : {Open, Exit, Undo, Help}) Log.Wire(I);
  }
  TForm* Form = nullptr;
  TMainMenu* Main = nullptr;
  TMenuItem *File = nullptr, *Open = nullptr, *Exit = nullptr, *Edit = nullptr, *Undo = nullptr,
            *Help = nullptr;
  TClickLog Log;
};

TEST_F(MenuBarTest, TheBarTakesItsHeightFromTheClientAreaAndIsPaintedInTheFrame) {
  Form->Show();
  test::PumpMessages();
  // The height without a bar, for two comparisons: it must shrink by one menu row with the bar and
  // come back in full without it. The outer height stays at 300 throughout.
  const int Without = Form->ClientHeight();
  Form->SetMenu(Main);
  test::PumpMessages();
  EXPECT_EQ(MenuBarHeight(Form), GetSystemMetrics(SM_CYMENU));
  EXPECT_EQ(Form->ClientHeight(), Without - GetSystemMetrics(SM_CYMENU));
  EXPECT_EQ(Form->Height(), 300) << "the window keeps its size";
  const TRect Bar = MenuBarRect(Form);
  RECT Window;
  GetWindowRect(Form->Handle(), &Window);
  // MenuBarRect counts from the window's corner, so the window's position is added to compare it
  // with the screen. MenuItemRect gives screen coordinates and needs no such step.
  EXPECT_EQ(Bar.Bottom + Window.Top, Form->ClientOrigin().Y) << "the bar ends where the client area starts";
  const TRect FileRect = MenuItemRect(File);
  ASSERT_FALSE(FileRect.IsEmpty());
  // HTMENU is the answer by which Windows treats a press at this point as one on the menu and not
  // on the client area.
  EXPECT_EQ(SendMessage(Form->Handle(), WM_NCHITTEST, 0, PointToLParam(FileRect.Left + 2, FileRect.Top + 2)),
            HTMENU);
  // A point 3 pixels in from the bar's right end, beyond the last item, so it shows the bar's
  // background and no caption.
  EXPECT_EQ(test::ScreenPixelAt({Window.Left + Bar.Right - 3, Window.Top + Bar.Top + 3}),
            test::PixelOfColor(clMenu));
  test::SaveScreenshot(test::ScreenshotPath("MenuBar"));
  Form->SetMenu(static_cast<TMainMenu*>(nullptr));
  test::PumpMessages();
  EXPECT_EQ(Form->ClientHeight(), Without);
}

TEST_F(MenuBarTest, ATopItemOpensItsDropDownWhoseItemsCanBeChosen) {
  Form->SetMenu(Main);
  Form->Show();
  test::PumpMessages();
  // The click on File is made by the last argument and does not return while the bar is tracked.
  // The steps run during that time: the first moves from File to Edit, the second chooses in
  // Edit's drop-down.
  WithMenuSteps({[&] {
                  EXPECT_TRUE(MenuTracking());
                  const TRect OpenRect = MenuItemRect(Open);
                  ASSERT_FALSE(OpenRect.IsEmpty()) << "the drop-down of File shows";
                  // The rows of the drop-down begin 3 pixels inside its edge, so its edge is in
                  // line with the item on the bar.
                  EXPECT_EQ(OpenRect.Left - 3, MenuItemRect(File).Left);
                  test::MoveMouse(CenterOf(MenuItemRect(Edit)));
                  EXPECT_TRUE(MenuItemRect(Open).IsEmpty()) << "moving along the bar switches drop-downs";
                  EXPECT_FALSE(MenuItemRect(Undo).IsEmpty());
                },
                [&] { ClickAt(CenterOf(MenuItemRect(Undo))); }},
                [&] { ClickAt(CenterOf(MenuItemRect(File))); });
  EXPECT_EQ(Log.Names, std::vector<std::string>{"Undo"});
  // A top item without sub-items is a command: the bar tracks from the press to the release.
  WithMenuSteps({[] { test::MouseUp(); }}, [&] {
    test::MoveMouse(CenterOf(MenuItemRect(Help)));
    test::MouseDown();
  });
  EXPECT_EQ(Log.Names, (std::vector<std::string>{"Undo", "Help"}));
}

TEST_F(MenuBarTest, TheKeyboardOpensTheBarWithF10AndAltAccelerators) {
  auto* Box = new TTestBox(Form);
  Box->SetParent(Form);
  Box->SetBounds(10, 10, 100, 40);
  Form->SetMenu(Main);
  Form->Show();
  Form->FocusControl(Box);
  test::PumpMessages();
  // One key for each step. F10 alone opens no drop-down; the first Down opens File with Open
  // selected, the second goes on to Exit, and Enter chooses it.
  WithMenuSteps({[] { test::PressKey(VK_DOWN); }, [] { test::PressKey(VK_DOWN); }, [] { test::PressKey(VK_RETURN); }},
                [] { test::PressKey(VK_F10); });
  EXPECT_EQ(Log.Names, std::vector<std::string>{"Exit"}) << "F10, Down opens File, Down moves to Exit";
  WithMenuSteps({[] { test::PressKey('U'); }}, [] { test::PressKey('E', {ssAlt}); });
  EXPECT_EQ(Log.Names, (std::vector<std::string>{"Exit", "Undo"})) << "Alt+E opens Edit, U chooses Undo";
  // Alt+F opens File, and Right goes along the bar to Edit, whose drop-down opens in its place.
  // One Escape closes that, the next leaves the bar, and nothing is chosen.
  WithMenuSteps({[] { test::PressKey(VK_RIGHT); }, [] { test::PressKey(VK_ESCAPE); }, [] { test::PressKey(VK_ESCAPE); }},
                [] { test::PressKey('F', {ssAlt}); });
  EXPECT_EQ(Log.Names.size(), 2u) << "Escape closes the drop-down, then the bar";
  // After Alt alone the first Enter opens File with Open selected, and the second chooses it.
  WithMenuSteps({[] { test::PressKey(VK_RETURN); }, [] { test::PressKey(VK_RETURN); }},
                [] { test::PressKey(VK_MENU); });
  EXPECT_EQ(Log.Names.back(), "Open") << "Alt alone puts the bar under the keyboard";
  auto* Button = new TButton(Form);
  Button->SetParent(Form);
  Button->SetBounds(10, 60, 75, 25);
  // Shares the letter E with the Edit menu, so that Alt+E has two takers.
  Button->SetCaption("&Edit it");
  int Pressed = 0;
  Button->OnClick = TNotifyEvent([&](TObject*) { ++Pressed; });
  // No steps of its own, but WithMenuSteps still adds its check: had the bar opened, the test
  // would fail and the menu would be closed.
  WithMenuSteps({}, [] { test::PressKey('E', {ssAlt}); });
  EXPECT_EQ(Pressed, 1) << "a control's accelerator comes before the bar's";
  EXPECT_EQ(Log.Names.back(), "Open");
  // Box had the focus from the start, so any letter or arrow that slipped past the menu would have
  // been recorded here.
  EXPECT_TRUE(Box->Typed.empty()) << "keys of the menu do not reach the control";
}

// ---- Streaming ------------------------------------------------------------------------------------

class TMenuForm : public TForm {
  FW_COMPONENT(TMenuForm, TForm)
public:
  explicit TMenuForm(TComponent* AOwner) : TForm(AOwner) {}
  int Saves = 0;
  void SaveClick(TObject*) { ++Saves; }
};
// Publishing the method gives it the name under which the stream stores the handler and by which
// the reader finds it again in the copy.
FW_PUBLISHED(TMenuForm) { p.Method<&TMenuForm::SaveClick>("SaveClick"); }

TEST_F(MenuBarTest, MenusAreWrittenWithTheirItemsAsChildrenAndReadBack) {
  RegisterClass(TMenuForm::StaticClass());
  auto* Source = Create<TMenuForm>(Application);
  Source->SetName("MenuForm");
  auto* M = new TMainMenu(Source);
  M->SetName("MainMenu1");
  // Made with the form as owner and placed in the menu afterwards. The copy must show the same
  // split: the form owns the items, the menu holds them.
  TMenuItem* F = NewItem(Source, "File1", "&File");
  M->Items()->Add(F);
  TMenuItem* S = NewItem(Source, "Save1", "&Save");
  F->Add(S);
  // From here on the properties get values a new item would not have, so that a property lost in
  // the stream shows up as a difference.
  S->SetShortCut(ShortCut('S', {ssCtrl}));
  S->SetHint("Saves the file");
  S->SetTag(42);
  // Bound to Source. After reading, the copy's item must call the copy and not this form.
  S->OnClick = Bind<&TMenuForm::SaveClick>(Source);
  TMenuItem* R = NewItem(Source, "Radio1", "&Radio");
  F->Add(R);
  R->SetRadioItem(true);
  R->SetGroupIndex(3);
  R->SetChecked(true);
  R->SetEnabled(false);
  TMenuItem* H = NewItem(Source, "Hidden1", "Hidden");
  M->Items()->Add(H);
  H->SetVisible(false);
  // The form's reference to its menu is streamed as well and has to lead to the copy's own menu
  // afterwards.
  Source->SetMenu(M);

  TMemoryStream Stream;
  WriteComponentToStream(&Stream, Source);
  // Back to the start, since writing has left the position at the end.
  Stream.SetPosition(0);
  // Made with plain new and given nothing, so the menu and the items found in it below come from
  // the stream.
  auto* Copy = new TMenuForm(Application);
  ReadComponentFromStream(&Stream, Copy);

  auto* CopyMenu = dyn_cast<TMainMenu>(Copy->FindComponent("MainMenu1"));
  ASSERT_NE(CopyMenu, nullptr);
  EXPECT_EQ(Copy->Menu(), CopyMenu) << "the form's Menu reference is resolved";
  ASSERT_EQ(CopyMenu->Items()->Count(), 2);
  TMenuItem* CF = CopyMenu->Items()->Items(0);
  EXPECT_EQ(CF->Name(), "File1");
  EXPECT_EQ(CF->Owner(), Copy) << "items belong to the form";
  ASSERT_EQ(CF->Count(), 2);
  TMenuItem* CS = CF->Items(0);
  EXPECT_EQ(CS->Caption(), "&Save");
  EXPECT_EQ(CS->ShortCut(), ShortCut('S', {ssCtrl}));
  EXPECT_EQ(CS->Hint(), "Saves the file");
  EXPECT_EQ(CS->Tag(), 42);
  ASSERT_TRUE(CS->OnClick.Assigned()) << "the handler is bound by name";
  // Copy's counter must go up, which shows that the handler runs on the form that was read.
  CS->Click();
  EXPECT_EQ(Copy->Saves, 1);
  TMenuItem* CR = CF->Items(1);
  EXPECT_TRUE(CR->RadioItem());
  EXPECT_EQ(CR->GroupIndex(), 3);
  EXPECT_TRUE(CR->Checked());
  EXPECT_FALSE(CR->Enabled());
  EXPECT_FALSE(CopyMenu->Items()->Items(1)->Visible());
  EXPECT_EQ(CS->GetParentComponent(), CF);
  // A top item reports the menu itself as its parent component, not the root item the menu keeps
  // its list in.
  EXPECT_EQ(CF->GetParentComponent(), CopyMenu);
}

}  // namespace
}  // namespace fw
