// The canvas: lazily selected pen, brush and font, the drawing calls over the windowing
// layer's device context, and the saver that restores a canvas's drawing tools.
#include <algorithm>

#include "framework/graphics/Graphics.h"
#include "framework/graphics/GraphicsConsts.h"
#include "framework/graphics/GraphicsDetail.h"
#include "framework/win/WinGdi.h"

namespace fw {

namespace {

// Indexed directly by the pen's mode, so the order must match the values of that enumeration.
constexpr int PenModes[] = {R2_BLACK,       R2_WHITE,       R2_NOP,       R2_NOT,
                            R2_COPYPEN,     R2_NOTCOPYPEN,  R2_MERGEPENNOT, R2_MASKPENNOT,
                            R2_MERGENOTPEN, R2_MASKNOTPEN,  R2_MERGEPEN,  R2_NOTMERGEPEN,
                            R2_MASKPEN,     R2_NOTMASKPEN,  R2_XORPEN,    R2_NOTXORPEN};

// The handle flag is deliberately absent: DeselectHandles removes these from the state while the
// context stays valid.
const TCanvasState AllTools{csPenValid, csBrushValid, csFontValid};
// What the drawing calls need selected.
const TCanvasState PenTools{csHandleValid, csPenValid};
// Selecting the brush also sets the background colour and mode, so even calls that are given a
// brush handle ask for this.
const TCanvasState BrushTools{csHandleValid, csBrushValid};
// Lines need the brush state as well, because GDI fills the gaps of a styled pen from the
// background colour and mode.
const TCanvasState ShapeTools{csHandleValid, csPenValid, csBrushValid};
// Text takes its colour from the font state and the background behind it from the brush state.
const TCanvasState TextTools{csHandleValid, csFontValid, csBrushValid};

}  // namespace

// ---------------------------------------------------------------------------------------------
// Construction and the context

FW_PUBLISHED(TCanvas) {
  p.Property("Brush", &TCanvas::Brush, &TCanvas::SetBrush);
  p.Property("CopyMode", &TCanvas::CopyMode, &TCanvas::SetCopyMode)
      .Type(TypeAlias(TypeInfoOf<int32_t>(), "TCopyMode"))
      .Default(cmSrcCopy);
  p.Property("Font", &TCanvas::Font, &TCanvas::SetFont);
  p.Property("Pen", &TCanvas::Pen, &TCanvas::SetPen);
}

TCanvas::TCanvas()
    : FPen(std::make_unique<TPen>()),
      FBrush(std::make_unique<TBrush>()),
      FFont(std::make_unique<TFont>()) {
  // The tools report their own changes, so altering a pen in place, for instance its colour,
  // invalidates the selection just as replacing it would.
  FPen->SetOnChange(Bind<&TCanvas::PenChanged>(this));
  FBrush->SetOnChange(Bind<&TCanvas::BrushChanged>(this));
  FFont->SetOnChange(Bind<&TCanvas::FontChanged>(this));
}

// Only detaches the context. A descendant that creates one must free it in its own destructor, as
// TBitmapCanvas does.
TCanvas::~TCanvas() { SetHandle(nullptr); }

HDC TCanvas::Handle() {
  RequiredState({csHandleValid});
  return FHandle;
}

// The old context gets its stock tools back but isn't deleted; that remains with whoever created
// it. No tool counts as selected in the new one, so each is selected on first use.
void TCanvas::SetHandle(HDC Value) {
  if (FHandle == Value) return;
  if (FHandle) DeselectHandles();
  FHandle = Value;
  FState = Value ? TCanvasState{csHandleValid} : TCanvasState{};
}

void TCanvas::Refresh() { DeselectHandles(); }

// Does only what is missing, so repeated calls with the same tools cost almost nothing. A tool
// flag is never set without the handle flag, which means that a missing handle also makes every
// requested tool count as missing.
void TCanvas::RequiredState(TCanvasState ReqState) {
  const TCanvasState Needed = ReqState - FState;
  if (Needed.Empty()) return;
  if (Needed.Contains(csHandleValid)) {
    // Must come before the tools, as they are selected into FHandle. CreateHandle is expected to
    // call SetHandle, which resets the state; Needed was computed beforehand and is added at the
    // end.
    CreateHandle();
    if (!FHandle) throw EInvalidOperation(SNoCanvasHandle);
  }
  if (Needed.Contains(csFontValid)) CreateFont();
  if (Needed.Contains(csPenValid)) CreatePen();
  if (Needed.Contains(csBrushValid)) CreateBrush();
  FState += Needed;
}

void TCanvas::CreateFont() {
  SelectObject(FHandle, FFont->Handle());
  SetTextColor(FHandle, COLORREF(ColorToRGB(FFont->Color())));
}

void TCanvas::CreatePen() {
  SelectObject(FHandle, FPen->Handle());
  SetROP2(FHandle, PenModes[FPen->Mode()]);
}

void TCanvas::CreateBrush() {
  SelectObject(FHandle, FBrush->Handle());
  const COLORREF Color = COLORREF(ColorToRGB(FBrush->Color()));
  if (FBrush->Style() == bsSolid) {
    SetBkColor(FHandle, Color);
    SetBkMode(FHandle, OPAQUE);
  } else {
    // Hatches and clear brushes leave the background alone: text is drawn transparently.
    SetBkColor(FHandle, ~Color & 0xFFFFFF);
    SetBkMode(FHandle, TRANSPARENT);
  }
}

// Stock objects take the place of the canvas's tools so that GDI no longer holds their handles,
// which could not be deleted while selected.
void TCanvas::DeselectHandles() {
  if (!FHandle || (FState * AllTools).Empty()) return;
  SelectObject(FHandle, GetStockObject(BLACK_PEN));
  SelectObject(FHandle, GetStockObject(WHITE_BRUSH));
  SelectObject(FHandle, GetStockObject(SYSTEM_FONT));
  FState -= AllTools;
}

// Only drops the pen; the new one is selected by the next call that needs it, so several property
// changes in a row cost one selection. The brush and font handlers work the same way.
void TCanvas::PenChanged(TObject*) {
  if (!FState.Contains(csPenValid)) return;
  FState.Exclude(csPenValid);
  SelectObject(FHandle, GetStockObject(BLACK_PEN));
}

void TCanvas::BrushChanged(TObject*) {
  if (!FState.Contains(csBrushValid)) return;
  FState.Exclude(csBrushValid);
  SelectObject(FHandle, GetStockObject(WHITE_BRUSH));
}

void TCanvas::FontChanged(TObject*) {
  if (!FState.Contains(csFontValid)) return;
  FState.Exclude(csFontValid);
  SelectObject(FHandle, GetStockObject(SYSTEM_FONT));
}

// The frame for calls that alter the picture. The changing event comes before the tools are
// selected, so a listener may still adjust pen, brush or font and have that take effect. If Call
// throws, Changed isn't reached.
template <class F> void TCanvas::Drawing(TCanvasState Tools, F&& Call) {
  Changing();
  RequiredState(Tools);
  Call();
  Changed();
}

void TCanvas::Changing() {
  if (FOnChanging.Assigned()) FOnChanging(this);
}

void TCanvas::Changed() {
  if (FOnChange.Assigned()) FOnChange(this);
}

// ---------------------------------------------------------------------------------------------
// Lines and shapes

void TCanvas::MoveTo(int X, int Y) {
  RequiredState({csHandleValid});
  MoveToEx(FHandle, X, Y, nullptr);
}

void TCanvas::LineTo(int X, int Y) {
  Drawing(ShapeTools, [&] { fw::LineTo(FHandle, X, Y); });
}

void TCanvas::Polyline(const std::vector<TPoint>& Points) {
  if (Points.empty()) return;
  Drawing(ShapeTools, [&] { fw::Polyline(FHandle, Points.data(), int(Points.size())); });
}

void TCanvas::Polygon(const std::vector<TPoint>& Points) {
  if (Points.empty()) return;
  Drawing(ShapeTools, [&] { fw::Polygon(FHandle, Points.data(), int(Points.size())); });
}

void TCanvas::Rectangle(int X1, int Y1, int X2, int Y2) {
  Drawing(ShapeTools, [&] { fw::Rectangle(FHandle, X1, Y1, X2, Y2); });
}

void TCanvas::RoundRect(int X1, int Y1, int X2, int Y2, int X3, int Y3) {
  Drawing(ShapeTools, [&] { fw::RoundRect(FHandle, X1, Y1, X2, Y2, X3, Y3); });
}

void TCanvas::Ellipse(int X1, int Y1, int X2, int Y2) {
  Drawing(ShapeTools, [&] { fw::Ellipse(FHandle, X1, Y1, X2, Y2); });
}

void TCanvas::Arc(int X1, int Y1, int X2, int Y2, int X3, int Y3, int X4, int Y4) {
  Drawing(ShapeTools, [&] { fw::Arc(FHandle, X1, Y1, X2, Y2, X3, Y3, X4, Y4); });
}

void TCanvas::Chord(int X1, int Y1, int X2, int Y2, int X3, int Y3, int X4, int Y4) {
  Drawing(ShapeTools, [&] { fw::Chord(FHandle, X1, Y1, X2, Y2, X3, Y3, X4, Y4); });
}

void TCanvas::Pie(int X1, int Y1, int X2, int Y2, int X3, int Y3, int X4, int Y4) {
  Drawing(ShapeTools, [&] { fw::Pie(FHandle, X1, Y1, X2, Y2, X3, Y3, X4, Y4); });
}

// The brush handle is passed explicitly, but a hatched brush also needs the background settings
// that come with BrushTools.
void TCanvas::FillRect(const TRect& Rect) {
  Drawing(BrushTools, [&] { fw::FillRect(FHandle, &Rect, FBrush->Handle()); });
}

void TCanvas::FrameRect(const TRect& Rect) {
  Drawing(BrushTools, [&] { fw::FrameRect(FHandle, &Rect, FBrush->Handle()); });
}

// GDI draws this rectangle by XOR, so a second call with the same rectangle removes it.
void TCanvas::DrawFocusRect(const TRect& Rect) {
  Drawing(BrushTools, [&] { fw::DrawFocusRect(FHandle, &Rect); });
}

// GetPixel returns CLR_INVALID for a point outside the clipping region, which arrives here as -1.
TColor TCanvas::Pixels(int X, int Y) {
  RequiredState({csHandleValid});
  return TColor(int32_t(GetPixel(FHandle, X, Y)));
}

void TCanvas::SetPixels(int X, int Y, TColor Value) {
  Drawing(PenTools, [&] { SetPixel(FHandle, X, Y, COLORREF(ColorToRGB(Value))); });
}

TPoint TCanvas::PenPos() {
  RequiredState({csHandleValid});
  TPoint Pos;
  GetCurrentPositionEx(FHandle, &Pos);
  return Pos;
}

TRect TCanvas::ClipRect() {
  RequiredState({csHandleValid});
  TRect Box;
  GetClipBox(FHandle, &Box);
  return Box;
}

// ---------------------------------------------------------------------------------------------
// Text

void TCanvas::TextOut(int X, int Y, std::string_view Text) {
  Drawing(TextTools, [&] {
    ExtTextOut(FHandle, X, Y, UINT(FTextFlags), nullptr, Text.data(), UINT(Text.size()), nullptr);
    // Leaves the pen position at the end of the text, so text starting at X = 10 and 40 wide
    // leaves it at 50. The measurement needs the font, which is already selected here.
    MoveTo(X + TextWidth(Text), Y);
  });
}

void TCanvas::TextRect(const TRect& Rect, int X, int Y, std::string_view Text) {
  Drawing(TextTools, [&] {
    UINT Options = ETO_CLIPPED | UINT(FTextFlags);
    // With ETO_OPAQUE the whole rectangle is filled with the background colour before the text; a
    // clear brush leaves what was there.
    if (FBrush->Style() != bsClear) Options |= ETO_OPAQUE;
    ExtTextOut(FHandle, X, Y, Options, &Rect, Text.data(), UINT(Text.size()), nullptr);
  });
}

// Only measures, so it selects the font but raises no change events.
TSize TCanvas::TextExtent(std::string_view Text) {
  RequiredState({csHandleValid, csFontValid});
  TSize Size;
  GetTextExtentPoint32(FHandle, Text.data(), int(Text.size()), &Size);
  return Size;
}

// ---------------------------------------------------------------------------------------------
// Images

void TCanvas::Draw(int X, int Y, TGraphic* Graphic) {
  if (!Graphic || Graphic->Empty()) return;
  StretchDraw(Bounds(X, Y, Graphic->Width(), Graphic->Height()), Graphic);
}

// The graphic does the painting through its own Draw, with this canvas as the target. Null and
// empty graphics return before any event is raised.
void TCanvas::StretchDraw(const TRect& Rect, TGraphic* Graphic) {
  if (!Graphic || Graphic->Empty()) return;
  Drawing({csHandleValid}, [&] {
    // Monochrome images take their two colours from the context.
    SetBkColor(FHandle, COLORREF(ColorToRGB(FBrush->Color())));
    SetTextColor(FHandle, COLORREF(ColorToRGB(FFont->Color())));
    Graphic->Draw(this, Rect);
    FState.Exclude(csBrushValid);   // the background colour above belongs to the brush state
    FState.Exclude(csFontValid);
  });
}

// The source canvas must not be null. Text tools are selected here because GDI uses the target's
// text and background colours when a monochrome source is copied to a colour target.
void TCanvas::CopyRect(const TRect& Dest, TCanvas* Canvas, const TRect& Source) {
  Drawing(TextTools, [&] {
    // The source's context may not exist yet; this creates it before FHandle is read directly.
    Canvas->RequiredState(BrushTools);
    StretchBlt(FHandle, Dest.Left, Dest.Top, Dest.Width(), Dest.Height(), Canvas->FHandle,
               Source.Left, Source.Top, Source.Width(), Source.Height(), DWORD(FCopyMode));
  });
}

void TCanvas::BrushCopy(const TRect& Dest, TBitmap* Bitmap, const TRect& Source, TColor Color) {
  if (!Bitmap || Bitmap->Empty() || Source.IsEmpty()) return;
  // A copy of the source over the brush, with the keyed pixels (and any part of Source
  // outside the bitmap) left showing the brush.
  TBitmap Work;
  // The work image has the size of Source, so an oversized rectangle throws here before the target
  // is touched.
  Work.SetSize(Source.Width(), Source.Height());
  Work.Canvas()->SetBrush(FBrush.get());
  Work.Canvas()->FillRect({0, 0, Source.Width(), Source.Height()});
  // Pixels are compared in section format and without their top byte, hence the conversion of the
  // key and the mask in the loop.
  const uint32_t Key = graphics_detail::PixelOfColor(Color);
  // Keeps ScanLine and the column index inside the bitmap even if Source extends beyond it. If
  // Source.Left is -2, bitmap column 0 goes to work column 2, and columns 0 and 1 keep the brush.
  const TRect Inside = IntersectRect(Source, {0, 0, Bitmap->Width(), Bitmap->Height()});
  for (int Y = Inside.Top; Y < Inside.Bottom; ++Y) {
    const uint32_t* In = Bitmap->ScanLine(Y);
    uint32_t* Out = Work.ScanLine(Y - Source.Top);
    for (int X = Inside.Left; X < Inside.Right; ++X)
      if ((In[X] & 0xFFFFFF) != Key) Out[X - Source.Left] = In[X];
  }
  // The final copy stretches to Dest and obeys this canvas's copy mode.
  CopyRect(Dest, Work.Canvas(), {0, 0, Source.Width(), Source.Height()});
}

// ---------------------------------------------------------------------------------------------
// TCanvasSaver

TCanvasSaver::TCanvasSaver(TCanvas* Canvas) : FCanvas(Canvas), FCopyMode(Canvas->CopyMode()) {
  // Assign copies the settings into the saver's own tools, so later changes to the canvas's pen,
  // brush or font don't alter what was saved.
  FPen.Assign(Canvas->Pen());
  FBrush.Assign(Canvas->Brush());
  FFont.Assign(Canvas->Font());
}

// Runs when the scope is left, also by an exception, so the canvas must outlive the saver. The pen
// position isn't among the things restored.
TCanvasSaver::~TCanvasSaver() {
  FCanvas->SetPen(&FPen);
  FCanvas->SetBrush(&FBrush);
  FCanvas->SetFont(&FFont);
  FCanvas->SetCopyMode(FCopyMode);
}

}  // namespace fw
