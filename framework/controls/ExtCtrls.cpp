// The extra controls drawn on their parent or on a canvas of their own: Frame3D, panels, images,
// paint boxes, shapes and bevels.
#include "framework/controls/ExtCtrls.h"

#include "framework/controls/ComStrs.h"
#include "framework/ui/ControlKit.h"
#include "framework/win/WinGdi.h"

namespace fw {

// Builds and paints panels, images, paint boxes, shapes and bevels, and publishes their properties
// and events. Most setters return early when the value is unchanged, then store it and invalidate,
// and drawing is left to Paint. Setters that affect layout or the window do more: panel frame
// changes realign children, a new border style recreates the window, and image changes may resize
// the control. TImage and TShape own their picture, pen and brush, and learn of changes made
// directly to those objects through OnChange handlers. Frame3D and DrawDesignFrame are shared
// drawing helpers that leave the canvas's brush or pen altered.
const TTypeInfo* PanelBevelTypeInfo() {
  static const TTypeInfo* Info = TypeAlias(TypeInfoOf<TBevelCut>(), "TPanelBevel");
  return Info;
}

namespace {

// Indexed directly by FAlignment in TCustomPanel::Paint, so the order must follow the values of
// TAlignment.
constexpr UINT AlignmentFlags[] = {DT_LEFT, DT_RIGHT, DT_CENTER};

// The dashed outline that shows a control which draws nothing itself while it is designed.
void DrawDesignFrame(TCanvas* Canvas, const TRect& Rect) {
  // The pen stays dashed and the brush clear after the call; a caller that goes on to draw, or
  // hands the canvas to a handler, has to set them again, as TPaintBox::Paint does.
  Canvas->Pen()->SetStyle(psDash);
  Canvas->Pen()->SetColor(clBlack);
  // A clear brush makes Rectangle draw the outline alone, leaving whatever lies beneath visible.
  Canvas->Brush()->SetStyle(bsClear);
  Canvas->Rectangle(Rect);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Frame3D

// The top colour takes the left and top edges up to the corners they share with the bottom
// colour, which takes the right and bottom edges whole.
void Frame3D(TCanvas* Canvas, TRect& Rect, TColor TopColor, TColor BottomColor, int Width) {
  TBrush* Brush = Canvas->Brush();
  // The brush becomes solid even when Width is 0, and TCustomPanel::Paint relies on this for its
  // final fill.
  Brush->SetStyle(bsSolid);
  // Each pass draws a ring one pixel wide and moves Rect inside it, so the caller gets back the
  // area left within the frame. The empty test ends the loop when Width is more than the rectangle
  // can hold.
  for (; Width > 0 && !Rect.IsEmpty(); --Width) {
    const TRect& R = Rect;
    Brush->SetColor(TopColor);
    // Right and bottom are exclusive. For {0, 0, 10, 10} the top edge covers x 0 to 8 and the left
    // edge y 0 to 8, so the pixels (9, 0) and (0, 9) go to the bottom colour.
    Canvas->FillRect({R.Left, R.Top, R.Right - 1, R.Top + 1});
    Canvas->FillRect({R.Left, R.Top, R.Left + 1, R.Bottom - 1});
    Brush->SetColor(BottomColor);
    Canvas->FillRect({R.Right - 1, R.Top, R.Right, R.Bottom});
    Canvas->FillRect({R.Left, R.Bottom - 1, R.Right, R.Bottom});
    Rect = Rect.Inflate(-1, -1);
  }
}

// ---------------------------------------------------------------------------------------------
// TCustomPanel

FW_PUBLISHED(TCustomPanel) {}

// The defaults given here repeat the field initialisers in the class and the colour set in the
// constructor; a change to one needs the same change in the other.
FW_PUBLISHED(TPanel) {
  PublishControlProps(p);
  p.Property("Alignment", &TPanel::Alignment, &TPanel::SetAlignment).Default(taCenter);
  // Both bevel properties have the C++ type TBevelCut but are published under the alias name
  // "TPanelBevel".
  p.Property("BevelInner", &TPanel::BevelInner, &TPanel::SetBevelInner)
      .Type(PanelBevelTypeInfo())
      .Default(bvNone);
  p.Property("BevelOuter", &TPanel::BevelOuter, &TPanel::SetBevelOuter)
      .Type(PanelBevelTypeInfo())
      .Default(bvRaised);
  p.Property("BevelWidth", &TPanel::BevelWidth, &TPanel::SetBevelWidth).Default(1);
  p.Property("BorderStyle", &TPanel::BorderStyle, &TPanel::SetBorderStyle)
      .Type(BorderStyleTypeInfo())
      .Default(bsNone);
  p.Property("BorderWidth", &TPanel::BorderWidth, &TPanel::SetBorderWidth).Default(0);
  p.Property("Caption", &TControl::Caption, &TControl::SetCaption).Type(CaptionTypeInfo());
  p.Property("Color", &TControl::Color, &TControl::SetColor).Default(clBtnFace).Stored(&TPanel::IsColorStored);
  p.Property("Font", &TControl::Font, &TControl::SetFont).Stored(&TPanel::IsFontStored);
  p.Property("FullRepaint", &TPanel::FullRepaint, &TPanel::SetFullRepaint).Default(true);
  p.Property("ParentColor", &TControl::ParentColor, &TControl::SetParentColor).Default(false);
  p.Property("ShowHint", &TControl::ShowHint, &TControl::SetShowHint).Stored(&TPanel::IsShowHintStored);
  PublishTabProps(p, false);
  PublishMouseEvents(p);
  p.Event("OnEnter", &TWinControl::OnEnter);
  p.Event("OnExit", &TWinControl::OnExit);
  p.Event("OnResize", &TControl::OnResize);
}

TCustomPanel::TCustomPanel(TComponent* AOwner) : TCustomControl(AOwner) {
  // This replaces the whole style set, unlike the graphic controls below, which add csReplicatable
  // to the inherited one. csOpaque holds because Paint covers the entire client area with frames
  // and the face colour.
  SetControlStyle({csAcceptsControls, csCaptureMouse, csClickEvents, csSetCaption, csOpaque,
                   csDoubleClicks, csReplicatable});
  SetColor(clBtnFace);
  SetBounds(0, 0, 185, 41);
}

TCustomPanel::~TCustomPanel() = default;

// Bevels and border feed AdjustClientRect, so aligned children have to be laid out again as well
// as the frame repainted.
void TCustomPanel::FrameChanged() {
  Realign();
  Invalidate();
}

void TCustomPanel::SetBevelInner(TPanelBevel Value) {
  if (FBevelInner == Value) return;
  FBevelInner = Value;
  FrameChanged();
}

void TCustomPanel::SetBevelOuter(TPanelBevel Value) {
  if (FBevelOuter == Value) return;
  FBevelOuter = Value;
  FrameChanged();
}

void TCustomPanel::SetBevelWidth(int Value) {
  // Clamping comes before the comparison, so asking for 0 when the width is already 1 changes
  // nothing and causes no realignment.
  Value = std::max(1, Value);
  if (FBevelWidth == Value) return;
  FBevelWidth = Value;
  FrameChanged();
}

void TCustomPanel::SetBorderWidth(int Value) {
  Value = std::max(0, Value);
  if (FBorderWidth == Value) return;
  FBorderWidth = Value;
  FrameChanged();
}

void TCustomPanel::SetBorderStyle(TBorderStyle Value) {
  if (FBorderStyle == Value) return;
  FBorderStyle = Value;
  // CreateParams turns the border style into a window style, which is read when the window is
  // created; repainting alone would not show the change.
  RecreateWnd();
}

void TCustomPanel::SetAlignment(TAlignment Value) {
  if (FAlignment == Value) return;
  FAlignment = Value;
  Invalidate();
}

void TCustomPanel::CreateParams(TCreateParams& Params) {
  TCustomControl::CreateParams(Params);
  if (FBorderStyle == bsSingle) Params.ExStyle |= WS_EX_CLIENTEDGE;
}

void TCustomPanel::AdjustClientRect(TRect& Rect) {
  TCustomControl::AdjustClientRect(Rect);
  // This must equal what Paint draws around the face. With both bevels raised, BevelWidth 2 and
  // BorderWidth 3 the inset is 3 + 2 + 2 = 7 on each side.
  const int Inset = FBorderWidth + BevelSize(FBevelOuter) + BevelSize(FBevelInner);
  Rect = Rect.Inflate(-Inset, -Inset);
}

namespace {

// The light falls from the top left: a raised bevel is bright there and dark at the bottom right,
// a lowered one the reverse. bvSpace lands in the default case and gives a ring of the face colour
// that still takes up its width.
void BevelColors(TBevelCut Bevel, TColor Face, TColor& Top, TColor& Bottom) {
  switch (Bevel) {
    case bvLowered: Top = clBtnShadow; Bottom = clBtnHighlight; break;
    case bvRaised: Top = clBtnHighlight; Bottom = clBtnShadow; break;
    default: Top = Face; Bottom = Face; break;
  }
}

}  // namespace

// Works from the outside in: outer bevel, border, inner bevel, face, caption. Each Frame3D call
// shrinks R, so the order of the calls decides where each ring lies.
void TCustomPanel::Paint() {
  TCanvas* C = Canvas();
  TRect R = ClientRect();
  TColor Top, Bottom;
  if (FBevelOuter != bvNone) {
    BevelColors(FBevelOuter, Color(), Top, Bottom);
    Frame3D(C, R, Top, Bottom, FBevelWidth);
  }
  // Called even when the border width is 0, which draws nothing but still makes the brush solid
  // for the fill below when both bevels are bvNone.
  Frame3D(C, R, Color(), Color(), FBorderWidth);
  if (FBevelInner != bvNone) {
    BevelColors(FBevelInner, Color(), Top, Bottom);
    Frame3D(C, R, Top, Bottom, FBevelWidth);
  }
  C->Brush()->SetColor(Color());
  C->FillRect(R);
  if (Caption().empty()) return;
  C->SetFont(Font());
  const int H = FontHeight(Font());
  // Centres a strip one line high in the remaining area. In a panel 41 high with a one-pixel outer
  // bevel R runs from 1 to 40; a font height of 13 gives a top of (1 + 40 - 13) / 2 = 14 and a
  // bottom of 27.
  R.Top = (R.Top + R.Bottom - H) / 2;
  R.Bottom = R.Top + H;
  DrawCaptionText(C, Caption(), R, DT_EXPANDTABS | DT_SINGLELINE | DT_VCENTER | AlignmentFlags[FAlignment],
                  Enabled());
}

void TCustomPanel::WndProc(TMessage& Message) {
  switch (Message.Msg) {
    case CM_TEXTCHANGED:
    case CM_FONTCHANGED:
    case CM_ENABLEDCHANGED:
      // The inherited handling comes first, then the repaint, since Paint uses the caption, font
      // and enabled state.
      TCustomControl::WndProc(Message);
      Invalidate();
      return;
    case WM_SIZE:
      TCustomControl::WndProc(Message);
      if (FFullRepaint) Invalidate();
      return;
    default:
      TCustomControl::WndProc(Message);
  }
}

// ---------------------------------------------------------------------------------------------
// TImage

FW_PUBLISHED(TImage) {
  PublishControlProps(p);
  p.Property("AutoSize", &TImage::AutoSize, &TImage::SetAutoSize).Default(false);
  p.Property("Center", &TImage::Center, &TImage::SetCenter).Default(false);
  p.Property("Picture", &TImage::Picture, &TImage::SetPicture);
  p.Property("Proportional", &TImage::Proportional, &TImage::SetProportional).Default(false);
  p.Property("ShowHint", &TControl::ShowHint, &TControl::SetShowHint).Stored(&TImage::IsShowHintStored);
  p.Property("Stretch", &TImage::Stretch, &TImage::SetStretch).Default(false);
  p.Property("Transparent", &TImage::Transparent, &TImage::SetTransparent).Default(false);
  PublishMouseEvents(p);
  p.Event("OnProgress", &TImage::OnProgress);
}

TImage::TImage(TComponent* AOwner) : TGraphicControl(AOwner), FPicture(std::make_unique<TPicture>()) {
  SetControlStyle(ControlStyle() + TControlStyle{csReplicatable});
  // Bound so that changes made through Picture(), and not just through SetPicture, reach
  // PictureChanged.
  FPicture->SetOnChange(Bind<&TImage::PictureChanged>(this));
  SetBounds(0, 0, 105, 105);
}

TImage::~TImage() = default;

// Does no repainting or resizing of its own; it depends on the picture's change event calling
// PictureChanged.
void TImage::SetPicture(TPicture* Value) { FPicture->Assign(Value); }

TCanvas* TImage::Canvas() {
  TGraphic* Graphic = FPicture->Graphic();
  if (!Graphic) {
    TBitmap* Bitmap = FPicture->Bitmap();
    Bitmap->SetSize(Width(), Height());
    return Bitmap->Canvas();
  }
  // Only a bitmap offers a canvas to draw on; a picture holding another kind of graphic raises the
  // exception and is left as it is.
  if (auto* Bitmap = dyn_cast<TBitmap>(Graphic)) return Bitmap->Canvas();
  throw EInvalidOperation(Format(SImageCanvasNeedsBitmap, Name()));
}

void TImage::SetAutoSize(bool Value) {
  if (FAutoSize == Value) return;
  FAutoSize = Value;
  // Turning AutoSize off leaves the control at its current size, because AdjustSize then does
  // nothing.
  AdjustSize();
}

void TImage::SetCenter(bool Value) {
  if (FCenter == Value) return;
  FCenter = Value;
  Invalidate();
}

void TImage::SetStretch(bool Value) {
  if (FStretch == Value) return;
  FStretch = Value;
  Invalidate();
}

void TImage::SetProportional(bool Value) {
  if (FProportional == Value) return;
  FProportional = Value;
  Invalidate();
}

void TImage::SetTransparent(bool Value) {
  if (FTransparent == Value) return;
  FTransparent = Value;
  // Goes through PictureChanged rather than just Invalidate, because that is where the flag is
  // passed on to the graphic.
  PictureChanged(this);
}

TRect TImage::DestRect() const {
  int W = FPicture->Width();
  int H = FPicture->Height();
  const int CW = ClientWidth();
  const int CH = ClientHeight();
  // Proportional alone only shrinks: a 50 by 50 picture in a 105 by 105 image keeps its size,
  // while a larger one is fitted. Together with Stretch it also enlarges.
  if (FStretch || (FProportional && (W > CW || H > CH))) {
    if (FProportional && W > 0 && H > 0) {
      // The largest size of the picture's shape that fits.
      if (int64_t(CW) * H <= int64_t(CH) * W) {
        // A 200 by 100 picture in a 105 by 105 client is limited by its width: 105 * 100 / 200
        // gives a height of 52. The products are taken in 64 bits so that large pictures cannot
        // overflow int.
        H = int(int64_t(CW) * H / W);
        W = CW;
      } else {
        W = int(int64_t(CH) * W / H);
        H = CH;
      }
    } else {
      W = CW;
      H = CH;
    }
  }
  TRect R{0, 0, W, H};
  // The offset is negative when the picture is larger than the client area, which then shows the
  // middle of the picture: width 205 in 105 gives -50.
  if (FCenter) R = R.Offset((CW - W) / 2, (CH - H) / 2);
  return R;
}

void TImage::Paint() {
  // The qualified call is essential: TImage::Canvas hides the inherited one and would draw into
  // the picture's bitmap instead of on the control.
  if (IsDesigning()) DrawDesignFrame(TGraphicControl::Canvas(), ClientRect());
  if (TGraphic* Graphic = FPicture->Graphic(); Graphic && !Graphic->Empty())
    TGraphicControl::Canvas()->StretchDraw(DestRect(), Graphic);
}

bool TImage::CanResize(int& NewWidth, int& NewHeight) {
  // While AutoSize is on, any proposed size is overwritten with the picture's, so the control
  // keeps to it. Without a picture of nonzero size the proposal stands.
  if (FAutoSize && FPicture->Width() > 0 && FPicture->Height() > 0) {
    NewWidth = FPicture->Width();
    NewHeight = FPicture->Height();
  }
  return TGraphicControl::CanResize(NewWidth, NewHeight);
}

void TImage::AdjustSize() {
  if (FAutoSize && FPicture->Width() > 0 && FPicture->Height() > 0)
    SetBounds(Left(), Top(), FPicture->Width(), FPicture->Height());
}

// The picture's transparency follows the image's; an opaque picture that covers the image
// lets its parent skip painting beneath it.
void TImage::PictureChanged(TObject*) {
  TGraphic* Graphic = FPicture->Graphic();
  bool Opaque = false;
  if (Graphic) {
    // The flag is set only when it differs, and icons are left with their own transparency.
    if (Graphic->Transparent() != FTransparent && !dyn_cast<TIcon>(Graphic)) Graphic->SetTransparent(FTransparent);
    const bool Covers = FStretch || (Graphic->Width() >= Width() && Graphic->Height() >= Height());
    Opaque = !Graphic->Transparent() && Covers;
  }
  SetOpaque(Opaque);
  AdjustSize();
  Invalidate();
}

// ---------------------------------------------------------------------------------------------
// TPaintBox

FW_PUBLISHED(TPaintBox) {
  PublishControlProps(p);
  p.Property("Color", &TControl::Color, &TControl::SetColor).Stored(&TPaintBox::IsColorStored);
  p.Property("Font", &TControl::Font, &TControl::SetFont).Stored(&TPaintBox::IsFontStored);
  p.Property("ParentColor", &TControl::ParentColor, &TControl::SetParentColor).Default(true);
  p.Property("ShowHint", &TControl::ShowHint, &TControl::SetShowHint).Stored(&TPaintBox::IsShowHintStored);
  PublishMouseEvents(p);
  p.Event("OnPaint", &TPaintBox::OnPaint);
}

TPaintBox::TPaintBox(TComponent* AOwner) : TGraphicControl(AOwner) {
  SetControlStyle(ControlStyle() + TControlStyle{csReplicatable});
  SetParentColor(true);
  SetBounds(0, 0, 105, 105);
}

TPaintBox::~TPaintBox() = default;

void TPaintBox::Paint() {
  TCanvas* C = Canvas();
  C->SetFont(Font());
  C->Brush()->SetColor(Color());
  if (IsDesigning()) {
    DrawDesignFrame(C, ClientRect());
    // Undoes the dashed pen and clear brush of the design frame, so that OnPaint starts with a
    // solid pen and a solid brush in the control's colour.
    C->Pen()->SetStyle(psSolid);
    C->Brush()->SetStyle(bsSolid);
    C->Brush()->SetColor(Color());
  }
  if (OnPaint.Assigned()) OnPaint(this);
}

// ---------------------------------------------------------------------------------------------
// TShape

FW_PUBLISHED(TShape) {
  PublishControlProps(p);
  p.Property("Brush", &TShape::Brush, &TShape::SetBrush);
  p.Property("Pen", &TShape::Pen, &TShape::SetPen);
  p.Property("Shape", &TShape::Shape, &TShape::SetShape).Default(stRectangle);
  p.Property("ShowHint", &TControl::ShowHint, &TControl::SetShowHint).Stored(&TShape::IsShowHintStored);
  p.Event("OnMouseDown", &TControl::OnMouseDown);
  p.Event("OnMouseMove", &TControl::OnMouseMove);
  p.Event("OnMouseUp", &TControl::OnMouseUp);
}

TShape::TShape(TComponent* AOwner)
    : TGraphicControl(AOwner), FPen(std::make_unique<TPen>()), FBrush(std::make_unique<TBrush>()) {
  SetControlStyle(ControlStyle() + TControlStyle{csReplicatable});
  // Pen and brush share one handler, so altering either object through Pen() or Brush() repaints
  // the shape.
  FPen->SetOnChange(Bind<&TShape::StyleChanged>(this));
  FBrush->SetOnChange(Bind<&TShape::StyleChanged>(this));
  SetBounds(0, 0, 65, 65);
}

TShape::~TShape() = default;

void TShape::SetShape(TShapeType Value) {
  if (FShape == Value) return;
  FShape = Value;
  Invalidate();
}

void TShape::StyleChanged(TObject*) { Invalidate(); }

// The outline is centred on the bounds' inner edge: half the pen's width inside.
void TShape::Paint() {
  TCanvas* C = Canvas();
  C->SetPen(FPen.get());
  C->SetBrush(FBrush.get());
  const int PenWidth = FPen->Width();
  // Moves the path inwards so that a thick outline stays within the bounds. With width 65 and a
  // pen of 3, X is 1 and W is 63, so the path runs along pixels 1 and 63 and the outline covers 0
  // to 2 and 62 to 64.
  int X = PenWidth / 2;
  int Y = X;
  int W = Width() - PenWidth + 1;
  int H = Height() - PenWidth + 1;
  // A pen of width 0 still draws one pixel wide, so the extra 1 added above is taken back and the
  // result equals that for width 1.
  if (PenWidth == 0) {
    --W;
    --H;
  }
  const int S = std::min(W, H);
  // The equal-sided shapes take the shorter side and are centred along the longer one: 100 by 65
  // with a pen of 1 gives S = 65 and X = 17.
  if (FShape == stSquare || FShape == stRoundSquare || FShape == stCircle) {
    X += (W - S) / 2;
    Y += (H - S) / 2;
    W = S;
    H = S;
  }
  switch (FShape) {
    case stRectangle:
    case stSquare: C->Rectangle(X, Y, X + W, Y + H); break;
    case stRoundRect:
    case stRoundSquare: C->RoundRect(X, Y, X + W, Y + H, S / 4, S / 4); break;
    case stEllipse:
    case stCircle: C->Ellipse(X, Y, X + W, Y + H); break;
  }
}

// ---------------------------------------------------------------------------------------------
// TBevel

FW_PUBLISHED(TBevel) {
  PublishControlProps(p);
  p.Property("Shape", &TBevel::Shape, &TBevel::SetShape).Default(bsBox);
  p.Property("ShowHint", &TControl::ShowHint, &TControl::SetShowHint).Stored(&TBevel::IsShowHintStored);
  p.Property("Style", &TBevel::Style, &TBevel::SetStyle).Default(bsLowered);
}

TBevel::TBevel(TComponent* AOwner) : TGraphicControl(AOwner) {
  SetControlStyle(ControlStyle() + TControlStyle{csReplicatable});
  SetBounds(0, 0, 50, 50);
}

TBevel::~TBevel() = default;

void TBevel::SetShape(TBevelShape Value) {
  if (FShape == Value) return;
  FShape = Value;
  Invalidate();
}

void TBevel::SetStyle(TBevelStyle Value) {
  if (FStyle == Value) return;
  FStyle = Value;
  Invalidate();
}

// A lowered bevel is a shadow line with a highlight line right below or beside it; a raised
// one the other way round. Boxes and frames are made of such edges.
void TBevel::Paint() {
  TCanvas* C = Canvas();
  TColor First = FStyle == bsLowered ? clBtnShadow : clBtnHighlight;
  TColor Second = FStyle == bsLowered ? clBtnHighlight : clBtnShadow;
  const int W = Width();
  const int H = Height();
  TRect R;
  switch (FShape) {
    case bsBox:
      R = {0, 0, W, H};
      Frame3D(C, R, First, Second, 1);
      break;
    case bsFrame:
      // Two one-pixel frames, offset by a pixel, form the groove or ridge. They cross at two
      // corners, for 50 by 50 at (48, 1) and (1, 48), where the frame drawn second wins; swapping
      // the calls would change those pixels.
      R = {1, 1, W, H};
      Frame3D(C, R, Second, Second, 1);
      R = {0, 0, W - 1, H - 1};
      Frame3D(C, R, First, First, 1);
      break;
    case bsTopLine:
    case bsBottomLine: {
      // The line is two pixels thick, so the bottom one starts at H - 2: for a height of 50 it
      // fills rows 48 and 49.
      const int Y = FShape == bsTopLine ? 0 : H - 2;
      C->Brush()->SetColor(First);
      C->FillRect({0, Y, W, Y + 1});
      C->Brush()->SetColor(Second);
      C->FillRect({0, Y + 1, W, Y + 2});
      break;
    }
    case bsLeftLine:
    case bsRightLine: {
      const int X = FShape == bsLeftLine ? 0 : W - 2;
      C->Brush()->SetColor(First);
      C->FillRect({X, 0, X + 1, H});
      C->Brush()->SetColor(Second);
      C->FillRect({X + 1, 0, X + 2, H});
      break;
    }
    case bsSpacer:
      // A spacer draws nothing at run time; the dashed outline makes it visible only in the
      // designer.
      if (IsDesigning()) DrawDesignFrame(C, ClientRect());
      break;
  }
}

}  // namespace fw
