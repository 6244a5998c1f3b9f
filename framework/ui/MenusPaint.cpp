// Menus: measuring and drawing popup menus and menu bars in the classic look (menu colours, the
// check and radio marks, shortcuts right-aligned, an arrow for sub-menus), and finding items by
// accelerator and by keyboard step.
#include <algorithm>

#include "framework/graphics/Graphics.h"
#include "framework/ui/MenusDetail.h"
#include "framework/win/WinGdi.h"
#include "framework/win/WinUser.h"
#include "framework/core/Utf8.h"

namespace fw::menus_detail {

namespace {

// TMenuTracker::OpenSubMenu uses the same 3 as a literal: a sub-menu opens 3 pixels above its
// parent row, so its first item lines up with that row. Change the two together.
constexpr int PopupBorder = 3;       // the raised edge and a pixel of menu colour inside it
constexpr int CheckArea = 18;        // left of the caption: check or radio mark
constexpr int BitmapMargin = 6;      // around an item's bitmap, room for its pressed frame
constexpr int ArrowArea = 16;        // right of the caption: the sub-menu arrow
constexpr int ShortCutGap = 16;      // between the longest caption and the shortcuts
constexpr int SeparatorHeight = 8;
constexpr int BarItemPadding = 7;    // each side of a bar item's caption
constexpr UINT CaptionFormat = DT_SINGLELINE | DT_VCENTER | DT_LEFT;

// Tall enough for both the text and the check mark: a text height of 13 and a mark height of 13
// give max(18, 17) = 18.
int ItemHeight() { return std::max(MenuTextHeight() + 5, GetSystemMetrics(SM_CYMENUCHECK) + 4); }

// A screen context with the menu font selected, for measuring before any window exists.
class TMeasureDc {
public:
  // FOld's initialiser uses FDc, so FDc has to stay declared before FOld.
  TMeasureDc() : FDc(GetDC(nullptr)), FOld(SelectObject(FDc, MenuFont())) {}
  // The earlier font goes back in before the context is released, so the context is not returned
  // with the menu font selected.
  ~TMeasureDc() {
    SelectObject(FDc, FOld);
    ReleaseDC(nullptr, FDc);
  }
  TMeasureDc(const TMeasureDc&) = delete;
  TMeasureDc& operator=(const TMeasureDc&) = delete;
  // DT_CALCRECT draws nothing and only sizes R. Callers pass the flags they draw with, so the
  // ampersand of an accelerator is left out of a caption's width but counted in a shortcut's.
  int Width(const std::string& Text, UINT Format) const {
    TRect R;
    DrawText(FDc, Text.c_str(), int(Text.size()), &R, Format | DT_CALCRECT);
    return R.Width();
  }
  // Metrics starts zeroed, so a failed query gives a height of 1 rather than 0.
  int LineHeight() const {
    TEXTMETRIC Metrics{};
    GetTextMetrics(FDc, &Metrics);
    return std::max(1, int(Metrics.tmHeight));
  }

private:
  HDC FDc;
  HGDIOBJ FOld;
};

// Text in the colour of the item's state: disabled items are embossed, or plain grey when
// highlighted (the highlight would swallow the emboss).
void DrawItemText(HDC Dc, const std::string& Text, TRect R, UINT Format, bool Enabled, bool Hot) {
  if (Text.empty()) return;
  if (Enabled) {
    SetTextColor(Dc, GetSysColor(Hot ? COLOR_HIGHLIGHTTEXT : COLOR_MENUTEXT));
    DrawText(Dc, Text.c_str(), int(Text.size()), &R, Format);
    return;
  }
  // The light copy goes down first, one pixel right and below, so that the grey text covers it
  // where they overlap.
  if (!Hot) {
    TRect Shade = R.Offset(1, 1);
    SetTextColor(Dc, GetSysColor(COLOR_BTNHIGHLIGHT));
    DrawText(Dc, Text.c_str(), int(Text.size()), &Shade, Format);
  }
  SetTextColor(Dc, GetSysColor(COLOR_GRAYTEXT));
  DrawText(Dc, Text.c_str(), int(Text.size()), &R, Format);
}

void DrawSeparator(HDC Dc, const TRect& R) {
  // The two lines sit around the middle: a separator 8 high at Top 40 gets its shadow in row 43
  // and its light in row 44.
  const int Y = R.Top + R.Height() / 2 - 1;
  const TRect Shadow{R.Left + 1, Y, R.Right - 1, Y + 1};
  const TRect Light{R.Left + 1, Y + 1, R.Right - 1, Y + 2};
  FillRect(Dc, &Shadow, GetSysColorBrush(COLOR_BTNSHADOW));
  FillRect(Dc, &Light, GetSysColorBrush(COLOR_BTNHIGHLIGHT));
}

void DrawMark(HDC Dc, TRect R, UINT Glyph, COLORREF Color) {
  const int Size = GetSystemMetrics(SM_CXMENUCHECK);
  TRect Box = Bounds(R.Left + (R.Width() - Size) / 2, R.Top + (R.Height() - Size) / 2, Size, Size);
  SetTextColor(Dc, Color);
  DrawFrameControl(Dc, &Box, DFC_MENU, Glyph);
}

// The item's bitmap centred in the mark column, transparent where its bottom-left pixel's colour
// is; a checked item's is framed as pressed.
void DrawItemBitmap(HDC Dc, const TMenuItem* Item, TRect Column) {
  TBitmap Picture;
  Picture.Assign(Item->Bitmap());
  Picture.SetTransparent(true);
  const int X = Column.Left + (Column.Width() - Picture.Width()) / 2;
  const int Y = Column.Top + (Column.Height() - Picture.Height()) / 2;
  // The frame reaches 2 pixels beyond the bitmap, within the 3 that BitmapMargin leaves on each
  // side: a bitmap 16 wide makes the column 22, so the picture starts at 3 and the frame at 1.
  if (Item->Checked()) {
    TRect Frame{X - 2, Y - 2, X + Picture.Width() + 2, Y + Picture.Height() + 2};
    DrawEdge(Dc, &Frame, BDR_SUNKENOUTER, BF_RECT);
  }
  TCanvas Canvas;
  Canvas.SetHandle(Dc);
  Canvas.Draw(X, Y, &Picture);
  // Dc belongs to the caller, so the canvas lets go of it before it is destroyed.
  Canvas.SetHandle(nullptr);
}

void DrawPopupItem(HDC Dc, const TMenuItem* Item, const TRect& R, int MarkWidth, bool Hot) {
  // Returns before the highlight is filled, so a separator looks the same even if it is the hot
  // index.
  if (Item->IsLine()) {
    DrawSeparator(Dc, R);
    return;
  }
  const bool Enabled = Item->Enabled();
  FillRect(Dc, &R, GetSysColorBrush(Hot ? COLOR_HIGHLIGHT : COLOR_MENU));
  const COLORREF MarkColor = GetSysColor(!Enabled ? COLOR_GRAYTEXT : Hot ? COLOR_HIGHLIGHTTEXT : COLOR_MENUTEXT);
  const TRect Column{R.Left, R.Top, R.Left + MarkWidth, R.Bottom};
  // A bitmap takes the place of the check or radio mark; DrawItemBitmap shows the checked state by
  // its frame instead.
  if (Item->HasBitmap())
    DrawItemBitmap(Dc, Item, Column);
  else if (Item->Checked())
    DrawMark(Dc, Column, Item->RadioItem() ? DFCS_MENUBULLET : DFCS_MENUCHECK, MarkColor);
  if (HasSubMenu(Item))
    DrawMark(Dc, {R.Right - ArrowArea, R.Top, R.Right, R.Bottom}, DFCS_MENUARROW, MarkColor);
  // Caption and shortcut share this rectangle, one aligned left and the other right. The width
  // LayoutPopup works out keeps them at least ShortCutGap apart.
  const TRect Text{R.Left + MarkWidth, R.Top, R.Right - ArrowArea, R.Bottom};
  DrawItemText(Dc, Item->Caption(), Text, CaptionFormat, Enabled, Hot);
  const std::string Keys = ShortCutToText(Item->ShortCut());
  DrawItemText(Dc, Keys, Text, DT_SINGLELINE | DT_VCENTER | DT_RIGHT | DT_NOPREFIX, Enabled, Hot);
}

}  // namespace

HFONT MenuFont() { return static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)); }

