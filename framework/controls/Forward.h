// Forward declarations of the controls library, so that headers elsewhere can name its classes
// without including StdCtrls.h and the rest.
#pragma once

namespace fw {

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

// Lists, grids and common controls (ListBoxes.h, Grids.h, ComCtrls.h, ImgList.h)
class TListBox;
class TComboBox;
class TDrawGrid;
class TStringGrid;
class TTreeView;
class TPageControl;
class TTabSheet;
class TRichEdit;
class TStatusBar;
class TProgressBar;
class TUpDown;
class TAnimate;
class THeaderControl;
class TImageList;

// Dialogs (Dialogs.h, ExtDlgs.h)
class TOpenDialog;
class TSaveDialog;
class TFontDialog;
class TFindDialog;
class TOpenPictureDialog;

}  // namespace fw
