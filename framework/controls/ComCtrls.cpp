// The common controls of one piece: header controls (sections, dragging their dividers,
// clicks), status bars (panels, the simple panel, the size grip) and progress bars.
#include "framework/controls/ComCtrls.h"

#include <algorithm>

#include "framework/controls/ComStrs.h"
#include "framework/ui/Forms.h"
#include "framework/ui/ControlKit.h"
#include "framework/win/WinGdi.h"

namespace fw {

namespace {

constexpr UINT AlignFlags[] = {DT_LEFT, DT_RIGHT, DT_CENTER};
// How near to a section's right edge the mouse takes the divider.
constexpr int DividerSlack = 3;

// One line of text inside R, in the canvas's font, aligned and cut with an ellipsis.
void DrawLine(TCanvas* C, TRect R, const std::string& Text, TAlignment Alignment) {
  DrawCaptionText(C, Text, R, AlignFlags[Alignment] | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS, true);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// THeaderSection / THeaderSections

FW_PUBLISHED(THeaderSection) {
  p.Property("Alignment", &THeaderSection::Alignment, &THeaderSection::SetAlignment).Default(taLeftJustify);
  p.Property("AllowClick", &THeaderSection::AllowClick, &THeaderSection::SetAllowClick).Default(true);
  p.Property("MaxWidth", &THeaderSection::MaxWidth, &THeaderSection::SetMaxWidth).Default(10000);
  p.Property("MinWidth", &THeaderSection::MinWidth, &THeaderSection::SetMinWidth).Default(0);
  p.Property("Text", &THeaderSection::Text, &THeaderSection::SetText);
  p.Property("Width", &THeaderSection::Width, &THeaderSection::SetWidth);
}

THeaderSection::THeaderSection(TCollection* ACollection) : TCollectionItem(ACollection) {}

void THeaderSection::SetText(const std::string& Value) {
  if (FText == Value) return;
  FText = Value;
  Changed(false);
}

void THeaderSection::SetWidth(int Value) {
  Value = std::clamp(Value, FMinWidth, std::max(FMinWidth, FMaxWidth));
  if (FWidth == Value) return;
  FWidth = Value;
  Changed(true);
}

void THeaderSection::SetMinWidth(int Value) {
  FMinWidth = std::max(0, Value);
  if (FWidth < FMinWidth) SetWidth(FMinWidth);
}

void THeaderSection::SetMaxWidth(int Value) {
  FMaxWidth = std::max(FMinWidth, Value);
  if (FWidth > FMaxWidth) SetWidth(FMaxWidth);
}

void THeaderSection::SetAlignment(TAlignment Value) {
  if (FAlignment == Value) return;
  FAlignment = Value;
  Changed(false);
}

int THeaderSection::Left() const {
  int X = 0;
  if (TCollection* Owner = Collection())
    for (int I = 0; I < Index(); ++I) X += static_cast<THeaderSection*>(Owner->Items(I))->Width();
  return X;
}

FW_PUBLISHED(THeaderSections) {}

THeaderSections::THeaderSections(TCustomHeaderControl* AHeaderControl)
    : TOwnedCollection(AHeaderControl, TCollectionItemClass::Of<THeaderSection>()),
      FHeaderControl(AHeaderControl) {}

void THeaderSections::Update(TCollectionItem*) { FHeaderControl->Invalidate(); }

// ---------------------------------------------------------------------------------------------
// TCustomHeaderControl

FW_PUBLISHED(TCustomHeaderControl) {}

FW_PUBLISHED(THeaderControl) {
  p.Property("Align", &TControl::Align, &TControl::SetAlign).Default(alTop);
  p.Property("Anchors", &TControl::Anchors, &TControl::SetAnchors).Default(TAnchors{akLeft, akTop});
  p.Property("DragKind", &TControl::DragKind, &TControl::SetDragKind).Default(dkDrag);
  p.Property("DragMode", &TControl::DragMode, &TControl::SetDragMode).Default(dmManual);
  p.Property("Enabled", &TControl::Enabled, &TControl::SetEnabled).Default(true);
  p.Property("Font", &TControl::Font, &TControl::SetFont).Stored(&THeaderControl::IsFontStored);
  p.Property("Sections", &THeaderControl::Sections, &THeaderControl::SetSections);
  p.Property("ShowHint", &TControl::ShowHint, &TControl::SetShowHint).Stored(&THeaderControl::IsShowHintStored);
  p.Property("ParentFont", &TControl::ParentFont, &TControl::SetParentFont).Default(true);
  p.Property("ParentShowHint", &TControl::ParentShowHint, &TControl::SetParentShowHint).Default(true);
  p.Property("PopupMenu", &TControl::PopupMenu, &TControl::SetPopupMenu);
  p.Property("Visible", &TControl::Visible, &TControl::SetVisible).Default(true);
  PublishMouseEvents(p);
  p.Event("OnResize", &TControl::OnResize);
  p.Event("OnSectionClick", &THeaderControl::OnSectionClick);
  p.Event("OnSectionResize", &THeaderControl::OnSectionResize);
}

TCustomHeaderControl::TCustomHeaderControl(TComponent* AOwner)
    : TCustomControl(AOwner), FSections(std::make_unique<THeaderSections>(this)) {
  SetControlStyle(TControlStyle{csCaptureMouse, csDoubleClicks, csOpaque});
  SetColor(clBtnFace);
  SetBounds(Left(), Top(), 250, 17);
  SetAlign(alTop);
}

TCustomHeaderControl::~TCustomHeaderControl() = default;

void TCustomHeaderControl::SetSections(THeaderSections* Value) { FSections->Assign(Value); }

int TCustomHeaderControl::DividerAt(int X) const {
  int Best = -1, BestDistance = DividerSlack + 1;
  for (int I = 0; I < FSections->Count(); ++I) {
    const int Distance = std::abs(X - FSections->Items(I)->Right());
    if (Distance <= BestDistance) {   // the later of two that are equally near: it can grow
      Best = I;
      BestDistance = Distance;
    }
  }
  return Best;
}

int TCustomHeaderControl::SectionAt(int X) const {
  for (int I = 0; I < FSections->Count(); ++I) {
    THeaderSection* S = FSections->Items(I);
    if (X >= S->Left() && X < S->Right()) return I;
  }
  return -1;
}

void TCustomHeaderControl::SectionClick(THeaderSection* Section) {
  if (OnSectionClick.Assigned()) OnSectionClick(this, Section);
}

void TCustomHeaderControl::SectionResize(THeaderSection* Section) {
  if (OnSectionResize.Assigned()) OnSectionResize(this, Section);
}

void TCustomHeaderControl::WndProc(TMessage& Message) {
  if (Message.Msg == WM_SETCURSOR) {
    TWMSetCursor M(Message);
    TPoint P;
    GetCursorPos(&P);
    P = ScreenToClient(P);
    if (M.HitTest == HTCLIENT && (FSizing >= 0 || (FPressed < 0 && DividerAt(P.X) >= 0))) {
      ::fw::SetCursor(Screen->Cursors(crHSplit));
      Message.Result = 1;
      return;
    }
  } else if (Message.Msg == WM_CANCELMODE) {
    FSizing = FPressed = -1;
    Invalidate();
  }
  TCustomControl::WndProc(Message);
}

void TCustomHeaderControl::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  if (Button == mbLeft) {
    FSizing = DividerAt(X);
    if (FSizing >= 0) {
      FSizingStart = FSections->Items(FSizing)->Left();
    } else {
      FPressed = SectionAt(X);
      if (FPressed >= 0 && !FSections->Items(FPressed)->AllowClick()) FPressed = -1;
      FPressedInside = true;
      Invalidate();
    }
  }
  TCustomControl::MouseDown(Button, Shift, X, Y);
}

void TCustomHeaderControl::MouseMove(TShiftState Shift, int X, int Y) {
  if (!Shift.Contains(ssLeft) && (FSizing >= 0 || FPressed >= 0)) {   // the press ended elsewhere
    FSizing = FPressed = -1;
    Invalidate();
  }
  if (FSizing >= 0) {
    THeaderSection* Section = FSections->Items(FSizing);
    const int Before = Section->Width();
    Section->SetWidth(X - FSizingStart);
    if (Section->Width() != Before) {
      Update();
      SectionResize(Section);
    }
  } else if (FPressed >= 0) {
    const bool Inside = SectionAt(X) == FPressed && Y >= 0 && Y < Height();
    if (Inside != FPressedInside) {
      FPressedInside = Inside;
      Invalidate();
    }
  }
  TCustomControl::MouseMove(Shift, X, Y);
}

void TCustomHeaderControl::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  if (Button == mbLeft) {
    const int Clicked = FPressed >= 0 && FPressedInside ? FPressed : -1;
    FSizing = FPressed = -1;
    Invalidate();
    if (Clicked >= 0 && Clicked < FSections->Count()) {
      TComponentGuard Guard(this);
      SectionClick(FSections->Items(Clicked));
      if (!Guard.Alive()) return;
    }
  }
  TCustomControl::MouseUp(Button, Shift, X, Y);
}

void TCustomHeaderControl::PaintSection(TCanvas* C, THeaderSection* Section, const TRect& R, bool Pressed) {
  C->Brush()->SetColor(clBtnFace);
  C->FillRect(R);
  TRect Edge = R;
  if (Pressed) {
    C->Brush()->SetColor(clBtnShadow);
    C->FrameRect(R);
  } else {
    DrawEdge(C->Handle(), &Edge, EDGE_RAISED, BF_RECT);
  }
  if (!Section) return;
  const int Shift = Pressed ? 1 : 0;
  DrawLine(C, {R.Left + 4 + Shift, R.Top + Shift, R.Right - 4 + Shift, R.Bottom + Shift}, Section->Text(),
           Section->Alignment());
}

void TCustomHeaderControl::Paint() {
  TCanvas* C = Canvas();
  C->SetFont(Font());
  const TRect Client = ClientRect();
  int X = 0;
  for (int I = 0; I < FSections->Count(); ++I) {
    THeaderSection* S = FSections->Items(I);
    PaintSection(C, S, {X, 0, X + S->Width(), Client.Bottom}, I == FPressed && FPressedInside);
    X += S->Width();
  }
  // The rest of the row looks like an empty section, as the classic header shows it.
  if (X < Client.Right) PaintSection(C, nullptr, {X, 0, Client.Right + 2, Client.Bottom}, false);
}

// ---------------------------------------------------------------------------------------------
// TStatusPanel / TStatusPanels

FW_PUBLISHED(TStatusPanel) {
  p.Property("Alignment", &TStatusPanel::Alignment, &TStatusPanel::SetAlignment).Default(taLeftJustify);
  p.Property("Bevel", &TStatusPanel::Bevel, &TStatusPanel::SetBevel).Default(pbLowered);
  p.Property("Text", &TStatusPanel::Text, &TStatusPanel::SetText);
  p.Property("Width", &TStatusPanel::Width, &TStatusPanel::SetWidth).NoDefault();
}

TStatusPanel::TStatusPanel(TCollection* ACollection) : TCollectionItem(ACollection) {}

void TStatusPanel::Assign(TPersistent* Source) {
  auto* Panel = dyn_cast<TStatusPanel>(Source);
  if (!Panel) {
    TCollectionItem::Assign(Source);
    return;
  }
  FText = Panel->FText;
  FWidth = Panel->FWidth;
  FBevel = Panel->FBevel;
  FAlignment = Panel->FAlignment;
  Changed(true);
}

void TStatusPanel::SetText(const std::string& Value) {
  if (FText == Value) return;
  FText = Value;
  Changed(false);
}

void TStatusPanel::SetWidth(int Value) {
  if (FWidth == Value) return;
  FWidth = Value;
  Changed(true);
}

void TStatusPanel::SetBevel(TStatusPanelBevel Value) {
  if (FBevel == Value) return;
  FBevel = Value;
  Changed(false);
}

void TStatusPanel::SetAlignment(TAlignment Value) {
  if (FAlignment == Value) return;
  FAlignment = Value;
  Changed(false);
}

FW_PUBLISHED(TStatusPanels) {}

TStatusPanels::TStatusPanels(TCustomStatusBar* AStatusBar)
    : TOwnedCollection(AStatusBar, TCollectionItemClass::Of<TStatusPanel>()), FStatusBar(AStatusBar) {}

void TStatusPanels::Update(TCollectionItem*) { FStatusBar->Invalidate(); }

// ---------------------------------------------------------------------------------------------
// TCustomStatusBar

FW_PUBLISHED(TCustomStatusBar) {}

FW_PUBLISHED(TStatusBar) {
  p.Property("Align", &TControl::Align, &TControl::SetAlign).Default(alBottom);
  p.Property("Anchors", &TControl::Anchors, &TControl::SetAnchors).Default(TAnchors{akLeft, akTop});
  p.Property("Color", &TControl::Color, &TControl::SetColor).Default(clBtnFace).Stored(&TStatusBar::IsColorStored);
  p.Property("DragKind", &TControl::DragKind, &TControl::SetDragKind).Default(dkDrag);
  p.Property("DragMode", &TControl::DragMode, &TControl::SetDragMode).Default(dmManual);
  p.Property("Enabled", &TControl::Enabled, &TControl::SetEnabled).Default(true);
  p.Property("Font", &TControl::Font, &TControl::SetFont).Stored(&TStatusBar::IsFontStored);
  p.Property("Panels", &TStatusBar::Panels, &TStatusBar::SetPanels);
  p.Property("ParentColor", &TControl::ParentColor, &TControl::SetParentColor).Default(false);
  p.Property("ParentFont", &TControl::ParentFont, &TControl::SetParentFont).Default(true);
  p.Property("ParentShowHint", &TControl::ParentShowHint, &TControl::SetParentShowHint).Default(true);
  p.Property("PopupMenu", &TControl::PopupMenu, &TControl::SetPopupMenu);
  p.Property("ShowHint", &TControl::ShowHint, &TControl::SetShowHint).Stored(&TStatusBar::IsShowHintStored);
  p.Property("SimplePanel", &TStatusBar::SimplePanel, &TStatusBar::SetSimplePanel).Default(false);
  p.Property("SimpleText", &TStatusBar::SimpleText, &TStatusBar::SetSimpleText);
  p.Property("SizeGrip", &TStatusBar::SizeGrip, &TStatusBar::SetSizeGrip).Default(true);
  p.Property("Visible", &TControl::Visible, &TControl::SetVisible).Default(true);
  PublishMouseEvents(p);
  p.Event("OnResize", &TControl::OnResize);
}

TCustomStatusBar::TCustomStatusBar(TComponent* AOwner)
    : TCustomControl(AOwner), FPanels(std::make_unique<TStatusPanels>(this)) {
  SetControlStyle(TControlStyle{csCaptureMouse, csClickEvents, csDoubleClicks, csOpaque});
  SetColor(clBtnFace);
  SetBounds(Left(), Top(), 250, 19);
  SetAlign(alBottom);
}

TCustomStatusBar::~TCustomStatusBar() = default;

void TCustomStatusBar::SetPanels(TStatusPanels* Value) { FPanels->Assign(Value); }

void TCustomStatusBar::SetSimplePanel(bool Value) {
  if (FSimplePanel == Value) return;
  FSimplePanel = Value;
  Invalidate();
}

void TCustomStatusBar::SetSimpleText(const std::string& Value) {
  if (FSimpleText == Value) return;
  FSimpleText = Value;
  if (FSimplePanel) Invalidate();
}

void TCustomStatusBar::SetSizeGrip(bool Value) {
  if (FSizeGrip == Value) return;
  FSizeGrip = Value;
  Invalidate();
}

// Only a bar at the bottom of a sizeable form that is not maximized sizes it.
bool TCustomStatusBar::GripShown() {
  if (!FSizeGrip) return false;
  TCustomForm* Form = GetParentForm(this);
  if (!Form || Parent() != Form) return false;
  const TFormBorderStyle Border = Form->BorderStyle();
  return (Border == bsSizeable || Border == bsSizeToolWin) && Form->WindowState() != wsMaximized;
}

TRect TCustomStatusBar::GripRect() {
  if (!GripShown()) return {};
  const TRect Client = ClientRect();
  const int Size = std::min(GetSystemMetrics(SM_CXVSCROLL), Client.Height());
  return {Client.Right - Size, Client.Bottom - Size, Client.Right, Client.Bottom};
}

TRect TCustomStatusBar::PanelRect(int Index) {
  const TRect Client = ClientRect();
  int X = 0;
  for (int I = 0; I < Index; ++I) X += FPanels->Items(I)->Width();
  const bool Last = Index == FPanels->Count() - 1;
  const TRect Grip = GripRect();
  const int Right = Last ? (Grip.IsEmpty() ? Client.Right : Grip.Left) : X + FPanels->Items(Index)->Width() - 2;
  return {X, Client.Top + 2, std::max(X, Right), Client.Bottom};
}

void TCustomStatusBar::PaintPanel(TCanvas* C, const TRect& R, const std::string& Text,
                                  TStatusPanelBevel Bevel, TAlignment Alignment) {
  TRect Edge = R;
  if (Bevel == pbLowered) DrawEdge(C->Handle(), &Edge, BDR_SUNKENOUTER, BF_RECT);
  else if (Bevel == pbRaised) DrawEdge(C->Handle(), &Edge, BDR_RAISEDINNER, BF_RECT);
  DrawLine(C, {R.Left + 2, R.Top + 1, R.Right - 2, R.Bottom - 1}, Text, Alignment);
}

void TCustomStatusBar::Paint() {
  TCanvas* C = Canvas();
  C->SetFont(Font());
  C->Brush()->SetColor(Color());
  const TRect Client = ClientRect();
  C->FillRect(Client);
  if (FSimplePanel || FPanels->Count() == 0) {
    const TRect Grip = GripRect();
    const TRect R{0, Client.Top + 2, Grip.IsEmpty() ? Client.Right : Grip.Left, Client.Bottom};
    PaintPanel(C, R, FSimpleText, FSimplePanel ? pbLowered : pbNone, taLeftJustify);
  } else {
    for (int I = 0; I < FPanels->Count(); ++I) {
      TStatusPanel* Panel = FPanels->Items(I);
      PaintPanel(C, PanelRect(I), Panel->Text(), Panel->Bevel(), Panel->Alignment());
    }
  }
  TRect Grip = GripRect();
  if (!Grip.IsEmpty()) DrawFrameControl(C->Handle(), &Grip, DFC_SCROLL, DFCS_SCROLLSIZEGRIP);
}

void TCustomStatusBar::WndProc(TMessage& Message) {
  if (Message.Msg == WM_SETCURSOR) {
    TWMSetCursor M(Message);
    TPoint P;
    GetCursorPos(&P);
    if (M.HitTest == HTCLIENT && GripRect().Contains(ScreenToClient(P))) {
      ::fw::SetCursor(Screen->Cursors(crSizeNWSE));
      Message.Result = 1;
      return;
    }
  }
  TCustomControl::WndProc(Message);
}

// A press on the grip is the form's press on its bottom-right corner: the form sizes itself.
void TCustomStatusBar::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  if (Button == mbLeft && GripRect().Contains({X, Y})) {
    TCustomForm* Form = GetParentForm(this);
    SetMouseCapture(false);
    const TPoint P = ClientToScreen({X, Y});
    SendMessage(Form->Handle(), WM_NCLBUTTONDOWN, WPARAM(HTBOTTOMRIGHT), PointToLParam(P.X, P.Y));
    return;
  }
  TCustomControl::MouseDown(Button, Shift, X, Y);
}

