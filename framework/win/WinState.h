// Internal to framework/win: the window records behind HWNDs, the window manager's state and
// the helpers the window-manager sources share (tree walks, visible regions, invalidation).
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framework/win/HandleTable.h"
#include "framework/win/Region.h"
#include "framework/win/WinUser.h"

namespace fw::detail {

struct TWindowClass {
  std::string Name;
  ATOM Atom = 0;
  UINT Style = 0;
  WNDPROC Proc;
  int ClsExtra = 0;
  int WndExtra = 0;
  HINSTANCE Instance = nullptr;
  HICON Icon = nullptr;
  HCURSOR Cursor = nullptr;
  HBRUSH Background = nullptr;
  std::string MenuName;
  int WindowCount = 0;
  bool BuiltIn = false;
};

// One window. Geometry is kept relative to the parent so moving a window moves its subtree
// without touching it; screen positions are summed up the (short) parent chain when needed.
struct TWindow {
  HWND Handle = nullptr;
  TWindowClass* Class = nullptr;
  DWORD Style = 0;
  DWORD ExStyle = 0;
  TWindow* Parent = nullptr;          // the desktop for top-level windows; nullptr for roots
  TWindow* Owner = nullptr;           // popups and top-level windows only
  std::vector<TWindow*> Children;     // z-order, topmost first
  TRect Rect;                         // outer rectangle in parent client coordinates
  TRect Client;                       // client rectangle relative to the outer corner
  WNDPROC Proc;
  std::string Text;
  LONG_PTR UserData = 0;
  LONG_PTR Id = 0;
  HINSTANCE Instance = nullptr;
  std::vector<uint8_t> Extra;
  std::vector<std::pair<std::string, HANDLE>> Props;
  bool HasRegion = false;
  TRegionData Region;                 // window coordinates

  // Painting: the update region covers frame and client, in window coordinates.
  TRegionData Update;
  bool EraseNeeded = false;
  bool InternalPaint = false;
  bool CaptionActive = false;

  // Visible regions in screen coordinates, each valid while its stamp equals the tree stamp.
  // The bases ignore this window's own children; the DC regions exclude them when clipping.
  uint64_t BaseStamp = 0, WindowDcStamp = 0, ClientDcStamp = 0;
  TRegionData WindowBase, ClientBase, WindowDcVis, ClientDcVis;

  // The shown children packed for hit testing (parent client coordinates, z-order), valid
  // while HitStamp equals the tree stamp: a scan over many children stays in cache.
  struct THitEntry {
    TRect Rect;
    TWindow* Child;
  };
  uint64_t HitStamp = 0;
  std::vector<THitEntry> HitEntries;

  // Minimise and maximise
  TRect NormalRect;                   // the restored rectangle while minimised or maximised
  TRect MinimizedRect;                // where the icon sits

