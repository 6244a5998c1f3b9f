// The message texts of the ui layer (controls, forms, the application), in one place so that
// they read alike; each is a Format pattern.
#pragma once

namespace fw {

// Controls
inline constexpr const char SParentRequired[] = "Control '%s' has no parent window";
// Has no placeholder, unlike its neighbours. A control that was its own parent would trap the
// loops that climb through Parent(), such as the one in UpdateControlState.
inline constexpr const char SControlParentSetToSelf[] = "A control cannot have itself as its parent";
// The control being moved comes first, the child second. Accepting such a parent would close the
// chain into a ring, and ContainsControl, which climbs until it meets its own control or null,
// might never return.
inline constexpr const char SParentIsChild[] = "Control '%s' cannot be put inside its own child '%s'";
// CreateWnd raises this when CreateWindowHandle has returned but FHandle is still null, meaning
// InitWndProc never attached a window. The argument is Name(), so an unnamed control shows as ''.
inline constexpr const char SWindowCreate[] = "Error creating window for '%s'";
inline constexpr const char SCannotFocus[] = "Cannot focus a disabled or invisible window";
inline constexpr const char SNoParentForm[] = "Control '%s' has no parent form";

// The context menu of edits and memos
inline constexpr const char SEditUndo[] = "&Undo";
// The ampersand marks the access key. Cut uses T because Copy has C; the six entries answer to U,
// T, C, P, D and A, and a reworded caption should keep them distinct.
inline constexpr const char SEditCut[] = "Cu&t";
inline constexpr const char SEditCopy[] = "&Copy";
inline constexpr const char SEditPaste[] = "&Paste";
inline constexpr const char SEditDelete[] = "&Delete";
inline constexpr const char SEditSelectAll[] = "Select &All";

// Forms
inline constexpr const char SCannotShowModal[] = "Cannot make a visible window modal";
inline constexpr const char SVisibleChanged[] = "Cannot change Visible in OnShow or OnHide";
inline constexpr const char SNotFormClass[] = "%s is not a form class and cannot be created by CreateForm";
inline constexpr const char SWrongReferenceClass[] = "%s cannot be stored in a reference to %s";
// The two literals join into one string, so the space ending the first keeps "Create<T>," apart
// from "CreateComponent".
inline constexpr const char SLayoutNotRead[] =
    "a form class with a layout was made without its virtual constructor (use Create<T>, "
    "CreateComponent or Application->CreateForm, not new), so its layout was never read";

// Application
inline constexpr const char SUnknownException[] = "An exception of an unknown kind was raised";
// Both placeholders are strings, so swapped arguments would still format but read wrongly: the
// place comes first, then the message.
inline constexpr const char SExceptionIn[] = "Exception in %s: %s";
inline constexpr const char SMsgDlgOK[] = "OK";
inline constexpr const char SMsgDlgCancel[] = "Cancel";
inline constexpr const char SMsgDlgAbort[] = "&Abort";
inline constexpr const char SMsgDlgRetry[] = "&Retry";
inline constexpr const char SMsgDlgIgnore[] = "&Ignore";
inline constexpr const char SMsgDlgYes[] = "&Yes";
inline constexpr const char SMsgDlgNo[] = "&No";
inline constexpr const char SMsgDlgError[] = "Error";

// Menus
inline constexpr const char SMenuIndexError[] = "Menu index out of range (%d) in %s";
inline constexpr const char SMenuReinserted[] = "Menu item %s is already in a menu";
inline constexpr const char SMenuIntoItself[] = "Menu item %s cannot be put into itself or one of its sub-items";
inline constexpr const char SMenuNotFound[] = "Menu item %s is not a sub-item of %s";
inline constexpr const char SMenuRootInserted[] = "The item list of menu %s cannot be put into another menu";

// Key names of shortcuts
inline constexpr const char SmkcBkSp[] = "BkSp";
inline constexpr const char SmkcTab[] = "Tab";
inline constexpr const char SmkcEsc[] = "Esc";
inline constexpr const char SmkcEnter[] = "Enter";
inline constexpr const char SmkcSpace[] = "Space";
inline constexpr const char SmkcPgUp[] = "PgUp";
inline constexpr const char SmkcPgDn[] = "PgDn";
inline constexpr const char SmkcEnd[] = "End";
inline constexpr const char SmkcHome[] = "Home";
inline constexpr const char SmkcLeft[] = "Left";
inline constexpr const char SmkcUp[] = "Up";
inline constexpr const char SmkcRight[] = "Right";
inline constexpr const char SmkcDown[] = "Down";
inline constexpr const char SmkcIns[] = "Ins";
inline constexpr const char SmkcDel[] = "Del";
// The trailing space is part of the prefix: "Num " followed by "5" reads "Num 5".
inline constexpr const char SmkcNum[] = "Num ";
// The modifier names carry their own plus sign, so they join without a separator: "Ctrl+" and
// "Del" give "Ctrl+Del".
inline constexpr const char SmkcShift[] = "Shift+";
inline constexpr const char SmkcCtrl[] = "Ctrl+";
inline constexpr const char SmkcAlt[] = "Alt+";

}  // namespace fw
