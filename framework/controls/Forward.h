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

}  // namespace fw
