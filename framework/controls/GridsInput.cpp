// Grids: the scroll bars, the mouse (choosing cells, selecting ranges, sizing rows and columns
// by their lines in the fixed cells), the keys, and the in-place editor's showing and hiding.
#include <algorithm>

#include "framework/ui/Forms.h"
#include "framework/controls/Grids.h"
#include "framework/controls/ScrollBox.h"
#include "framework/win/WinGdi.h"

namespace fw {

namespace {

// How near to a line, in pixels, the mouse sizes the row or column before it.
constexpr int SizingSlack = 2;

}  // namespace

// ---- Scroll bars ------------------------------------------------------------------------------

void TCustomGrid::UpdateScrollBars() {
  if (FUpdatingBars || IsLoading()) return;
  FUpdatingBars = true;
  const bool AllowH = FScrollBarsStyle == ssHorizontal || FScrollBarsStyle == ssBoth;
  const bool AllowV = FScrollBarsStyle == ssVertical || FScrollBarsStyle == ssBoth;
  // Showing one bar narrows the room of the other: settle in two rounds.
  for (int Round = 0; Round < 2; ++Round) {
    const int MaxLeft = MaxFirst(Horz(), ClientWidth());
    const int MaxTop = MaxFirst(Vert(), ClientHeight());
    FScrollBars->SetRange(sbHorizontal, FFixedCols, FColCount - 1, std::max(1, FColCount - MaxLeft));
    FScrollBars->SetRange(sbVertical, FFixedRows, FRowCount - 1, std::max(1, FRowCount - MaxTop));
    FScrollBars->SetVisible(sbHorizontal, AllowH && MaxLeft > FFixedCols);
    FScrollBars->SetVisible(sbVertical, AllowV && MaxTop > FFixedRows);
  }
  FUpdatingBars = false;
  const TGridCoord Before = FTopLeft;
  ClampCurrent();
  FScrollBars->SetPosition(sbHorizontal, FTopLeft.X);
  FScrollBars->SetPosition(sbVertical, FTopLeft.Y);
  if (!(Before == FTopLeft)) {
    PlaceEditor();
    Invalidate();
    TopLeftChanged();
  }
}

void TCustomGrid::Scroll(TScrollBarKind Kind, TScrollCode Code, int Pos) {
  const bool Vertical = Kind == sbVertical;
  const TAxis A = Vertical ? Vert() : Horz();
  const int Page = std::max(1, FullyVisible(A, Vertical ? ClientHeight() : ClientWidth()));
  int First = A.First;
  switch (Code) {
    case TScrollCode::LineUp: --First; break;
    case TScrollCode::LineDown: ++First; break;
    case TScrollCode::PageUp: First -= Page; break;
    case TScrollCode::PageDown: First += Page; break;
    case TScrollCode::Track:
      if (!FOptions.Contains(goThumbTracking)) return;
      First = Pos;
      break;
    case TScrollCode::Position: First = Pos; break;
    case TScrollCode::EndScroll: return;
  }
  if (Vertical) MoveTopLeft(FTopLeft.X, First);
  else MoveTopLeft(First, FTopLeft.Y);
}

void TCustomGrid::WMMouseWheel(TMessage& Message) {
  TWMMouseWheel M(Message);
  MoveTopLeft(FTopLeft.X, FTopLeft.Y - M.WheelDelta / WHEEL_DELTA * 3);
  Message.Result = 1;
}

void TCustomGrid::Resize() {
  TCustomControl::Resize();
  UpdateScrollBars();
}

// ---- Messages ---------------------------------------------------------------------------------

void TCustomGrid::CreateParams(TCreateParams& Params) {
  TCustomControl::CreateParams(Params);
  if (FBorderStyle == bsSingle) Params.ExStyle |= WS_EX_CLIENTEDGE;
}

void TCustomGrid::CreateWnd() {
  TCustomControl::CreateWnd();
  UpdateScrollBars();
}

void TCustomGrid::WndProc(TMessage& Message) {
  if (FScrollBars->HandleMessage(Message, [this](TMessage& M) { TCustomControl::WndProc(M); })) return;
  switch (Message.Msg) {
    case WM_GETDLGCODE:
      Message.Result = DLGC_WANTARROWS | DLGC_WANTCHARS | (FOptions.Contains(goTabs) ? DLGC_WANTTAB : 0);
      return;
    case WM_MOUSEWHEEL:
      WMMouseWheel(Message);
      return;
    case WM_SETCURSOR:
      if (WMSetCursor(Message)) return;
      break;
    case WM_SETFOCUS:
      TCustomControl::WndProc(Message);
      InvalidateCell(FCurrent.X, FCurrent.Y);
      if (FOptions.Contains(goAlwaysShowEditor) && FOptions.Contains(goEditing)) ShowEditor(nullptr);
      return;
    case WM_KILLFOCUS:
      TCustomControl::WndProc(Message);
      InvalidateCell(FCurrent.X, FCurrent.Y);
      return;
    case WM_CANCELMODE:
    case WM_CAPTURECHANGED:
      FSizing = TSizing::None;
      FSelecting = false;
      break;
    default:
      break;
  }
  TCustomControl::WndProc(Message);
}

bool TCustomGrid::WMSetCursor(TMessage& Message) {
  TWMSetCursor M(Message);
  if (M.HitTest != HTCLIENT && FSizing == TSizing::None) return false;
  TPoint P;
  GetCursorPos(&P);
  P = ScreenToClient(P);
  int Index = 0, Start = 0;
  const TSizing Sizing = FSizing != TSizing::None ? FSizing : SizingAt(P.X, P.Y, Index, Start);
  if (Sizing == TSizing::None) return false;
  ::fw::SetCursor(Screen->Cursors(Sizing == TSizing::Col ? crHSplit : crVSplit));
  Message.Result = 1;
  return true;
}

// ---- Mouse ------------------------------------------------------------------------------------

// A line of the fixed cells that sizes the column (or row) before it: Index is that column and
// Start where it begins.
TCustomGrid::TSizing TCustomGrid::SizingAt(int X, int Y, int& Index, int& Start) {
  const TAxis H = Horz(), V = Vert();
  const auto Near = [&](const TAxis& A, int Pos, int ClientSize) {
    int Begin = 0;
    const auto Try = [&](int I) {
      const int End = Begin + std::max(0, (*A.Sizes)[size_t(I)]);
      if (std::abs(Pos - (End + A.LineWidth / 2)) <= SizingSlack) {
        Index = I;
        Start = Begin;
        return true;
      }
      Begin += A.Extent(I);
      return false;
    };
    for (int I = 0; I < A.Fixed && Begin < ClientSize; ++I)
      if (Try(I)) return true;
    for (int I = A.First; I < A.Count && Begin < ClientSize; ++I)
      if (Try(I)) return true;
    return false;
  };
  if (FOptions.Contains(goColSizing) && Y >= 0 && Y < V.FixedExtent() && Near(H, X, ClientWidth()))
    return TSizing::Col;
  if (FOptions.Contains(goRowSizing) && X >= 0 && X < H.FixedExtent() && Near(V, Y, ClientHeight()))
    return TSizing::Row;
  return TSizing::None;
}

void TCustomGrid::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  TComponentGuard Guard(this);
  if (Button == mbLeft) {
    if (CanFocus() && !Focused()) {
      SetFocus();
      if (!Guard.Alive()) return;
    }
    FSizing = SizingAt(X, Y, FSizingIndex, FSizingStart);
    if (FSizing == TSizing::None) {
      const TGridCoord Cell = MouseCoord(X, Y);
      if (Cell.X >= FFixedCols && Cell.Y >= FFixedRows) {
        FClickedCurrent = FOptions.Contains(goEditing) && Cell == FCurrent;
        const bool Extend = FOptions.Contains(goRangeSelect) && Shift.Contains(ssShift);
        FocusCell(Cell.X, Cell.Y, Extend ? TMoveHow::Extend : TMoveHow::Select);
        if (!Guard.Alive()) return;
        FSelecting = FOptions.Contains(goRangeSelect);
      }
      if (Shift.Contains(ssDouble)) {
        DblClick();
        if (!Guard.Alive()) return;
      }
    }
  }
  TCustomControl::MouseDown(Button, Shift, X, Y);
}