// ---------------------------------------------------------------------------------------------
// TProgressBar

FW_PUBLISHED(TProgressBar) {
  p.Property("Align", &TControl::Align, &TControl::SetAlign).Default(alNone);
  p.Property("Anchors", &TControl::Anchors, &TControl::SetAnchors).Default(TAnchors{akLeft, akTop});
  p.Property("DragKind", &TControl::DragKind, &TControl::SetDragKind).Default(dkDrag);
  p.Property("DragMode", &TControl::DragMode, &TControl::SetDragMode).Default(dmManual);
  p.Property("Enabled", &TControl::Enabled, &TControl::SetEnabled).Default(true);
  p.Property("Min", &TProgressBar::Min, &TProgressBar::SetMin).Default(0);
  p.Property("Max", &TProgressBar::Max, &TProgressBar::SetMax).Default(100);
  p.Property("Orientation", &TProgressBar::Orientation, &TProgressBar::SetOrientation).Default(pbHorizontal);
  p.Property("ParentShowHint", &TControl::ParentShowHint, &TControl::SetParentShowHint).Default(true);
  p.Property("PopupMenu", &TControl::PopupMenu, &TControl::SetPopupMenu);
  p.Property("Position", &TProgressBar::Position, &TProgressBar::SetPosition).Default(0);
  p.Property("Smooth", &TProgressBar::Smooth, &TProgressBar::SetSmooth).Default(false);
  p.Property("Step", &TProgressBar::Step, &TProgressBar::SetStep).Default(10);
  p.Property("ShowHint", &TControl::ShowHint, &TControl::SetShowHint).Stored(&TProgressBar::IsShowHintStored);
  PublishTabProps(p, false);
  p.Property("Visible", &TControl::Visible, &TControl::SetVisible).Default(true);
  PublishMouseEvents(p);
}