int MenuTextHeight() { return TMeasureDc().LineHeight(); }

bool HasSubMenu(const TMenuItem* Item) {
  // Visible separators count too, so a true result does not promise that NextSelectable finds an
  // item.
  for (int I = 0; I < Item->Count(); ++I)
    if (Item->Items(I)->Visible()) return true;
  return false;
}

// ---- Popups ---------------------------------------------------------------------------------------

TPopupLayout LayoutPopup(const TMenuItem* Parent) {
  TMeasureDc Dc;
  int TextWidth = 0, KeysWidth = 0;
  TPopupLayout Layout;
  Layout.MarkWidth = CheckArea;
  // The first pass finds the widest caption, shortcut and bitmap, because every row gets the same
  // width; the second stacks the rows. Separators add nothing to the width.
  for (int I = 0; I < Parent->Count(); ++I) {
    const TMenuItem* Item = Parent->Items(I);
    if (!Item->Visible() || Item->IsLine()) continue;
    TextWidth = std::max(TextWidth, Dc.Width(Item->Caption(), CaptionFormat));
    KeysWidth = std::max(KeysWidth, Dc.Width(ShortCutToText(Item->ShortCut()), DT_SINGLELINE | DT_NOPREFIX));
    if (Item->HasBitmap()) Layout.MarkWidth = std::max(Layout.MarkWidth, Item->Bitmap()->Width() + BitmapMargin);
  }
  // With a mark column of 18, captions up to 80 and shortcuts up to 40, this is 18 + 80 + 16 + 40
  // + 16 = 170, and the window is 176 wide. Without shortcuts the gap goes as well: 114 and 120.
  const int Inner = Layout.MarkWidth + TextWidth + (KeysWidth ? ShortCutGap + KeysWidth : 0) + ArrowArea;
  int Y = PopupBorder;
  for (int I = 0; I < Parent->Count(); ++I) {
    const TMenuItem* Item = Parent->Items(I);
    if (!Item->Visible()) {
      // The empty rectangle keeps Layout.Items in step with the sub-item indexes, which painting,
      // hit testing and SetHot rely on.
      Layout.Items.emplace_back();
      continue;
    }
    int H = Item->IsLine() ? SeparatorHeight : ItemHeight();
    if (Item->HasBitmap()) H = std::max(H, Item->Bitmap()->Height() + BitmapMargin);
    Layout.Items.push_back(Bounds(PopupBorder, Y, Inner, H));
    Y += H;
  }
  // The lower bound keeps a popup with nothing visible from collapsing, as can happen when a menu
  // changes while open: with an item height of 18 it is max(3, 3 + 9) + 3 = 15 high.
  Layout.Size = {Inner + 2 * PopupBorder, std::max(Y, PopupBorder + ItemHeight() / 2) + PopupBorder};
  return Layout;
}