  bool Destroying = false;
  bool Dead = false;
};

struct TWindowManager {
  THandleTable<TWindow> Windows{THandleKind::Window};
  std::vector<std::unique_ptr<TWindowClass>> Classes;
  TWindow* Desktop = nullptr;
  TWindow* MessageRoot = nullptr;     // parent of HWND_MESSAGE windows: never shown
  uint64_t TreeStamp = 1;             // moves on every change of geometry, order, style, region
  bool PaintMaybePending = false;     // some window may have a non-empty update region
  HWND Active = nullptr;
  HWND Focus = nullptr;
  HWND Capture = nullptr;
  HWND Locked = nullptr;              // LockWindowUpdate
  std::vector<std::unique_ptr<TWindow>> Graveyard;   // destroyed records, freed when idle
  int CallOutDepth = 0;               // user code running (window procedures, hooks, timers)
  int CascadeCount = 0;
};

TWindowManager& Wm();

// Lookup: live windows only; nullptr for 0, stale, dead or foreign handles.
TWindow* FindWindowRec(HWND Wnd);
inline HWND HandleOf(const TWindow* W) { return W ? W->Handle : nullptr; }

// Runs user code: keeps destroyed records from being freed until nothing is running.
class TCallOutScope {
public:
  TCallOutScope() { ++Wm().CallOutDepth; }
  ~TCallOutScope() { --Wm().CallOutDepth; }
  TCallOutScope(const TCallOutScope&) = delete;
  TCallOutScope& operator=(const TCallOutScope&) = delete;
};
void CollectDeadWindows();            // frees the graveyard when no user code is running

LRESULT SendTo(TWindow* W, UINT Msg, WPARAM WParam, LPARAM LParam);

// Tree
bool IsRoot(const TWindow* W);
bool IsTopLevel(const TWindow* W);    // a child of the desktop
bool IsChildStyle(const TWindow* W);  // WS_CHILD below a real parent
bool IsShown(const TWindow* W);       // it and all ancestors have WS_VISIBLE
bool IsEnabledChain(const TWindow* W);  // it and all ancestors up to its top level are enabled
bool IsInside(const TWindow* Ancestor, const TWindow* W);   // W is Ancestor or below it
TWindow* TopLevelOf(TWindow* W);
TPoint WindowOrigin(const TWindow* W);   // screen position of the outer corner
TPoint ClientOrigin(const TWindow* W);   // screen position of the client corner
TRect ScreenRect(const TWindow* W);
TRect ClientScreenRect(const TWindow* W);
inline TRect LocalBounds(const TWindow* W) { return {0, 0, W->Rect.Width(), W->Rect.Height()}; }
void InsertChild(TWindow* Parent, TWindow* W, HWND InsertAfter);   // HWND_TOP/BOTTOM/sibling
void UnlinkChild(TWindow* W);
size_t ZIndex(const TWindow* W);      // position among its siblings, 0 = top
void TreeChanged();                   // drops the visible-region caches

// Visible regions (screen coordinates)
const TRegionData& WindowBase(TWindow* W);
const TRegionData& ClientBase(TWindow* W);
// What a device context of W may touch: DCX_WINDOW for the whole window, DCX_CLIPCHILDREN /
// DCX_CLIPSIBLINGS forced on top of the window's styles, DCX_LOCKWINDOWUPDATE past a lock.
const TRegionData& DcVisibleRegion(TWindow* W, DWORD DcxFlags, TRegionData& Scratch);

// Invalidation
void AddToUpdate(TWindow* W, const TRegionData& WindowRegion, bool Erase);
void InvalidateScreenRegion(const TRegionData& ScreenRegion);   // every window showing it
void InvalidateTree(TWindow* W, const TRegionData* ScreenRegion);  // W and descendants
bool NeedsPaint(const TWindow* W);
TWindow* FindWindowToPaint(const TWindow* Filter);   // parents before children
void ScreenResized();                 // from the framebuffer: the desktop follows

// Positions (WinPos.cpp)
BOOL SetWindowPosCore(TWindow* W, HWND InsertAfter, int X, int Y, int Cx, int Cy, UINT Flags);
void RecalcClient(TWindow* W, const TRect* OldRect, const TRect* OldClient, WINDOWPOS* Pos);
MINMAXINFO QueryMinMaxInfo(TWindow* W);

// Activation and focus (WinFocus.cpp)
void ActivateTopLevel(TWindow* W, WORD How, bool BringToTop);
void ActivateNextTopLevel(TWindow* Except);
void ForgetWindowInput(TWindow* W);   // capture, focus and activation leave a dying subtree

// Input, hooks, timers (WinInput.cpp, WinHooks.cpp, WinTimers.cpp)
bool HasPendingInput();
bool TakeInputMessage(MSG& Msg, TWindow* Filter, UINT Min, UINT Max, bool Remove);
LRESULT CallHooks(int IdHook, int Code, WPARAM WParam, LPARAM LParam);
bool HasHooks(int IdHook);
bool TakeTimerMessage(MSG& Msg, TWindow* Filter, UINT Min, UINT Max, bool Remove);
bool HasDueTimer();
DWORD MsUntilNextTimer();             // INFINITE when there is no timer
bool DispatchTimerProc(const MSG& Msg);
void KillWindowTimers(HWND Wnd);
void ApplyCursorForHit(TWindow* W, LRESULT Hit);   // the classic cursor for a hit-test code

// The caret (WinCaret.cpp): blinking from the queue, out of the way while its window paints.
void CaretTick();
DWORD MsUntilCaretBlink();            // INFINITE when no caret blinks
void CaretBeforePaint(HWND Wnd);
void CaretAfterPaint(HWND Wnd);
void CaretWindowGone(HWND Wnd);
void ResetCaret();

// System move and size tracking, started by DefWindowProc on a caption or frame press.
bool SysTrackActive();
void SysTrackMouseMove(TPoint ScreenPos);
void SysTrackButtonUp(TPoint ScreenPos);
void SysTrackCancel();
void SysTrackWindowGone(TWindow* W);

// Resets of each module, for ResetWindowSystem.
void ResetWindows();
void ResetQueue();
void ResetInput();
void ResetHooks();
void ResetTimers();
void ResetGdi();
void ResetScreen();
void ResetSysColors();

}  // namespace fw::detail