TProgressBar::TProgressBar(TComponent* AOwner)
    : TWinControl(AOwner), FCanvas(std::make_unique<TControlCanvas>()) {
  FCanvas->SetControl(this);
  SetControlStyle(TControlStyle{csCaptureMouse, csClickEvents, csDoubleClicks, csOpaque});
  SetBounds(Left(), Top(), 150, 16);
}

TProgressBar::~TProgressBar() = default;

// The range may pass through an inverted state while a stream sets Min and Max one by one.
void TProgressBar::SetMin(int Value) {
  if (!IsLoading() && Value > FMax) throw EInvalidOperation(Format(SProgressRange, FMax, Name(), Value));
  FMin = Value;
  FPosition = std::clamp(FPosition, std::min(FMin, FMax), std::max(FMin, FMax));
  Invalidate();
}

void TProgressBar::SetMax(int Value) {
  if (!IsLoading() && Value < FMin) throw EInvalidOperation(Format(SProgressRange, Value, Name(), FMin));
  FMax = Value;
  FPosition = std::clamp(FPosition, std::min(FMin, FMax), std::max(FMin, FMax));
  Invalidate();
}

void TProgressBar::SetPosition(int Value) {
  Value = std::clamp(Value, std::min(FMin, FMax), std::max(FMin, FMax));
  if (FPosition == Value) return;
  FPosition = Value;
  Invalidate();
}

