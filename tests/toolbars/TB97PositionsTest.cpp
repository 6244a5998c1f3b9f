// Tests of the toolbar position store: the round trip through the registry of docked, floating
// and hidden toolbars, the values it writes, the two naming errors, and loading what is missing,
// unknown, of another kind or off the screen.
#include <gtest/gtest.h>

#include <limits>

#include <functional>

#include "framework/core/Registry.h"
#include "toolbars/ToolbarTestForm.h"

namespace fw {
namespace {

// All five tests save under this registry path and load from it, and each toolbar gets a subkey
// below it with the toolbar's name. The naming test expects that no subkey A exists when it
// starts, so a test depends on a registry that holds nothing from the ones before it.
constexpr const char Key[] = "SOFTWARE\\Ketro\\Ombrix\\ToolBars";

// The fixture starts each test with three toolbars in places that differ in dock, row and
// position: A at the origin of Top, B one row below at 40, C in Left at 10. A value that is mixed
// up between toolbars or left at its default then shows in the comparison.
class PositionsTest : public test::TToolbarTest {
protected:
  void SetUp() override {
    TToolbarTest::SetUp();
    // The docks need names because the store records a toolbar's dock by name.
    Top = AddDock("Top", dpTop);
    Left = AddDock("Left", dpLeft);
    A = AddToolbar("A", Top, 3, 0, 0);
    B = AddToolbar("B", Top, 2, 1, 40);
    C = AddToolbar("C", Left, 2, 0, 10);
    ShowForm();
  }
  // Opens the toolbar's subkey for reading; fails the test when it is missing.
  static void OpenToolbarKey(TRegistry& Reg, const std::string& Name) {
    ASSERT_TRUE(Reg.OpenKeyReadOnly(std::string(Key) + "\\" + Name)) << Name;
  }

