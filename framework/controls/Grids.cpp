// Grids: the sizes of rows and columns and their stream form, the current cell and the
// selection, the draw grid's events, the string grid's cells and the in-place editor's keys.
#include "framework/controls/Grids.h"

#include <algorithm>

#include "framework/core/Filer.h"
#include "framework/controls/ComStrs.h"
#include "framework/controls/ScrollBox.h"
#include "framework/ui/ControlKit.h"

namespace fw {

namespace {

// Far more than a grid on a screen can use, small enough that the sizes stay cheap.
constexpr int64_t MaxCells = int64_t(1) << 26;

[[noreturn]] void IndexError(int Index) { throw EInvalidGridOperation(Format(SGridIndexError, Index)); }

}  // namespace

// ---------------------------------------------------------------------------------------------
// TCustomGrid

FW_PUBLISHED(TCustomGrid) {}

TCustomGrid::TCustomGrid(TComponent* AOwner)
    : TCustomControl(AOwner),
      FScrollBars(std::make_unique<TWindowScrollBars>(
          this, [this](TScrollBarKind Kind, TScrollCode Code, int Pos) { Scroll(Kind, Code, Pos); })),
      FColWidths(size_t(FColCount), FDefaultColWidth),
      FRowHeights(size_t(FRowCount), FDefaultRowHeight) {
  SetControlStyle(TControlStyle{csCaptureMouse, csOpaque, csDoubleClicks});
  SetBounds(Left(), Top(), 320, 120);
  SetTabStop(true);
  SetColor(clWindow);
}

TCustomGrid::~TCustomGrid() = default;

// ---- Size -------------------------------------------------------------------------------------

void TCustomGrid::SetColCount(int Value) {
  Value = std::max(1, Value);
  if (Value == FColCount) return;
  if (Value <= FFixedCols) FFixedCols = Value - 1;
  ChangeSize(Value, FRowCount);
}

void TCustomGrid::SetRowCount(int Value) {
  Value = std::max(1, Value);
  if (Value == FRowCount) return;
  if (Value <= FFixedRows) FFixedRows = Value - 1;
  ChangeSize(FColCount, Value);
}

void TCustomGrid::ChangeSize(int NewColCount, int NewRowCount) {
  if (int64_t(NewColCount) * NewRowCount > MaxCells)
    throw EInvalidGridOperation(Format(STooManyCells, NewColCount, NewRowCount));
  HideEditor(true);
  const int OldCols = FColCount, OldRows = FRowCount;
  FColCount = NewColCount;
  FRowCount = NewRowCount;
  FColWidths.resize(size_t(NewColCount), FDefaultColWidth);
  FRowHeights.resize(size_t(NewRowCount), FDefaultRowHeight);
  SizeChanged(OldCols, OldRows);
  ClampCurrent();
  UpdateScrollBars();
  Invalidate();
}

void TCustomGrid::SetFixedCols(int Value) {
  if (Value < 0) IndexError(Value);
  if (Value >= FColCount) throw EInvalidGridOperation(SFixedColTooBig);
  if (Value == FFixedCols) return;
  HideEditor(true);
  FFixedCols = Value;
  FTopLeft.X = FCurrent.X = FAnchor.X = Value;
  UpdateScrollBars();
  Invalidate();
}

void TCustomGrid::SetFixedRows(int Value) {
  if (Value < 0) IndexError(Value);
  if (Value >= FRowCount) throw EInvalidGridOperation(SFixedRowTooBig);
  if (Value == FFixedRows) return;
  HideEditor(true);
  FFixedRows = Value;
  FTopLeft.Y = FCurrent.Y = FAnchor.Y = Value;
  UpdateScrollBars();
  Invalidate();
}

void TCustomGrid::SetDefaultColWidth(int Value) {
  Value = ClampControlBound(Value);
  FDefaultColWidth = Value;
  std::fill(FColWidths.begin(), FColWidths.end(), Value);
  UpdateScrollBars();
  PlaceEditor();
  Invalidate();
}

void TCustomGrid::SetDefaultRowHeight(int Value) {
  Value = ClampControlBound(Value);
  FDefaultRowHeight = Value;
  std::fill(FRowHeights.begin(), FRowHeights.end(), Value);
  UpdateScrollBars();
  PlaceEditor();
  Invalidate();
}

int TCustomGrid::ColWidths(int Index) const {
  if (Index < 0 || Index >= FColCount) return FDefaultColWidth;
  return FColWidths[size_t(Index)];
}

void TCustomGrid::SetColWidths(int Index, int Value) {
  if (Index < 0 || Index >= FColCount) IndexError(Index);
  Value = ClampControlBound(Value);
  if (FColWidths[size_t(Index)] == Value) return;
  FColWidths[size_t(Index)] = Value;
  UpdateScrollBars();
  PlaceEditor();
  Invalidate();
}

int TCustomGrid::RowHeights(int Index) const {
  if (Index < 0 || Index >= FRowCount) return FDefaultRowHeight;
  return FRowHeights[size_t(Index)];
}

void TCustomGrid::SetRowHeights(int Index, int Value) {
  if (Index < 0 || Index >= FRowCount) IndexError(Index);
  Value = ClampControlBound(Value);
  if (FRowHeights[size_t(Index)] == Value) return;
  FRowHeights[size_t(Index)] = Value;
  UpdateScrollBars();
  PlaceEditor();
  Invalidate();
}

void TCustomGrid::SetGridLineWidth(int Value) {
  Value = std::clamp(Value, 0, MaxControlBound);
  if (FGridLineWidth == Value) return;
  FGridLineWidth = Value;
  UpdateScrollBars();
  Invalidate();
}

void TCustomGrid::SizeChanged(int, int) {}

void TCustomGrid::ClampCurrent() {
  FCurrent.X = std::clamp(FCurrent.X, FFixedCols, FColCount - 1);
  FCurrent.Y = std::clamp(FCurrent.Y, FFixedRows, FRowCount - 1);
  FAnchor.X = std::clamp(FAnchor.X, FFixedCols, FColCount - 1);
  FAnchor.Y = std::clamp(FAnchor.Y, FFixedRows, FRowCount - 1);
  FTopLeft.X = std::clamp(FTopLeft.X, FFixedCols, std::max(FFixedCols, MaxFirst(Horz(), ClientWidth())));
  FTopLeft.Y = std::clamp(FTopLeft.Y, FFixedRows, std::max(FFixedRows, MaxFirst(Vert(), ClientHeight())));
}

// ---- The current cell and the selection ---------------------------------------------------------

void TCustomGrid::SetCol(int Value) {
  if (Value < FFixedCols || Value >= FColCount) IndexError(Value);
  if (Value != FCurrent.X) FocusCell(Value, FCurrent.Y, TMoveHow::Select);
}

void TCustomGrid::SetRow(int Value) {
  if (Value < FFixedRows || Value >= FRowCount) IndexError(Value);
  if (Value != FCurrent.Y) FocusCell(FCurrent.X, Value, TMoveHow::Select);
}

TGridRect TCustomGrid::Selection() const {
  TGridRect R{std::min(FCurrent.X, FAnchor.X), std::min(FCurrent.Y, FAnchor.Y),
              std::max(FCurrent.X, FAnchor.X), std::max(FCurrent.Y, FAnchor.Y)};
  if (FOptions.Contains(goRowSelect)) {
    R.Left = FFixedCols;
    R.Right = FColCount - 1;
  }
  return R;
}

void TCustomGrid::SetSelection(TGridRect Value) {
  const auto InCols = [&](int C) { return C >= FFixedCols && C < FColCount; };
  const auto InRows = [&](int R) { return R >= FFixedRows && R < FRowCount; };
  if (!InCols(Value.Left) || !InCols(Value.Right)) IndexError(!InCols(Value.Left) ? Value.Left : Value.Right);
  if (!InRows(Value.Top) || !InRows(Value.Bottom)) IndexError(!InRows(Value.Top) ? Value.Top : Value.Bottom);
  FCurrent = {Value.Left, Value.Top};
  FAnchor = {Value.Right, Value.Bottom};
  ScrollIntoView(FCurrent.X, FCurrent.Y);
  Invalidate();
}

void TCustomGrid::FocusCell(int ACol, int ARow, TMoveHow How) {
  ACol = std::clamp(ACol, FFixedCols, FColCount - 1);
  ARow = std::clamp(ARow, FFixedRows, FRowCount - 1);
  if (FOptions.Contains(goRowSelect)) ACol = FFixedCols;
  TComponentGuard Guard(this);
  if (!SelectCell(ACol, ARow) || !Guard.Alive()) return;
  const bool Moved = ACol != FCurrent.X || ARow != FCurrent.Y;
  if (Moved && !FOptions.Contains(goAlwaysShowEditor)) HideEditor(true);
  FCurrent = {ACol, ARow};
  if (How == TMoveHow::Select || !FOptions.Contains(goRangeSelect)) FAnchor = FCurrent;
  ScrollIntoView(ACol, ARow);
  Invalidate();
  if (EditorMode()) PlaceEditor();
  else if (FOptions.Contains(goAlwaysShowEditor) && FOptions.Contains(goEditing) && Focused()) ShowEditor(nullptr);
  Click();
}

bool TCustomGrid::SelectCell(int, int) { return true; }

// ---- Scrolling --------------------------------------------------------------------------------

void TCustomGrid::SetLeftCol(int Value) { MoveTopLeft(Value, FTopLeft.Y); }

void TCustomGrid::SetTopRow(int Value) { MoveTopLeft(FTopLeft.X, Value); }

void TCustomGrid::MoveTopLeft(int ALeft, int ATop) {
  ALeft = std::clamp(ALeft, FFixedCols, std::max(FFixedCols, MaxFirst(Horz(), ClientWidth())));
  ATop = std::clamp(ATop, FFixedRows, std::max(FFixedRows, MaxFirst(Vert(), ClientHeight())));
  if (ALeft == FTopLeft.X && ATop == FTopLeft.Y) return;
  FTopLeft = {ALeft, ATop};
  FScrollBars->SetPosition(sbHorizontal, ALeft);
  FScrollBars->SetPosition(sbVertical, ATop);
  PlaceEditor();
  Invalidate();
  TopLeftChanged();
}

void TCustomGrid::TopLeftChanged() {
  if (OnTopLeftChanged.Assigned()) OnTopLeftChanged(this);
}

void TCustomGrid::ScrollIntoView(int ACol, int ARow) {
  int NewLeft = FTopLeft.X, NewTop = FTopLeft.Y;
  const auto Fit = [](const TAxis& A, int Index, int ClientSize, int& First) {
    if (Index < A.Fixed) return;
    if (Index < First) {
      First = Index;
      return;
    }
    // The first that still shows Index whole (or at least starting it in view).
    int Room = ClientSize - A.FixedExtent() - A.Extent(Index);
    int Candidate = Index;
    while (Candidate > A.Fixed && Room - A.Extent(Candidate - 1) >= 0) Room -= A.Extent(--Candidate);
    First = std::max(First, Candidate);
  };
  Fit(Horz(), ACol, ClientWidth(), NewLeft);
  Fit(Vert(), ARow, ClientHeight(), NewTop);
  MoveTopLeft(NewLeft, NewTop);
}

int TCustomGrid::VisibleColCount() { return FullyVisible(Horz(), ClientWidth()); }

int TCustomGrid::VisibleRowCount() { return FullyVisible(Vert(), ClientHeight()); }

// ---- Settings ---------------------------------------------------------------------------------

void TCustomGrid::SetOptions(TGridOptions Value) {
  if (Value == FOptions) return;
  FOptions = Value;
  if (!Value.Contains(goEditing)) HideEditor(true);
  if (Value.Contains(goRowSelect)) FCurrent.X = FAnchor.X = FFixedCols;
  Invalidate();
}

void TCustomGrid::SetFixedColor(TColor Value) {
  if (FFixedColor == Value) return;
  FFixedColor = Value;
  Invalidate();
}

void TCustomGrid::SetScrollBars(TScrollStyle Value) {
  if (FScrollBarsStyle == Value) return;
  FScrollBarsStyle = Value;
  UpdateScrollBars();
}

void TCustomGrid::SetBorderStyle(TBorderStyle Value) {
  if (FBorderStyle == Value) return;
  FBorderStyle = Value;
  RecreateWnd();
}

// ---- Streaming --------------------------------------------------------------------------------

// ColWidths and RowHeights go to streams as lists of integers, when any differs from the
// default.
void TCustomGrid::DefineProperties(TFiler* Filer) {
  TCustomControl::DefineProperties(Filer);
  const auto Differs = [](const std::vector<int>& Sizes, int Default) {
    return std::any_of(Sizes.begin(), Sizes.end(), [Default](int S) { return S != Default; });
  };
  Filer->DefineProperty(
      "ColWidths", [this](TReader* R) { ReadColWidths(R); }, [this](TWriter* W) { WriteColWidths(W); },
      Differs(FColWidths, FDefaultColWidth));
  Filer->DefineProperty(
      "RowHeights", [this](TReader* R) { ReadRowHeights(R); }, [this](TWriter* W) { WriteRowHeights(W); },
      Differs(FRowHeights, FDefaultRowHeight));
}

namespace {

void ReadSizes(TReader* Reader, std::vector<int>& Sizes) {
  Reader->ReadListBegin();
  for (size_t I = 0; !Reader->EndOfList(); ++I) {
    const int Value = Reader->ReadInteger();
    if (I < Sizes.size()) Sizes[I] = Value;   // sizes beyond the count were stale: dropped
  }
  Reader->ReadListEnd();
}

void WriteSizes(TWriter* Writer, const std::vector<int>& Sizes) {
  Writer->WriteListBegin();
  for (int S : Sizes) Writer->WriteInteger(S);
  Writer->WriteListEnd();
}

}  // namespace

void TCustomGrid::ReadColWidths(TReader* Reader) { ReadSizes(Reader, FColWidths); }
void TCustomGrid::WriteColWidths(TWriter* Writer) { WriteSizes(Writer, FColWidths); }
void TCustomGrid::ReadRowHeights(TReader* Reader) { ReadSizes(Reader, FRowHeights); }
void TCustomGrid::WriteRowHeights(TWriter* Writer) { WriteSizes(Writer, FRowHeights); }

void TCustomGrid::Loaded() {
  TCustomControl::Loaded();
  ClampCurrent();
  UpdateScrollBars();
}

// ---------------------------------------------------------------------------------------------
// TCustomDrawGrid / TDrawGrid

FW_PUBLISHED(TCustomDrawGrid) {}

TCustomDrawGrid::TCustomDrawGrid(TComponent* AOwner) : TCustomGrid(AOwner) {}

void TCustomDrawGrid::DrawCell(int ACol, int ARow, TRect ARect, TGridDrawState AState) {
  if (OnDrawCell.Assigned()) OnDrawCell(this, ACol, ARow, ARect, AState);
}

bool TCustomDrawGrid::SelectCell(int ACol, int ARow) {
  bool CanSelect = true;
  if (OnSelectCell.Assigned()) OnSelectCell(this, ACol, ARow, CanSelect);
  return CanSelect;
}

std::string TCustomDrawGrid::GetEditText(int ACol, int ARow) {
  std::string Value;
  if (OnGetEditText.Assigned()) OnGetEditText(this, ACol, ARow, Value);
  return Value;
}

void TCustomDrawGrid::SetEditText(int ACol, int ARow, const std::string& Value) {
  if (OnSetEditText.Assigned()) OnSetEditText(this, ACol, ARow, Value);
}

// The string grid publishes what the draw grid does, in the classic order.
FW_PUBLISHED(TDrawGrid) {
  using C = TDrawGrid;
  p.Property("Align", &TControl::Align, &TControl::SetAlign).Default(alNone);
  p.Property("Anchors", &TControl::Anchors, &TControl::SetAnchors).Default(TAnchors{akLeft, akTop});
  p.Property("BorderStyle", &C::BorderStyle, &C::SetBorderStyle).Type(BorderStyleTypeInfo()).Default(bsSingle);
  p.Property("Color", &TControl::Color, &TControl::SetColor).Stored(&C::IsColorStored);
  p.Property("ColCount", &C::ColCount, &C::SetColCount).Default(5);
  p.Property("DefaultColWidth", &C::DefaultColWidth, &C::SetDefaultColWidth).Default(64);
  p.Property("DefaultRowHeight", &C::DefaultRowHeight, &C::SetDefaultRowHeight).Default(24);
  p.Property("DefaultDrawing", &C::DefaultDrawing, &C::SetDefaultDrawing).Default(true);
  p.Property("DragKind", &TControl::DragKind, &TControl::SetDragKind).Default(dkDrag);
  p.Property("DragMode", &TControl::DragMode, &TControl::SetDragMode).Default(dmManual);
  p.Property("Enabled", &TControl::Enabled, &TControl::SetEnabled).Default(true);
  p.Property("FixedColor", &C::FixedColor, &C::SetFixedColor).Default(clBtnFace);
  p.Property("FixedCols", &C::FixedCols, &C::SetFixedCols).Default(1);
  p.Property("RowCount", &C::RowCount, &C::SetRowCount).Default(5);
  p.Property("FixedRows", &C::FixedRows, &C::SetFixedRows).Default(1);
  p.Property("Font", &TControl::Font, &TControl::SetFont).Stored(&C::IsFontStored);
  p.Property("GridLineWidth", &C::GridLineWidth, &C::SetGridLineWidth).Default(1);
  p.Property("Options", &C::Options, &C::SetOptions)
      .Default(TGridOptions{goFixedVertLine, goFixedHorzLine, goVertLine, goHorzLine, goRangeSelect});
  p.Property("ParentColor", &TControl::ParentColor, &TControl::SetParentColor).Default(false);
  p.Property("ParentFont", &TControl::ParentFont, &TControl::SetParentFont).Default(true);
  p.Property("ParentShowHint", &TControl::ParentShowHint, &TControl::SetParentShowHint).Default(true);
  p.Property("PopupMenu", &TControl::PopupMenu, &TControl::SetPopupMenu);
  p.Property("ScrollBars", &C::ScrollBars, &C::SetScrollBars).Default(ssBoth);
  p.Property("ShowHint", &TControl::ShowHint, &TControl::SetShowHint).Stored(&C::IsShowHintStored);
  PublishTabProps(p, true);
  p.Property("Visible", &TControl::Visible, &TControl::SetVisible).Default(true);
  p.Event("OnClick", &TControl::OnClick);
  p.Event("OnDblClick", &TControl::OnDblClick);
  p.Event("OnDrawCell", &C::OnDrawCell);
  PublishKeyEvents(p);
  p.Event("OnGetEditText", &C::OnGetEditText);
  p.Event("OnMouseDown", &TControl::OnMouseDown);
  p.Event("OnMouseMove", &TControl::OnMouseMove);
  p.Event("OnMouseUp", &TControl::OnMouseUp);
  p.Event("OnSelectCell", &C::OnSelectCell);
  p.Event("OnSetEditText", &C::OnSetEditText);
  p.Event("OnTopLeftChanged", &C::OnTopLeftChanged);
}

// ---------------------------------------------------------------------------------------------
// TStringGrid

FW_PUBLISHED(TStringGrid) {}

TStringGrid::TStringGrid(TComponent* AOwner) : TDrawGrid(AOwner) {}

TStringGrid::~TStringGrid() = default;

void TStringGrid::CheckCell(int ACol, int ARow) const {
  if (ACol < 0 || ACol >= ColCount()) IndexError(ACol);
  if (ARow < 0 || ARow >= RowCount()) IndexError(ARow);
}

TStringGrid::TCell& TStringGrid::CellAt(int ACol, int ARow) {
  CheckCell(ACol, ARow);
  if (FRows.size() <= size_t(ARow)) FRows.resize(size_t(ARow) + 1);
  auto& Cells = FRows[size_t(ARow)];
  if (Cells.size() <= size_t(ACol)) Cells.resize(size_t(ColCount()));
  return Cells[size_t(ACol)];
}

const std::string& TStringGrid::Cells(int ACol, int ARow) const {
  static const std::string Empty;
  CheckCell(ACol, ARow);
  if (size_t(ARow) >= FRows.size() || size_t(ACol) >= FRows[size_t(ARow)].size()) return Empty;
  return FRows[size_t(ARow)][size_t(ACol)].Text;
}

void TStringGrid::SetCells(int ACol, int ARow, const std::string& Value) {
  TCell& Cell = CellAt(ACol, ARow);
  if (Cell.Text == Value) return;
  Cell.Text = Value;
  InvalidateCell(ACol, ARow);
}

TObject* TStringGrid::Objects(int ACol, int ARow) const {
  CheckCell(ACol, ARow);
  if (size_t(ARow) >= FRows.size() || size_t(ACol) >= FRows[size_t(ARow)].size()) return nullptr;
  return FRows[size_t(ARow)][size_t(ACol)].Object;
}

void TStringGrid::SetObjects(int ACol, int ARow, TObject* Value) { CellAt(ACol, ARow).Object = Value; }

void TStringGrid::SizeChanged(int, int) {
  if (FRows.size() > size_t(RowCount())) FRows.resize(size_t(RowCount()));
  for (auto& Cells : FRows)
    if (Cells.size() > size_t(ColCount())) Cells.resize(size_t(ColCount()));
}

void TStringGrid::DrawCell(int ACol, int ARow, TRect ARect, TGridDrawState AState) {
  if (DefaultDrawing()) Canvas()->TextRect(ARect, ARect.Left + 2, ARect.Top + 2, Cells(ACol, ARow));
  TDrawGrid::DrawCell(ACol, ARow, ARect, AState);
}

std::string TStringGrid::GetEditText(int ACol, int ARow) {
  std::string Value = Cells(ACol, ARow);
  if (OnGetEditText.Assigned()) OnGetEditText(this, ACol, ARow, Value);
  return Value;
}

void TStringGrid::SetEditText(int ACol, int ARow, const std::string& Value) {
  SetCells(ACol, ARow, Value);
  TDrawGrid::SetEditText(ACol, ARow, Value);
}

// ---------------------------------------------------------------------------------------------
// TInplaceEdit

FW_PUBLISHED(TInplaceEdit) {}

TInplaceEdit::TInplaceEdit(TComponent* AOwner) : TCustomEdit(AOwner) {
  SetBorderStyle(bsNone);
  SetAutoSize(false);
  SetTabStop(false);
}

void TInplaceEdit::KeyDown(WORD& Key, TShiftState Shift) {
  TCustomEdit::KeyDown(Key, Shift);
  if (Key == 0 || !FGrid) return;
  switch (Key) {
    case VK_RETURN:
      Key = 0;
      FGrid->HideEditor(true);
      FGrid->SetFocus();
      return;
    case VK_ESCAPE:
      Key = 0;
      FGrid->HideEditor(false);
      FGrid->SetFocus();
      return;
    case VK_UP: case VK_DOWN: case VK_PRIOR: case VK_NEXT: case VK_TAB: {
      if (Key == VK_TAB && !FGrid->Options().Contains(goTabs)) return;
      // The grid moves the current cell; the editor goes with it.
      TCustomGrid* Grid = FGrid;
      Grid->HideEditor(true);
      Grid->SetFocus();
      Grid->KeyDown(Key, Shift);
      Key = 0;
      return;
    }
    default:
      return;
  }
}

void TInplaceEdit::WndProc(TMessage& Message) {
  if (Message.Msg == WM_GETDLGCODE) {
    TCustomEdit::WndProc(Message);
    Message.Result |= DLGC_WANTARROWS | DLGC_WANTALLKEYS;
    if (FGrid && FGrid->Options().Contains(goTabs)) Message.Result |= DLGC_WANTTAB;
    return;
  }
  TCustomEdit::WndProc(Message);
  // Leaving the editor for another control puts its text into the cell.
  if (Message.Msg == WM_KILLFOCUS && FGrid && FGrid->EditorMode()) {
    const HWND To = reinterpret_cast<HWND>(Message.WParam);
    if (!FGrid->HandleAllocated() || To != FGrid->Handle()) FGrid->HideEditor(true);
  }
}

}  // namespace fw
