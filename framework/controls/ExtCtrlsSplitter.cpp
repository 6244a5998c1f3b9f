// The splitter: dragging the bar between an aligned control and the rest of its parent resizes
// that control, with a line drawn over the parent or the control itself following the mouse.
#include "framework/controls/ExtCtrls.h"

#include "framework/ui/Forms.h"
#include "framework/ui/ControlKit.h"
#include "framework/win/WinGdi.h"

namespace fw {

FW_PUBLISHED(TSplitter) {
  PublishControlProps(p);
  p.Property("Align", &TControl::Align, &TControl::SetAlign).Default(alLeft);
  p.Property("AutoSnap", &TSplitter::AutoSnap, &TSplitter::SetAutoSnap).Default(true);
  p.Property("Beveled", &TSplitter::Beveled, &TSplitter::SetBeveled).Default(false);
  p.Property("Color", &TControl::Color, &TControl::SetColor).Stored(&TSplitter::IsColorStored);
  p.Property("MinSize", &TSplitter::MinSize, &TSplitter::SetMinSize).Default(30);
  p.Property("ParentColor", &TControl::ParentColor, &TControl::SetParentColor).Default(true);
  p.Property("ResizeStyle", &TSplitter::ResizeStyle, &TSplitter::SetResizeStyle).Default(rsPattern);
  p.Property("ShowHint", &TControl::ShowHint, &TControl::SetShowHint).Stored(&TSplitter::IsShowHintStored);
  p.Event("OnCanResize", &TSplitter::OnCanResize);
  p.Event("OnMoved", &TSplitter::OnMoved);
}

TSplitter::TSplitter(TComponent* AOwner) : TGraphicControl(AOwner) {
  SetParentColor(true);
  SetAlign(alLeft);
  SetBounds(0, 0, 3, 100);
  SetCursor(crHSplit);
}

TSplitter::~TSplitter() {
  ReleaseLineDC();
  if (FControl) FControl->RemoveFreeNotification(this);
}

void TSplitter::SetBeveled(bool Value) {
  if (FBeveled == Value) return;
  FBeveled = Value;
  Invalidate();
}

void TSplitter::SetMinSize(int Value) { FMinSize = std::max(1, Value); }

void TSplitter::Notification(TComponent* AComponent, TOperation Operation) {
  TGraphicControl::Notification(AComponent, Operation);
  if (Operation == opRemove && AComponent == FControl) {
    FControl = nullptr;
    StopSizing();
  }
}

// The cursor follows the direction the splitter moves in, unless it was set to another one.
void TSplitter::UpdateCursor() {
  if (Cursor() != crHSplit && Cursor() != crVSplit) return;
  SetCursor(Horizontal() ? crVSplit : crHSplit);
}

TControl* TSplitter::ResizeControl() const { return FControl ? FControl : FindResizeControl(); }

// The visible, enabled sibling that touches the splitter on the side it is aligned to.
TControl* TSplitter::FindResizeControl() const {
  TWinControl* P = Parent();
  if (!P) return nullptr;
  TPoint Probe{Left(), Top()};
  switch (Align()) {
    case alLeft: --Probe.X; break;
    case alRight: Probe.X += Width(); break;
    case alTop: --Probe.Y; break;
    case alBottom: Probe.Y += Height(); break;
    default: return nullptr;
  }
  const bool Before = Align() == alLeft || Align() == alTop;
  for (int I = 0; I < P->ControlCount(); ++I) {
    TControl* C = P->Controls(I);
    if (C == this || !C->Visible() || !C->Enabled()) continue;
    TRect R = C->BoundsRect();
    // A control shrunk to nothing still counts as touching.
    if (R.Width() == 0) (Before ? R.Left : R.Right) += Before ? -1 : 1;
    if (R.Height() == 0) (Before ? R.Top : R.Bottom) += Before ? -1 : 1;
    if (R.Contains(Probe)) return C;
  }
  return nullptr;
}

int TSplitter::ControlSize(TControl* Control) const {
  return Horizontal() ? Control->Height() : Control->Width();
}

bool TSplitter::CanResize(int& NewSize) {
  bool Accept = true;
  if (OnCanResize.Assigned()) OnCanResize(this, NewSize, Accept);
  return Accept;
}

// Where the mouse at Pos (along the drag axis) puts the control's edge: the new size, kept
// between MinSize and what the other aligned controls leave, and the offset of the line.
void TSplitter::CalcSplitSize(int Pos, int& NewSize, int& Split) {
  Split = Pos - FDownPos;
  const bool Grows = Align() == alLeft || Align() == alTop;
  int S = ControlSize(FControl) + (Grows ? Split : -Split);
  NewSize = std::clamp(S, FMinSize, std::max(FMinSize, FMaxSize));
  if (S != NewSize) Split += Grows ? NewSize - S : S - NewSize;
}

void TSplitter::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  TGraphicControl::MouseDown(Button, Shift, X, Y);
  if (Button != mbLeft || FSizing) return;
  UpdateCursor();
  FControl = FindResizeControl();
  if (!FControl) return;
  FControl->FreeNotification(this);
  FDownPos = Horizontal() ? Y : X;
  // The most the control may take: the parent's client less what the other controls aligned
  // across the same axis take and MinSize left for the rest.
  TWinControl* P = Parent();
  FMaxSize = (Horizontal() ? P->ClientHeight() : P->ClientWidth()) - FMinSize;
  for (int I = 0; I < P->ControlCount(); ++I) {
    TControl* C = P->Controls(I);
    if (!C->Visible()) continue;
    const TAlign A = C->Align();
    if (Horizontal() ? (A == alTop || A == alBottom) : (A == alLeft || A == alRight)) FMaxSize -= ControlSize(C);
  }
  FMaxSize += ControlSize(FControl);
  FSizing = true;
  FOldSize = ControlSize(FControl);
  CalcSplitSize(FDownPos, FNewSize, FSplit);
  if (FResizeStyle == rsLine || FResizeStyle == rsPattern) {
    AllocateLineDC();
    DrawLine();
  }
}

