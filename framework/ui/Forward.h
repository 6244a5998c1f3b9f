// Forward declarations of the ui layer, so that headers elsewhere can name its classes without
// including Controls.h or Forms.h.
#pragma once

namespace fw {

// Controls
class TControl;
class TWinControl;
class TGraphicControl;
class TCustomControl;
class TControlCanvas;

// Forms
class TCustomForm;
class TForm;
class TDataModule;
class TApplication;
class TScreen;
class THintWindow;

// Menus (Menus.h)
class TMenu;
class TMainMenu;
class TPopupMenu;
class TMenuItem;

}  // namespace fw
