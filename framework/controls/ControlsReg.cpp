// The controls library's classes, registered with the stream in one place, and its message box.
#include "framework/controls/ControlsReg.h"

#include "framework/controls/Buttons.h"
#include "framework/controls/ComCtrls.h"
#include "framework/controls/DialogsDetail.h"
#include "framework/controls/ExtCtrls.h"
#include "framework/controls/ExtDlgs.h"
#include "framework/controls/Grids.h"
#include "framework/controls/ImgList.h"
#include "framework/controls/ListBoxes.h"
#include "framework/controls/OleCtnrs.h"
#include "framework/controls/ScrollBox.h"
#include "framework/controls/StdCtrls.h"

namespace fw {

void RegisterControlsLibrary() {
  // StdCtrls, ExtCtrls, Buttons, ScrollBox
  RegisterClassesOf<TLabel, TEdit, TMemo, TButton, TCheckBox, TRadioButton, TGroupBox, TPanel, TImage, TPaintBox,
                    TShape, TBevel, TTimer, TSplitter, TRadioGroup, TBitBtn, TSpeedButton, TScrollBox>();
  // ListBoxes, Grids, ImgList, ComCtrls
  RegisterClassesOf<TListBox, TComboBox, TDrawGrid, TStringGrid, TImageList, THeaderControl, TTreeView, TPageControl,
                    TTabSheet, TStatusBar, TProgressBar, TUpDown, TAnimate, TRichEdit>();
  // Dialogs, ExtDlgs, OleCtnrs
  RegisterClassesOf<TOpenDialog, TSaveDialog, TFontDialog, TFindDialog, TOpenPictureDialog, TOleContainer>();
  SetMessageBoxProc(&dialogs_detail::MessageBoxDialog);
}

}  // namespace fw
