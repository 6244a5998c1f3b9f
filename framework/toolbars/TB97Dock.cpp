// TDock97: the toolbars of a dock arranged in rows along its edge, the dock's thickness that
// follows its rows, its bound lines and background, and the event of toolbars coming and going.
#include "framework/toolbars/TB97.h"

#include <algorithm>
#include <climits>

#include "framework/core/RtlConsts.h"
#include "framework/toolbars/TB97Detail.h"
#include "framework/ui/Forms.h"

namespace fw {

using namespace toolbars_detail;

FW_PUBLISHED(TDock97) {
  p.Property("Background", &TDock97::Background, &TDock97::SetBackground);
  p.Property("BoundLines", &TDock97::BoundLines, &TDock97::SetBoundLines).Default(TDockBoundLines{});
  p.Property("Color", &TControl::Color, &TControl::SetColor).Default(clBtnFace).Stored(&TDock97::IsColorStored);
  p.Property("FixAlign", &TDock97::FixAlign, &TDock97::SetFixAlign).Default(false);
  p.Property("LimitToOneRow", &TDock97::LimitToOneRow, &TDock97::SetLimitToOneRow).Default(false);
  p.Property("ParentColor", &TControl::ParentColor, &TControl::SetParentColor).Default(false);
  p.Property("PopupMenu", &TControl::PopupMenu, &TControl::SetPopupMenu);
  p.Property("Position", &TDock97::Position, &TDock97::SetPosition).Default(dpTop);
  p.Property("Visible", &TControl::Visible, &TControl::SetVisible).Default(true);
  p.Event("OnInsertRemoveBar", &TDock97::OnInsertRemoveBar);
  p.Event("OnResize", &TControl::OnResize);
}

namespace {

TAlign AlignOf(TDockPosition Position) {
  switch (Position) {
    case dpTop: return alTop;
    case dpBottom: return alBottom;
    case dpLeft: return alLeft;
    case dpRight: return alRight;
  }
  // Reached only by a value outside the four positions; it falls back to the constructor's
  // alignment.
  return alTop;
}

// A toolbar's requested place along its row: "after the others" sorts last.
int SortPos(const TToolbar97* T) { return T->DockPos() < 0 ? INT_MAX : T->DockPos(); }

}  // namespace

TDock97::TDock97(TComponent* AOwner) : TCustomControl(AOwner), FBackground(std::make_unique<TBitmap>()) {
  // Drags look for their targets in this list, so the destructor has to take the dock out again.
  LiveDocks().push_back(this);
  SetControlStyle({csAcceptsControls, csOpaque});
  SetColor(clBtnFace);
  FBackground->SetOnChange(Bind<&TDock97::BackgroundChanged>(this));
  // A new dock has no thickness; ArrangeToolbars sets it once there are rows to hold.
  SetBounds(0, 0, 150, 0);
  SetAlign(alTop);
}

TDock97::~TDock97() {
  // Comes first, because WndProc and InsertRemoveBar test for it and then neither rearrange nor
  // raise the event.
  Destroying();
  auto& Docks = LiveDocks();
  Docks.erase(std::remove(Docks.begin(), Docks.end(), this), Docks.end());
}

// ---- Placement ----------------------------------------------------------------------------------

void TDock97::SetPosition(TDockPosition Value) {
  if (FPosition == Value) return;
  // Read before FPosition changes, since Orientation is worked out from it. Going from top to
  // bottom keeps the orientation and the toolbars' layout; going from top to left lays them out
  // anew.
  const TToolbarOrientation Before = Orientation();
  FPosition = Value;
  SetAlign(AlignOf(Value));
  if (Orientation() != Before) OrientationChanged();
  Rearrange();
  Invalidate();
}

TToolbarOrientation TDock97::Orientation() const {
  return FPosition == dpLeft || FPosition == dpRight ? TToolbarOrientation::Vertical
                                                     : TToolbarOrientation::Horizontal;
}

// The toolbars lay themselves out anew (their sizes follow); the rows follow them.
void TDock97::OrientationChanged() {
  // Holds the arranging back while the toolbars change size one by one; EndUpdate then does it
  // once with all the new sizes.
  BeginUpdate();
  for (TToolbar97* T : DockedToolbars()) T->Relayout();
  EndUpdate();
}

void TDock97::SetLimitToOneRow(bool Value) {
  if (FLimitToOneRow == Value) return;
  // Turning this on overwrites the row numbers in CompactRows. Turning it off later does not
  // restore them: the toolbars stay together in row 0.
  FLimitToOneRow = Value;
  Rearrange();
}

void TDock97::SetFixAlign(bool Value) {
  if (FFixAlign == Value) return;
  // Matters only for a dock without rows, which NeededThickness then keeps one pixel thick.
  FFixAlign = Value;
  Rearrange();
}

// ---- Look ---------------------------------------------------------------------------------------

void TDock97::SetBoundLines(TDockBoundLines Value) {
  if (FBoundLines == Value) return;
  FBoundLines = Value;
  // The lines take room from the rows and add to the thickness, so a repaint alone would not do.
  Rearrange();
  Invalidate();
}

// The picture goes into the dock's own bitmap and Value is not kept, so it stays the caller's. The
// repaint comes through BackgroundChanged.
void TDock97::SetBackground(TBitmap* Value) { FBackground->Assign(Value); }

void TDock97::BackgroundChanged(TObject*) { Invalidate(); }

void TDock97::Paint() {
  TCanvas* C = Canvas();
  const TRect Client = ClientRect();
  C->Brush()->SetStyle(bsSolid);
  C->Brush()->SetColor(Color());
  C->FillRect(Client);
  // The test also protects the loops: a bitmap of zero size would never advance them. A picture 64
  // wide in a dock 150 wide is drawn at 0, 64 and 128, the last copy cut off by the edge.
  if (!FBackground->Empty()) {
    for (int Y = 0; Y < Client.Height(); Y += FBackground->Height())
      for (int X = 0; X < Client.Width(); X += FBackground->Width()) C->Draw(X, Y, FBackground.get());
  }
  // Without rows NeededThickness leaves no room for bound lines, so none are drawn.
  if (FRows.empty()) return;
  const int W = Client.Width(), H = Client.Height();
  if (FBoundLines.Contains(blTop)) DrawEtchedLine(C, {0, 0, W, BoundLineSize});
  if (FBoundLines.Contains(blBottom)) DrawEtchedLine(C, {0, H - BoundLineSize, W, H});
  if (FBoundLines.Contains(blLeft)) DrawEtchedLine(C, {0, 0, BoundLineSize, H});
  if (FBoundLines.Contains(blRight)) DrawEtchedLine(C, {W - BoundLineSize, 0, W, H});
}

// ---- Docked toolbars ----------------------------------------------------------------------------

std::vector<TToolbar97*> TDock97::DockedToolbars() const {
  std::vector<TToolbar97*> List;
  // The list is in child order and includes hidden toolbars; only the one on its way out is
  // skipped.
  for (int I = 0; I < ControlCount(); ++I)
    if (auto* T = dyn_cast<TToolbar97>(Controls(I)); T && T != FLeaving) List.push_back(T);
  return List;
}

int TDock97::ToolbarCount() const { return int(DockedToolbars().size()); }

TToolbar97* TDock97::Toolbars(int Index) const {
  std::vector<TToolbar97*> List = DockedToolbars();
  if (Index < 0 || size_t(Index) >= List.size()) throw EListError(Format(SListIndexError, Index));
  // The index follows what is seen, row by row and along each row. Only the local list is sorted,
  // and equal places keep their child order.
  std::stable_sort(List.begin(), List.end(), [](const TToolbar97* A, const TToolbar97* B) {
    if (A->DockRow() != B->DockRow()) return A->DockRow() < B->DockRow();
    return SortPos(A) < SortPos(B);
  });
  return List[size_t(Index)];
}

void TDock97::InsertRemoveBar(bool Inserting, TToolbar97* Bar) {
  if (OnInsertRemoveBar.Assigned() && !IsDestroying()) OnInsertRemoveBar(this, Inserting, Bar);
}

// ---- Rows ---------------------------------------------------------------------------------------

void TDock97::BeginUpdate() { DisableAlign(); }

void TDock97::EndUpdate() {
  // Must come before Rearrange, which does nothing for an empty dock while alignment is disabled.
  // Every BeginUpdate needs its EndUpdate.
  EnableAlign();
  Rearrange();
}

// The alignment pass passes over parents without children: an empty dock is arranged here.
void TDock97::Rearrange() {
  // With children, Realign comes back through AlignControls to ArrangeToolbars. The direct call
  // does not pass that way and so checks for loading and disabled alignment itself.
  if (ControlCount() > 0) Realign();
  else if (!IsLoading() && !AlignDisabled()) ArrangeToolbars();
}

// A toolbar about to leave is already left out, so that the dock has its new rows (and
// thickness) even when the alignment pass after the removal passes over it.
void TDock97::WndProc(TMessage& Message) {
  TCustomControl::WndProc(Message);
  // A nonzero LParam means a control is being added, which is not handled here.
  if (Message.Msg != CM_CONTROLCHANGE || Message.LParam || IsDestroying()) return;
  // Used only for comparison in DockedToolbars, and valid only during this one call. It is cleared
  // right after so that the same toolbar counts again if it returns.
  FLeaving = reinterpret_cast<TControl*>(Message.WParam);
  Rearrange();
  FLeaving = nullptr;
}

void TDock97::CompactRows() {
  const std::vector<TToolbar97*> Bars = DockedToolbars();
  if (FLimitToOneRow) {
    for (TToolbar97* T : Bars) T->FDockRow = 0;
    return;
  }
  // Renumbers the rows without gaps and keeps their order: toolbars in rows 0, 2, 2 and 5 end up
  // in 0, 1, 1 and 2. Hidden toolbars count too, so they keep a row to come back to.
  std::vector<int> Rows;
  for (const TToolbar97* T : Bars) Rows.push_back(T->FDockRow);
  std::sort(Rows.begin(), Rows.end());
  Rows.erase(std::unique(Rows.begin(), Rows.end()), Rows.end());
  for (TToolbar97* T : Bars)
    T->FDockRow = int(std::lower_bound(Rows.begin(), Rows.end(), T->FDockRow) - Rows.begin());
}

void TDock97::InsertRow(int Row, const TToolbar97* Bar) {
  // Opens a free row number for Bar, whose own row is left to the caller. With rows 0, 1 and 2,
  // inserting at 1 gives 0, 2 and 3; CompactRows closes any gap that remains.
  for (TToolbar97* T : DockedToolbars())
    if (T != Bar && T->FDockRow >= Row) ++T->FDockRow;
}

// The room for the rows in client coordinates. TToolbarDrag measures from it as well, so outlines
// and arranged toolbars share one origin.
TRect TDock97::InnerRect() const {
  TRect R = ClientRect();
  if (FBoundLines.Contains(blTop)) R.Top += BoundLineSize;
  if (FBoundLines.Contains(blBottom)) R.Bottom -= BoundLineSize;
  if (FBoundLines.Contains(blLeft)) R.Left += BoundLineSize;
  if (FBoundLines.Contains(blRight)) R.Right -= BoundLineSize;
  return R;
}

int TDock97::NeededThickness() const {
  // FixAlign wins even while designing. This reads FRows, so the result is right only after
  // ArrangeToolbars has filled it.
  if (FRows.empty()) return FFixAlign ? 1 : IsDesigning() ? DesignedEmptyDock : 0;
  int Size = 0;
  for (const TRowBand& Band : FRows) Size += Band.Size;
  const bool Horizontal = Orientation() == TToolbarOrientation::Horizontal;
  const auto Line = [this](TDockBoundLinesValues Edge) { return FBoundLines.Contains(Edge) ? BoundLineSize : 0; };
  // Only the lines across the rows add thickness. In a horizontal dock with top and bottom lines,
  // rows of 26 and 30 need 26 + 30 + 2 + 2 = 60; left and right lines shorten the rows instead.
  return Size + (Horizontal ? Line(blTop) + Line(blBottom) : Line(blLeft) + Line(blRight));
}

// Each row's toolbars go in the order of their requested places, each at its place or just after
// the one before; a row longer than the dock is pulled back from its end as far as its start
// allows. Rows follow each other across the dock, as thick as their thickest toolbar.
void TDock97::ArrangeToolbars() {
  CompactRows();
  std::vector<TToolbar97*> Bars = DockedToolbars();
  // Hidden toolbars take no room, though CompactRows has just counted their rows.
  Bars.erase(std::remove_if(Bars.begin(), Bars.end(), [](TToolbar97* T) { return !T->IsVisibleOrDesigned(); }),
             Bars.end());
  std::stable_sort(Bars.begin(), Bars.end(), [](const TToolbar97* A, const TToolbar97* B) {
    if (A->FDockRow != B->FDockRow) return A->FDockRow < B->FDockRow;
    return SortPos(A) < SortPos(B);
  });
  const bool Horizontal = Orientation() == TToolbarOrientation::Horizontal;
  const TRect Inner = InnerRect();
  const int Length = Horizontal ? Inner.Width() : Inner.Height();
  const auto Along = [Horizontal](const TToolbar97* T) { return Horizontal ? T->Width() : T->Height(); };
  const auto Across = [Horizontal](const TToolbar97* T) { return Horizontal ? T->Height() : T->Width(); };
  FRows.clear();
  int RowStart = Horizontal ? Inner.Top : Inner.Left;
  // Each pass takes one row, from First up to Last. The first toolbar always matches its own row,
  // so Last moves on and the loop ends.
  for (size_t First = 0; First < Bars.size();) {
    size_t Last = First;
    int Thickness = 0;
    while (Last < Bars.size() && Bars[Last]->FDockRow == Bars[First]->FDockRow)
      Thickness = std::max(Thickness, Across(Bars[Last++]));
    std::vector<int> Pos;
    int End = 0;
    for (size_t I = First; I < Last; ++I) {
      // A negative place means right after the toolbar before it. A wanted place that would
      // overlap is moved up to End.
      const int Wanted = Bars[I]->FDockPos < 0 ? End : Bars[I]->FDockPos;
      Pos.push_back(std::max(Wanted, End));
      End = Pos.back() + Along(Bars[I]);
    }
    // Takes up the gaps from the far end. In a length of 200, toolbars of 80, 60 and 40 at 0, 120
    // and 180 would end at 220; going backwards they get 160, 100 and 0, and the row fits.
    if (End > Length) {
      int Limit = Length;
      for (size_t I = Last; I-- > First;) {
        int& P = Pos[I - First];
        P = std::min(P, Limit - Along(Bars[I]));
        Limit = P;
      }
      // When the toolbars together are longer than the dock, the backward pass goes below zero.
      // This pass pushes them up again: a single toolbar of 250 in 200 goes from -50 to 0, and its
      // far end is cut off.
      End = 0;
      for (size_t I = First; I < Last; ++I) {
        int& P = Pos[I - First];
        P = std::max(P, End);
        End = P + Along(Bars[I]);
      }
    }
    for (size_t I = First; I < Last; ++I) {
      TToolbar97* T = Bars[I];
      const int P = Pos[I - First];
      // Only an open request is filled in. A place that was merely pulled back is not stored, so
      // the toolbar returns to where it was wanted once the dock is long enough.
      if (T->FDockPos < 0) T->FDockPos = P;
      if (Horizontal) T->SetBounds(Inner.Left + P, RowStart, T->Width(), T->Height());
      else T->SetBounds(RowStart, Inner.Top + P, T->Width(), T->Height());
    }
    // The band stores the row's number because its index can differ: a row with only hidden
    // toolbars has a number but no band.
    FRows.push_back({Bars[First]->FDockRow, RowStart, Thickness});
    RowStart += Thickness;
    First = Last;
  }
  const int Needed = NeededThickness();
  // Only the thickness is set here; the length comes from the dock's own alignment. The comparison
  // avoids a needless change of bounds after each pass.
  if (Horizontal && Height() != Needed) SetBounds(Left(), Top(), Width(), Needed);
  if (!Horizontal && Width() != Needed) SetBounds(Left(), Top(), Needed, Height());
  Invalidate();
}

// Replaces the usual alignment of children: the toolbars' bounds come from their rows and places
// alone.
void TDock97::AlignControls(TControl*, TRect&) { ArrangeToolbars(); }

// ---- Window and streaming -----------------------------------------------------------------------

// The form's window exists now (a dock's is made after its parents'): its floating toolbars can
// follow it.
void TDock97::CreateWnd() {
  // The inherited call makes the windows first; a form without one would not be followed.
  TCustomControl::CreateWnd();
  WatchFormWindow(GetParentForm(this));
}

}  // namespace fw