void TSplitter::MouseMove(TShiftState Shift, int X, int Y) {
  TGraphicControl::MouseMove(Shift, X, Y);
  if (!FSizing || !FControl) return;
  int NewSize, Split;
  CalcSplitSize(Horizontal() ? Y : X, NewSize, Split);
  if (!CanResize(NewSize)) return;
  if (FAutoSnap && NewSize <= FMinSize) NewSize = 0;   // dragged onto the minimum: closes it
  if (FLineVisible) DrawLine();
  FNewSize = NewSize;
  FSplit = Split;
  if (FResizeStyle == rsUpdate) ApplySize(FNewSize);
  else if (FResizeStyle != rsNone) DrawLine();
}

void TSplitter::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  if (Button == mbLeft && FSizing) {
    if (FLineVisible) DrawLine();
    TComponentGuard Guard(this);
    if (FControl) ApplySize(FNewSize);
    if (!Guard.Alive()) return;
    StopSizing();
  }
  TGraphicControl::MouseUp(Button, Shift, X, Y);
}

// Gives the control its new size; a control aligned right or bottom keeps its far edge.
void TSplitter::ApplySize(int NewSize) {
  if (!FControl || NewSize == FOldSize) return;
  TWinControl* P = Parent();
  P->DisableAlign();
  const TRect R = FControl->BoundsRect();
  switch (Align()) {
    case alLeft: FControl->SetBounds(R.Left, R.Top, NewSize, R.Height()); break;
    case alTop: FControl->SetBounds(R.Left, R.Top, R.Width(), NewSize); break;
    case alRight: FControl->SetBounds(R.Right - NewSize, R.Top, NewSize, R.Height()); break;
    case alBottom: FControl->SetBounds(R.Left, R.Bottom - NewSize, R.Width(), NewSize); break;
    default: break;
  }
  P->EnableAlign();
  P->Update();
  FOldSize = NewSize;
  if (OnMoved.Assigned()) OnMoved(this);
}

void TSplitter::StopSizing() {
  if (FLineVisible) DrawLine();
  ReleaseLineDC();
  if (FControl) FControl->RemoveFreeNotification(this);
  FControl = nullptr;
  FSizing = false;
}

// The line is the splitter's own rectangle moved by the split, inverted over the parent and
// the controls on it: drawing it again removes it.
void TSplitter::DrawLine() {
  if (!FLineDC) return;
  FLineVisible = !FLineVisible;
  const int X = Horizontal() ? Left() : Left() + FSplit;
  const int Y = Horizontal() ? Top() + FSplit : Top();
  PatBlt(FLineDC, FLinePos.X + X, FLinePos.Y + Y, Width(), Height(), PATINVERT);
}

// The screen's context, clipped to the parent's client area: a context of the parent's window
// would leave out its child windows, and the line must cross the panes it resizes.
void TSplitter::AllocateLineDC() {
  if (FLineDC || !Parent()) return;
  FLineDC = GetDC(nullptr);
  FLinePos = Parent()->ClientOrigin();
  const TRect Client = Parent()->ClientRect().Offset(FLinePos.X, FLinePos.Y);
  IntersectClipRect(FLineDC, Client.Left, Client.Top, Client.Right, Client.Bottom);
  FLineBrush = FResizeStyle == rsPattern ? CreateHalftoneBrush() : CreateSolidBrush(0xFFFFFF);
  SelectObject(FLineDC, FLineBrush);
}

void TSplitter::ReleaseLineDC() {
  if (!FLineDC) return;
  SelectObject(FLineDC, GetStockObject(WHITE_BRUSH));
  ReleaseDC(nullptr, FLineDC);
  DeleteObject(FLineBrush);
  FLineDC = nullptr;
  FLineBrush = nullptr;
  FLineVisible = false;
}

void TSplitter::Paint() {
  TCanvas* C = Canvas();
  TRect R = ClientRect();
  C->Brush()->SetStyle(bsSolid);
  C->Brush()->SetColor(Color());
  C->FillRect(R);
  if (!FBeveled) return;
  R = Horizontal() ? R.Inflate(2, -1) : R.Inflate(-1, 2);
  C->Brush()->SetColor(clBtnHighlight);
  C->FrameRect(R.Offset(1, 1));
  C->Brush()->SetColor(clBtnShadow);
  C->FrameRect(R.Offset(-1, -1));
}

void TSplitter::WndProc(TMessage& Message) {
  switch (Message.Msg) {
    case CM_MOUSEENTER:
      UpdateCursor();
      TGraphicControl::WndProc(Message);
      return;
    case WM_CANCELMODE:
    case CM_CANCELMODE:
      StopSizing();
      TGraphicControl::WndProc(Message);
      return;
    default:
      TGraphicControl::WndProc(Message);
  }
}

}  // namespace fw