void TCustomGrid::MouseMove(TShiftState Shift, int X, int Y) {
  if (FSizing == TSizing::Col) {
    SetColWidths(FSizingIndex, std::max(0, X - FSizingStart));
  } else if (FSizing == TSizing::Row) {
    SetRowHeights(FSizingIndex, std::max(0, Y - FSizingStart));
  } else if (FSelecting) {
    // Outside the cells the selection follows the nearest one, scrolling toward it.
    const int CX = std::clamp(X, 0, std::max(0, ClientWidth() - 1));
    const int CY = std::clamp(Y, 0, std::max(0, ClientHeight() - 1));
    TGridCoord Cell = MouseCoord(CX, CY);
    if (Cell.X < 0) Cell.X = X < 0 ? FTopLeft.X - 1 : FColCount - 1;
    if (Cell.Y < 0) Cell.Y = Y < 0 ? FTopLeft.Y - 1 : FRowCount - 1;
    if (X >= ClientWidth()) Cell.X = std::min(FColCount - 1, Cell.X + 1);
    if (Y >= ClientHeight()) Cell.Y = std::min(FRowCount - 1, Cell.Y + 1);
    if (!(Cell == FCurrent)) FocusCell(Cell.X, Cell.Y, TMoveHow::Extend);
  }
  TCustomControl::MouseMove(Shift, X, Y);
}

void TCustomGrid::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  if (Button == mbLeft) {
    FSizing = TSizing::None;
    FSelecting = false;
    if (FClickedCurrent && MouseCoord(X, Y) == FCurrent) ShowEditor(nullptr);
    FClickedCurrent = false;
  }
  TCustomControl::MouseUp(Button, Shift, X, Y);
}

// ---- Keys -------------------------------------------------------------------------------------

