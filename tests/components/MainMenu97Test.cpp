// Tests of the menu bar toolbar: one drop-down button per top item, copies of the items at
// every depth named "_" plus the source's name and carrying its settings as they were when the
// bar was built, click handlers reached through the copies and the buttons, rebuilding, a menu
// that goes away, and the stored bitmaps setting.
#include "components/MainMenu97.h"

#include <gtest/gtest.h>

#include "framework/core/Filer.h"
#include "framework/core/Streams.h"
#include "framework/core/TextForm.h"
#include "framework/win/Windows.h"
#include "tests/components/ComponentsTestForm.h"

namespace ombrix {
namespace {

using namespace fw;
using fw::test::PumpMessages;

// A bitmap of one colour with a different top-left pixel, so that a flipped or shifted image shows.
std::unique_ptr<TBitmap> Solid(int Width, int Height, uint32_t Color) {
  auto Bitmap = std::make_unique<TBitmap>();
  // Every pixel is written below, so nothing depends on what a newly sized bitmap contains.
  Bitmap->SetSize(Width, Height);
  for (int Y = 0; Y < Height; ++Y)
    for (int X = 0; X < Width; ++X) Bitmap->ScanLine(Y)[X] = Color;
  Bitmap->ScanLine(0)[0] = 0x00FF00;
  return Bitmap;
}

std::string Hex(const std::string& Bytes) {
  static const char Digits[] = "0123456789ABCDEF";
  std::string Out;
  // The bytes are taken as unsigned, because a negative char would index outside the digits. The
  // byte 0xFE gives "F" from its upper four bits and "E" from its lower four.
  for (unsigned char C : Bytes) Out += {Digits[C >> 4], Digits[C & 15]};
  return Out;
}

// Null on either side counts as different, even when both are null, so a missing bitmap cannot
// pass as a match.
bool SamePixels(const TBitmap* A, const TBitmap* B) {
  if (!A || !B || A->Width() != B->Width() || A->Height() != B->Height()) return false;
  for (int Y = 0; Y < A->Height(); ++Y)
    for (int X = 0; X < A->Width(); ++X)
      if (A->ScanLine(Y)[X] != B->ScanLine(Y)[X]) return false;
  return true;
}

// Builds a menu with File1 and Help1 at the top. File1 holds LoadForm, a separator and Options1,
// which in turn holds EditorMDI and EditorSDI. Help1 has no sub-items. The bar is docked but not
// yet connected to the menu, so each test decides when the copies are made.
class MainMenu97Test : public test::TComponentsTest {
protected:
  void SetUp() override {
    TComponentsTest::SetUp();
    Menu = new TMainMenu(Form);
    File1 = AddItem(Menu->Items(), "File1", "&File");
    LoadForm = AddItem(File1, "LoadForm", "&Load form");
    // The settings from here on are chosen to differ from a plain new item, so a copy that missed
    // one would not match by chance.
    LoadForm->SetShortCut(ShortCut('O', TShiftState{ssCtrl}));
    LoadForm->SetHint("Open a form");
    LoadForm->SetHelpContext(12);
    LoadForm->SetTag(-2);
    AddItem(File1, "N1", "-");
    Options1 = AddItem(File1, "Options1", "&Options");
    EditorMDI = AddItem(Options1, "EditorMDI", "MDI");
    EditorSDI = AddItem(Options1, "EditorSDI", "SDI");
    for (TMenuItem* Item : {EditorMDI, EditorSDI}) {
      // Both items share one radio group, so checking one affects the other; this is what can go
      // wrong when a checked item is copied.
      Item->SetRadioItem(true);
      Item->SetGroupIndex(3);
    }
    EditorMDI->SetChecked(true);
    EditorSDI->SetEnabled(false);
    EditorSDI->SetVisible(false);
    EditorSDI->SetAutoCheck(true);
    Help1 = AddItem(Menu->Items(), "Help1", "&Help");
    // Records the name of the sender, which shows whether the source or its "_" copy was clicked,
    // though both run the same handler.
    for (TMenuItem* Item : {LoadForm, EditorMDI, EditorSDI, Help1})
      Item->OnClick = [this](TObject* Sender) { Clicked.push_back(static_cast<TComponent*>(Sender)->Name()); };
    Dock = new TDock97(Form);
    Dock->SetParent(Form);
    Bar = new TMainMenu97(Form);
    // The tests that save the form and read it again look the bar up by this name.
    Bar->SetName("OmMenus97");
    Bar->SetDockedTo(Dock);
  }
  TMenuItem* AddItem(TMenuItem* Parent, const char* Name, const char* Caption) {
    // The form owns the item, while Add places it in the menu; names are looked up through the
    // owner.
    auto* Item = new TMenuItem(Form);
    Item->SetName(Name);
    Item->SetCaption(Caption);
    Parent->Add(Item);
    return Item;
  }
  // The copies belong to the form like their sources, so they are found there by name. The result
  // is null when there is no such copy, which tests use to check that copies are gone.
  TMenuItem* CopyOf(const char* Name) { return dyn_cast<TMenuItem>(Form->FindComponent(std::string("_") + Name)); }

