// Grids: a table of cells with fixed rows and columns at the top and left, scrolling, selection,
// resizing of rows and columns, an in-place editor, owner drawing (TDrawGrid) and cells of text
// with objects (TStringGrid).
//
// Sections: types · TCustomGrid · TCustomDrawGrid/TDrawGrid · TStringGrid.
//
// Sources: Grids.cpp (sizes, cells, selection, the published part), GridsPaint.cpp (layout and
// painting), GridsInput.cpp (mouse, keys, scrolling and the in-place editor).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/ui/Controls.h"
#include "framework/controls/StdCtrls.h"

namespace fw {

class TWindowScrollBars;
class TInplaceEdit;
enum TScrollBarKind : uint8_t;
enum class TScrollCode : uint8_t;

// ---- Types ------------------------------------------------------------------------------------

FW_DECLARE_EXCEPTION(EInvalidGridOperation, Exception)

enum TGridOption : uint8_t {
  goFixedVertLine, goFixedHorzLine, goVertLine, goHorzLine, goRangeSelect, goDrawFocusSelected,
  goRowSizing, goColSizing, goRowMoving, goColMoving, goEditing, goTabs, goRowSelect,
  goAlwaysShowEditor, goThumbTracking
};
FW_ENUM(TGridOption, goFixedVertLine, goFixedHorzLine, goVertLine, goHorzLine, goRangeSelect,
        goDrawFocusSelected, goRowSizing, goColSizing, goRowMoving, goColMoving, goEditing, goTabs,
        goRowSelect, goAlwaysShowEditor, goThumbTracking)
using TGridOptions = TSet<TGridOption>;
FW_SET(TGridOptions, TGridOption)

enum TGridDrawStateFlag : uint8_t { gdSelected, gdFocused, gdFixed };
FW_ENUM(TGridDrawStateFlag, gdSelected, gdFocused, gdFixed)
using TGridDrawState = TSet<TGridDrawStateFlag>;
FW_SET(TGridDrawState, TGridDrawStateFlag)

struct TGridCoord {
  int X = 0;   // column
  int Y = 0;   // row
  friend bool operator==(const TGridCoord&, const TGridCoord&) = default;
};

// Columns Left..Right and rows Top..Bottom, all inclusive.
struct TGridRect {
  int Left = 0;
  int Top = 0;
  int Right = 0;
  int Bottom = 0;
  bool Contains(int ACol, int ARow) const {
    return ACol >= Left && ACol <= Right && ARow >= Top && ARow <= Bottom;
  }
  friend bool operator==(const TGridRect&, const TGridRect&) = default;
};

// CanSelect comes in true; a handler that clears it keeps the current cell where it is.
struct TSelectCellEvent : TEvent<void(TObject* Sender, int ACol, int ARow, bool& CanSelect)> {
  using TEvent::TEvent;
};
FW_METHOD_TYPE(TSelectCellEvent, "Sender: TObject; ACol: Integer; ARow: Integer; var CanSelect: Boolean")

struct TDrawCellEvent : TEvent<void(TObject* Sender, int ACol, int ARow, TRect Rect, TGridDrawState State)> {
  using TEvent::TEvent;
};
FW_METHOD_TYPE(TDrawCellEvent, "Sender: TObject; ACol: Integer; ARow: Integer; Rect: TRect; State: TGridDrawState")

struct TGetEditEvent : TEvent<void(TObject* Sender, int ACol, int ARow, std::string& Value)> {
  using TEvent::TEvent;
};
FW_METHOD_TYPE(TGetEditEvent, "Sender: TObject; ACol: Integer; ARow: Integer; var Value: string")

struct TSetEditEvent : TEvent<void(TObject* Sender, int ACol, int ARow, const std::string& Value)> {
  using TEvent::TEvent;
};
FW_METHOD_TYPE(TSetEditEvent, "Sender: TObject; ACol: Integer; ARow: Integer; const Value: string")

// ---- TCustomGrid ------------------------------------------------------------------------------

// Rows and columns of cells: FixedRows at the top and FixedCols at the left stay put, the
// others scroll (TopRow, LeftCol). Each column is ColWidths[i] wide and each row RowHeights[i]
// high, plus GridLineWidth for the line after it; a width or height of -1 hides the column or
// row. The current cell (Col, Row) moves with the mouse and the keys, asking OnSelectCell
// first; with goRangeSelect a drag or Shift selects a range, with goRowSelect whole rows.
// RowCount and ColCount below 1 are taken as 1, and fixed counts shrink to fit, as in the
// classic grid; other bad indexes raise EInvalidGridOperation.
class TCustomGrid : public TCustomControl {
  FW_COMPONENT(TCustomGrid, TCustomControl)
public:
  explicit TCustomGrid(TComponent* AOwner);
  ~TCustomGrid() override;

