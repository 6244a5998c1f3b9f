// Tests of the grids: cells with objects, sizes and the geometry of cells, choosing cells with
// the mouse and the keys through OnSelectCell, whole-row selection, scrolling, sizing columns
// by their lines, the in-place editor, owner drawing and the stream form of the sizes.
#include <gtest/gtest.h>

#include "framework/core/TextForm.h"
#include "framework/controls/Grids.h"
#include "framework/win/Windows.h"
#include "support/UiTestSupport.h"
#include "controls/StdCtrlsTestForm.h"

namespace fw {
namespace {

using test::Click;
using test::PressKey;
using test::PumpMessages;

// Grids are added to the form of the base fixture, and the handlers write to Log as they run, so
// that one string shows both which events came and in what order.
class GridTest : public test::TStdFormTest {
protected:
  TStringGrid* MakeGrid(TRect Bounds = {10, 10, 330, 250}) {
    TStringGrid* Grid = Add<TStringGrid>(Bounds);
    // The grid reports a click for a move by key as well, so "click;" in Log means that the
    // current cell was chosen, not that the mouse was used.
    Grid->OnClick = [this](TObject*) { Log += "click;"; };
    return Grid;
  }
  // The middle of a cell keeps clicks and pixel checks away from the lines. The cell must be in
  // view, because one scrolled away has an empty rectangle.
  static TPoint CellPoint(TStringGrid* Grid, int Col, int Row) {
    const TRect R = Grid->CellRect(Col, Row);
    return {(R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2};
  }
  std::string Log;
};

TEST_F(GridTest, CellsKeepTextAndObjectsAndRejectPlacesOutsideTheGrid) {
  TStringGrid* Grid = MakeGrid();
  // Other serves as an address to store and compare. It lives on the stack, so the grid must not
  // delete it.
  TStringGrid Other(nullptr);
  Grid->SetCells(2, 3, "two three");
  Grid->SetObjects(4, 4, &Other);
  EXPECT_EQ(Grid->Cells(2, 3), "two three");
  EXPECT_EQ(Grid->Cells(3, 2), "");
  EXPECT_EQ(Grid->Objects(4, 4), &Other);
  EXPECT_EQ(Grid->Objects(0, 0), nullptr);
  // A new grid has five columns, 0 to 4, so column 5 is the first one outside.
  EXPECT_THROW(Grid->SetCells(5, 0, "x"), EInvalidGridOperation);
  EXPECT_THROW((void)Grid->Cells(0, -1), EInvalidGridOperation);
  // Shrinking and growing again shows that the text is dropped with its row and not just hidden.
  Grid->SetRowCount(3);
  EXPECT_THROW((void)Grid->Cells(2, 3), EInvalidGridOperation) << "the row went with RowCount";
  Grid->SetRowCount(5);
  EXPECT_EQ(Grid->Cells(2, 3), "") << "and comes back empty";
  // Zero is raised to one row. Fixed rows must leave at least one row to scroll, so their count
  // falls to 0 and setting it back to 1 throws.
  Grid->SetRowCount(0);
  EXPECT_EQ(Grid->RowCount(), 1) << "at least one row, as in the classic grid";
  EXPECT_EQ(Grid->FixedRows(), 0) << "the fixed rows shrink to fit";
  EXPECT_THROW(Grid->SetFixedRows(1), EInvalidGridOperation);
}

TEST_F(GridTest, CellRectAndMouseToCellFollowTheWidthsHeightsAndLines) {
  TStringGrid* Grid = MakeGrid();
  Grid->SetColWidths(1, 30);
  Grid->SetRowHeights(2, 40);
  ShowForm();
  // Each column is its width plus the line after it.
  EXPECT_EQ(Grid->CellRect(0, 0), Rect(0, 0, 64, 24));
  EXPECT_EQ(Grid->CellRect(1, 1), Rect(65, 25, 95, 49));
  EXPECT_EQ(Grid->CellRect(2, 2), Rect(96, 50, 160, 90));
  EXPECT_EQ(Grid->CellRect(2, 3), Rect(96, 91, 160, 115));
  struct TCase {
    TPoint Point;
    TGridCoord Cell;
  };
  // A line belongs to the cell before it: x = 64 is still column 0 and 65 is column 1. The columns
  // end at 291, so x = 310 is outside, and then both numbers are -1 even though y lies in row 0.
  for (const TCase& C : {TCase{{0, 0}, {0, 0}}, TCase{{64, 10}, {0, 0}}, TCase{{65, 10}, {1, 0}},
                         TCase{{100, 60}, {2, 2}}, TCase{{100, 90}, {2, 2}}, TCase{{100, 91}, {2, 3}},
                         TCase{{-1, 5}, {-1, -1}}, TCase{{310, 5}, {-1, -1}}}) {
    // The start values are 0, so a -1 can come only from MouseToCell.
    int Col = 0, Row = 0;
    Grid->MouseToCell(C.Point.X, C.Point.Y, Col, Row);
    EXPECT_EQ(TGridCoord(Col, Row), C.Cell) << "at " << C.Point.X << ", " << C.Point.Y;
  }
  Grid->SetDefaultColWidth(20);
  EXPECT_EQ(Grid->ColWidths(1), 20) << "the default width resets every column";
}

TEST_F(GridTest, OnSelectCellDecidesAndTheCurrentCellMovesBeforeOnMouseDown) {
  TStringGrid* Grid = MakeGrid();
  // The question is logged before the answer, and column 3 is the one refused.
  Grid->OnSelectCell = [&](TObject*, int ACol, int ARow, bool& CanSelect) {
    Log += "select " + std::to_string(ACol) + "," + std::to_string(ARow) + ";";
    CanSelect = ACol != 3;
  };
  // Row is read inside the handler, which shows that the current cell has already moved when
  // OnMouseDown comes.
  Grid->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int, int) {
    Log += "down at row " + std::to_string(Grid->Row()) + ";";
  };
  ShowForm();
  Click(Grid, CellPoint(Grid, 2, 3));
  EXPECT_EQ(Log, "select 2,3;click;down at row 3;");
  EXPECT_EQ(Grid->Col(), 2);
  EXPECT_EQ(Grid->Row(), 3);
  Log.clear();
  Click(Grid, CellPoint(Grid, 3, 1));
  EXPECT_EQ(Grid->Col(), 2) << "a refused cell leaves the current one";
  EXPECT_EQ(Grid->Row(), 3);
  Log.clear();
  // The keys start from 2, 3, the cell kept after the refusal: up gives 2, 2 and left gives 1, 2.
  PressKey(VK_UP);
  PressKey(VK_LEFT);
  EXPECT_EQ(Log, "select 2,2;click;select 1,2;click;");
  PressKey(VK_LEFT);   // the fixed column is never current
  EXPECT_EQ(Grid->Col(), 1);
  Click(Grid, CellPoint(Grid, 0, 0));
  EXPECT_EQ(Grid->Col(), 1) << "clicking a fixed cell chooses nothing";
}

TEST_F(GridTest, RowSelectHighlightsTheWholeRow) {
  TStringGrid* Grid = MakeGrid();
  // Adding to the present options keeps the defaults, which an assigned set would replace.
  Grid->SetOptions(Grid->Options() + TGridOptions{goRowSelect});
  ShowForm();
  Click(Grid, CellPoint(Grid, 3, 2));
  EXPECT_EQ(Grid->Row(), 2);
  EXPECT_EQ(Grid->Col(), 1) << "with whole rows the current column is the first scrolled one";
  EXPECT_EQ(Grid->Selection(), (TGridRect{1, 2, 4, 2}));
  const uint32_t Highlight = test::PixelOfColor(clHighlight);
  // The cells are empty, so their middles show the background. Column 0 is fixed and stays out of
  // the highlight.
  for (int Col = 1; Col <= 4; ++Col)
    EXPECT_EQ(test::PixelOf(Grid, CellPoint(Grid, Col, 2)), Highlight) << "column " << Col;
  EXPECT_NE(test::PixelOf(Grid, CellPoint(Grid, 1, 3)), Highlight);
}

TEST_F(GridTest, MovingPastTheLastVisibleRowScrollsAndTheBarsShow) {
  TStringGrid* Grid = MakeGrid({10, 10, 200, 150});
  Grid->SetRowCount(30);
  Grid->SetColCount(8);
  int TopLefts = 0;
  Grid->OnTopLeftChanged = [&](TObject*) { ++TopLefts; };
  ShowForm();
  EXPECT_LT(Grid->ClientWidth(), 200 - 4) << "the vertical bar takes room";
  EXPECT_LT(Grid->ClientHeight(), 150 - 4) << "the horizontal one too";
  Grid->SetFocus();
  // The count is read after the form is shown, when the bars have taken their room. The current
  // row starts at 1, so this many steps down end exactly one row below the view and scroll once.
  const int Visible = Grid->VisibleRowCount();
  for (int I = 0; I < Visible; ++I) PressKey(VK_DOWN);
  EXPECT_EQ(Grid->Row(), 1 + Visible);
  EXPECT_EQ(Grid->TopRow(), 2) << "one row scrolled away";
  EXPECT_EQ(TopLefts, 1);
  PressKey(VK_END, {ssCtrl});
  EXPECT_EQ(Grid->Row(), 29);
  EXPECT_EQ(Grid->CellRect(1, 29).IsEmpty(), false) << "the last row is in view";
  EXPECT_TRUE(Grid->CellRect(1, 1).IsEmpty()) << "the first one is not";
  EXPECT_FALSE(Grid->CellRect(1, 0).IsEmpty()) << "the fixed row stays";
  Grid->SetLeftCol(3);
  EXPECT_EQ(Grid->LeftCol(), 3);
  // The fixed column's 64 pixels and its line put the first scrolled column at 65.
  EXPECT_EQ(Grid->CellRect(3, 29).Left, 65) << "right after the fixed column";
}

TEST_F(GridTest, DraggingAColumnLineInTheFixedRowSizesTheColumn) {
  TStringGrid* Grid = MakeGrid();
  Grid->SetOptions(Grid->Options() + TGridOptions{goColSizing});
  ShowForm();
  // Right is the first pixel after the column, which is where its line is drawn: 65 + 64 = 129.
  const int Line = Grid->CellRect(1, 0).Right;   // the line after column 1
  test::Drag(Grid, {Line, 10}, {Line + 25, 10});
  EXPECT_EQ(Grid->ColWidths(1), 64 + 25);
  EXPECT_EQ(Grid->Col(), 1) << "sizing chooses no cell";
  // This drag starts on the line's new place but at y = 50, below the fixed row that ends at 24,
  // so the width stays 89.
  test::Drag(Grid, {Line + 25, 50}, {Line + 60, 50});
  EXPECT_EQ(Grid->ColWidths(1), 89) << "only the fixed row's lines size";
}

TEST_F(GridTest, TheEditorTakesATypedCharacterAndEnterPutsItsTextInTheCell) {
  TStringGrid* Grid = MakeGrid();
  Grid->SetOptions(Grid->Options() + TGridOptions{goEditing});
  Grid->SetCells(1, 1, "old");
  ShowForm();
  Grid->SetFocus();
  // The typed letter opens the editor and replaces "old"; the "ew" that follows makes "new".
  test::TypeText("n");
  ASSERT_TRUE(Grid->EditorMode());
  TInplaceEdit* Editor = Grid->InplaceEditor();
  EXPECT_TRUE(Editor->Focused());
  EXPECT_EQ(Editor->BoundsRect(), Grid->CellRect(1, 1));
  test::TypeText("ew");
  PressKey(VK_RETURN);
  EXPECT_FALSE(Grid->EditorMode());
  EXPECT_EQ(Grid->Cells(1, 1), "new");
  EXPECT_TRUE(Grid->Focused());
  PressKey(VK_F2);
  ASSERT_TRUE(Grid->EditorMode());
  EXPECT_EQ(Grid->InplaceEditor()->Text(), "new");
  test::TypeText("x");
  PressKey(VK_ESCAPE);
  EXPECT_EQ(Grid->Cells(1, 1), "new") << "Escape drops the edit";
  PressKey(VK_F2);
  // F2 opens the editor with its text selected, so "y" replaces "new" instead of being added to
  // it.
  test::TypeText("y");
  PressKey(VK_DOWN);
  EXPECT_EQ(Grid->Cells(1, 1), "y") << "moving on keeps the edit";
  EXPECT_EQ(Grid->Row(), 2);
}

TEST_F(GridTest, OwnerDrawingGetsEveryShownCellWithItsState) {
  TDrawGrid* Grid = Add<TDrawGrid>({10, 10, 200, 120});
  // Default drawing is turned off, leaving the cells to the handler.
  Grid->SetDefaultDrawing(false);
  std::vector<std::pair<TGridCoord, TGridDrawState>> Cells;
  Grid->OnDrawCell = [&](TObject*, int ACol, int ARow, TRect Rect, TGridDrawState State) {
    EXPECT_EQ(Rect, Grid->CellRect(ACol, ARow));
    Cells.push_back({{ACol, ARow}, State});
  };
  ShowForm();
  // Showing the form may have painted already; after clearing, the list holds the cells of the one
  // Repaint below.
  Cells.clear();
  Grid->Repaint();
  // With an empty list the loop would check nothing, so the test stops here.
  ASSERT_FALSE(Cells.empty());
  bool SawCurrent = false;
  for (const auto& [Cell, State] : Cells) {
    EXPECT_EQ(State.Contains(gdFixed), Cell.X == 0 || Cell.Y == 0);
    // The current cell starts at 1, 1, the first one that is not fixed. SawCurrent makes sure that
    // it was among those drawn.
    if (Cell == TGridCoord{1, 1}) {
      SawCurrent = true;
      EXPECT_TRUE(State.Contains(gdSelected));
    }
  }
  EXPECT_TRUE(SawCurrent);
}

TEST(GridLayout, ChangedSizesGoToTheStreamAsListsAndComeBack) {
  // This test has no fixture, so it sets up the environment itself, before Application is used.
  test::TUiEnvironment Env;
  TForm* Form = new TForm(Application);
  Form->SetName("Form");
  auto* Grid = new TStringGrid(Form);
  Grid->SetName("Grid1");
  Grid->SetParent(Form);
  Grid->SetColCount(3);
  Grid->SetColWidths(0, 100);
  Grid->SetFixedRows(0);
  Grid->SetOptions(TGridOptions{goRowSelect, goVertLine});
  const std::string Text = ComponentToText(Form);
  // One changed width writes the whole list, with the default 64 for the others, as the values are
  // read back by position.
  EXPECT_NE(Text.find("ColWidths = (\n      100\n      64\n      64)"), std::string::npos) << Text;
  EXPECT_EQ(Text.find("RowHeights"), std::string::npos) << "unchanged heights are not written";
  // The first form goes before the copy is read, so two forms named "Form" do not stand under
  // Application together. Text is a string of its own and remains.
  delete Form;
  TForm* Copy = new TForm(Application);
  TextToComponent(Text, Copy);
  auto* Read = dyn_cast<TStringGrid>(Copy->FindComponent("Grid1"));
  ASSERT_NE(Read, nullptr);
  EXPECT_EQ(Read->ColCount(), 3);
  EXPECT_EQ(Read->ColWidths(0), 100);
  EXPECT_EQ(Read->FixedRows(), 0);
  EXPECT_EQ(Read->Options(), (TGridOptions{goRowSelect, goVertLine}));
}

}  // namespace
}  // namespace fw
