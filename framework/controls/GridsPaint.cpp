// Grids: the layout of rows and columns along each axis (fixed cells first, then the scrolled
// ones from TopRow and LeftCol), cell rectangles and hit testing, and painting the cells, their
// lines and the raised look of the fixed cells.
#include <algorithm>

#include "framework/controls/Grids.h"
#include "framework/win/WinGdi.h"

namespace fw {

// ---- Layout -----------------------------------------------------------------------------------

int TCustomGrid::TAxis::Extent(int Index) const {
  const int Size = (*Sizes)[size_t(Index)];
  return Size < 0 ? 0 : Size + LineWidth;
}

// Sums of cell sizes run over cells beyond the client area (the fixed ones), so many huge cells
// could pass the int range: they stop at a length far past any screen.
int TCustomGrid::TAxis::Length(int From, int To) const {
  constexpr int64_t MaxLength = int64_t(1) << 30;
  int64_t Sum = 0;
  for (int I = From; I < To && Sum < MaxLength; ++I) Sum += Extent(I);
  return int(std::min(Sum, MaxLength));
}

TCustomGrid::TAxis TCustomGrid::Horz() const {
  return {FColCount, FFixedCols, FTopLeft.X, &FColWidths, FGridLineWidth};
}

TCustomGrid::TAxis TCustomGrid::Vert() const {
  return {FRowCount, FFixedRows, FTopLeft.Y, &FRowHeights, FGridLineWidth};
}

int TCustomGrid::StartOf(const TAxis& A, int Index, int ClientSize) {
  if (Index < 0 || Index >= A.Count || (Index >= A.Fixed && Index < A.First)) return -1;
  int Pos = 0;
  if (Index < A.Fixed) {
    Pos = A.Length(0, Index);
  } else {
    Pos = A.FixedExtent();
    for (int I = A.First; I < Index && Pos < ClientSize; ++I) Pos += A.Extent(I);
  }
  return Pos < ClientSize ? Pos : -1;
}

int TCustomGrid::IndexAt(const TAxis& A, int Pos, int ClientSize) {
  if (Pos < 0 || Pos >= ClientSize) return -1;
  int End = 0;
  for (int I = 0; I < A.Fixed; ++I)
    if (Pos < (End += A.Extent(I))) return I;
  for (int I = A.First; I < A.Count; ++I)
    if (Pos < (End += A.Extent(I))) return I;
  return -1;
}

int TCustomGrid::FullyVisible(const TAxis& A, int ClientSize) {
  int End = A.FixedExtent(), N = 0;
  for (int I = A.First; I < A.Count; ++I) {
    End += A.Extent(I);
    if (End > ClientSize) break;
    ++N;
  }
  return N;
}

// The largest first scrolled cell that still leaves no empty room after the last one.
int TCustomGrid::MaxFirst(const TAxis& A, int ClientSize) {
  const int Room = ClientSize - A.FixedExtent();
  int Used = 0, I = A.Count - 1;
  for (; I >= A.Fixed; --I) {
    Used += A.Extent(I);
    if (Used > Room) break;
  }
  return std::clamp(I + 1, A.Fixed, std::max(A.Fixed, A.Count - 1));
}

TRect TCustomGrid::CellRect(int ACol, int ARow) {
  const int X = StartOf(Horz(), ACol, ClientWidth());
  const int Y = StartOf(Vert(), ARow, ClientHeight());
  if (X < 0 || Y < 0) return {};
  const int W = ColWidths(ACol), H = RowHeights(ARow);
  if (W < 0 || H < 0) return {};
  return {X, Y, X + W, Y + H};
}

TGridCoord TCustomGrid::MouseCoord(int X, int Y) {
  const int C = IndexAt(Horz(), X, ClientWidth());
  const int R = IndexAt(Vert(), Y, ClientHeight());
  if (C < 0 || R < 0) return {-1, -1};
  return {C, R};
}

void TCustomGrid::MouseToCell(int X, int Y, int& ACol, int& ARow) {
  const TGridCoord Coord = MouseCoord(X, Y);
  ACol = Coord.X;
  ARow = Coord.Y;
}

void TCustomGrid::InvalidateCell(int ACol, int ARow) {
  if (!HandleAllocated()) return;
  TRect R = CellRect(ACol, ARow);
  if (FOptions.Contains(goRowSelect) && !R.IsEmpty()) {
    R.Left = 0;
    R.Right = ClientWidth();
  }
  if (R.IsEmpty()) return;
  R = R.Inflate(FGridLineWidth, FGridLineWidth);
  InvalidateRect(Handle(), &R, FALSE);
}

// ---- Painting ---------------------------------------------------------------------------------

TGridDrawState TCustomGrid::StateOf(int ACol, int ARow, bool HasFocus) const {
  if (ACol < FFixedCols || ARow < FFixedRows) return {gdFixed};
  TGridDrawState State;
  if (Selection().Contains(ACol, ARow)) State.Include(gdSelected);
  if (HasFocus && ACol == FCurrent.X && ARow == FCurrent.Y) State.Include(gdFocused);
  return State;
}

void TCustomGrid::PaintCell(TCanvas* C, int ACol, int ARow, const TRect& Where, TGridDrawState State) {
  const bool Fixed = State.Contains(gdFixed);
  if (FDefaultDrawing) {
    C->SetFont(Font());
    const bool Highlight = State.Contains(gdSelected) &&
                           (!State.Contains(gdFocused) ||
                            FOptions.Contains(goDrawFocusSelected) || FOptions.Contains(goRowSelect));
    if (Highlight) {
      C->Brush()->SetColor(clHighlight);
      C->Font()->SetColor(clHighlightText);
    } else {
      C->Brush()->SetColor(Fixed ? FFixedColor : Color());
    }
    C->FillRect(Where);
  }
  DrawCell(ACol, ARow, Where, State);
  if (!FDefaultDrawing) return;
  if (Fixed) {
    UINT Edges = 0;
    if (FOptions.Contains(goFixedVertLine)) Edges |= BF_LEFT | BF_RIGHT;
    if (FOptions.Contains(goFixedHorzLine)) Edges |= BF_TOP | BF_BOTTOM;
    if (Edges) {
      TRect Edge = Where;
      DrawEdge(C->Handle(), &Edge, BDR_RAISEDINNER, Edges);
    }
  }
  const bool EditorOwnsFocus = FOptions.Contains(goEditing) && FOptions.Contains(goAlwaysShowEditor);
  if (State.Contains(gdFocused) && !EditorOwnsFocus && !FOptions.Contains(goRowSelect)) {
    C->Brush()->SetColor(Color());
    C->Font()->SetColor(Font()->Color());
    C->DrawFocusRect(Where);
  }
}

// The line right of and below each cell: black between fixed cells, silver between the others;
// where a line is switched off its room takes the cell's colour.
void TCustomGrid::PaintLines(TCanvas* C, const TRect& Client) {
  if (FGridLineWidth == 0) return;
  const TAxis H = Horz(), V = Vert();
  const auto Visit = [&](const TAxis& A, int ClientSize, auto&& Fn) {
    int Pos = 0;
    for (int I = 0; I < A.Fixed && Pos < ClientSize; ++I) {
      Fn(I, Pos);
      Pos += A.Extent(I);
    }
    for (int I = A.First; I < A.Count && Pos < ClientSize; ++I) {
      Fn(I, Pos);
      Pos += A.Extent(I);
    }
  };
  Visit(V, Client.Bottom, [&](int Row, int Y) {
    const int RowH = RowHeights(Row);
    if (RowH < 0) return;
    Visit(H, Client.Right, [&](int Col, int X) {
      const int ColW = ColWidths(Col);
      if (ColW < 0) return;
      const bool Fixed = Col < FFixedCols || Row < FFixedRows;
      const bool VertOn = FOptions.Contains(Fixed ? goFixedVertLine : goVertLine);
      const bool HorzOn = FOptions.Contains(Fixed ? goFixedHorzLine : goHorzLine);
      const TColor Line = Fixed ? clBlack : clSilver;
      const TColor Back = Fixed ? FFixedColor : Color();
      C->Brush()->SetColor(VertOn ? Line : Back);
      C->FillRect({X + ColW, Y, X + ColW + FGridLineWidth, Y + RowH + FGridLineWidth});
      C->Brush()->SetColor(HorzOn ? Line : Back);
      C->FillRect({X, Y + RowH, X + ColW + (VertOn ? 0 : FGridLineWidth), Y + RowH + FGridLineWidth});
    });
  });
}

void TCustomGrid::PaintCells(TCanvas* C, const TRect& Client) {
  const bool HasFocus = Focused() || (EditorMode() && FInplaceEdit->Focused());
  const TAxis H = Horz(), V = Vert();
  const auto Rows = [&](auto&& Fn) {
    int Y = 0;
    for (int R = 0; R < V.Fixed && Y < Client.Bottom; Y += V.Extent(R), ++R) Fn(R, Y);
    for (int R = V.First; R < V.Count && Y < Client.Bottom; Y += V.Extent(R), ++R) Fn(R, Y);
    return Y;
  };
  const auto Cols = [&](auto&& Fn) {
    int X = 0;
    for (int Col = 0; Col < H.Fixed && X < Client.Right; X += H.Extent(Col), ++Col) Fn(Col, X);
    for (int Col = H.First; Col < H.Count && X < Client.Right; X += H.Extent(Col), ++Col) Fn(Col, X);
    return X;
  };
  int Right = 0;
  const int Bottom = Rows([&](int Row, int Y) {
    const int RowH = RowHeights(Row);
    if (RowH < 0) return;
    Right = Cols([&](int Col, int X) {
      const int ColW = ColWidths(Col);
      if (ColW < 0) return;
      const TRect Where{X, Y, X + ColW, Y + RowH};
      if (RectVisible(C->Handle(), &Where)) PaintCell(C, Col, Row, Where, StateOf(Col, Row, HasFocus));
    });
  });
  // The room beyond the last column and row.
  C->Brush()->SetColor(Color());
  if (Right < Client.Right) C->FillRect({Right, 0, Client.Right, Client.Bottom});
  if (Bottom < Client.Bottom) C->FillRect({0, Bottom, Client.Right, Client.Bottom});
}

void TCustomGrid::Paint() {
  TCanvas* C = Canvas();
  const TRect Client = ClientRect();
  PaintCells(C, Client);
  PaintLines(C, Client);
}

}  // namespace fw