  // Size
  int ColCount() const { return FColCount; }
  void SetColCount(int Value);
  int RowCount() const { return FRowCount; }
  void SetRowCount(int Value);
  int FixedCols() const { return FFixedCols; }
  void SetFixedCols(int Value);
  int FixedRows() const { return FFixedRows; }
  void SetFixedRows(int Value);
  int DefaultColWidth() const { return FDefaultColWidth; }
  void SetDefaultColWidth(int Value);   // every column takes it
  int DefaultRowHeight() const { return FDefaultRowHeight; }
  void SetDefaultRowHeight(int Value);  // every row takes it
  // Outside the grid these give the default size.
  int ColWidths(int Index) const;
  void SetColWidths(int Index, int Value);
  int RowHeights(int Index) const;
  void SetRowHeights(int Index, int Value);
  int GridLineWidth() const { return FGridLineWidth; }
  void SetGridLineWidth(int Value);

  // The current cell and the selection
  int Col() const { return FCurrent.X; }
  void SetCol(int Value);
  int Row() const { return FCurrent.Y; }
  void SetRow(int Value);
  TGridRect Selection() const;
  void SetSelection(TGridRect Value);

  // Scrolling: the first scrolled column and row shown
  int LeftCol() const { return FTopLeft.X; }
  void SetLeftCol(int Value);
  int TopRow() const { return FTopLeft.Y; }
  void SetTopRow(int Value);
  // The scrolled columns and rows that show whole.
  int VisibleColCount();
  int VisibleRowCount();

  // Geometry, in client coordinates. CellRect is empty for a cell that does not show.
  TRect CellRect(int ACol, int ARow);
  // The cell under a client point; -1, -1 outside the cells.
  TGridCoord MouseCoord(int X, int Y);
  void MouseToCell(int X, int Y, int& ACol, int& ARow);

  // Settings
  TGridOptions Options() const { return FOptions; }
  void SetOptions(TGridOptions Value);
  TColor FixedColor() const { return FFixedColor; }
  void SetFixedColor(TColor Value);
  TScrollStyle ScrollBars() const { return FScrollBarsStyle; }
  void SetScrollBars(TScrollStyle Value);
  TBorderStyle BorderStyle() const { return FBorderStyle; }
  void SetBorderStyle(TBorderStyle Value);
  // Off: cells are drawn by OnDrawCell alone (the grid still draws the lines).
  bool DefaultDrawing() const { return FDefaultDrawing; }
  void SetDefaultDrawing(bool Value) { FDefaultDrawing = Value; Invalidate(); }

  // The in-place editor (goEditing): shown with F2, Enter, a typed character or a click on
  // the current cell; its text goes to the cell when it hides.
  bool EditorMode() const { return FInplaceEdit != nullptr && FEditorShown; }
  void SetEditorMode(bool Value);
  TInplaceEdit* InplaceEditor() const { return FInplaceEdit; }

