// Window classes and window records: registration, creation with its message sequence,
// destruction (children after their parent's WM_DESTROY, freed before it), relations, data.
#include <algorithm>
#include <cstring>
#include <strings.h>

#include "framework/win/GdiState.h"
#include "framework/win/Screen.h"
#include "framework/win/WinState.h"

namespace fw {
namespace detail {
namespace {

// The counter carries on across ResetWindows, which drops the classes but leaves this alone. If
// InitDesktop is its first user, the three built-in classes take 0xC000 to 0xC002 and the next
// class registered gets 0xC003.
ATOM NextAtom = 0xC000;

bool SameName(const std::string& A, LPCSTR B) { return strcasecmp(A.c_str(), B) == 0; }

// Name may be a string or an atom packed into the pointer, so IS_INTRESOURCE has to be tested
// before the pointer is read as text. Strings match without regard to case. The result stays valid
// while other classes come and go, because the list holds pointers to the records and not the
// records themselves.
TWindowClass* FindClass(LPCSTR Name) {
  if (!Name) return nullptr;
  for (auto& C : Wm().Classes) {
    if (IS_INTRESOURCE(Name) ? C->Atom == ATOM(UINT_PTR(Name)) : SameName(C->Name, Name))
      return C.get();
  }
  return nullptr;
}

// Does not look for duplicates; RegisterClassEx does that first. The manager is a parameter
// because InitDesktop may run while it is still being made.
TWindowClass* AddClass(TWindowManager& M, const std::string& Name, UINT Style, WNDPROC Proc,
                       HBRUSH Background, HCURSOR Cursor, bool BuiltIn) {
  auto C = std::make_unique<TWindowClass>();
  C->Name = Name;
  C->Atom = NextAtom++;
  C->Style = Style;
  C->Proc = Proc;
  C->Background = Background;
  C->Cursor = Cursor;
  C->BuiltIn = BuiltIn;
  M.Classes.push_back(std::move(C));
  return M.Classes.back().get();
}

// A class background may be a system colour index plus one instead of a real brush; the one keeps
// index 0 apart from a null brush. COLOR_BTNFACE, 15, becomes 16.
HBRUSH SysColorBrushValue(int Index) { return reinterpret_cast<HBRUSH>(UINT_PTR(Index + 1)); }

// A root has no parent and gets no creation messages. It counts as a window of its class like any
// other.
TWindow* AddRoot(TWindowManager& M, TWindowClass* Class, DWORD Style, const TRect& R) {
  auto Rec = std::make_unique<TWindow>();
  TWindow* W = Rec.get();
  W->Class = Class;
  W->Style = Style;
  W->Rect = R;
  W->Client = R;
  W->Proc = Class->Proc;
  W->Handle = MakeHandle<HWND>(M.Windows.Add(std::move(Rec)));
  ++Class->WindowCount;
  return W;
}

// Destroys W's subtree with the classic order of messages: WM_DESTROY to a window before its
// children, WM_NCDESTROY after them. Records go to the graveyard, freed once no user code runs.
void DestroyTree(TWindow* W) {
  const HWND H = W->Handle;
  // From here on DestroyWindow refuses this window, so a handler of the messages below cannot
  // start a second destruction of the same record.
  W->Destroying = true;
  SendTo(W, WM_DESTROY, 0, 0);
  // The children are read after WM_DESTROY, so changes its handler made to them are seen. Handles
  // are kept instead of pointers because destroying one child runs user code that may destroy its
  // siblings; each handle is looked up again before use.
  std::vector<HWND> Children;
  if (TWindow* Self = FindWindowRec(H))
    for (TWindow* C : Self->Children) Children.push_back(C->Handle);
  for (HWND C : Children)
    if (TWindow* Child = FindWindowRec(C); Child && !Child->Destroying) DestroyTree(Child);
  SendTo(FindWindowRec(H), WM_NCDESTROY, 0, 0);

  TWindowManager& M = Wm();
  KillWindowTimers(H);
  CaretWindowGone(H);
  // DestroyWindow has already destroyed the windows it found owned by W. One that became owned
  // while messages ran would otherwise keep a pointer to a dead record.
  for (TWindow* T : M.Desktop->Children)
    if (T->Owner == W) T->Owner = nullptr;
  if (M.Focus == H) M.Focus = nullptr;
  if (M.Capture == H) M.Capture = nullptr;
  if (M.Active == H) M.Active = nullptr;
  if (M.Locked == H) M.Locked = nullptr;
  UnlinkChild(W);
  for (TWindow* C : W->Children) C->Parent = nullptr;
  W->Children.clear();
  --W->Class->WindowCount;
  W->Dead = true;
  // Once removed, the handle no longer resolves, which is what the FindWindowRec checks after each
  // message rely on. The record itself moves to the graveyard, so callers further up the stack
  // that still hold W can read it.
  M.Graveyard.push_back(M.Windows.Remove(HandleValue(H)));
  TreeChanged();
}

// Default positions step diagonally and start over after eight windows: with a Step of 23 the
// first goes to 24,24, the fourth to 93,93 and the ninth to 24,24 again.
void Cascade(int& X, int& Y) {
  const int Step = GetSystemMetrics(SM_CYCAPTION) + GetSystemMetrics(SM_CYFRAME);
  const int N = Wm().CascadeCount++ % 8;
  X = 24 + N * Step;
  Y = 24 + N * Step;
}

// True for a sizing frame on any kind of window, and for overlapped windows, those with neither
// WS_POPUP nor WS_CHILD, even without one.
bool ClampsToTrackSize(DWORD Style) {
  return (Style & WS_THICKFRAME) || !(Style & (WS_POPUP | WS_CHILD));
}

// Gives atoms and strings one key space: atom 123 becomes "#123", and "Data" and "DATA" both
// become "data". The cast to unsigned char is needed because tolower is undefined for negative
// values, which bytes above 127 would be where char is signed.
std::string PropKey(LPCSTR Name) {
  if (IS_INTRESOURCE(Name)) return "#" + std::to_string(UINT_PTR(Name));
  std::string Key = Name;
  for (char& C : Key) C = char(std::tolower(static_cast<unsigned char>(C)));
  return Key;
}

}  // namespace

// The desktop class has to exist before the two roots, which take their window procedure from it.
void InitDesktop(TWindowManager& M) {
  const HCURSOR Arrow = LoadCursor(nullptr, IDC_ARROW);
  TWindowClass* DesktopClass = AddClass(M, "#32769", 0, WNDPROC(&DefWindowProc),
                                        SysColorBrushValue(COLOR_BACKGROUND), Arrow, true);
  AddClass(M, "STATIC", 0, WNDPROC(&DefWindowProc), SysColorBrushValue(COLOR_BTNFACE), Arrow,
           true);
  AddClass(M, "#32770", CS_DBLCLKS, WNDPROC(&DefWindowProc), SysColorBrushValue(COLOR_BTNFACE),
           Arrow, true);
  M.Desktop = AddRoot(M, DesktopClass, WS_VISIBLE | WS_CLIPCHILDREN | WS_POPUP,
                      Bounds(0, 0, ScreenWidth(), ScreenHeight()));
  // An invisible, empty root for windows created under HWND_MESSAGE. As they are not among the
  // desktop's children, EnumWindows does not list them.
  M.MessageRoot = AddRoot(M, DesktopClass, WS_POPUP, {});
  // Nothing has drawn the screen yet: the desktop paints all of it first. M may be the
  // manager being made, so it is set up here rather than through Wm().
  ++M.TreeStamp;
  M.Desktop->Update = TRegionData(LocalBounds(M.Desktop));
  M.Desktop->EraseNeeded = true;
  M.PaintMaybePending = true;
}

// Drops the records without sending WM_DESTROY. Windows go before classes because each window
// points at its class, and the input handles are cleared so that none names a window of the old
// set.
void ResetWindows() {
  TWindowManager& M = Wm();
  M.Windows.Clear();
  M.Graveyard.clear();
  M.Classes.clear();
  M.Active = M.Focus = M.Capture = M.Locked = nullptr;
  M.PaintMaybePending = false;
  M.CascadeCount = 0;
  InitDesktop(M);
}

}  // namespace detail

using namespace detail;

// ---- Classes ------------------------------------------------------------------------------

ATOM RegisterClassEx(const WNDCLASSEX* Class) {
  // An atom is not accepted as the name of a new class. The duplicate test includes the built-in
  // classes and ignores case, so "static" is refused as well as "STATIC".
  if (!Class || !Class->lpszClassName || IS_INTRESOURCE(Class->lpszClassName) ||
      !*Class->lpszClassName || FindClass(Class->lpszClassName))
    return 0;
  TWindowClass* C = AddClass(Wm(), Class->lpszClassName, Class->style, Class->lpfnWndProc,
                             Class->hbrBackground, Class->hCursor, false);
  // Negative sizes become 0. WndExtra later sizes a vector through size_t, where -1 would turn
  // into an enormous count.
  C->ClsExtra = std::max(0, Class->cbClsExtra);
  C->WndExtra = std::max(0, Class->cbWndExtra);
  C->Instance = Class->hInstance;
  C->Icon = Class->hIcon;
  // A menu given by resource number is not kept, so GetClassInfo reports a null menu name for it.
  if (Class->lpszMenuName && !IS_INTRESOURCE(Class->lpszMenuName))
    C->MenuName = Class->lpszMenuName;
  return C->Atom;
}

ATOM RegisterClass(const WNDCLASS* Class) {
  // Tested here because the fields are copied before RegisterClassEx could check anything; the
  // remaining checks are left to it.
  if (!Class) return 0;
  WNDCLASSEX Ex;
  Ex.style = Class->style;
  Ex.lpfnWndProc = Class->lpfnWndProc;
  Ex.cbClsExtra = Class->cbClsExtra;
  Ex.cbWndExtra = Class->cbWndExtra;
  Ex.hInstance = Class->hInstance;
  Ex.hIcon = Class->hIcon;
  Ex.hCursor = Class->hCursor;
  Ex.hbrBackground = Class->hbrBackground;
  Ex.lpszMenuName = Class->lpszMenuName;
  Ex.lpszClassName = Class->lpszClassName;
  return RegisterClassEx(&Ex);
}

BOOL UnregisterClass(LPCSTR ClassName, HINSTANCE) {
  TWindowClass* C = FindClass(ClassName);
  // Windows hold a plain pointer to their class, so a class with live windows must stay.
  // WindowCount falls in DestroyTree, after WM_NCDESTROY has been sent.
  if (!C || C->BuiltIn || C->WindowCount > 0) return FALSE;
  auto& All = Wm().Classes;
  All.erase(std::find_if(All.begin(), All.end(), [C](auto& P) { return P.get() == C; }));
  return TRUE;
}

BOOL GetClassInfo(HINSTANCE, LPCSTR ClassName, WNDCLASS* Class) {
  const TWindowClass* C = FindClass(ClassName);
  if (!C || !Class) return FALSE;
  Class->style = C->Style;
  Class->lpfnWndProc = C->Proc;
  Class->cbClsExtra = C->ClsExtra;
  Class->cbWndExtra = C->WndExtra;
  Class->hInstance = C->Instance;
  Class->hIcon = C->Icon;
  Class->hCursor = C->Cursor;
  Class->hbrBackground = C->Background;
  // Both strings point into the class record, so they last until the class is unregistered or the
  // windows are reset.
  Class->lpszMenuName = C->MenuName.empty() ? nullptr : C->MenuName.c_str();
  Class->lpszClassName = C->Name.c_str();
  return TRUE;
}

int GetClassName(HWND Wnd, LPSTR Buffer, int MaxCount) {
  const TWindow* W = FindWindowRec(Wnd);
  if (!W || !Buffer || MaxCount <= 0) return 0;
  // One place is kept for the terminator: "STATIC" with a MaxCount of 4 gives "STA" and returns 3.
  const int N = std::min(int(W->Class->Name.size()), MaxCount - 1);
  std::memcpy(Buffer, W->Class->Name.data(), size_t(N));
  Buffer[N] = 0;
  return N;
}

ULONG_PTR GetClassLongPtr(HWND Wnd, int Index) {
  const TWindow* W = FindWindowRec(Wnd);
  if (!W) return 0;
  const TWindowClass* C = W->Class;
  switch (Index) {
    case GCL_STYLE: return C->Style;
    case GCL_HBRBACKGROUND: return ULONG_PTR(C->Background);
    case GCL_HCURSOR: return ULONG_PTR(C->Cursor);
    case GCL_HICON: return ULONG_PTR(C->Icon);
    case GCL_HMODULE: return ULONG_PTR(C->Instance);
    case GCL_WNDPROC: return ULONG_PTR(LONG_PTR(C->Proc));
    case GCL_CBWNDEXTRA: return ULONG_PTR(C->WndExtra);
    case GCL_CBCLSEXTRA: return ULONG_PTR(C->ClsExtra);
    default: return 0;
  }
}

// Changes the class shared by its windows. A new GCL_WNDPROC reaches just the windows created
// afterwards, since creation copies the procedure into the window. The extra sizes and the module
// cannot be changed and give 0.
ULONG_PTR SetClassLongPtr(HWND Wnd, int Index, LONG_PTR Value) {
  TWindow* W = FindWindowRec(Wnd);
  if (!W) return 0;
  TWindowClass* C = W->Class;
  const ULONG_PTR Old = GetClassLongPtr(Wnd, Index);
  switch (Index) {
    case GCL_STYLE: C->Style = UINT(Value); break;
    case GCL_HBRBACKGROUND: C->Background = reinterpret_cast<HBRUSH>(Value); break;
    case GCL_HCURSOR: C->Cursor = reinterpret_cast<HCURSOR>(Value); break;
    case GCL_HICON: C->Icon = reinterpret_cast<HICON>(Value); break;
    case GCL_WNDPROC: C->Proc = WNDPROC(Value); break;
    default: return 0;
  }
  return Old;
}

DWORD GetClassLong(HWND Wnd, int Index) { return DWORD(GetClassLongPtr(Wnd, Index)); }

// ---- Creation and destruction -------------------------------------------------------------

HWND CreateWindowEx(DWORD ExStyle, LPCSTR ClassName, LPCSTR WindowName, DWORD Style, int X,
                    int Y, int Width, int Height, HWND ParentWnd, HMENU Menu, HINSTANCE Instance,
                    LPVOID Param) {
  // Every message sent below may run code that destroys the new window, so the handle is looked up
  // again after each one before W is used or the handle returned.
  TWindowManager& M = Wm();
  TWindowClass* Class = FindClass(ClassName);
  if (!Class) return nullptr;
  TWindow* Parent = M.Desktop;
  TWindow* Owner = nullptr;
  // HWND_MESSAGE is a marker and not a window, so it is tested before any lookup of ParentWnd.
  if (ParentWnd == HWND_MESSAGE) {
    Parent = M.MessageRoot;
  } else if (Style & WS_CHILD) {
    Parent = FindWindowRec(ParentWnd);
    if (!Parent) return nullptr;
  } else if (ParentWnd) {
    TWindow* O = FindWindowRec(ParentWnd);
    if (!O) return nullptr;
    // Owners are top-level windows: naming a button as the parent of a popup makes the button's
    // top-level window the owner.
    Owner = TopLevelOf(O);
  }
  const bool TopLevel = Parent == M.Desktop;
  // A plain overlapped window, style 0 for instance, gets a caption even if the caller did not ask
  // for one. This comes before the style is stored and before CREATESTRUCT is filled, so both show
  // it.
  if (TopLevel && !(Style & (WS_POPUP | WS_CHILD))) Style |= WS_CLIPSIBLINGS | WS_CAPTION;
  // The default in X decides for both coordinates; a Y passed with it is ignored. Width does the
  // same for Height below, so on a 1024 by 768 screen a top-level window becomes 768 by 576.
  if (X == CW_USEDEFAULT) {
    if (TopLevel)
      Cascade(X, Y);
    else
      X = Y = 0;
  }
  if (Width == CW_USEDEFAULT) {
    Width = TopLevel ? ScreenWidth() * 3 / 4 : 0;
    Height = TopLevel ? ScreenHeight() * 3 / 4 : 0;
  }

  auto Rec = std::make_unique<TWindow>();
  TWindow* W = Rec.get();
  W->Class = Class;
  // The window starts hidden so that nothing shows before its handlers have set it up. The local
  // Style keeps the bit for CREATESTRUCT and for the ShowWindow calls at the end.
  W->Style = Style & ~WS_VISIBLE;
  W->ExStyle = ExStyle;
  W->Owner = Owner;
  W->Rect = Bounds(X, Y, std::max(0, Width), std::max(0, Height));
  // Until RecalcClient runs after WM_NCCREATE, the client area counts as the whole window.
  W->Client = LocalBounds(W);
  W->Proc = Class->Proc;
  W->Text = WindowName ? WindowName : "";
  // For a child the menu argument carries its control id.
  W->Id = (Style & WS_CHILD) ? LONG_PTR(Menu) : 0;
  W->Instance = Instance;
  W->Extra.resize(size_t(Class->WndExtra));
  const HWND H = MakeHandle<HWND>(M.Windows.Add(std::move(Rec)));
  W->Handle = H;
  ++Class->WindowCount;
  // Linked before the first message, so that handlers can already reach the parent and be found
  // among its children.
  InsertChild(Parent, W, HWND_TOP);
  TreeChanged();

  if (TopLevel && ClampsToTrackSize(W->Style)) {
    const MINMAXINFO Info = QueryMinMaxInfo(W);
    if (!FindWindowRec(H)) return nullptr;
    // std::clamp needs a lower bound no greater than the upper one, so the maximum is raised to
    // the minimum if a handler set it lower: with a minimum of 120 and a maximum of 50, a width of
    // 300 becomes 120.
    W->Rect.Right = W->Rect.Left + std::clamp(W->Rect.Width(), int(Info.ptMinTrackSize.X),
                                              std::max(Info.ptMinTrackSize.X, Info.ptMaxTrackSize.X));
    W->Rect.Bottom = W->Rect.Top + std::clamp(W->Rect.Height(), int(Info.ptMinTrackSize.Y),
                                              std::max(Info.ptMinTrackSize.Y, Info.ptMaxTrackSize.Y));
  }
  // The structure lists height before width and top before left. The sizes are those after
  // clamping, while WindowName is passed as given and may be null.
  CREATESTRUCT Create{Param,       Instance,           Menu,           ParentWnd,
                      W->Rect.Height(), W->Rect.Width(), W->Rect.Top, W->Rect.Left,
                      LONG(Style), WindowName,         Class->Name.c_str(), ExStyle};
  // Zero refuses the window here, whereas WM_CREATE below refuses with -1 and lets zero pass.
  // Cleaning up by handle also works if the handler has already destroyed the window.
  if (!SendTo(W, WM_NCCREATE, 0, LPARAM(&Create))) {
    DestroyWindow(H);
    return nullptr;
  }
  if (!FindWindowRec(H)) return nullptr;
  RecalcClient(W, nullptr, nullptr, nullptr);
  if (SendTo(W, WM_CREATE, 0, LPARAM(&Create)) == -1) {
    DestroyWindow(H);
    return nullptr;
  }
  if (!FindWindowRec(H)) return nullptr;
  SendTo(W, WM_SIZE, SIZE_RESTORED, MAKELPARAM(WORD(W->Client.Width()), WORD(W->Client.Height())));
  if (!FindWindowRec(H)) return nullptr;
  // WM_MOVE reports the client area's corner and not the window's: a window at 100,50 whose client
  // area starts at 4,23 sends 104,73.
  SendTo(W, WM_MOVE, 0,
         PointToLParam(W->Rect.Left + W->Client.Left, W->Rect.Top + W->Client.Top));
  if (!FindWindowRec(H)) return nullptr;
  if (Style & WS_MAXIMIZE) ShowWindow(H, (Style & WS_VISIBLE) ? SW_SHOWMAXIMIZED : SW_HIDE);
  if (Style & WS_MINIMIZE) ShowWindow(H, (Style & WS_VISIBLE) ? SW_SHOWMINIMIZED : SW_HIDE);
  // Skipped when one of the calls above has already made the window visible.
  if ((Style & WS_VISIBLE) && FindWindowRec(H) && !IsWindowVisible(H)) ShowWindow(H, SW_SHOW);
  return FindWindowRec(H) ? H : nullptr;
}

HWND CreateWindow(LPCSTR ClassName, LPCSTR WindowName, DWORD Style, int X, int Y, int Width,
                  int Height, HWND Parent, HMENU Menu, HINSTANCE Instance, LPVOID Param) {
  return CreateWindowEx(0, ClassName, WindowName, Style, X, Y, Width, Height, Parent, Menu,
                        Instance, Param);
}

BOOL DestroyWindow(HWND Wnd) {
  TWindowManager& M = Wm();
  TWindow* W = FindWindowRec(Wnd);
  if (!W || IsRoot(W) || W->Destroying) return FALSE;
  // Owned windows go before their owner, and each call does the same for its own. Handles are
  // collected first because destruction changes the desktop's list of children.
  std::vector<HWND> Owned;
  for (TWindow* T : M.Desktop->Children)
    if (T->Owner == W) Owned.push_back(T->Handle);
  for (HWND O : Owned) DestroyWindow(O);
  // Handlers of the owned windows may have destroyed this one too; it is then gone, or going, as
  // asked, hence TRUE.
  W = FindWindowRec(Wnd);
  if (!W || W->Destroying) return TRUE;
  W->Destroying = true;
  if (IsShown(W)) {
    // The covered area is taken while the window still counts as shown. After it is hidden, that
    // area is invalidated so that what lay beneath gets painted.
    const TRegionData Covered = WindowBase(W);
    W->Style &= ~WS_VISIBLE;
    TreeChanged();
    InvalidateScreenRegion(Covered);
  }
  ForgetWindowInput(W);
  if (TWindow* Self = FindWindowRec(Wnd)) DestroyTree(Self);
  return TRUE;
}

BOOL IsWindow(HWND Wnd) { return FindWindowRec(Wnd) != nullptr; }

HWND GetDesktopWindow() { return Wm().Desktop->Handle; }

// ---- Relations ----------------------------------------------------------------------------

HWND GetParent(HWND Wnd) {
  const TWindow* W = FindWindowRec(Wnd);
  if (!W || IsRoot(W)) return nullptr;
  // A child answers with its parent, other windows with their owner, or null if they have none.
  // GetAncestor with GA_PARENT differs: for a top-level window it returns the desktop.
  if (IsChildStyle(W)) return W->Parent->Handle;
  return HandleOf(W->Owner);
}

HWND SetParent(HWND Child, HWND NewParent) {
  TWindow* W = FindWindowRec(Child);
  TWindow* P = NewParent ? FindWindowRec(NewParent) : Wm().Desktop;
  // A null NewParent means the desktop. The IsInside test keeps the tree free of loops, which
  // would trap the code that walks up or down it.
  if (!W || !P || IsRoot(W) || IsInside(W, P)) return nullptr;
  TWindow* Old = W->Parent;
  if (Old == P) return Old->Handle;
  const bool WasShown = IsShown(W);
  // Must come before the unlinking, while the window still has its old place on the screen.
  const TRegionData Covered = WasShown ? WindowBase(W) : TRegionData();
  UnlinkChild(W);
  InsertChild(P, W, HWND_TOP);
  // Ownership is for top-level windows, so it ends when the window moves under anything but the
  // desktop.
  if (P != Wm().Desktop) W->Owner = nullptr;
  TreeChanged();
  InvalidateScreenRegion(Covered);
  InvalidateTree(W, nullptr);
  return Old->Handle;
}

HWND GetWindow(HWND Wnd, UINT Command) {
  const TWindow* W = FindWindowRec(Wnd);
  if (!W) return nullptr;
  // Children are kept from top to bottom, so the front is the topmost and GW_HWNDNEXT moves down
  // the order.
  if (Command == GW_CHILD) return W->Children.empty() ? nullptr : W->Children.front()->Handle;
  if (Command == GW_OWNER) return HandleOf(W->Owner);
  // The two roots have no parent and so no siblings to search.
  if (!W->Parent) return nullptr;
  const auto& Siblings = W->Parent->Children;
  const size_t I = ZIndex(W);
  switch (Command) {
    case GW_HWNDFIRST: return Siblings.front()->Handle;
    case GW_HWNDLAST: return Siblings.back()->Handle;
    case GW_HWNDNEXT: return I + 1 < Siblings.size() ? Siblings[I + 1]->Handle : nullptr;
    case GW_HWNDPREV: return I > 0 ? Siblings[I - 1]->Handle : nullptr;
    default: return nullptr;
  }
}

HWND GetTopWindow(HWND Wnd) { return GetWindow(Wnd ? Wnd : GetDesktopWindow(), GW_CHILD); }

HWND GetAncestor(HWND Wnd, UINT Flags) {
  TWindow* W = FindWindowRec(Wnd);
  if (!W || IsRoot(W)) return nullptr;
  switch (Flags) {
    case GA_PARENT: return W->Parent->Handle;
    case GA_ROOT: return TopLevelOf(W)->Handle;
    case GA_ROOTOWNER: {
      TWindow* R = TopLevelOf(W);
      while (R->Owner) R = R->Owner;
      return R->Handle;
    }
    default: return nullptr;
  }
}

BOOL IsChild(HWND ParentWnd, HWND Wnd) {
  const TWindow* P = FindWindowRec(ParentWnd);
  const TWindow* W = FindWindowRec(Wnd);
  if (!P || !W) return FALSE;
  // Stops at the first window without the child style, so a top-level window is not a child of the
  // desktop. A window is not its own child either.
  for (; W && IsChildStyle(W); W = W->Parent)
    if (W->Parent == P) return TRUE;
  return FALSE;
}

namespace {

// Depth first: a window comes before its descendants, and they come before its next sibling.
void CollectDescendants(const TWindow* W, std::vector<HWND>& Out) {
  for (const TWindow* C : W->Children) {
    Out.push_back(C->Handle);
    CollectDescendants(C, Out);
  }
}

BOOL EnumHandles(const std::vector<HWND>& Handles, WNDENUMPROC Proc, LPARAM Param) {
  if (!Proc) return FALSE;
  for (HWND H : Handles) {
    // The list was taken beforehand, so a callback may create or destroy windows freely; those
    // that have gone are passed over.
    if (!FindWindowRec(H)) continue;
    TCallOutScope Scope;
    if (!Proc(H, Param)) break;
  }
  return TRUE;
}

}  // namespace

BOOL EnumChildWindows(HWND ParentWnd, WNDENUMPROC Proc, LPARAM Param) {
  const TWindow* P = ParentWnd ? FindWindowRec(ParentWnd) : Wm().Desktop;
  if (!P) return FALSE;
  std::vector<HWND> Handles;
  CollectDescendants(P, Handles);
  return EnumHandles(Handles, Proc, Param);
}

BOOL EnumWindows(WNDENUMPROC Proc, LPARAM Param) {
  std::vector<HWND> Handles;
  for (const TWindow* T : Wm().Desktop->Children) Handles.push_back(T->Handle);
  return EnumHandles(Handles, Proc, Param);
}

// ---- Window data --------------------------------------------------------------------------

LONG_PTR GetWindowLongPtr(HWND Wnd, int Index) {
  const TWindow* W = FindWindowRec(Wnd);
  if (!W) return 0;
  switch (Index) {
    case GWL_WNDPROC: return LONG_PTR(W->Proc);
    case GWL_HINSTANCE: return LONG_PTR(W->Instance);
    case GWL_HWNDPARENT: return LONG_PTR(GetParent(Wnd));
    case GWL_ID: return W->Id;
    // Going through LONG keeps the sign as a 32-bit style has it: a style with WS_POPUP, the top
    // bit, reads as a negative number.
    case GWL_STYLE: return LONG_PTR(LONG(W->Style));
    case GWL_EXSTYLE: return LONG_PTR(LONG(W->ExStyle));
    case GWL_USERDATA: return W->UserData;
    default: break;
  }
  // From here Index is a byte offset into the window's extra bytes, and the whole value must fit.
  // With 16 extra bytes and an 8-byte LONG_PTR, offset 8 is the last that works. The value is
  // copied with memcpy because the offset need not be aligned.
  if (Index < 0 || size_t(Index) + sizeof(LONG_PTR) > W->Extra.size()) return 0;
  LONG_PTR V;
  std::memcpy(&V, W->Extra.data() + Index, sizeof V);
  return V;
}

namespace {

void ChangeStyle(TWindow* W, int Index, DWORD NewStyle) {
  const HWND H = W->Handle;
  DWORD& Field = Index == GWL_STYLE ? W->Style : W->ExStyle;
  STYLESTRUCT Change{Field, NewStyle};
  // The handler may alter styleNew, and whatever it leaves there is what gets stored.
  SendTo(W, WM_STYLECHANGING, WPARAM(Index), LPARAM(&Change));
  if (!FindWindowRec(H)) return;
  const bool WasShown = IsShown(W);
  const TRegionData Covered = WasShown ? WindowBase(W) : TRegionData();
  // Read again because the handler may itself have changed the style in the meantime.
  Change.styleOld = Field;
  Field = Change.styleNew;
  TreeChanged();
  // Repaints just when the change shows or hides the window; other style changes invalidate
  // nothing here.
  if (WasShown != IsShown(W)) {
    if (WasShown)
      InvalidateScreenRegion(Covered);
    else
      InvalidateTree(W, nullptr);
  }
  SendTo(W, WM_STYLECHANGED, WPARAM(Index), LPARAM(&Change));
}

}  // namespace

LONG_PTR SetWindowLongPtr(HWND Wnd, int Index, LONG_PTR Value) {
  TWindow* W = FindWindowRec(Wnd);
  if (!W) return 0;
  const LONG_PTR Old = GetWindowLongPtr(Wnd, Index);
  switch (Index) {
    case GWL_WNDPROC: W->Proc = WNDPROC(Value); return Old;
    case GWL_HINSTANCE: W->Instance = reinterpret_cast<HINSTANCE>(Value); return Old;
    case GWL_HWNDPARENT:
      // For a child this index changes nothing and just returns the parent; SetParent is the way
      // to move it.
      if (!IsChildStyle(W)) {
        TWindow* O = FindWindowRec(reinterpret_cast<HWND>(Value));
        W->Owner = O ? TopLevelOf(O) : nullptr;
      }
      return Old;
    case GWL_ID: W->Id = Value; return Old;
    case GWL_STYLE:
    case GWL_EXSTYLE: ChangeStyle(W, Index, DWORD(Value)); return Old;
    case GWL_USERDATA: W->UserData = Value; return Old;
    default: break;
  }
  if (Index < 0 || size_t(Index) + sizeof(LONG_PTR) > W->Extra.size()) return 0;
  std::memcpy(W->Extra.data() + Index, &Value, sizeof Value);
  return Old;
}

LONG GetWindowLong(HWND Wnd, int Index) {
  const TWindow* W = FindWindowRec(Wnd);
  // Extra bytes are handled here as four-byte values. Passed on to GetWindowLongPtr, a window with
  // 4 extra bytes would read as 0 on a 64-bit build, where 8 bytes have to fit.
  if (W && Index >= 0) {
    if (size_t(Index) + sizeof(LONG) > W->Extra.size()) return 0;
    LONG V;
    std::memcpy(&V, W->Extra.data() + Index, sizeof V);
    return V;
  }
  return LONG(GetWindowLongPtr(Wnd, Index));
}

LONG SetWindowLong(HWND Wnd, int Index, LONG Value) {
  TWindow* W = FindWindowRec(Wnd);
  if (W && Index >= 0) {
    if (size_t(Index) + sizeof(LONG) > W->Extra.size()) return 0;
    LONG Old;
    std::memcpy(&Old, W->Extra.data() + Index, sizeof Old);
    std::memcpy(W->Extra.data() + Index, &Value, sizeof Value);
    return Old;
  }
  if (Index == GWL_STYLE || Index == GWL_EXSTYLE)
    return LONG(SetWindowLongPtr(Wnd, Index, LONG_PTR(DWORD(Value))));
  return LONG(SetWindowLongPtr(Wnd, Index, LONG_PTR(Value)));
}

int GetWindowText(HWND Wnd, LPSTR Buffer, int MaxCount) {
  if (!Buffer || MaxCount <= 0) return 0;
  // Leaves an empty string in the buffer if the message is not answered. The text is fetched by
  // message so that a window procedure can supply its own.
  Buffer[0] = 0;
  return int(SendMessage(Wnd, WM_GETTEXT, WPARAM(MaxCount), LPARAM(Buffer)));
}

int GetWindowTextLength(HWND Wnd) { return int(SendMessage(Wnd, WM_GETTEXTLENGTH, 0, 0)); }

BOOL SetWindowText(HWND Wnd, LPCSTR Text) {
  if (!FindWindowRec(Wnd)) return FALSE;
  return SendMessage(Wnd, WM_SETTEXT, 0, LPARAM(Text ? Text : "")) ? TRUE : FALSE;
}

std::string GetWindowTextString(HWND Wnd) {
  const int Length = GetWindowTextLength(Wnd);
  if (Length <= 0) return {};
  std::string Text(size_t(Length) + 1, '\0');
  // Cut to the count actually copied, which may be less than the length reported. For "abc" the
  // buffer has 4 places, the last for the terminator, and the result has 3.
  Text.resize(size_t(GetWindowText(Wnd, Text.data(), Length + 1)));
  return Text;
}

int SetWindowRgn(HWND Wnd, HRGN Region, BOOL Redraw) {
  TWindow* W = FindWindowRec(Wnd);
  if (!W) return 0;
  const TRegionData* Data = Region ? RegionDataOf(Region) : nullptr;
  // A handle that is not a region is refused before anything changes.
  if (Region && !Data) return 0;
  const bool WasShown = IsShown(W);
  const TRegionData Covered = WasShown ? WindowBase(W) : TRegionData();
  W->HasRegion = Data != nullptr;
  // Copied before the region is deleted, since Data points at the region's own data.
  W->Region = Data ? *Data : TRegionData();
  if (Region) DeleteObject(Region);      // the system owns the region from now on
  TreeChanged();
  if (Redraw && WasShown) {
    // The area the window gives up is painted by what lies beneath it; the window is then
    // repainted in its new shape.
    InvalidateScreenRegion(Covered.Subtract(WindowBase(W)));
    InvalidateTree(W, nullptr);
  }
  return 1;
}

int GetWindowRgn(HWND Wnd, HRGN Region) {
  const TWindow* W = FindWindowRec(Wnd);
  if (!W || !W->HasRegion || !SetRegionData(Region, W->Region)) return ERROR;
  return RegionComplexity(W->Region);
}

BOOL SetProp(HWND Wnd, LPCSTR Name, HANDLE Data) {
  TWindow* W = FindWindowRec(Wnd);
  if (!W || !Name) return FALSE;
  const std::string Key = PropKey(Name);
  // An existing entry is replaced, so a key occurs at most once and the searches below can stop at
  // the first match.
  for (auto& P : W->Props)
    if (P.first == Key) {
      P.second = Data;
      return TRUE;
    }
  W->Props.emplace_back(Key, Data);
  return TRUE;
}

HANDLE GetProp(HWND Wnd, LPCSTR Name) {
  const TWindow* W = FindWindowRec(Wnd);
  if (!W || !Name) return nullptr;
  const std::string Key = PropKey(Name);
  for (const auto& P : W->Props)
    if (P.first == Key) return P.second;
  // A null result may mean no such property or one stored as null.
  return nullptr;
}

HANDLE RemoveProp(HWND Wnd, LPCSTR Name) {
  TWindow* W = FindWindowRec(Wnd);
  if (!W || !Name) return nullptr;
  const std::string Key = PropKey(Name);
  for (auto It = W->Props.begin(); It != W->Props.end(); ++It)
    if (It->first == Key) {
      // Just the entry goes; the handle is returned, and freeing what it stands for is left to the
      // caller.
      HANDLE Data = It->second;
      W->Props.erase(It);
      return Data;
    }
  return nullptr;
}

DWORD GetCurrentThreadId() { return 1; }
DWORD GetCurrentProcessId() { return 1; }

DWORD GetWindowThreadProcessId(HWND Wnd, DWORD* ProcessId) {
  // For an unknown window the result is 0 and ProcessId is left as it was.
  if (!FindWindowRec(Wnd)) return 0;
  if (ProcessId) *ProcessId = GetCurrentProcessId();
  return GetCurrentThreadId();
}

// The name is ignored: every module, null included, gets the same non-null handle.
HINSTANCE GetModuleHandle(LPCSTR) { return reinterpret_cast<HINSTANCE>(UINT_PTR(0x400000)); }

}  // namespace fw
