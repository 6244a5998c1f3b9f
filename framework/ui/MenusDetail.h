// What the sources of the Menus unit share (details, not API): measuring and drawing menus, the
// menu bar's geometry, and the tracking loop that popup menus and menu bars run.
#pragma once

#include <vector>

#include "framework/ui/Menus.h"

namespace fw::menus_detail {

// ---- Measuring and drawing ------------------------------------------------------------------

// The font menus are drawn in, and the height of one line of it.
HFONT MenuFont();
int MenuTextHeight();

// The places of a menu's visible sub-items in a popup window's client area (one rectangle per
// sub-item, empty for hidden ones) and the size the window needs.
struct TPopupLayout {
  std::vector<TRect> Items;
  TSize Size;
  int MarkWidth = 0;   // the column left of the captions: marks and item bitmaps
};
TPopupLayout LayoutPopup(const TMenuItem* Parent);
// Draws the popup of Parent's sub-items; Hot is the highlighted sub-item (-1 for none).
void PaintPopup(HDC Dc, const TMenuItem* Parent, const TPopupLayout& Layout, int Hot);

// The places of a main menu's visible top items in a bar (window coordinates of the form).
std::vector<TRect> LayoutBar(const TMainMenu* Menu, const TRect& Bar);
// Draws the bar; Hot is the highlighted top item (-1 for none), Open whether its drop-down shows.
void PaintBar(HDC Dc, const TMainMenu* Menu, const TRect& Bar, int Hot, bool Open);

// The sub-item of Parent whose caption has Key as its accelerator, among the visible ones from
// After + 1 on (wrapping); -1 when none.
int FindAccelerator(const TMenuItem* Parent, char Key, int After = -1);
// The next visible sub-item that is not a separator from Index in Direction (+1 or -1),
// wrapping; -1 when there is none.
int NextSelectable(const TMenuItem* Parent, int Index, int Direction);
// The item has visible sub-items: it opens a sub-menu rather than running a command.
bool HasSubMenu(const TMenuItem* Item);

// ---- Tracking ---------------------------------------------------------------------------------

// How a menu bar tracking session starts.
enum class TBarStart { Mouse, Keyboard };

// Shows the popup of Menu's top items at Pos and tracks it; the item chosen (alive), or nullptr.
TMenuItem* TrackPopup(TPopupMenu* Menu, TPoint Pos, TPopupAlignment Alignment, TTrackButton Button);
// Tracks the bar of Form with its top item Index highlighted: by the mouse its drop-down opens
// at once; by the keyboard it opens on Enter, Down or an accelerator (OpenAtStart opens it now).
TMenuItem* TrackBar(TCustomForm* Form, TMainMenu* Menu, int Index, TBarStart Start, bool OpenAtStart);

// Notices from the menus to a tracking session.
void MenuChangedWhileTracking(TMenu* Menu, bool Rebuild);
void MenuGoing(TMenu* Menu);
// The bar of Form is being tracked: its highlighted item and whether its drop-down shows.
bool TrackedBarState(const TCustomForm* Form, int& Hot, bool& Open);
// Where an item shows in an open popup of the session; empty when it shows in none.
TRect TrackedItemRect(const TMenuItem* Item);

// Redraws the bar of every form whose main menu is Menu; RedrawBar draws one form's now.
void RedrawMenuBars(TMainMenu* Menu);
void RedrawBar(TCustomForm* Form, int Hot, bool Open);
// The main menu a form shows as a bar; nullptr when it shows none.
// Every form showing Menu recomputes its frame: the bar's row comes or goes.
void MenuBarRowChanged(TMainMenu* Menu);
TMainMenu* BarMenuOf(const TCustomForm* Form);

}  // namespace fw::menus_detail