  // Events
  TNotifyEvent OnTopLeftChanged;

protected:
  friend class TInplaceEdit;
  // Behaviour subclasses specialise
  virtual bool SelectCell(int ACol, int ARow);
  virtual void DrawCell(int ACol, int ARow, TRect ARect, TGridDrawState AState) = 0;
  virtual void TopLeftChanged();
  virtual std::string GetEditText(int ACol, int ARow);
  virtual void SetEditText(int ACol, int ARow, const std::string& Value);
  virtual void SizeChanged(int OldColCount, int OldRowCount);
  virtual bool CanEditShow();

  void CreateParams(TCreateParams& Params) override;
  void CreateWnd() override;
  void WndProc(TMessage& Message) override;
  void Paint() override;
  void Resize() override;
  void KeyDown(WORD& Key, TShiftState Shift) override;
  void KeyPress(char& Key) override;
  void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void MouseMove(TShiftState Shift, int X, int Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void DefineProperties(TFiler* Filer) override;
  void Loaded() override;

  // Moves the current cell as the user does: through SelectCell, then the selection (from
  // the anchor when Extend), then scrolling it into view.
  enum class TMoveHow : uint8_t { Select, Extend };
  void FocusCell(int ACol, int ARow, TMoveHow How);
  void MoveTopLeft(int ALeft, int ATop);
  void ScrollIntoView(int ACol, int ARow);
  void InvalidateCell(int ACol, int ARow);
  void UpdateScrollBars();

private:
  // One axis of the layout: columns (Horz) or rows (Vert).
  struct TAxis {
    int Count;
    int Fixed;
    int First;                    // LeftCol or TopRow
    const std::vector<int>* Sizes;
    int LineWidth;
    int Extent(int Index) const;  // size plus line; 0 for a hidden one
    // The extents of cells From .. To - 1 summed, stopping far past any screen (2^30).
    int Length(int From, int To) const;
    int FixedExtent() const { return Length(0, Fixed); }
  };
  TAxis Horz() const;
  TAxis Vert() const;
  // Where cell Index starts along the axis (client coordinates); -1 when it does not show.
  static int StartOf(const TAxis& A, int Index, int ClientSize);
  static int IndexAt(const TAxis& A, int Pos, int ClientSize);
  static int FullyVisible(const TAxis& A, int ClientSize);
  static int MaxFirst(const TAxis& A, int ClientSize);

  // Painting (GridsPaint.cpp)
  void PaintCells(TCanvas* C, const TRect& Client);
  void PaintCell(TCanvas* C, int ACol, int ARow, const TRect& Where, TGridDrawState State);
  void PaintLines(TCanvas* C, const TRect& Client);
  TGridDrawState StateOf(int ACol, int ARow, bool HasFocus) const;

  // Input (GridsInput.cpp)
  enum class TSizing : uint8_t { None, Col, Row };
  TSizing SizingAt(int X, int Y, int& Index, int& Start);
  void Scroll(TScrollBarKind Kind, TScrollCode Code, int Pos);
  void WMMouseWheel(TMessage& Message);
  bool WMSetCursor(TMessage& Message);
  void ShowEditor(const std::string* Typed);
  void HideEditor(bool Commit);
  void PlaceEditor();
  void TabToNext(bool Backward);

  // Sizes
  void ChangeSize(int NewColCount, int NewRowCount);
  void ClampCurrent();
  void ReadColWidths(TReader* Reader);
  void WriteColWidths(TWriter* Writer);
  void ReadRowHeights(TReader* Reader);
  void WriteRowHeights(TWriter* Writer);

  std::unique_ptr<TWindowScrollBars> FScrollBars;
  TInplaceEdit* FInplaceEdit = nullptr;   // a child: its parent deletes it
  int FColCount = 5;
  int FRowCount = 5;
  int FFixedCols = 1;
  int FFixedRows = 1;
  int FDefaultColWidth = 64;
  int FDefaultRowHeight = 24;
  std::vector<int> FColWidths;
  std::vector<int> FRowHeights;
  int FGridLineWidth = 1;
  TGridCoord FCurrent{1, 1};
  TGridCoord FAnchor{1, 1};
  TGridCoord FTopLeft{1, 1};
  TGridOptions FOptions{goFixedVertLine, goFixedHorzLine, goVertLine, goHorzLine, goRangeSelect};
  TColor FFixedColor = clBtnFace;
  TScrollStyle FScrollBarsStyle = ssBoth;
  TBorderStyle FBorderStyle = bsSingle;
  bool FDefaultDrawing = true;
  bool FEditorShown = false;
  // A mouse drag in progress
  TSizing FSizing = TSizing::None;
  int FSizingIndex = 0;
  int FSizingStart = 0;      // where the sized column or row starts
  bool FSelecting = false;
  bool FClickedCurrent = false;   // the press hit the current cell: its release shows the editor
  bool FUpdatingBars = false;
};

// ---- TCustomDrawGrid / TDrawGrid ----------------------------------------------------------------

// A grid whose cells are drawn by OnDrawCell, with the mouse and selection events.
class TCustomDrawGrid : public TCustomGrid {
  FW_COMPONENT(TCustomDrawGrid, TCustomGrid)
public:
  explicit TCustomDrawGrid(TComponent* AOwner);