// Ranges and steps read from a file may be anything: the arithmetic runs in 64 bits.
void TProgressBar::StepIt() {
  int64_t Next = int64_t(FPosition) + FStep;
  const int64_t Span = int64_t(FMax) - FMin;
  if (Span > 0 && (Next > FMax || Next < FMin)) Next = FMin + ((Next - FMin) % Span + Span) % Span;
  SetPosition(SaturateToInt(Next));
}

void TProgressBar::StepBy(int Delta) { SetPosition(SaturateToInt(int64_t(FPosition) + Delta)); }

void TProgressBar::SetSmooth(bool Value) {
  if (FSmooth == Value) return;
  FSmooth = Value;
  Invalidate();
}

void TProgressBar::SetOrientation(TProgressBarOrientation Value) {
  if (FOrientation == Value) return;
  FOrientation = Value;
  Invalidate();
}

void TProgressBar::CreateParams(TCreateParams& Params) {
  TWinControl::CreateParams(Params);
  Params.ExStyle |= WS_EX_STATICEDGE;
}

TRect TProgressBar::FilledRect() const {
  const TRect Inner = ClientRect().Inflate(-1, -1);
  const int64_t Span = int64_t(FMax) - FMin;
  if (Span <= 0 || Inner.IsEmpty()) return {};
  const int64_t Done = int64_t(FPosition) - FMin;
  if (FOrientation == pbHorizontal) {
    const int W = int(int64_t(Inner.Width()) * Done / Span);
    return {Inner.Left, Inner.Top, Inner.Left + W, Inner.Bottom};
  }
  const int H = int(int64_t(Inner.Height()) * Done / Span);
  return {Inner.Left, Inner.Bottom - H, Inner.Right, Inner.Bottom};
}

