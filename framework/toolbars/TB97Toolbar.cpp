// TToolbar97: its places (docked, floating) and the moves between them with their events, the
// layout of its controls in a row or a column, its painting and its streaming.
//
// Sections: published · construction · places · floating · layout · painting and messages ·
// streaming.
#include "framework/toolbars/TB97.h"

#include <algorithm>

#include "framework/toolbars/TB97Detail.h"
#include "framework/toolbars/ToolbarsConsts.h"
#include "framework/ui/Forms.h"

namespace fw {

using namespace toolbars_detail;

// Each laid-out control with its bounds, and the toolbar's size around them.
struct TToolbar97::TLayout {
  // The outer size, with the borders and, when docked, the grip; the floating window's frame is
  // not in it and is added where a window size is needed.
  TSize Size;
  std::vector<std::pair<TControl*, TRect>> Places;
};

// ---- Published ----------------------------------------------------------------------------------

FW_PUBLISHED(TToolbar97) {
  p.Property("Caption", &TControl::Caption, &TControl::SetCaption).Type(CaptionTypeInfo());
  p.Property("CanDockLeftRight", &TToolbar97::CanDockLeftRight, &TToolbar97::SetCanDockLeftRight).Default(true);
  p.Property("CloseButton", &TToolbar97::CloseButton, &TToolbar97::SetCloseButton).Default(true);
  p.Property("Color", &TControl::Color, &TControl::SetColor).Default(clBtnFace).Stored(&TToolbar97::IsColorStored);
  p.Property("DefaultDock", &TToolbar97::DefaultDock, &TToolbar97::SetDefaultDock);
  p.Property("DockMode", &TToolbar97::DockMode, &TToolbar97::SetDockMode).Default(dmCanFloat);
  p.Property("DockPos", &TToolbar97::DockPos, &TToolbar97::SetDockPos).Default(-1);
  p.Property("DockRow", &TToolbar97::DockRow, &TToolbar97::SetDockRow).Default(0);
  p.Property("Enabled", &TControl::Enabled, &TControl::SetEnabled).Default(true);
  p.Property("FloatingLeft", &TToolbar97::FloatingLeft, &TToolbar97::SetFloatingLeft)
      .Stored(&TToolbar97::IsFloatingStored);
  p.Property("FloatingTop", &TToolbar97::FloatingTop, &TToolbar97::SetFloatingTop)
      .Stored(&TToolbar97::IsFloatingStored);
  p.Property("Font", &TControl::Font, &TControl::SetFont).Stored(&TToolbar97::IsFontStored);
  p.Property("ParentColor", &TControl::ParentColor, &TControl::SetParentColor).Default(false);
  p.Property("ParentFont", &TControl::ParentFont, &TControl::SetParentFont).Default(true);
  p.Property("ParentShowHint", &TControl::ParentShowHint, &TControl::SetParentShowHint).Default(true);
  p.Property("PopupMenu", &TControl::PopupMenu, &TControl::SetPopupMenu);
  p.Property("Resizable", &TToolbar97::Resizable, &TToolbar97::SetResizable).Default(true);
  p.Property("ShowHint", &TControl::ShowHint, &TControl::SetShowHint).Stored(&TToolbar97::IsShowHintStored);
  p.Property("Visible", &TControl::Visible, &TControl::SetVisible).Default(true);
  p.Event("OnClose", &TToolbar97::OnClose);
  p.Event("OnDockChanged", &TToolbar97::OnDockChanged);
  p.Event("OnResize", &TControl::OnResize);
}

// ---- Construction -------------------------------------------------------------------------------

TToolbar97::TToolbar97(TComponent* AOwner) : TCustomControl(AOwner) {
  // The destructor takes the pointer out of this list again, so the list holds no toolbar that is
  // gone.
  LiveToolbars().push_back(this);
  SetControlStyle({csAcceptsControls, csCaptureMouse, csDoubleClicks, csSetCaption, csOpaque});
  // The same colour as the published default of Color, so a new toolbar starts at the value the
  // property declares.
  SetColor(clBtnFace);
  // The size ComputeLayout gives an empty horizontal docked toolbar: border, grip, smallest
  // content and border along; border, smallest content and border across.
  SetBounds(0, 0, 2 * DockedBorder + GripSize + MinContentSize, 2 * DockedBorder + MinContentSize);
}

// The order matters: Destroying comes first so that the steps below see IsDestroying and skip
// layout and window updates, and the dock is read before the parent is cleared so that it can
// still be told.
TToolbar97::~TToolbar97() {
  Destroying();
  FDrag.reset();
  auto& Toolbars = LiveToolbars();
  Toolbars.erase(std::remove(Toolbars.begin(), Toolbars.end(), this), Toolbars.end());
  // The floating window would delete its child: leave it before it goes.
  TDock97* Dock = DockedTo();
  // Not SetParent, which would announce the move and fire OnDockChanged on a toolbar half gone;
  // during destruction ChangeParent does no more than change the parent.
  ChangeParent(nullptr);
  FFloatParent.reset();
  if (Dock && !Dock->IsDestroying()) TellDockOfDestruction(Dock);
}

// A host that follows a dock's thickness from OnInsertRemoveBar must hear of a docked toolbar
// going too; the dock is arranged without it by now. A handler's exception cannot leave a
// destructor: it goes where the message loop's go.
void TToolbar97::TellDockOfDestruction(TDock97* Dock) {
  try {
    Dock->InsertRemoveBar(false, this);
  } catch (...) {
    Application->HandleException(this);
  }
}

void TToolbar97::Notification(TComponent* AComponent, TOperation Operation) {
  TCustomControl::Notification(AComponent, Operation);
  if (Operation != opRemove) return;
  // Two separate tests, since one dock can be both the default and the last one.
  if (AComponent == FDefaultDock) FDefaultDock = nullptr;
  if (AComponent == FLastDock) FLastDock = nullptr;
}

// ---- Places -------------------------------------------------------------------------------------

TDock97* TToolbar97::DockedTo() const { return dyn_cast<TDock97>(Parent()); }

// The floating window is kept after the toolbar docks, so its existence is not enough: it must be
// the parent. The first test also keeps a toolbar with neither parent nor window from counting as
// floating.
bool TToolbar97::Floating() const { return FFloatParent && Parent() == FFloatParent.get(); }

// A toolbar outside any dock, floating or without a parent, counts as horizontal.
TToolbarOrientation TToolbar97::Orientation() const {
  const TDock97* Dock = DockedTo();
  return Dock ? Dock->Orientation() : TToolbarOrientation::Horizontal;
}

// False for a null dock, which DockToPreferred relies on when no dock is known.
bool TToolbar97::CanDockTo(const TDock97* Dock) const {
  return Dock && (FCanDockLeftRight || Dock->Orientation() == TToolbarOrientation::Horizontal);
}

// Null means float; a toolbar already floating is left as it is.
void TToolbar97::SetDockedTo(TDock97* Value) {
  if (Value) SetParent(Value);
  else if (!Floating()) Float();
}

// Accepts a dock, the toolbar's own floating window or null; any other parent throws, except while
// reading. The move itself is ChangeParent's and the events are AnnounceMove's.
void TToolbar97::SetParent(TWinControl* AParent) {
  if (AParent == Parent()) return;
  auto* Dock = dyn_cast<TDock97>(AParent);
  if (AParent && !Dock && AParent != FFloatParent.get()) {
    // A toolbar read outside any dock was streamed floating: it floats again once loaded.
    if (ComponentState().Contains(csReading)) {
      // The parent stays unchanged here; Loaded takes up the flag and clears it.
      FReadFloating = true;
      return;
    }
    throw EInvalidOperation(Format(SToolbarParentNotDock, Name(), AParent->Name()));
  }
  // While loading, the left and right rule is not applied, so a toolbar goes on the dock it is
  // read with whatever CanDockLeftRight holds at that moment.
  if (Dock && !IsLoading() && !CanDockTo(Dock))
    throw EInvalidOperation(Format(SCannotDockLeftRight, Name(), Dock->Name()));
  // Both are read before the move, because AnnounceMove compares them with the place reached
  // afterwards.
  TDock97* OldDock = DockedTo();
  const bool WasFloating = Floating();
  ChangeParent(AParent);
  AnnounceMove(OldDock, WasFloating);
}

// Moves without telling anyone: SetParent, Float and PlaceInDock call AnnounceMove once it is
// done. It remembers the dock being left, lays the toolbar out for its new place, and shows or
// hides the floating window to match.
void TToolbar97::ChangeParent(TWinControl* NewParent) {
  if (Parent() == NewParent) return;
  // Skipped during destruction, as it would ask the dock for a notification on behalf of a toolbar
  // that is going away.
  if (TDock97* Old = DockedTo(); Old && !IsDestroying()) SetDockReference(FLastDock, Old);
  TCustomControl::SetParent(NewParent);
  if (IsDestroying()) return;
  Relayout();
  UpdateFloatingWindow(TRaise::Yes);
}

// The docks hear first (the one left, then the one joined), then OnDockChanged; any handler may
// move or free the toolbar, so each step looks again.
void TToolbar97::AnnounceMove(TDock97* OldDock, bool WasFloating) {
  TDock97* NewDock = DockedTo();
  // A move within one dock, such as to another row, is no change of place and raises no events.
  if (IsDestroying() || (OldDock == NewDock && WasFloating == Floating())) return;
  TComponentGuard Guard(this);
  if (OldDock) OldDock->InsertRemoveBar(false, this);
  // The pointers are compared before NewDock is used: a handler of the first event may have moved
  // the toolbar on, and then the dock it no longer stands on is not told.
  if (Guard.Alive() && NewDock && DockedTo() == NewDock) NewDock->InsertRemoveBar(true, this);
  if (Guard.Alive() && !IsLoading()) DockChanged();
}

void TToolbar97::DockChanged() {
  if (OnDockChanged.Assigned()) OnDockChanged(this);
}

// Undocks the toolbar into its floating window, which is made on the first call and reused by
// later ones.
void TToolbar97::Float() {
  TDock97* OldDock = DockedTo();
  const bool WasFloating = Floating();
  // The position is fixed before the parent changes, because FloatingPosition works it out from
  // where the toolbar stands on the screen now.
  if (!FFloatingPositionSet) {
    FFloatingPosition = FloatingPosition();
    FFloatingPositionSet = true;
  }
  if (!FFloatParent) {
    FFloatParent = std::make_unique<TFloatingWindowParent97>(nullptr);
    FFloatParent->FToolbar = this;
  }
  // Asked for while the toolbar is still in its old place, so HomeForm finds the form through the
  // current dock first.
  WatchFormWindow(HomeForm());
  ChangeParent(FFloatParent.get());
  AnnounceMove(OldDock, WasFloating);
}

// Puts the toolbar at a given row and position in one step, optionally opening a new row for it.
// Dock must not be null, and CanDockTo is not consulted here.
void TToolbar97::PlaceInDock(TDock97* Dock, int Row, int Pos, TNewRow NewRow) {
  TDock97* OldDock = DockedTo();
  const bool WasFloating = Floating();
  // The row, the position and the parent change inside one update of the dock. It is ended on the
  // exception path too, and the events come only after it has ended.
  Dock->BeginUpdate();
  try {
    if (NewRow == TNewRow::Yes) Dock->InsertRow(Row, this);
    // The fields are set directly: SetDockRow and SetDockPos would realign the dock the toolbar is
    // still standing on.
    FDockRow = Row;
    FDockPos = Pos;
    ChangeParent(Dock);
  } catch (...) {
    Dock->EndUpdate();
    throw;
  }
  Dock->EndUpdate();
  AnnounceMove(OldDock, WasFloating);
}

void TToolbar97::DockToPreferred() {
  // The default dock wins over the last one. If the one chosen is barred by CanDockTo, the toolbar
  // stays where it is and the other is not tried.
  TDock97* Dock = FDefaultDock ? FDefaultDock : FLastDock;
  if (CanDockTo(Dock)) SetDockedTo(Dock);
}

// The form the floating window belongs with: that of the current dock, else of the last dock, else
// of the default dock, else the owner if it is a form. The result can be null.
TCustomForm* TToolbar97::HomeForm() const {
  if (const TDock97* Dock = DockedTo()) return GetParentForm(Dock);
  if (FLastDock) return GetParentForm(FLastDock);
  if (FDefaultDock) return GetParentForm(FDefaultDock);
  return dyn_cast<TCustomForm>(Owner());
}

// Both references ask for the dock's free notification; a notification kept after a reference
// moves on costs nothing (Notification compares).
void TToolbar97::SetDockReference(TDock97*& Field, TDock97* Value) {
  Field = Value;
  if (Value) Value->FreeNotification(this);
}

void TToolbar97::SetDefaultDock(TDock97* Value) { SetDockReference(FDefaultDock, Value); }

void TToolbar97::SetDockRow(int Value) {
  if (FDockRow == Value) return;
  FDockRow = Value;
  if (TDock97* Dock = DockedTo()) Dock->Realign();
}

void TToolbar97::SetDockPos(int Value) {
  // Nothing below -1, the published default, is kept.
  Value = std::max(-1, ClampControlBound(Value));
  if (FDockPos == Value) return;
  FDockPos = Value;
  if (TDock97* Dock = DockedTo()) Dock->Realign();
}

// ---- Floating -----------------------------------------------------------------------------------

// Until set, the window's client area would cover the toolbar where it stands.
TPoint TToolbar97::FloatingPosition() const {
  if (FFloatingPositionSet || !Parent()) return FFloatingPosition;
  // The frame's left and top are offsets from the client area's corner to the window's: with a
  // Frame.Left of -4, a client corner at X 200 gives a window at X 196.
  const TPoint Client = ClientToScreen({0, 0});
  const TRect Frame = FloatingFrame(FCloseButton, FResizable);
  return {Client.X + Frame.Left, Client.Y + Frame.Top};
}

// Can be called while docked: the position is kept for the next Float, and the update changes no
// window that is not in use.
void TToolbar97::SetFloatingPosition(TPoint Value) {
  FFloatingPosition = {ClampControlBound(Value.X), ClampControlBound(Value.Y)};
  FFloatingPositionSet = true;
  UpdateFloatingWindow(TRaise::No);
}

// The width at which a floating toolbar wraps, 0 for a single row. A docked toolbar is laid out
// without it, so only a floating one needs a new layout.
void TToolbar97::SetFloatingRightX(int Value) {
  Value = std::clamp(Value, 0, MaxControlBound);
  if (FFloatingRightX == Value) return;
  FFloatingRightX = Value;
  if (Floating()) Relayout();
}

void TToolbar97::SetCloseButton(bool Value) {
  if (FCloseButton == Value) return;
  FCloseButton = Value;
  // The window's frame depends on the button, so an existing window is made anew, and the update
  // after it fits the bounds to the new frame.
  if (FFloatParent) FFloatParent->RecreateWnd();
  UpdateFloatingWindow(TRaise::No);
}

void TToolbar97::SetResizable(bool Value) {
  if (FResizable == Value) return;
  FResizable = Value;
  // As for the close button, a different frame needs a new window and then new bounds.
  if (FFloatParent) FFloatParent->RecreateWnd();
  UpdateFloatingWindow(TRaise::No);
}

// The size of the window if the toolbar floated now, computed afresh, so it also holds while the
// toolbar is docked.
TSize TToolbar97::FloatingSize() const {
  const TSize Inner = ComputeLayout(TToolbarOrientation::Horizontal, true, FFloatingRightX).Size;
  const TRect Frame = FloatingFrame(FCloseButton, FResizable);
  return {Inner.cx + Frame.Width(), Inner.cy + Frame.Height()};
}

// Uses the toolbar's present width and height, so it fits the floating window only after the
// floating layout has been applied; ApplyLayout sets the bounds before it updates the window.
TRect TToolbar97::FloatingWindowRect() const {
  const TRect Frame = FloatingFrame(FCloseButton, FResizable);
  const TPoint P = FloatingPosition();
  return Bounds(P.X, P.Y, Width() + Frame.Width(), Height() + Frame.Height());
}

// The window shows while the toolbar is visible and its form is on the screen; it comes up
// just above the form when it appears or the form moved in the z order.
void TToolbar97::UpdateFloatingWindow(TRaise Raise) {
  TFloatingWindowParent97* W = FFloatParent.get();
  if (!W || IsDestroying()) return;
  // Once docked, the window is only hidden; it stays owned by the toolbar for the next Float.
  if (!Floating()) {
    W->SetVisible(false);
    return;
  }
  if (W->Caption() != Caption()) W->SetCaption(Caption());
  W->SetBoundsRect(FloatingWindowRect());
  TCustomForm* Form = HomeForm();
  const bool Show = Visible() && !IsLoading() && FormShowsFloatingToolbars(Form);
  // Read before SetVisible, to tell a window that has just appeared from one that was up already.
  const bool WasShown = W->Visible();
  W->SetVisible(Show);
  if (Show && (Raise == TRaise::Yes || !WasShown)) PlaceAboveForm(W->Handle(), Form);
  if (Show && !WasShown) SendMessage(W->Handle(), WM_NCACTIVATE, 0, 0);   // the form's look
}

// Hides before it fires, so an OnClose handler finds Visible false and may set it again. Nothing
// follows the event, so the handler's changes stand.
void TToolbar97::UserClose() {
  SetVisible(false);
  DoClose();
}

void TToolbar97::DoClose() {
  if (OnClose.Assigned()) OnClose(this);
}

// Snaps a rectangle being dragged to the size its rows need. Only the width of R is used: it sets
// the wrap width, and the height follows from the rows. Edge numbers the dragged side as WM_SIZING
// does.
void TToolbar97::SizeFloatingTo(TRect& R, WPARAM Edge) {
  enum : WPARAM { Left = 1, Right, Top, TopLeft, TopRight, Bottom, BottomLeft, BottomRight };
  const TRect Frame = FloatingFrame(FCloseButton, FResizable);
  // The room for controls in the dragged width: 200 with a frame of 8 and a border of 2 leaves
  // 188. At least 1, because 0 would mean no wrapping at all.
  FFloatingRightX = std::max(1, R.Width() - Frame.Width() - 2 * FloatingBorder);
  const TSize Inner = ComputeLayout(TToolbarOrientation::Horizontal, true, FFloatingRightX).Size;
  const TSize Outer{Inner.cx + Frame.Width(), Inner.cy + Frame.Height()};
  // The side opposite the dragged one stays put, so the window does not creep as its size snaps.
  if (Edge == Left || Edge == TopLeft || Edge == BottomLeft) R.Left = R.Right - Outer.cx;
  else R.Right = R.Left + Outer.cx;
  if (Edge == Top || Edge == TopLeft || Edge == TopRight) R.Top = R.Bottom - Outer.cy;
  else R.Bottom = R.Top + Outer.cy;
  // Stored after the snap, so the Relayout below gives the window the same corner as R.
  FFloatingPosition = R.TopLeft();
  FFloatingPositionSet = true;
  Relayout();
}

// ---- Layout -------------------------------------------------------------------------------------

std::vector<TControl*> TToolbar97::OrderedControls() const {
  // FOrder gives the order, and children it does not list follow in the parent's own order, so
  // each child appears once. FLeaving is left out of both passes.
  std::vector<TControl*> List;
  for (TControl* C : FOrder)
    if (C->Parent() == this && C != FLeaving) List.push_back(C);
  for (int I = 0; I < ControlCount(); ++I)
    if (Controls(I) != FLeaving && std::find(List.begin(), List.end(), Controls(I)) == List.end())
      List.push_back(Controls(I));
  return List;
}

// The control's place in the layout order, hidden controls counted too; -1 if it is not on this
// toolbar.
int TToolbar97::OrderIndex(const TControl* Control) const {
  const std::vector<TControl*> List = OrderedControls();
  const auto It = std::find(List.begin(), List.end(), Control);
  return It == List.end() ? -1 : int(It - List.begin());
}

void TToolbar97::SetOrderIndex(TControl* Control, int Index) {
  std::vector<TControl*> List = OrderedControls();
  const auto It = std::find(List.begin(), List.end(), Control);
  if (It == List.end()) return;
  // Index counts places in the list without the control: with A, B, C, moving A to 1 gives B, A,
  // C. An index past the end puts it last.
  List.erase(It);
  Index = std::clamp(Index, 0, int(List.size()));
  List.insert(List.begin() + Index, Control);
  FOrder = std::move(List);
  Relayout();
}

// Docked, the grip comes first; then the visible controls along the bar, each centred across
// it. Separators are SeparatorSize along and as thick as the bar. A floating toolbar starts a new
// row where the next control would pass WrapWidth (0: never).
TToolbar97::TLayout TToolbar97::ComputeLayout(TToolbarOrientation AOrientation, bool IsFloating,
                                              int WrapWidth) const {
  // Two passes: the first splits the controls into lines, the second places them once each line's
  // thickness is known. "Along" runs with the bar and "across" is its thickness, so one set of
  // sums serves both orientations.
  const bool Horizontal = AOrientation == TToolbarOrientation::Horizontal;
  const int Border = IsFloating ? FloatingBorder : DockedBorder;
  const int Start = Border + (IsFloating ? 0 : GripSize);
  struct TItem {
    TControl* Control;
    bool Separator;
    int Along;
    int Across;
  };
  // One line exists from the start, so an empty toolbar still gets a row of MinContentSize.
  std::vector<std::vector<TItem>> Lines(1);
  int LineLength = 0;
  for (TControl* C : OrderedControls()) {
    if (!C->IsVisibleOrDesigned()) continue;
    const bool Sep = C->Is<TToolbarSep97>();
    const int Along = Sep ? TToolbarSep97::SeparatorSize : Horizontal ? C->Width() : C->Height();
    // A separator adds nothing to the thickness; it takes the thickness of its line in the second
    // pass.
    const int Across = Sep ? 0 : Horizontal ? C->Height() : C->Width();
    // With a wrap width of 100, controls of 40, 40 and 40 break before the third (80 + 40 > 100),
    // while a line of exactly 100 still fits. A control wider than the limit gets a line to
    // itself, as an empty line is never broken.
    if (WrapWidth > 0 && !Lines.back().empty() && LineLength + Along > WrapWidth) {
      Lines.emplace_back();
      LineLength = 0;
    }
    Lines.back().push_back({C, Sep, Along, Across});
    LineLength += Along;
  }
  TLayout L;
  int Longest = 0, AcrossAt = Border;
  for (const std::vector<TItem>& Line : Lines) {
    int Thickness = 0, Length = 0;
    for (const TItem& I : Line) {
      Thickness = std::max(Thickness, I.Across);
      Length += I.Along;
    }
    // Reached by a line that is empty or holds only separators.
    if (Thickness == 0) Thickness = MinContentSize;
    int AlongAt = Start;
    for (const TItem& I : Line) {
      const int Across = I.Separator ? Thickness : I.Across;
      // A control 16 thick in a line of 24 starts 4 in; an odd pixel left over goes to the far
      // side.
      const int Offset = (Thickness - Across) / 2;
      const TRect R = Horizontal ? Bounds(AlongAt, AcrossAt + Offset, I.Along, Across)
                                 : Bounds(AcrossAt + Offset, AlongAt, Across, I.Along);
      L.Places.emplace_back(I.Control, R);
      AlongAt += I.Along;
    }
    Longest = std::max(Longest, Length);
    AcrossAt += Thickness;
  }
  // Longest counts the controls only; the border and grip before them are in Start.
  const int AlongSize = Start + std::max(Longest, MinContentSize) + Border;
  const int AcrossSize = AcrossAt + Border;
  L.Size = Horizontal ? TSize{AlongSize, AcrossSize} : TSize{AcrossSize, AlongSize};
  return L;
}

// The size the toolbar would take docked in that orientation, wherever it is now; nothing is
// moved.
TSize TToolbar97::DockedSize(TToolbarOrientation AOrientation) const {
  return ComputeLayout(AOrientation, false, 0).Size;
}

void TToolbar97::ApplyLayout() {
  const bool IsFloating = Floating();
  const TLayout L = ComputeLayout(Orientation(), IsFloating, IsFloating ? FFloatingRightX : 0);
  // Controls already in place are not touched, so a repeated layout causes no needless moves.
  for (const auto& [C, R] : L.Places)
    if (!(C->BoundsRect() == R)) C->SetBoundsRect(R);
  // A floating toolbar fills its window from the corner; a docked one keeps the corner it has and
  // changes only its size.
  const TPoint Corner = IsFloating ? TPoint{0, 0} : TPoint{Left(), Top()};
  SetBounds(Corner.X, Corner.Y, L.Size.cx, L.Size.cy);
  if (IsFloating) UpdateFloatingWindow(TRaise::No);
}

// Takes the place of the usual alignment of children: their bounds come from ComputeLayout alone,
// and the rectangle passed in is not used.
void TToolbar97::AlignControls(TControl*, TRect&) {
  if (!IsDestroying()) ApplyLayout();
}

// The alignment pass passes over parents without children: an empty toolbar is laid out here.
void TToolbar97::Relayout() {
  // With children, Realign leads back to ApplyLayout through AlignControls.
  if (ControlCount() > 0) Realign();
  else if (!IsLoading() && !IsDestroying()) ApplyLayout();
}

// ---- Painting and messages ----------------------------------------------------------------------

TRect TToolbar97::GripRect() const {
  // Empty when not docked, so no point counts as on the grip.
  if (!DockedTo()) return {};
  const int B = DockedBorder;
  return Orientation() == TToolbarOrientation::Horizontal ? TRect{B, B, B + GripSize, Height() - B}
                                                          : TRect{B, B, Width() - B, B + GripSize};
}

void TToolbar97::Paint() {
  TCanvas* C = Canvas();
  const TRect Client = ClientRect();
  C->Brush()->SetStyle(bsSolid);
  C->Brush()->SetColor(Color());
  // The whole client area is filled, as csOpaque promises; the edge and the grip are added only
  // when docked.
  C->FillRect(Client);
  if (!DockedTo()) return;
  DrawRing(C, Client, clBtnHighlight, clBtnShadow);
  DrawGrip(C, GripRect(), Orientation());
}

void TToolbar97::WndProc(TMessage& Message) {
  // While a drag is on, it sees each message first, and those it takes go no further.
  if (FDrag && HandleAllocated() && DragMessage(Message, Handle())) return;
  switch (Message.Msg) {
    case CM_CONTROLCHANGE: {
      auto* Control = reinterpret_cast<TControl*>(Message.WParam);
      // Erased first whether the control comes or goes, so one that is inserted again moves to the
      // end and is not listed twice. This is done before the inherited handling, so a layout it
      // starts already sees the new order.
      FOrder.erase(std::remove(FOrder.begin(), FOrder.end(), Control), FOrder.end());
      if (Message.LParam) FOrder.push_back(Control);
      break;
    }
    default: break;
  }
  TCustomControl::WndProc(Message);
  switch (Message.Msg) {
    case CM_CONTROLCHANGE:
      // A control about to leave is already left out, so that the toolbar has its new size
      // even when the alignment pass after the removal passes over it.
      if (!Message.LParam) FLeaving = reinterpret_cast<TControl*>(Message.WParam);
      // While loading, the layout is left to Loaded, which does it once for all the controls.
      if (!IsLoading()) Relayout();
      FLeaving = nullptr;
      break;
    case CM_VISIBLECHANGED: UpdateFloatingWindow(TRaise::Yes); break;
    case CM_TEXTCHANGED: UpdateFloatingWindow(TRaise::No); break;
    default: break;
  }
}

// A press on a docked toolbar away from its controls starts dragging it; a double click on
// its grip floats it.
void TToolbar97::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  TCustomControl::MouseDown(Button, Shift, X, Y);
  if (Button != mbLeft || IsDesigning() || !DockedTo()) return;
  if (Shift.Contains(ssDouble)) {
    if (GripRect().Contains({X, Y}) && FDockMode == dmCanFloat) SetDockedTo(nullptr);
    // A double click ends here even when it does not float the toolbar, so it never starts a drag.
    return;
  }
  // Passed in screen coordinates, which stay valid when the toolbar moves under the mouse.
  BeginDrag(ClientToScreen({X, Y}), false);
}

// ---- Streaming ----------------------------------------------------------------------------------

bool TToolbar97::HasParent() const { return DockedTo() != nullptr; }

// Null for a floating toolbar, so its private window is never given as a parent to the stream.
TComponent* TToolbar97::GetParentComponent() const { return DockedTo(); }

void TToolbar97::GetChildren(const TGetChildProc& Proc, TComponent* Root) {
  TControl::GetChildren(Proc, Root);
  // Given in layout order, so that reading them back, with each insertion added at the end of
  // FOrder, restores that order.
  for (TControl* C : OrderedControls())
    if (C->Owner() == Root) Proc(C);
}

void TToolbar97::Loaded() {
  // Comes before the rest because the layout, the floating window and OnDockChanged all hold back
  // while IsLoading.
  TCustomControl::Loaded();
  if (FReadFloating && !Parent() && !IsDesigning()) Float();
  FReadFloating = false;
  // Makes up for the layouts skipped as the controls were read.
  Relayout();
}

}  // namespace fw