  // Events
  TDrawCellEvent OnDrawCell;
  TSelectCellEvent OnSelectCell;
  TGetEditEvent OnGetEditText;
  TSetEditEvent OnSetEditText;

protected:
  void DrawCell(int ACol, int ARow, TRect ARect, TGridDrawState AState) override;
  bool SelectCell(int ACol, int ARow) override;
  std::string GetEditText(int ACol, int ARow) override;
  void SetEditText(int ACol, int ARow, const std::string& Value) override;
};

class TDrawGrid : public TCustomDrawGrid {
  FW_COMPONENT(TDrawGrid, TCustomDrawGrid)
public:
  using TCustomDrawGrid::TCustomDrawGrid;
};

// ---- TStringGrid ------------------------------------------------------------------------------

// A grid of text cells, each with an object it does not own. With DefaultDrawing the text is
// drawn two pixels inside the cell before OnDrawCell runs. Cells outside the grid raise
// EInvalidGridOperation.
class TStringGrid : public TDrawGrid {
  FW_COMPONENT(TStringGrid, TDrawGrid)
public:
  explicit TStringGrid(TComponent* AOwner);
  ~TStringGrid() override;

  // Cells
  const std::string& Cells(int ACol, int ARow) const;
  void SetCells(int ACol, int ARow, const std::string& Value);
  TObject* Objects(int ACol, int ARow) const;
  void SetObjects(int ACol, int ARow, TObject* Value);

protected:
  void DrawCell(int ACol, int ARow, TRect ARect, TGridDrawState AState) override;
  std::string GetEditText(int ACol, int ARow) override;
  void SetEditText(int ACol, int ARow, const std::string& Value) override;
  void SizeChanged(int OldColCount, int OldRowCount) override;

private:
  struct TCell {
    std::string Text;
    TObject* Object = nullptr;
  };
  void CheckCell(int ACol, int ARow) const;
  TCell& CellAt(int ACol, int ARow);

  std::vector<std::vector<TCell>> FRows;   // grown on first write of a row
};

// ---- TInplaceEdit -------------------------------------------------------------------------------

// The editor a grid shows over its current cell: a borderless edit that gives the grid the keys
// that move between cells.
class TInplaceEdit : public TCustomEdit {
  FW_COMPONENT(TInplaceEdit, TCustomEdit)
public:
  explicit TInplaceEdit(TComponent* AOwner);
  TCustomGrid* Grid() const { return FGrid; }

protected:
  friend class TCustomGrid;
  void KeyDown(WORD& Key, TShiftState Shift) override;
  void WndProc(TMessage& Message) override;

private:
  TCustomGrid* FGrid = nullptr;
};

}  // namespace fw
