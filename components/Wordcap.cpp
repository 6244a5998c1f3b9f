// TMSOfficeCaption: paints its form's title bar (gradient, company text, application name,
// caption) after the default non-client painting, through a subclass of the form's WindowProc.
#include "components/Wordcap.h"

#include <algorithm>

#include "components/ComponentsConsts.h"
#include "framework/core/SysUtils.h"
#include "framework/win/Windows.h"

namespace ombrix {

using namespace fw;

namespace {

constexpr int TextMargin = 2;   // from the bar's left edge and before the first button

bool IsCaptionButton(LRESULT Hit) {
  return Hit == HTCLOSE || Hit == HTMAXBUTTON || Hit == HTMINBUTTON || Hit == HTHELP;
}

// The outer frame's thickness, which the caption bar sits inside.
TPoint FrameThickness(DWORD Style, DWORD ExStyle) {
  // The order of the tests matters. WS_CAPTION is made of WS_BORDER and WS_DLGFRAME, so a sizable
  // window with a caption also passes the tests below; asking for WS_THICKFRAME first gives it the
  // sizing frame's thickness.
  if (Style & WS_THICKFRAME) return {GetSystemMetrics(SM_CXFRAME), GetSystemMetrics(SM_CYFRAME)};
  if ((Style & WS_DLGFRAME) || (ExStyle & WS_EX_DLGMODALFRAME))
    return {GetSystemMetrics(SM_CXDLGFRAME), GetSystemMetrics(SM_CYDLGFRAME)};
  if (Style & WS_BORDER) return {GetSystemMetrics(SM_CXBORDER), GetSystemMetrics(SM_CYBORDER)};
  return {0, 0};
}

// The caption bar in window coordinates (the line under it excluded); empty without a caption.
TRect CaptionBar(HWND Wnd) {
  const DWORD Style = DWORD(GetWindowLong(Wnd, GWL_STYLE));
  const DWORD ExStyle = DWORD(GetWindowLong(Wnd, GWL_EXSTYLE));
  // WS_CAPTION has two bits, so the whole mask is compared: a window with only WS_BORDER shares a
  // bit with it but has no bar. The empty rectangle makes PaintCaption give up.
  if ((Style & WS_CAPTION) != WS_CAPTION || (Style & WS_MINIMIZE)) return {};
  TRect Window;
  GetWindowRect(Wnd, &Window);
  const TPoint Frame = FrameThickness(Style, ExStyle);
  const int Height = GetSystemMetrics((ExStyle & WS_EX_TOOLWINDOW) ? SM_CYSMCAPTION : SM_CYCAPTION);
  // The right and bottom edges are exclusive. With a window 400 wide, a frame of 4 by 4 and a
  // caption height of 19 this gives left 4, top 4, right 396, bottom 22.
  return {Frame.X, Frame.Y, Window.Width() - Frame.X, Frame.Y + Height - 1};
}

// The caption buttons in window coordinates, found by asking the window what is where along
// the right end of its bar, so that they are left as the window drew them whatever its layout.
std::vector<TRect> CaptionButtons(HWND Wnd, const TRect& Bar) {
  TRect Window;
  GetWindowRect(Wnd, &Window);
  auto HitAt = [&](int X, int Y) {
    // WM_NCHITTEST takes screen coordinates, hence the window's origin is added. The message
    // passes through the hooked WindowProc too, but HookWndProc ignores it, so asking from within
    // a paint starts no second paint.
    return SendMessage(Wnd, WM_NCHITTEST, 0, PointToLParam(Window.Left + X, Window.Top + Y));
  };
  // Finds a button's height by walking down the column in the middle of its run: the first row
  // with the same answer becomes the top, the row after the last one the bottom.
  auto Extent = [&](LRESULT Hit, int Left, int Right) {
    const int X = (Left + Right) / 2;
    int Top = Bar.Bottom, Bottom = Bar.Top;
    for (int Y = Bar.Top; Y < Bar.Bottom; ++Y)
      if (HitAt(X, Y) == Hit) {
        Top = std::min(Top, Y);
        Bottom = Y + 1;
      }
    return TRect{Left, Top, Right, Bottom};
  };
  std::vector<TRect> Buttons;
  const int MidY = (Bar.Top + Bar.Bottom) / 2;
  // Only the room of four buttons, with 2 pixels to spare for each, is searched, since each step
  // sends a message. With SM_CXSIZE at 18 that is 80 pixels from the right edge, and never beyond
  // the bar's left edge.
  const int Reach = std::max(Bar.Left, Bar.Right - 4 * (GetSystemMetrics(SM_CXSIZE) + 2));
  LRESULT RunHit = HTCAPTION;
  int RunRight = Bar.Right;
  // Walks leftwards and cuts the middle row into runs of equal answers. The extra step at Reach -
  // 1 counts as HTCAPTION without asking, so that a button reaching the end of the search is still
  // closed. If HTCLOSE is answered for 376 to 393, the run starts with RunRight 394 and is stored
  // at X 375 as left 376, right 394.
  for (int X = Bar.Right - 1; X >= Reach - 1; --X) {
    const LRESULT Hit = X >= Reach ? HitAt(X, MidY) : HTCAPTION;
    if (Hit == RunHit) continue;
    if (IsCaptionButton(RunHit)) Buttons.push_back(Extent(RunHit, X + 1, RunRight));
    RunHit = Hit;
    RunRight = X + 1;
  }
  return Buttons;
}

// Mixes each 8-bit channel on its own, in signed arithmetic because To may be darker than From.
// The first step gives From and the last gives To: from 0 to 255 in 64 steps, step 32 gives 255 *
// 32 / 63 = 129. With one step the divisor is held at 1 and the result is From.
COLORREF Blend(COLORREF From, COLORREF To, int Step, int Steps) {
  auto Channel = [&](int Shift) {
    const int A = int(From >> Shift) & 0xFF, B = int(To >> Shift) & 0xFF;
    return COLORREF(A + (B - A) * Step / std::max(1, Steps - 1)) << Shift;
  };
  return Channel(0) | Channel(8) | Channel(16);
}

// NumColors bands across the bar from the caption colour to the gradient's end colour.
void PaintGradient(HDC Dc, const TRect& Bar, COLORREF From, COLORREF To, int NumColors) {
  // No more bands than pixels, so none is empty. The inner max keeps the upper bound at 1 or more,
  // as std::clamp needs bounds in order.
  const int Bands = std::clamp(NumColors, 1, std::max(1, Bar.Width()));
  for (int I = 0; I < Bands; ++I) {
    // Multiplying before dividing makes each band start where the last one ended and spreads the
    // remainder: 10 pixels in 3 bands are split at 3 and 6, leaving no gap at the right.
    const TRect Band{Bar.Left + Bar.Width() * I / Bands, Bar.Top, Bar.Left + Bar.Width() * (I + 1) / Bands, Bar.Bottom};
    const HBRUSH Brush = CreateSolidBrush(Blend(From, To, I, Bands));
    FillRect(Dc, &Band, Brush);
    // FillRect does not take over the brush; without this each paint would leak one GDI object per
    // band.
    DeleteObject(Brush);
  }
}

// Removes Prefix and the separator after it from the start of Text, when Text starts so.
void TakePrefix(std::string& Text, const std::string& Prefix) {
  // The comparison is case-sensitive, and a Text shorter than Prefix never matches.
  if (Prefix.empty() || Text.compare(0, Prefix.size(), Prefix) != 0) return;
  std::string_view Rest(Text);
  Rest.remove_prefix(Prefix.size());
  // The longer separator is tried first, because it starts with the same space as the short one:
  // "Window - Doc" less "Window" must leave "Doc", not "- Doc". The short one is removed as a
  // single character, so it must stay one character long. "Windows" is left whole, as its rest "s"
  // starts with neither.
  if (Rest.starts_with(SAppNameSeparator)) Rest.remove_prefix(std::string_view(SAppNameSeparator).size());
  else if (Rest.starts_with(SCaptionPartSeparator)) Rest.remove_prefix(1);
  else if (!Rest.empty()) return;   // a longer word that merely starts the same
  // Rest points into Text, so a new string is built before Text is replaced.
  Text = std::string(Rest);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// TCaptionText, TCompanyText

FW_PUBLISHED(TCaptionText) {
  p.Property("Font", &TCaptionText::Font, &TCaptionText::SetFont);
  p.Property("Visible", &TCaptionText::Visible, &TCaptionText::SetVisible).Default(true);
}

FW_PUBLISHED(TCompanyText) {
  p.Property("Caption", &TCompanyText::Caption, &TCompanyText::SetCaption);
}

TCaptionText::TCaptionText(TMSOfficeCaption* AOwner) : FOwner(AOwner), FFont(std::make_unique<TFont>()) {
  FFont->SetColor(clCaptionText);
  // Connected only after the default colour is set, so that this first change does not call an
  // owner that is still building its members.
  FFont->SetOnChange([this](TObject*) { Changed(); });
}

TCaptionText::~TCaptionText() = default;

void TCaptionText::Assign(TPersistent* Source) {
  // Copies through the font's own Assign and the setter, so the owner repaints for what changes. A
  // source of another type is left to the base class.
  if (auto* Other = dyn_cast<TCaptionText>(Source)) {
    FFont->Assign(Other->Font());
    SetVisible(Other->Visible());
    return;
  }
  TPersistent::Assign(Source);
}

void TCaptionText::SetVisible(bool Value) {
  if (FVisible == Value) return;
  FVisible = Value;
  Changed();
}

void TCaptionText::Changed() {
  // A part made without an owner just keeps its settings.
  if (FOwner) FOwner->UpdateCaption();
}

void TCompanyText::Assign(TPersistent* Source) {
  // The text is copied only from another TCompanyText. The base call then copies font and
  // visibility, so a plain TCaptionText can also be assigned and leaves the text as it was.
  if (auto* Other = dyn_cast<TCompanyText>(Source)) SetCaption(Other->Caption());
  TCaptionText::Assign(Source);
}

void TCompanyText::SetCaption(const std::string& Value) {
  if (FCaption == Value) return;
  FCaption = Value;
  Changed();
}

// ---------------------------------------------------------------------------------------------
// TMSOfficeCaption

// What the form's WindowProc holds: the procedure it replaced and the painter, cleared when the
// painter goes. Another subclass may have been put over ours meanwhile; ours then stays in the
// chain as a plain relay instead of cutting the chain.
struct TMSOfficeCaption::THook {
  // Null turns the installed procedure into a relay that only calls Saved.
  TMSOfficeCaption* Painter = nullptr;
  TWndMethod Saved;
  TMethod Installed;   // what we put into the form, to tell whether it is still on top
};

// The values given to Default repeat the members' initial values in the header (clBlue, clSilver,
// true, 64); a change to one needs the same change to the other.
FW_PUBLISHED(TMSOfficeCaption) {
  p.Property("AppNameText", &TMSOfficeCaption::AppNameText, &TMSOfficeCaption::SetAppNameText);
  p.Property("CaptionText", &TMSOfficeCaption::CaptionText, &TMSOfficeCaption::SetCaptionText);
  p.Property("ColorActive", &TMSOfficeCaption::ColorActive, &TMSOfficeCaption::SetColorActive).Default(clBlue);
  p.Property("ColorInactive", &TMSOfficeCaption::ColorInactive, &TMSOfficeCaption::SetColorInactive).Default(clSilver);
  p.Property("CompanyText", &TMSOfficeCaption::CompanyText, &TMSOfficeCaption::SetCompanyText);
  p.Property("Enabled", &TMSOfficeCaption::Enabled, &TMSOfficeCaption::SetEnabled).Default(true);
  p.Property("NumColors", &TMSOfficeCaption::NumColors, &TMSOfficeCaption::SetNumColors).Default(64);
}

TMSOfficeCaption::TMSOfficeCaption(TComponent* AOwner)
    : TComponent(AOwner),
      FCompanyText(std::make_unique<TCompanyText>(this)),
      FAppNameText(std::make_unique<TCompanyText>(this)),
      FCaptionText(std::make_unique<TCaptionText>(this)) {
  // A repaint set off by these font changes ends at once in PaintCaption, because FForm is still
  // null here.
  FCompanyText->Font()->SetStyle(TFontStyles{fsBold, fsItalic});
  FAppNameText->Font()->SetStyle(TFontStyles{fsBold});
  FForm = dyn_cast<TCustomForm>(AOwner);
  // Under an owner that is no form the component only holds its settings: there is no hook, and
  // PaintCaption returns early.
  if (!FForm) return;
  // WM_NCACTIVATE reports only later changes, so the present state has to be asked for once.
  FActive = FForm->HandleAllocated() && GetActiveWindow() == FForm->Handle();
  FHook = std::make_shared<THook>();
  FHook->Painter = this;
  FHook->Saved = FForm->WindowProc();
  // The procedure owns a share of the record rather than pointing at the component, so the record
  // lives as long as any chain still holds the procedure. Saved runs first, so that our title
  // lands on top of the default painting.
  TWndMethod Proc([Hook = FHook](TMessage& Message) {
    Hook->Saved(Message);
    if (Hook->Painter) Hook->Painter->HookWndProc(Message);
  });
  // Its identity only: holding the procedure itself would keep it and this record alive together.
  FHook->Installed = TMethod{Proc.Method().Code, Proc.Method().Data, nullptr};
  FForm->SetWindowProc(Proc);
  UpdateCaption();
}

TMSOfficeCaption::~TMSOfficeCaption() {
  Destroying();
  Unhook();
}

void TMSOfficeCaption::Unhook() {
  if (!FHook) return;
  // Must come before the redraw below, whose WM_NCPAINT would otherwise have the title painted
  // once more.
  FHook->Painter = nullptr;
  // Saved goes back only while our procedure is still the form's current one. If another subclass
  // lies on top, restoring would cut it off, so ours stays beneath it as a relay.
  if (FForm->WindowProc().Method() == FHook->Installed) FForm->SetWindowProc(FHook->Saved);
  FHook.reset();
  // The plain caption comes back, unless the form is going anyway.
  if (!FForm->IsDestroying() && FForm->HandleAllocated())
    RedrawWindow(FForm->Handle(), nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
}

// ---- Settings -----------------------------------------------------------------------------------

void TMSOfficeCaption::SetColorActive(TColor Value) {
  if (FColorActive == Value) return;
  FColorActive = Value;
  UpdateCaption();
}

void TMSOfficeCaption::SetColorInactive(TColor Value) {
  if (FColorInactive == Value) return;
  FColorInactive = Value;
  UpdateCaption();
}

void TMSOfficeCaption::SetNumColors(int Value) {
  // Thrown before anything is stored, so a refused value leaves the old setting in force.
  if (Value < 1 || Value > 256) throw EInvalidOperation(Format(SNumColorsRange, Value));
  if (FNumColors == Value) return;
  FNumColors = Value;
  UpdateCaption();
}

void TMSOfficeCaption::SetEnabled(bool Value) {
  if (FEnabled == Value) return;
  FEnabled = Value;
  // UpdateCaption would not do here, as it cannot bring the plain caption back. The redraw runs
  // the default painting again, and HookWndProc then adds the title or not by FEnabled, which must
  // therefore be set already.
  if (FForm && FForm->HandleAllocated())
    RedrawWindow(FForm->Handle(), nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
}

// ---- Painting -----------------------------------------------------------------------------------

void TMSOfficeCaption::UpdateCaption() {
  // While the component is loading, each property read would repaint the bar with half the
  // settings.
  if (!IsLoading()) PaintCaption();
}

void TMSOfficeCaption::HookWndProc(TMessage& Message) {
  switch (Message.Msg) {
    case WM_NCACTIVATE:
      // Noted before painting, which picks its colours by it, and also while the painter is
      // disabled, so that the state is right when it is enabled again.
      FActive = Message.WParam != 0;
      PaintCaption();
      break;
    case WM_NCPAINT:
    // The default handling of WM_SETTEXT draws the plain caption itself, without a WM_NCPAINT, so
    // the title has to be painted over it again.
    case WM_SETTEXT:
      PaintCaption();
      break;
    default:
      break;
  }
}

// Splits the form's caption into its parts. With the company text "Window", the application name
// "Browse" and the form's caption "Window Browse - Objects", Rest shrinks to "Browse - Objects"
// and then to "Objects", giving "Window", "Browse" after a space and "Objects" after " - ".
std::vector<TMSOfficeCaption::TPart> TMSOfficeCaption::Parts() const {
  std::vector<TPart> Result;
  std::string Rest = FForm ? FForm->Caption() : std::string();
  auto Add = [&](const std::string& Text, const TCaptionText* Style, const char* Separator) {
    // A hidden part is skipped here, but its text is still taken off Rest below, so it does not
    // turn up again inside the caption part.
    if (!Style->Visible() || Text.empty()) return;
    Result.push_back({Result.empty() ? std::string() : std::string(Separator), Text, Style});
  };
  Add(FCompanyText->Caption(), FCompanyText.get(), SCaptionPartSeparator);
  TakePrefix(Rest, FCompanyText->Caption());
  // Without a text of its own and without an Application the name stays empty, and Add leaves the
  // part out.
  const std::string AppName = FAppNameText->Caption().empty() && Application ? Application->Title()
                                                                             : FAppNameText->Caption();
  Add(AppName, FAppNameText.get(), SCaptionPartSeparator);
  TakePrefix(Rest, AppName);
  // Looks at the last part really added, so a hidden or empty application name does not leave its
  // " - " behind.
  const bool AfterAppName = !Result.empty() && Result.back().Style == FAppNameText.get();
  Add(Rest, FCaptionText.get(), AfterAppName ? SAppNameSeparator : SCaptionPartSeparator);
  return Result;
}

// Gives the full texts, even where PaintCaption shortens them with an ellipsis or has no room for
// them.
std::string TMSOfficeCaption::PaintedTitle() const {
  std::string Title;
  for (const TPart& Part : Parts()) Title += Part.Separator + Part.Text;
  return Title;
}

void TMSOfficeCaption::PaintCaption() {
  if (!FForm || !FEnabled || !FForm->HandleAllocated() || !IsWindowVisible(FForm->Handle())) return;
  const HWND Wnd = FForm->Handle();
  const TRect Bar = CaptionBar(Wnd);
  if (Bar.IsEmpty()) return;
  const std::vector<TRect> Buttons = CaptionButtons(Wnd, Bar);
  int TextRight = Bar.Right - TextMargin;
  // Text ends before the leftmost button found, or before the bar's end when there is none.
  for (const TRect& B : Buttons) TextRight = std::min(TextRight, B.Left - TextMargin);

  const HDC Dc = GetWindowDC(Wnd);
  // The saved state brings back the original font, colours and clipping at the end, so no font of
  // ours is still selected when the DC is released.
  const int Saved = SaveDC(Dc);
  IntersectClipRect(Dc, Bar.Left, Bar.Top, Bar.Right, Bar.Bottom);
  // Cuts the buttons out of the clipping region, so the gradient leaves them as the window drew
  // them.
  for (const TRect& B : Buttons) ExcludeClipRect(Dc, B.Left, B.Top, B.Right, B.Bottom);
  const COLORREF From = GetSysColor(FActive ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION);
  const COLORREF To = COLORREF(ColorToRGB(FActive ? FColorActive : FColorInactive));
  PaintGradient(Dc, Bar, From, To, FNumColors);

  SetBkMode(Dc, TRANSPARENT);
  int X = Bar.Left + TextMargin;
  for (const TPart& Part : Parts()) {
    if (X >= TextRight) break;
    TFont* Font = Part.Style->Font();
    SelectObject(Dc, Font->Handle());
    // Only the default colour follows the inactive state; a colour chosen by the user stays the
    // same.
    const TColor Color = !FActive && Font->Color() == clCaptionText ? clInactiveCaptionText : Font->Color();
    SetTextColor(Dc, COLORREF(ColorToRGB(Color)));
    const std::string Text = Part.Separator + Part.Text;
    TRect R{X, Bar.Top, TextRight, Bar.Bottom};
    // DT_NOPREFIX keeps an "&" in a title as it is instead of underlining the next letter.
    DrawText(Dc, Text.c_str(), int(Text.size()), &R, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS | DT_LEFT);
    SIZE Size{};
    GetTextExtentPoint32(Dc, Text.c_str(), int(Text.size()), &Size);
    // Moves on by the full width even when the text was shortened. X then lies beyond TextRight,
    // and the loop ends before it paints another part.
    X += Size.cx;
  }
  RestoreDC(Dc, Saved);
  ReleaseDC(Wnd, Dc);
}

}  // namespace ombrix