void PaintPopup(HDC Dc, const TMenuItem* Parent, const TPopupLayout& Layout, int Hot) {
  TRect Frame{0, 0, Layout.Size.cx, Layout.Size.cy};
  // The whole client area is filled here because PopupWndProc answers WM_ERASEBKGND without
  // erasing.
  FillRect(Dc, &Frame, GetSysColorBrush(COLOR_MENU));
  DrawEdge(Dc, &Frame, EDGE_RAISED, BF_RECT);
  const HGDIOBJ Old = SelectObject(Dc, MenuFont());
  SetBkMode(Dc, TRANSPARENT);
  // An open level keeps its layout until a rebuild, so the sub-items may have changed in number
  // since it was measured.
  const int N = std::min(Parent->Count(), int(Layout.Items.size()));
  for (int I = 0; I < N; ++I)
    if (!Layout.Items[size_t(I)].IsEmpty())
      DrawPopupItem(Dc, Parent->Items(I), Layout.Items[size_t(I)], Layout.MarkWidth, I == Hot);
  SelectObject(Dc, Old);
}

// ---- The bar --------------------------------------------------------------------------------------

std::vector<TRect> LayoutBar(const TMainMenu* Menu, const TRect& Bar) {
  TMeasureDc Dc;
  const TMenuItem* Root = Menu->Items();
  std::vector<TRect> Items;
  int X = Bar.Left;
  for (int I = 0; I < Root->Count(); ++I) {
    const TMenuItem* Item = Root->Items(I);
    if (!Item->Visible()) {
      Items.emplace_back();
      continue;
    }
    const int W = Dc.Width(Item->Caption(), CaptionFormat) + 2 * BarItemPadding;
    // Items past the right end are left out rather than wrapped onto a second line.
    Items.push_back(X + W <= Bar.Right ? TRect{X, Bar.Top + 1, X + W, Bar.Bottom - 1} : TRect{});
    // X advances past an item that did not fit, so no later one can take its place. In a bar from
    // 0 to 200, a third item 90 wide would end at 270 and is dropped, and a following one 20 wide
    // starts at 270 and is dropped too.
    X += W;
  }
  return Items;
}