  TMainMenu* Menu = nullptr;
  TMenuItem *File1 = nullptr, *LoadForm = nullptr, *Options1 = nullptr, *EditorMDI = nullptr,
            *EditorSDI = nullptr, *Help1 = nullptr;
  TDock97* Dock = nullptr;
  TMainMenu97* Bar = nullptr;
  std::vector<std::string> Clicked;
};

TEST_F(MainMenu97Test, EachTopItemBecomesADropDownButtonWithAPopupOfCopies) {
  Bar->SetMenu(Menu);
  ASSERT_EQ(Bar->MenuCount(), 2);
  EXPECT_EQ(Bar->Buttons(0)->Caption(), "&File");
  EXPECT_EQ(Bar->Buttons(0)->DropdownMenu(), Bar->Menus(0));
  // Help1 has nothing to drop down, so its button runs the item itself when clicked.
  EXPECT_EQ(Bar->Buttons(1)->DropdownMenu(), nullptr) << "an item without sub-items opens nothing";
  EXPECT_EQ(Bar->Buttons(0)->Parent(), Bar);
  TMenuItem* Root = Bar->Menus(0)->Items();
  // The separator counts as an item, so File1 has three.
  ASSERT_EQ(Root->Count(), 3);
  EXPECT_EQ(Root->Items(0), CopyOf("LoadForm"));
  EXPECT_TRUE(Root->Items(1)->IsLine());
  ASSERT_EQ(Root->Items(2)->Count(), 2) << "copies at every depth";
  // EditorSDI is hidden, yet it is copied and keeps its position.
  EXPECT_EQ(Root->Items(2)->Items(1), CopyOf("EditorSDI"));
  EXPECT_EQ(Bar->TopItems(0), CopyOf("File1"));
  EXPECT_EQ(Bar->FindItemCopy("_editorsdi"), CopyOf("EditorSDI")) << "any case";
  EXPECT_EQ(Bar->FindItemCopy("_Nothing"), nullptr);
  EXPECT_THROW(Bar->Buttons(2), EListError);
}

TEST_F(MainMenu97Test, CopiesCarryEverySettingOfTheirSourceAtEachDepth) {
  Bar->SetMenu(Menu);
  for (TMenuItem* Source : {File1, LoadForm, Options1, EditorMDI, EditorSDI, Help1}) {
    TMenuItem* Copy = CopyOf(Source->Name().c_str());
    ASSERT_NE(Copy, nullptr) << Source->Name();
    EXPECT_EQ(Copy->Owner(), Form) << "owned by the bar's owner";
    // Each setting is compared on its own and keeps its name, so a failure says which one was lost
    // and on which item.
    struct TAttr {
      const char* Name;
      bool Same;
    };
    const TAttr Attrs[] = {
        {"Caption", Copy->Caption() == Source->Caption()},
        {"Enabled", Copy->Enabled() == Source->Enabled()},
        {"Checked", Copy->Checked() == Source->Checked()},
        {"RadioItem", Copy->RadioItem() == Source->RadioItem()},
        {"GroupIndex", Copy->GroupIndex() == Source->GroupIndex()},
        {"AutoCheck", Copy->AutoCheck() == Source->AutoCheck()},
        {"ShortCut", Copy->ShortCut() == Source->ShortCut()},
        {"Hint", Copy->Hint() == Source->Hint()},
        {"HelpContext", Copy->HelpContext() == Source->HelpContext()},
        {"Tag", Copy->Tag() == Source->Tag()},
        {"Visible", Copy->Visible() == Source->Visible()},
        {"OnClick", Copy->OnClick.Method() == Source->OnClick.Method()},
    };
    for (const TAttr& A : Attrs) EXPECT_TRUE(A.Same) << A.Name << " of " << Copy->Name();
  }
  EXPECT_TRUE(CopyOf("EditorMDI")->Checked()) << "a checked radio copy stays checked beside its siblings";
  EXPECT_EQ(CopyOf("LoadForm")->Tag(), -2);
  EXPECT_FALSE(CopyOf("EditorSDI")->Visible());
}

TEST_F(MainMenu97Test, ClickHandlersFireThroughTheCopiesTheButtonsAndTheOpenedMenu) {
  Bar->SetMenu(Menu);
  // Works before the form is shown, since clicking an item in code needs no window.
  CopyOf("EditorMDI")->Click();
  EXPECT_EQ(Clicked, (std::vector<std::string>{"_EditorMDI"})) << "the source's handler, the copy as Sender";
  ShowForm();
  Clicked.clear();
  fw::test::Click(Bar->Buttons(1));
  EXPECT_EQ(Clicked, (std::vector<std::string>{"_Help1"})) << "a button without a menu runs its item";
  Clicked.clear();
  // The open menu runs its own message loop, so the click does not return until a choice is made.
  // The keys are therefore handed over as steps to run meanwhile: Down selects the first item and
  // Return chooses it.
  fw::test::RunWithSteps({[] { fw::test::PressKey(VK_DOWN); }, [] { fw::test::PressKey(VK_RETURN); }},
                         [&] { fw::test::Click(Bar->Buttons(0)); });
  PumpMessages();
  EXPECT_EQ(Clicked, (std::vector<std::string>{"_LoadForm"})) << "chosen from the dropped-down copies";
}

TEST_F(MainMenu97Test, CopiesKeepTheStateOfTheBuildUntilRebuiltAndOutliveTheirMenu) {
  Bar->SetMenu(Menu);
  // Changes the source after the build; the copy must not follow until Rebuild is called.
  LoadForm->SetCaption("Open");
  LoadForm->SetEnabled(false);
  EXPECT_EQ(CopyOf("LoadForm")->Caption(), "&Load form") << "separate elements";
  EXPECT_TRUE(CopyOf("LoadForm")->Enabled());
  AddItem(Menu->Items(), "Window1", "&Window");
  Bar->Rebuild();
  EXPECT_EQ(Bar->MenuCount(), 3);
  EXPECT_EQ(CopyOf("LoadForm")->Caption(), "Open");
  EXPECT_FALSE(CopyOf("LoadForm")->Enabled());
  int Copies = 0;
  // Counts all components with the name, because a lookup by name would find one and not show that
  // an old copy was still there.
  for (int I = 0; I < Form->ComponentCount(); ++I) Copies += Form->Components(I)->Name() == "_LoadForm";
  EXPECT_EQ(Copies, 1) << "the old copies went";
  // The bar must notice that its menu is gone and drop its pointer, but keep the buttons and
  // copies, which do not belong to the menu.
  delete Menu;
  EXPECT_EQ(Bar->Menu(), nullptr);
  EXPECT_EQ(Bar->MenuCount(), 3) << "the bar stays as built";
  // A copy can be deleted from outside as well; the bar then has to clear its entry and not keep a
  // dangling pointer.
  delete CopyOf("File1");
  EXPECT_EQ(Bar->TopItems(0), nullptr) << "a copy deleted elsewhere is let go";
  // The menu is already null at this point, yet setting null must still clear the copies left from
  // the last build.
  Bar->SetMenu(nullptr);
  EXPECT_EQ(Bar->MenuCount(), 0);
  EXPECT_EQ(CopyOf("LoadForm"), nullptr);
}

TEST_F(MainMenu97Test, TheMenuAndTheBitmapsAreReadFromALayoutAndTheBarBuiltAfter) {
  TForm* Read = new TForm(Application);
  // The bar comes before MainMenu1 in the layout, so its Menu refers to something not read yet.
  // The copies can be built only once that reference has been resolved and the items of the menu
  // exist.
  TextToComponent(R"(object Form: TForm
  object D0: TDock97
    object OmMenus97: TMainMenu97
      Caption = 'Menus'
      Menu = MainMenu1
      Bitmaps.Data = {0102FF}
    end
  end
  object MainMenu1: TMainMenu
    object Tools1: TMenuItem
      Caption = '&Tools'
      object Newform1: TMenuItem
        Caption = 'New form'
        Tag = -3
      end
    end
  end
end)",
                  Read);
  auto* ReadBar = dyn_cast<TMainMenu97>(Read->FindComponent("OmMenus97"));
  ASSERT_NE(ReadBar, nullptr);
  EXPECT_EQ(ReadBar->Menu(), Read->FindComponent("MainMenu1"));
  ASSERT_EQ(ReadBar->MenuCount(), 1);
  auto* Copy = dyn_cast<TMenuItem>(Read->FindComponent("_Newform1"));
  ASSERT_NE(Copy, nullptr);
  EXPECT_EQ(Copy->Tag(), -3);
  // The length is given because the value is raw bytes. These three are no bitmap list of ours,
  // but they are kept as read.
  EXPECT_EQ(ReadBar->Bitmaps()->Data(), std::string("\x01\x02\xFF", 3));
  const std::string Text = ComponentToText(Read);
  EXPECT_NE(Text.find("Bitmaps.Data = {"), std::string::npos) << Text;
  // The form owns the copies, so without special care they would be saved with it and clash with
  // new ones at the next load.
  EXPECT_EQ(Text.find("_Newform1"), std::string::npos) << "the copies are not part of the layout\n" << Text;
}

// ---- The menu item bitmaps ----------------------------------------------------------------------

TEST_F(MainMenu97Test, BitmapsAreKeptPerItemNameAndSurviveABinaryAndATextSave) {
  auto Red = Solid(3, 2, 0xFF0000);
  auto Blue = Solid(16, 16, 0x0000FF);
  TMenuItemBitmaps* Bitmaps = Bar->Bitmaps();
  Bitmaps->SetBitmap("LoadForm", Red.get());
  Bitmaps->SetBitmap("Help1", Blue.get());
  // Replaces the bitmap of the first entry and keeps that entry's spelling, so the name at index 0
  // stays "LoadForm".
  Bitmaps->SetBitmap("loadform", Blue.get());   // the same item, any case
  Bitmaps->SetBitmap("Options1", Red.get());
  Bitmaps->ClearBitmap("OPTIONS1");
  // LoadForm and Help1 remain: "loadform" added no entry, and Options1 was added and then cleared
  // under another spelling.
  ASSERT_EQ(Bitmaps->Count(), 2);
  EXPECT_EQ(Bitmaps->Names(0), "LoadForm");
  EXPECT_TRUE(SamePixels(Bitmaps->Bitmap("LOADFORM"), Blue.get()));
  EXPECT_EQ(Bitmaps->Bitmap("Options1"), nullptr);
  EXPECT_THROW(Bitmaps->SetBitmap("", Red.get()), EInvalidOperation);
  EXPECT_THROW(Bitmaps->Names(2), EListError);
  // Puts red back, which the comparisons after reading expect.
  Bitmaps->SetBitmap("LoadForm", Red.get());

  struct TWay {
    const char* Name;
    // Saves the first component and reads the result into the second, so one set of checks serves
    // both formats.
    std::function<void(TComponent*, TComponent*)> SaveAndRead;
  };
  const TWay Ways[] = {
      {"binary",
       [](TComponent* From, TComponent* Into) {
         TMemoryStream Stream;
         WriteComponentToStream(&Stream, From);
         // Writing leaves the position at the end; reading has to start from the beginning.
         Stream.SetPosition(0);
         ReadComponentFromStream(&Stream, Into);
       }},
      {"text", [](TComponent* From, TComponent* Into) { TextToComponent(ComponentToText(From), Into); }},
  };
  // The saved form refers to the menu by name, so the menu needs one for the bar to find it again.
  Menu->SetName("MainMenu1");
  Bar->SetMenu(Menu);
  for (const TWay& Way : Ways) {
    SCOPED_TRACE(Way.Name);
    auto* Read = new TForm(Application);
    Way.SaveAndRead(Form, Read);
    auto* ReadBar = dyn_cast<TMainMenu97>(Read->FindComponent("OmMenus97"));
    ASSERT_NE(ReadBar, nullptr);
    EXPECT_EQ(ReadBar->Bitmaps()->Data(), Bitmaps->Data()) << "the same bytes again";
    EXPECT_TRUE(SamePixels(ReadBar->Bitmaps()->Bitmap("LoadForm"), Red.get()));
    EXPECT_TRUE(SamePixels(ReadBar->Bitmaps()->Bitmap("Help1"), Blue.get()));
    // Shows that reading the bitmaps and building the bar work together: the copy is made during
    // loading and still gets its picture.
    auto* Copy = dyn_cast<TMenuItem>(Read->FindComponent("_Help1"));
    ASSERT_NE(Copy, nullptr);
    EXPECT_TRUE(SamePixels(Copy->Bitmap(), Blue.get())) << "the bar built after reading has the bitmaps";
    // Removes the form before the next way is tried; forms that are not deleted here stay with
    // Application.
    delete Read;
  }
  Bitmaps->Clear();
  EXPECT_EQ(Bitmaps->Data(), "");
  EXPECT_EQ(ComponentToText(Form).find("Bitmaps.Data"), std::string::npos) << "nothing stored without bitmaps";
}

TEST_F(MainMenu97Test, ForeignBitmapDataIsWrittenBackByteForByteUntilTheBitmapsAreEdited) {
  // The lengths are explicit because a zero byte would otherwise end the string. The first blob is
  // four bytes plus the eight of "not ours", which makes 12.
  const std::string Blobs[] = {
      std::string("\x00\x01\xFE\xFFnot ours", 12),
      std::string("OMIB\x02\x00\x00\x00\x00\x00", 10),   // our signature, a version we do not know
      std::string("OMI", 3),
  };
  for (const std::string& Blob : Blobs) {
    SCOPED_TRACE(Hex(Blob));
    Bar->Bitmaps()->SetData(Blob);
    // Data that is not understood raises no error here; it simply yields no bitmaps, and the bytes
    // are kept aside.
    EXPECT_EQ(Bar->Bitmaps()->Count(), 0);
    auto* Read = new TForm(Application);
    TMemoryStream Stream;
    WriteComponentToStream(&Stream, Form);
    Stream.SetPosition(0);
    ReadComponentFromStream(&Stream, Read);
    auto* ReadBar = dyn_cast<TMainMenu97>(Read->FindComponent("OmMenus97"));
    ASSERT_NE(ReadBar, nullptr);
    EXPECT_EQ(ReadBar->Bitmaps()->ForeignData(), Blob);
    // Has no owner and lives on the stack, so it is gone at the end of the pass.
    TMainMenu97 Other(nullptr);
    Other.SetBitmaps(ReadBar->Bitmaps());
    EXPECT_EQ(Other.Bitmaps()->Data(), Blob) << "assigning keeps them too";
    delete Read;
  }
  Bar->Bitmaps()->SetBitmap("Help1", Solid(2, 2, 0).get());
  EXPECT_EQ(Bar->Bitmaps()->ForeignData(), "") << "an edit replaces what could not be read";
  // The data now starts with the signature and version 1 as two bytes, low byte first.
  EXPECT_EQ(Bar->Bitmaps()->Data().substr(0, 6), std::string("OMIB\x01\x00", 6));
}

// Every shorter prefix of a blob of ours, and blobs damaged on purpose, are refused with a read
// error that leaves the bitmaps as they were; none reads past its end (the sanitizer build checks).
TEST_F(MainMenu97Test, DamagedBitmapDataIsRefusedAndChangesNothing) {
  TMenuItemBitmaps Source;
  Source.SetBitmap("File1", Solid(2, 2, 0x112233).get());
  Source.SetBitmap("Help1", Solid(1, 3, 0x445566).get());
  const std::string Good = Source.Data();
  TMenuItemBitmaps* Bitmaps = Bar->Bitmaps();
  Bitmaps->SetBitmap("Kept", Solid(1, 1, 0).get());
  const std::string Before = Bitmaps->Data();
  // Starts at 6, the length of signature and version. From there on the data is recognised as ours
  // and a cut is an error, whereas a shorter piece such as "OMI" is kept as foreign data.
  for (size_t Length = 6; Length < Good.size(); ++Length) {
    EXPECT_THROW(Bitmaps->SetData(Good.substr(0, Length)), EReadError) << "cut at " << Length;
    // Compared after each failure, so a reader that had already stored the first entry before
    // failing on the second would be caught.
    ASSERT_EQ(Bitmaps->Data(), Before) << "cut at " << Length;
  }
  // Overwrites bytes without changing the length, so each case damages one field and leaves the
  // rest in place. Patched(6, four bytes) keeps bytes 0 to 5, puts in the new ones and goes on
  // from byte 10.
  auto Patched = [&](size_t Offset, const std::string& Bytes) {
    return Good.substr(0, Offset) + Bytes + Good.substr(Offset + Bytes.size());
  };
  // The name takes five bytes and the bitmap's length follows directly. The two bytes before the
  // name hold the name's length, which the empty name case sets to zero.
  const size_t FirstName = Good.find("File1"), FirstBmpLength = FirstName + 5;
  struct TCase {
    const char* Fault;
    std::string Blob;
    const char* Message;
  };
  // Numbers are stored low byte first: a count of 3 with two entries makes the reader run out at a
  // third name, and FF FF FF 7F is 2147483647, far more than the data holds. "FILE1" repeats
  // "File1" because names are compared without regard to case.
  const TCase Cases[] = {
      {"count past the entries", Patched(6, std::string("\x03\x00\x00\x00", 4)), "ends inside an entry's name"},
      {"huge count", Patched(6, std::string("\xFF\xFF\xFF\xFF", 4)), "ends inside"},
      {"bytes after the last entry", Good + "x", "1 bytes follow the last entry"},
      {"empty name", Patched(FirstName - 2, std::string("\x00\x00", 2)), "entry 0 has no item name"},
      {"repeated name", Patched(Good.find("Help1"), "FILE1"), "entry 1 repeats the item name FILE1"},
      {"bitmap length past the end", Patched(FirstBmpLength, std::string("\xFF\xFF\xFF\x7F", 4)),
       "ends inside an entry's bitmap"},
      {"no bitmap file", Patched(FirstBmpLength + 4, "XX"), "the bitmap of File1 cannot be read"},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Fault);
    try {
      Bitmaps->SetData(C.Blob);
      // Reached only when SetData did not throw, so accepting damaged data fails the test.
      ADD_FAILURE() << "read";
    } catch (const EReadError& E) {
      EXPECT_NE(E.Message().find(C.Message), std::string::npos) << E.Message();
    }
    EXPECT_EQ(Bitmaps->Data(), Before);
  }
  // In a form, the error says where it is and the form reads nothing more.
  const std::string Text = "object Form: TForm\n  object OmMenus97: TMainMenu97\n    Bitmaps.Data = {" +
                           Hex(Good.substr(0, Good.size() - 1)) + "}\n  end\nend";
  auto* Read = new TForm(Application);
  try {
    TextToComponent(Text, Read);
    ADD_FAILURE() << "read";
  } catch (const EReadError& E) {
    // The message must name both the property and the component, so that someone with a large
    // layout can find the damaged place.
    EXPECT_NE(E.Message().find("Bitmaps.Data"), std::string::npos) << E.Message();
    EXPECT_NE(E.Message().find("OmMenus97"), std::string::npos) << E.Message();
  }
  delete Read;
}