  TDock97* Top = nullptr;
  TDock97* Left = nullptr;
  // The form owns the toolbars, so the fixture keeps plain pointers and does not delete them.
  TToolbar97 *A = nullptr, *B = nullptr, *C = nullptr;
};

TEST_F(PositionsTest, SavedPlacesComeBackWhateverHappenedMeanwhile) {
  C->SetFloatingPosition({320, 240});
  // 23 is the width of one button, so C's two buttons wrap into two rows; the height checked
  // below, 2 * 22 + 4 = 48, depends on it.
  C->SetFloatingRightX(23);
  C->SetDockedTo(nullptr);
  B->Hide();
  RegSaveToolbarPositions(Form, Key);

  // From here each toolbar is taken away from its saved state, so the load has to bring back dock,
  // row, visibility and floating place, and cannot pass by doing nothing.
  A->SetDockedTo(Left);
  B->Show();
  B->SetDockedTo(nullptr);
  C->SetDockedTo(Top);
  C->SetFloatingPosition({10, 10});
  RegLoadToolbarPositions(Form, Key);

  EXPECT_EQ(A->DockedTo(), Top);
  EXPECT_EQ(A->DockRow(), 0);
  EXPECT_EQ(A->DockPos(), 0);
  // B was hidden while docked, so its dock, row and position must come back together with its
  // hidden state.
  EXPECT_EQ(B->DockedTo(), Top);
  EXPECT_EQ(B->DockRow(), 1);
  EXPECT_EQ(B->DockPos(), 40);
  EXPECT_FALSE(B->Visible());
  EXPECT_TRUE(C->Floating());
  EXPECT_EQ(C->FloatingPosition(), (TPoint{320, 240}));
  EXPECT_EQ(C->FloatingRightX(), 23);
  EXPECT_EQ(C->Height(), 2 * 22 + 4) << "wrapped as before";
  EXPECT_TRUE(IsWindowVisible(FloatingHandle(C)));
  // A was moved into Left after the save and C was saved floating, so the load must leave this
  // dock empty.
  EXPECT_EQ(Left->ToolbarCount(), 0);
}

TEST_F(PositionsTest, EachToolbarHasASubkeyOfItsName) {
  C->SetFloatingPosition({320, 240});
  C->SetDockedTo(nullptr);
  RegSaveToolbarPositions(Form, Key);
  TRegistry Reg;
  OpenToolbarKey(Reg, "B");
  EXPECT_TRUE(Reg.ReadBool("Visible"));
  EXPECT_EQ(Reg.ReadString("DockedTo"), "Top");
  EXPECT_EQ(Reg.ReadInteger("DockRow"), 1);
  EXPECT_EQ(Reg.ReadInteger("DockPos"), 40);
  // B has not floated in this test, yet its floating values are written too; the set of values
  // does not depend on whether the toolbar is docked.
  for (const char* Name : {"FloatLeft", "FloatTop", "FloatRight", "FloatBottom", "FloatRightX"})
    EXPECT_TRUE(Reg.ValueExists(Name)) << Name;
  // The next path starts from the top again, not from B's subkey, so this key is closed first.
  Reg.CloseKey();
  OpenToolbarKey(Reg, "C");
  // The text nil in place of a dock name marks a floating toolbar.
  EXPECT_EQ(Reg.ReadString("DockedTo"), "nil");
  EXPECT_EQ(Reg.ReadInteger("FloatLeft"), 320);
  EXPECT_EQ(Reg.ReadInteger("FloatTop"), 240);
  // The store keeps the right and bottom edges, not the size: a window 60 wide at 320 is written
  // with FloatRight 380.
  EXPECT_EQ(Reg.ReadInteger("FloatRight"), 320 + C->FloatingSize().cx);
  EXPECT_EQ(Reg.ReadInteger("FloatBottom"), 240 + C->FloatingSize().cy);
  EXPECT_EQ(Reg.ReadInteger("FloatRightX"), 0);
}

TEST_F(PositionsTest, SavingNeedsNamedToolbarsAndDocksAndWritesNothingOtherwise) {
  struct TCase {
    const char* What;
    // Break brings about the naming error and Repair undoes it. Both cases run on the same form,
    // so a case without its repair would make the next one fail for the wrong reason.
    std::function<void()> Break, Repair;
    const char* Message;
  };
  // Break of the first case sets this and its Repair deletes it. The lambdas hold it by reference,
  // so it is declared before the table.
  TToolbar97* Unnamed = nullptr;
  const std::vector<TCase> Cases = {
      {"a toolbar without a name", [&] { Unnamed = AddToolbar("", Top); }, [&] { delete Unnamed; },
       "Name property not set"},
      {"a dock without a name", [this] { Left->SetName(""); }, [this] { Left->SetName("Left"); },
       "DockTo's Name property not set"},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.What);
    Case.Break();
    try {
      RegSaveToolbarPositions(Form, Key);
      // Reached only when the save returns normally, which would otherwise pass unnoticed.
      ADD_FAILURE() << "no exception";
    } catch (const EInvalidOperation& E) {
      EXPECT_EQ(E.Message(), Case.Message);
    }
    TRegistry Reg;
    // A has a name and sits in a named dock, so it could have been saved before the faulty toolbar
    // was met. Its missing subkey shows that the names are checked before the first write.
    EXPECT_FALSE(Reg.KeyExists(std::string(Key) + "\\A")) << "nothing is written";
    Case.Repair();
  }
  EXPECT_NO_THROW(RegSaveToolbarPositions(Form, Key));
}

TEST_F(PositionsTest, LoadingLeavesInPlaceWhatTheStoreDoesNotSayWell) {
  // A sound store is written first and then damaged value by value, so what is not touched below
  // stays valid.
  RegSaveToolbarPositions(Form, Key);
  TRegistry Reg;
  // With false a missing key is not created, so this also checks that the save made it; the Lost
  // key further down needs true.
  ASSERT_TRUE(Reg.OpenKey(std::string(Key) + "\\A", false));
  Reg.WriteString("DockedTo", "Nowhere");
  Reg.CloseKey();
  ASSERT_TRUE(Reg.OpenKey(std::string(Key) + "\\B", false));
  Reg.WriteString("DockRow", "x");            // not a number
  Reg.WriteString("DockPos", "120");          // a number written as text
  Reg.WriteBinaryData("Visible", "\1", 1);    // another kind
  Reg.CloseKey();
  ASSERT_TRUE(Reg.DeleteKey(std::string(Key) + "\\C"));
  ASSERT_TRUE(Reg.OpenKey(std::string(Key) + "\\Lost", true));   // no such toolbar
  Reg.WriteString("DockedTo", "nil");
  Reg.CloseKey();

  // The toolbars move after the save, so staying put and loading the saved value give different
  // results: A is at 100 against a saved 0, B in row 0 against 1, C in Top against Left.
  A->SetDockPos(100);
  B->SetDockRow(0);
  C->SetDockedTo(Top);
  RegLoadToolbarPositions(Form, Key);
  EXPECT_EQ(A->DockedTo(), Top) << "an unknown dock leaves it where it is";
  // The saved position 0 is not applied either: an unknown dock makes the load pass over the
  // toolbar's place as a whole.
  EXPECT_EQ(A->DockPos(), 100);
  EXPECT_EQ(B->DockRow(), 0);
  // Values are judged one by one: the unreadable DockRow leaves the row alone, while the text 120
  // is still taken as a number.
  EXPECT_EQ(B->DockPos(), 120);
  EXPECT_TRUE(B->Visible());
  EXPECT_EQ(C->DockedTo(), Top) << "a missing subkey leaves it where it is";

  // C may no longer dock at the left or right, while the store is made to name the Left dock,
  // which exists but does not suit it.
  C->SetCanDockLeftRight(false);
  C->SetDockedTo(Top);
  RegSaveToolbarPositions(Form, Key);
  ASSERT_TRUE(Reg.OpenKey(std::string(Key) + "\\C", false));
  Reg.WriteString("DockedTo", "Left");
  Reg.CloseKey();
  EXPECT_NO_THROW(RegLoadToolbarPositions(Form, Key));
  EXPECT_EQ(C->DockedTo(), Top) << "a dock it may not go to is passed over";
}

TEST_F(PositionsTest, AFloatingWindowSavedOffTheScreenComesBackOntoIt) {
  C->SetDockedTo(nullptr);
  RegSaveToolbarPositions(Form, Key);
  TRegistry Reg;
  ASSERT_TRUE(Reg.OpenKey(std::string(Key) + "\\C", false));
  Reg.WriteInteger("FloatLeft", 3000);
  Reg.WriteInteger("FloatTop", 2500);
  // The edges describe a window of 3080 - 3000 = 80 by 2550 - 2500 = 50, beyond the right and
  // bottom of the screen.
  Reg.WriteInteger("FloatRight", 3080);
  Reg.WriteInteger("FloatBottom", 2550);
  Reg.CloseKey();
  RegLoadToolbarPositions(Form, Key);
  const TPoint P = C->FloatingPosition();
  // The window is pushed back by its stored size until it just fits: on a screen 800 wide its left
  // edge would be 720.
  EXPECT_EQ(P.X, GetSystemMetrics(SM_CXSCREEN) - 80);
  EXPECT_EQ(P.Y, GetSystemMetrics(SM_CYSCREEN) - 50);
}

// A damaged store: places at the limits of int must not overflow the screen arithmetic.
TEST_F(PositionsTest, PlacesAtTheIntLimitsComeInWithinTheBoundsOfControls) {
  RegSaveToolbarPositions(Form, Key);
  TRegistry Reg;
  ASSERT_TRUE(Reg.OpenKey(std::string(Key) + "\\C", false));
  Reg.WriteString("DockedTo", "nil");
  Reg.WriteInteger("FloatLeft", std::numeric_limits<int>::max());
  Reg.WriteInteger("FloatTop", std::numeric_limits<int>::min());
  // The right edge lies at the other end of the range from the left one, so a width computed as
  // right minus left does not fit an int.
  Reg.WriteInteger("FloatRight", std::numeric_limits<int>::min());
  Reg.WriteString("FloatBottom", "2147483647");
  Reg.WriteInteger("FloatRightX", std::numeric_limits<int>::max());
  Reg.WriteInteger("DockPos", std::numeric_limits<int>::max());
  Reg.CloseKey();
  RegLoadToolbarPositions(Form, Key);
  EXPECT_TRUE(C->Floating());
  const TPoint P = C->FloatingPosition();
  // The value is widened before abs, because the absolute value of the lowest int does not fit an
  // int.
  for (int V : {P.X, P.Y, C->FloatingRightX()}) EXPECT_LE(std::abs(int64_t(V)), MaxControlBound);
  // Docking afterwards runs the dock's layout too, after a DockPos at the limit has been in the
  // store.
  C->SetDockedTo(Top);
  test::PumpMessages();
}

}  // namespace
}  // namespace fw