void TProgressBar::PaintWindow(HDC DC) {
  FCanvas->Lock();
  FCanvas->SetHandle(DC);
  TCanvas* C = FCanvas.get();
  const TRect Client = ClientRect();
  C->Brush()->SetColor(clBtnFace);
  C->FillRect(Client);
  const TRect Filled = FilledRect();
  C->Brush()->SetColor(clHighlight);
  if (FSmooth) {
    C->FillRect(Filled);
  } else {
    // Blocks of two thirds of the bar's thickness with a gap of two pixels; the block the
    // position reaches into shows whole, as the classic bar draws it.
    const bool Horizontal = FOrientation == pbHorizontal;
    const TRect Inner = Client.Inflate(-1, -1);
    const int Thick = Horizontal ? Inner.Height() : Inner.Width();
    const int Block = std::max(2, Thick * 2 / 3);
    if (Horizontal) {
      for (int X = Inner.Left; X < Filled.Right; X += Block + 2)
        C->FillRect({X, Inner.Top, std::min(X + Block, Inner.Right), Inner.Bottom});
    } else {
      for (int Y = Inner.Bottom; Y > Filled.Top; Y -= Block + 2)
        C->FillRect({Inner.Left, std::max(Y - Block, Inner.Top), Inner.Right, Y});
    }
  }
  FCanvas->SetHandle(nullptr);
  FCanvas->Unlock();
}

}  // namespace fw
