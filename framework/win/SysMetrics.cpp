// System metrics with the classic values (frames, captions, scroll bars...) and the classic
// 3D colour scheme with a stock brush per system colour.
#include <array>
#include <cstring>

#include "framework/win/GdiState.h"
#include "framework/win/WinUser.h"

namespace fw {
namespace detail {
namespace {

// Answers queries for metrics, colours and a few system parameters from fixed values and the
// current screen size. Colours live in one shared table that starts out classic, next to a table
// of brush handles filled on first request. Changing or resetting a colour updates the table first
// and then recolours its brush if one exists, so handles already given out stay valid and follow
// the new colour.
constexpr int kColorCount = COLOR_ENDCOLORS + 1;

// A row's position is its COLOR_ index, so the unused row at 25 must stay to keep COLOR_HOTLIGHT
// at 26. Dropping a row would still compile: the later colours would shift down by one and the
// last entry would become 0.
constexpr std::array<COLORREF, kColorCount> kClassicColors = {
    RGB(192, 192, 192),  // COLOR_SCROLLBAR
    RGB(0, 128, 128),    // COLOR_BACKGROUND
    RGB(0, 0, 128),      // COLOR_ACTIVECAPTION
    RGB(128, 128, 128),  // COLOR_INACTIVECAPTION
    RGB(192, 192, 192),  // COLOR_MENU
    RGB(255, 255, 255),  // COLOR_WINDOW
    RGB(0, 0, 0),        // COLOR_WINDOWFRAME
    RGB(0, 0, 0),        // COLOR_MENUTEXT
    RGB(0, 0, 0),        // COLOR_WINDOWTEXT
    RGB(255, 255, 255),  // COLOR_CAPTIONTEXT
    RGB(192, 192, 192),  // COLOR_ACTIVEBORDER
    RGB(192, 192, 192),  // COLOR_INACTIVEBORDER
    RGB(128, 128, 128),  // COLOR_APPWORKSPACE
    RGB(0, 0, 128),      // COLOR_HIGHLIGHT
    RGB(255, 255, 255),  // COLOR_HIGHLIGHTTEXT
    RGB(192, 192, 192),  // COLOR_BTNFACE
    RGB(128, 128, 128),  // COLOR_BTNSHADOW
    RGB(128, 128, 128),  // COLOR_GRAYTEXT
    RGB(0, 0, 0),        // COLOR_BTNTEXT
    RGB(192, 192, 192),  // COLOR_INACTIVECAPTIONTEXT
    RGB(255, 255, 255),  // COLOR_BTNHIGHLIGHT
    RGB(0, 0, 0),        // COLOR_3DDKSHADOW
    RGB(223, 223, 223),  // COLOR_3DLIGHT
    RGB(0, 0, 0),        // COLOR_INFOTEXT
    RGB(255, 255, 225),  // COLOR_INFOBK
    RGB(192, 192, 192),  // (unused)
    RGB(0, 0, 128),      // COLOR_HOTLIGHT
    RGB(16, 132, 208),   // COLOR_GRADIENTACTIVECAPTION
    RGB(192, 192, 192),  // COLOR_GRADIENTINACTIVECAPTION
};

struct TSysColors {
  std::array<COLORREF, kColorCount> Colors = kClassicColors;
  std::array<HBRUSH, kColorCount> Brushes{};
};

TSysColors& Sys() {
  static TSysColors S;
  return S;
}

// Creates the brush for Index or recolours the existing one. It does not touch Colors, so callers
// store the colour there themselves. Index must already be in range.
void SetBrushColor(int Index, COLORREF Color) {
  TSysColors& S = Sys();
  // Fresh data is made for each colour instead of writing into the data the brush object currently
  // holds.
  auto Data = std::make_shared<TBrushData>();
  Data->Color = Color;
  if (!S.Brushes[size_t(Index)]) {
    auto O = std::make_unique<TGdiObject>();
    O->Type = TGdiType::Brush;
    O->Stock = true;
    O->Brush = Data;
    S.Brushes[size_t(Index)] = static_cast<HBRUSH>(AddGdi(std::move(O)));
  } else if (TGdiObject* O = FindGdi(S.Brushes[size_t(Index)])) {
    // Only the data behind the object is swapped; the handle that callers hold stays the same.
    O->Brush = Data;
  }
}

}  // namespace

// Restores the classic colours but keeps the brush handles. Entries that already match are
// skipped, and no repaint is requested here, unlike in SetSysColors.
void ResetSysColors() {
  for (int I = 0; I < kColorCount; ++I)
    if (Sys().Colors[size_t(I)] != kClassicColors[size_t(I)]) {
      Sys().Colors[size_t(I)] = kClassicColors[size_t(I)];
      // A brush not yet created needs no work, since GetSysColorBrush will build it from the
      // restored table.
      if (Sys().Brushes[size_t(I)]) SetBrushColor(I, kClassicColors[size_t(I)]);
    }
}

}  // namespace detail

using namespace detail;

// Metrics that depend on the screen are computed on each call, so they follow SetScreenSize; the
// rest are constants. An index not listed gives 0.
int GetSystemMetrics(int Index) {
  const int W = ScreenWidth(), H = ScreenHeight();
  switch (Index) {
    case SM_CXSCREEN:
    case SM_CXFULLSCREEN:
    case SM_CXVIRTUALSCREEN: return W;
    case SM_CYSCREEN:
    case SM_CYVIRTUALSCREEN: return H;
    // The height less one 19 pixel caption: 781 on the default 800 pixel screen.
    case SM_CYFULLSCREEN: return H - 19;
    case SM_CXVSCROLL:
    case SM_CYHSCROLL:
    case SM_CYVSCROLL:
    case SM_CXHSCROLL:
    case SM_CYVTHUMB:
    case SM_CXHTHUMB: return 16;
    case SM_CYCAPTION:
    case SM_CYMENU: return 19;
    case SM_CXBORDER:
    case SM_CYBORDER: return 1;
    case SM_CXDLGFRAME:
    case SM_CYDLGFRAME: return 3;
    case SM_CXFRAME:
    case SM_CYFRAME: return 4;
    case SM_CXEDGE:
    case SM_CYEDGE: return 2;
    case SM_CXICON:
    case SM_CYICON:
    case SM_CXCURSOR:
    case SM_CYCURSOR: return 32;
    case SM_CXSMICON:
    case SM_CYSMICON: return 16;
    case SM_CXSIZE:
    case SM_CYSIZE:
    case SM_CXMENUSIZE:
    case SM_CYMENUSIZE: return 18;
    case SM_CYSMCAPTION: return 15;
    case SM_CXSMSIZE: return 12;
    case SM_CYSMSIZE: return 14;
    case SM_CXMIN:
    case SM_CXMINTRACK: return 112;
    case SM_CYMIN:
    case SM_CYMINTRACK: return 27;
    case SM_CXMINIMIZED: return 160;
    case SM_CYMINIMIZED: return 24;
    // On the default 1280 by 800 screen the track limits are 1292 by 812, and the maximized size
    // below is 1288 by 808.
    case SM_CXMAXTRACK: return W + 12;
    case SM_CYMAXTRACK: return H + 12;
    case SM_CXMAXIMIZED: return W + 8;
    case SM_CYMAXIMIZED: return H + 8;
    case SM_CXDOUBLECLK:
    case SM_CYDOUBLECLK:
    case SM_CXDRAG:
    case SM_CYDRAG: return 4;
    case SM_CXICONSPACING:
    case SM_CYICONSPACING: return 75;
    case SM_CXMINSPACING: return 160;
    case SM_CYMINSPACING: return 24;
    case SM_CXMENUCHECK:
    case SM_CYMENUCHECK: return 13;
    case SM_MOUSEPRESENT:
    case SM_MOUSEWHEELPRESENT:
    case SM_CMONITORS:
    case SM_SAMEDISPLAYFORMAT: return 1;
    case SM_CMOUSEBUTTONS: return 3;
    default: return 0;
  }
}

DWORD GetSysColor(int Index) {
  // The 0 returned for a bad index is also the value of black, so callers can't tell the two
  // apart.
  if (Index < 0 || Index >= kColorCount) return 0;
  return Sys().Colors[size_t(Index)];
}

HBRUSH GetSysColorBrush(int Index) {
  if (Index < 0 || Index >= kColorCount) return nullptr;
  // Later calls return this same handle, even after the colour has changed.
  if (!Sys().Brushes[size_t(Index)]) SetBrushColor(Index, Sys().Colors[size_t(Index)]);
  return Sys().Brushes[size_t(Index)];
}

// Applies the pairs in order, so the last one wins when an index repeats. A Count of 0 succeeds
// even with null arrays.
BOOL SetSysColors(int Count, const int* Indexes, const COLORREF* Colors) {
  if (Count < 0 || (Count && (!Indexes || !Colors))) return FALSE;
  for (int I = 0; I < Count; ++I) {
    const int Index = Indexes[I];
    // A bad index is skipped without failing the call; the other pairs still apply.
    if (Index < 0 || Index >= kColorCount) continue;
    // Keeps the 24 colour bits, so 0xFF123456 is stored as 0x123456.
    Sys().Colors[size_t(Index)] = Colors[I] & 0xFFFFFF;
    if (Sys().Brushes[size_t(Index)]) SetBrushColor(Index, Colors[I] & 0xFFFFFF);
  }
  // A null window asks for every window to be repainted, once after the whole batch.
  InvalidateRect(nullptr, nullptr, TRUE);
  return TRUE;
}

// Action decides what Data must point to: a RECT for the work area, a UINT for the others.
// Unsupported actions return FALSE and leave Data alone.
BOOL SystemParametersInfo(UINT Action, UINT, void* Data, UINT) {
  switch (Action) {
    case SPI_GETWORKAREA:
      if (!Data) return FALSE;
      *static_cast<RECT*>(Data) = {0, 0, ScreenWidth(), ScreenHeight()};
      return TRUE;
    case SPI_GETWHEELSCROLLLINES:
      if (!Data) return FALSE;
      *static_cast<UINT*>(Data) = 3;
      return TRUE;
    case SPI_GETFOCUSBORDERWIDTH:
    case SPI_GETFOCUSBORDERHEIGHT:
      if (!Data) return FALSE;
      *static_cast<UINT*>(Data) = 1;
      return TRUE;
    default: return FALSE;
  }
}

}  // namespace fw
