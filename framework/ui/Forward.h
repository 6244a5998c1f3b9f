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

// Standard controls (StdCtrls.h, ExtCtrls.h, Buttons.h)
class TCustomLabel;
class TLabel;
class TCustomEdit;
class TEdit;
class TCustomMemo;
class TMemo;
class TButtonControl;
class TButton;
class TCustomCheckBox;
class TCheckBox;
class TRadioButton;
class TCustomGroupBox;
class TGroupBox;
class TCustomPanel;
class TPanel;
class TScrollBox;
class TSplitter;
class TImage;
class TPaintBox;
class TShape;
class TBevel;
class TTimer;
class TBitBtn;
class TSpeedButton;

}  // namespace fw