void TCustomGrid::KeyDown(WORD& Key, TShiftState Shift) {
  TCustomControl::KeyDown(Key, Shift);
  if (Key == 0) return;
  const bool Ctrl = Shift.Contains(ssCtrl);
  const TMoveHow How = FOptions.Contains(goRangeSelect) && Shift.Contains(ssShift) ? TMoveHow::Extend : TMoveHow::Select;
  const int PageRows = std::max(1, VisibleRowCount());
  int C = FCurrent.X, R = FCurrent.Y;
  switch (Key) {
    case VK_UP: --R; break;
    case VK_DOWN: ++R; break;
    case VK_PRIOR: R -= PageRows; break;
    case VK_NEXT: R += PageRows; break;
    case VK_LEFT:
    case VK_RIGHT:
      if (FOptions.Contains(goRowSelect)) {   // whole rows: the arrows scroll sideways
        const int Step = Key == VK_LEFT ? -1 : 1;
        Key = 0;
        MoveTopLeft(FTopLeft.X + Step, FTopLeft.Y);
        return;
      }
      C += Key == VK_LEFT ? -1 : 1;
      break;
    case VK_HOME:
      if (Ctrl) R = FFixedRows;
      else C = FFixedCols;
      break;
    case VK_END:
      if (Ctrl) R = FRowCount - 1;
      else C = FColCount - 1;
      break;
    case VK_TAB:
      if (!FOptions.Contains(goTabs)) return;
      Key = 0;
      TabToNext(Shift.Contains(ssShift));
      return;
    case VK_F2:
    case VK_RETURN:
      if (!FOptions.Contains(goEditing)) return;
      Key = 0;
      ShowEditor(nullptr);
      return;
    default:
      return;
  }
  Key = 0;
  FocusCell(C, R, How);
}

void TCustomGrid::KeyPress(char& Key) {
  TCustomControl::KeyPress(Key);
  if (static_cast<unsigned char>(Key) < 0x20 || !FOptions.Contains(goEditing) || EditorMode()) return;
  const std::string Typed(1, Key);
  Key = '\0';
  ShowEditor(&Typed);
}

// Tab goes along the row and on to the next one; past the last cell it leaves the grid.
void TCustomGrid::TabToNext(bool Backward) {
  int C = FCurrent.X + (Backward ? -1 : 1), R = FCurrent.Y;
  if (C >= FColCount) {
    C = FFixedCols;
    ++R;
  } else if (C < FFixedCols) {
    C = FColCount - 1;
    --R;
  }
  if (R < FFixedRows || R >= FRowCount) {
    if (TWinControl* P = Parent()) P->SelectNext(this, !Backward, true);
    return;
  }
  FocusCell(C, R, TMoveHow::Select);
}

// ---- The in-place editor ----------------------------------------------------------------------

bool TCustomGrid::CanEditShow() {
  return FOptions.Contains(goEditing) && !FOptions.Contains(goRowSelect) && HandleAllocated();
}

void TCustomGrid::SetEditorMode(bool Value) {
  if (Value) ShowEditor(nullptr);
  else HideEditor(true);
}

void TCustomGrid::ShowEditor(const std::string* Typed) {
  if (!CanEditShow()) return;
  if (!FInplaceEdit) {
    FInplaceEdit = new TInplaceEdit(this);
    FInplaceEdit->FGrid = this;
    FInplaceEdit->SetVisible(false);
    FInplaceEdit->SetParent(this);
  }
  FInplaceEdit->SetFont(Font());
  FInplaceEdit->SetText(Typed ? *Typed : GetEditText(FCurrent.X, FCurrent.Y));
  FEditorShown = true;
  PlaceEditor();
  if (!FInplaceEdit->Visible()) return;
  FInplaceEdit->SetFocus();
  if (Typed) FInplaceEdit->SetSelStart(int(FInplaceEdit->Text().size()));
  else FInplaceEdit->SelectAll();
}

void TCustomGrid::HideEditor(bool Commit) {
  if (!EditorMode()) return;
  FEditorShown = false;
  const bool HadFocus = FInplaceEdit->Focused();
  FInplaceEdit->SetVisible(false);
  if (HadFocus && CanFocus()) SetFocus();
  if (Commit) SetEditText(FCurrent.X, FCurrent.Y, FInplaceEdit->Text());
  InvalidateCell(FCurrent.X, FCurrent.Y);
}

// Over the current cell, or out of sight while the cell is scrolled away.
void TCustomGrid::PlaceEditor() {
  if (!EditorMode()) return;
  const TRect R = CellRect(FCurrent.X, FCurrent.Y);
  if (R.IsEmpty()) {
    FInplaceEdit->SetVisible(false);
    return;
  }
  FInplaceEdit->SetBounds(R.Left, R.Top, R.Width(), R.Height());
  FInplaceEdit->SetVisible(true);
}

std::string TCustomGrid::GetEditText(int, int) { return {}; }

void TCustomGrid::SetEditText(int, int, const std::string&) {}

}  // namespace fw