void PaintBar(HDC Dc, const TMainMenu* Menu, const TRect& Bar, int Hot, bool Open) {
  FillRect(Dc, &Bar, GetSysColorBrush(COLOR_MENU));
  const HGDIOBJ Old = SelectObject(Dc, MenuFont());
  SetBkMode(Dc, TRANSPARENT);
  // Laid out afresh on each paint, as BarAt and BarItemScreenRect do for the mouse, so both follow
  // the current captions.
  const std::vector<TRect> Items = LayoutBar(Menu, Bar);
  const TMenuItem* Root = Menu->Items();
  for (int I = 0; I < int(Items.size()) && I < Root->Count(); ++I) {
    TRect R = Items[size_t(I)];
    if (R.IsEmpty()) continue;
    const TMenuItem* Item = Root->Items(I);
    const bool IsHot = I == Hot;
    if (IsHot) DrawEdge(Dc, &R, Open ? BDR_SUNKENOUTER : BDR_RAISEDINNER, BF_RECT);
    const TRect Text = R.Offset(IsHot && Open ? 1 : 0, IsHot && Open ? 1 : 0);
    // Hot is passed as false because a bar item is marked by its edge, not by a highlight fill;
    // the text keeps its normal or embossed colours.
    DrawItemText(Dc, Item->Caption(), Text, CaptionFormat | DT_CENTER, Item->Enabled(), false);
  }
  SelectObject(Dc, Old);
}

// ---- Keyboard steps -------------------------------------------------------------------------------

int FindAccelerator(const TMenuItem* Parent, char Key, int After) {
  Key = AsciiUpper(Key);
  const int N = Parent->Count();
  // The last step comes back to After itself: with 4 items and After 2 the order is 3, 0, 1, 2.
  // CharTyped depends on this, since an accelerator is unique when searching on from its item
  // finds that item again.
  for (int Step = 1; Step <= N; ++Step) {
    const int I = ((After + Step) % N + N) % N;
    const TMenuItem* Item = Parent->Items(I);
    if (Item->Visible() && !Item->IsLine() && GetHotkey(Item->Caption()) == Key) return I;
  }
  return -1;
}

int NextSelectable(const TMenuItem* Parent, int Index, int Direction) {
  const int N = Parent->Count();
  if (N == 0) return -1;
  // With nothing highlighted, a backward step has to start from N to reach the last item; from -1,
  // the first step among 5 items would land on 3 instead of 4.
  if (Index < 0) Index = Direction > 0 ? -1 : N;
  for (int Step = 1; Step <= N; ++Step) {
    // The remainder of a negative number is negative in C++, hence the added N: from 0 backwards
    // among 5 items, -1 becomes 4.
    const int I = ((Index + Direction * Step) % N + N) % N;
    const TMenuItem* Item = Parent->Items(I);
    // Disabled items are stopped at as well; Activate and OpenSubMenu are what refuse to act on
    // them.
    if (Item->Visible() && !Item->IsLine()) return I;
  }
  return -1;
}

}  // namespace fw::menus_detail