TEST_F(MainMenu97Test, TheCopiesCarryTheBitmapsOfTheirSourcesAndFollowEveryChangeOfThem) {
  auto Red = Solid(4, 4, 0xFF0000);
  // Stored before the menu is set, so the first build already has to pick it up; the change to
  // Help1 below covers the other order.
  Bar->Bitmaps()->SetBitmap("EditorSDI", Red.get());
  Bar->SetMenu(Menu);
  EXPECT_TRUE(SamePixels(CopyOf("EditorSDI")->Bitmap(), Red.get())) << "at any depth";
  EXPECT_TRUE(CopyOf("LoadForm")->Bitmap()->Empty());
  Bar->Bitmaps()->SetBitmap("help1", Red.get());
  EXPECT_TRUE(SamePixels(CopyOf("Help1")->Bitmap(), Red.get())) << "a change builds the bar again";
  TMenuItemBitmaps Other;
  Other.SetBitmap("LoadForm", Red.get());
  // Assigning a whole set must rebuild the bar as well: LoadForm gains its bitmap and Help1, which
  // the new set lacks, loses the one it had.
  Bar->SetBitmaps(&Other);
  EXPECT_TRUE(SamePixels(CopyOf("LoadForm")->Bitmap(), Red.get()));
  EXPECT_TRUE(CopyOf("Help1")->Bitmap()->Empty()) << "assigning replaces them all";
  EXPECT_TRUE(LoadForm->Bitmap()->Empty()) << "the source items are left alone";
}

}  // namespace
}  // namespace ombrix
