// The environment preferences dialog.
#include "tools/EnvPref.h"

#include "components/colorcombo.h"
#include "framework/controls/ComCtrls.h"
#include "framework/controls/StdCtrls.h"
#include "framework/core/SysUtils.h"
#include "ide/OmIde.h"
#include "tools/ToolsConsts.h"

namespace ombrix {

using namespace fw;

// Shows the designer settings held by the global IDE object and writes them back when the user
// confirms. FormCreate, bound to OnCreate in the layout, copies the settings into the controls.
// From then on the controls hold the edits, and IDE stays unchanged until Button1Click, which has
// RefuseStep check both grid steps before it stores anything. Button2 has a modal result but no
// handler, so cancelling drops the edits. The published names tie the class to the layout text,
// which names the same controls.
FW_PUBLISHED(TFrmPref) {
  p.Field("PageControl1", &TFrmPref::PageControl1);
  p.Field("TabSheet1", &TFrmPref::TabSheet1);
  p.Field("GroupBox1", &TFrmPref::GroupBox1);
  p.Field("DispGrid", &TFrmPref::DispGrid);
  p.Field("SnapGrid", &TFrmPref::SnapGrid);
  p.Field("FillRect", &TFrmPref::FillRect);
  p.Field("E1", &TFrmPref::E1);
  p.Field("E2", &TFrmPref::E2);
  p.Field("StepError1", &TFrmPref::StepError1);
  p.Field("StepError2", &TFrmPref::StepError2);
  p.Field("CC1", &TFrmPref::CC1);
  p.Field("GroupBox2", &TFrmPref::GroupBox2);
  p.Field("SRX", &TFrmPref::SRX);
  p.Field("SRY", &TFrmPref::SRY);
  p.Field("Button1", &TFrmPref::Button1);
  p.Field("Button2", &TFrmPref::Button2);
  p.Field("Button3", &TFrmPref::Button3);
  // The layout refers to both handlers by these strings, in OnCreate and OnClick. A handler
  // renamed in one place must be renamed in the other, and the compiler cannot notice a mismatch
  // inside the layout text.
  p.Method<&TFrmPref::FormCreate>("FormCreate");
  p.Method<&TFrmPref::Button1Click>("Button1Click");
}

// StepError1 and StepError2 stand beside the grid step boxes, hidden until a step is refused.
FW_LAYOUT(TFrmPref, R"(object FrmPref: TFrmPref
  Left = 0
  Top = 0
  BorderStyle = bsDialog
  Caption = 'Evironment options'
  ClientHeight = 346
  ClientWidth = 439
  Position = poScreenCenter
  OnCreate = FormCreate
  object PageControl1: TPageControl
    Left = 8
    Top = 8
    Width = 423
    Height = 297
    object TabSheet1: TTabSheet
      Caption = '&Preferences'
      object GroupBox1: TGroupBox
        Left = 8
        Top = 8
        Width = 399
        Height = 170
        Caption = 'Form designer'
        object DispGrid: TCheckBox
          Left = 12
          Top = 20
          Width = 150
          Height = 17
          Caption = 'Display grid'
        end
        object SnapGrid: TCheckBox
          Left = 12
          Top = 42
          Width = 150
          Height = 17
          Caption = 'Snap to grid'
        end
        object FillRect: TCheckBox
          Left = 12
          Top = 64
          Width = 150
          Height = 17
          Caption = 'Filled rectangle'
        end
        object Label1: TLabel
          Left = 12
          Top = 94
          Caption = 'Grid size X'
        end
        object E1: TEdit
          Left = 90
          Top = 90
          Width = 50
          Height = 21
          Text = '8'
        end
        object Label7: TLabel
          Left = 146
          Top = 94
          Caption = 'Pixels'
        end
        object StepError1: TLabel
          Left = 190
          Top = 94
          Font.Color = clRed
          Visible = False
        end
        object Label2: TLabel
          Left = 12
          Top = 120
          Caption = 'Grid size Y'
        end
        object E2: TEdit
          Left = 90
          Top = 116
          Width = 50
          Height = 21
          Text = '8'
        end
        object Label8: TLabel
          Left = 146
          Top = 120
          Caption = 'Pixels'
        end
        object StepError2: TLabel
          Left = 190
          Top = 120
          Font.Color = clRed
          Visible = False
        end
        object Label3: TLabel
          Left = 190
          Top = 22
          Caption = 'Grid color'
        end
        object CC1: TColorCombo
          Left = 250
          Top = 18
          Width = 137
          Items.Strings = (
            'clBlack'
            'clMaroon'
            'clGreen'
            'clOlive'
            'clNavy'
            'clPurple'
            'clTeal'
            'clGray'
            'clSilver'
            'clRed'
            'clLime'
            'clYellow'
            'clBlue'
            'clFuchsia'
            'clAqua'
            'clSilver'
            'clGray'
            'clWhite'
            'clNone')
        end
      end
      object GroupBox2: TGroupBox
        Left = 8
        Top = 186
        Width = 399
        Height = 72
        Caption = 'Rulers options'
        object SRX: TCheckBox
          Left = 12
          Top = 20
          Width = 200
          Height = 17
          Caption = 'Show horizontal ruler'
        end
        object SRY: TCheckBox
          Left = 12
          Top = 44
          Width = 200
          Height = 17
          Caption = 'Show vertical ruler'
        end
      end
    end
  end
  object Button1: TButton
    Left = 196
    Top = 314
    Width = 75
    Height = 25
    Caption = '&Ok'
    Default = True
    ModalResult = 1
    OnClick = Button1Click
  end
  object Button2: TButton
    Left = 276
    Top = 314
    Width = 75
    Height = 25
    Cancel = True
    Caption = '&Cancel'
    ModalResult = 2
  end
  object Button3: TButton
    Left = 356
    Top = 314
    Width = 75
    Height = 25
    Caption = '&Help'
  end
end)")

TFrmPref::TFrmPref(TComponent* AOwner) : TForm(AOwner) {}

// Both error labels get their text here and stay hidden, as the layout has Visible = False;
// RefuseStep later switches just their visibility. The color names are added before GridColor is
// selected in the same combo.
void TFrmPref::FormCreate(TObject*) {
  StepError1->SetCaption(SGridStepTooSmall);
  StepError2->SetCaption(SGridStepTooSmall);
  GetColorValues([this](const std::string& Name) { CC1->Items()->Add(Name); });
  // Without an IDE object the controls keep what the layout gave them, such as '8' in both step
  // boxes.
  if (IDE) {
    CC1->SetSelection(IDE->GridColor);
    DispGrid->SetChecked(IDE->ShowGrid());
    SnapGrid->SetChecked(IDE->SnapToGrid());
    FillRect->SetChecked(IDE->FillRect);
    E1->SetText(IntToStr(IDE->GridStepX()));
    E2->SetText(IntToStr(IDE->GridStepY()));
    SRX->SetChecked(IDE->ShowRulerX());
    SRY->SetChecked(IDE->ShowRulerY());
  }
  // The tag holds the form's own address as an integer, set whether or not IDE exists.
  SetTag(NativeInt(this));
}

// Refuses a number below 1 and shows or hides the label to match, so a corrected box loses its
// message at the next attempt. For example, "0" and "-3" are refused and "1" is accepted. Text
// that does not parse as a number counts as not refused here and is left to StrToInt in
// Button1Click.
bool TFrmPref::RefuseStep(const TEdit* Box, TLabel* Error) {
  int Step = 0;
  // The order of the two conditions matters: Step is compared just when the text was parsed into
  // it.
  const bool Refused = TryStrToInt(Box->Text(), Step) && Step < 1;
  Error->SetVisible(Refused);
  return Refused;
}

void TFrmPref::Button1Click(TObject*) {
  // Both checks run, so each box shows its own verdict.
  const bool RefusedX = RefuseStep(E1, StepError1);
  const bool RefusedY = RefuseStep(E2, StepError2);
  if (RefusedX || RefusedY) {
    // Ok carries ModalResult 1 in the layout, which would close the dialog. Setting mrNone keeps
    // it open, with the error labels visible and nothing stored yet.
    SetModalResult(mrNone);
    return;
  }
  // With no IDE object there is nowhere to store the settings, and the dialog still closes as
  // confirmed.
  if (!IDE) return;
  IDE->SetShowGrid(DispGrid->Checked());
  IDE->SetSnapToGrid(SnapGrid->Checked());
  IDE->FillRect = FillRect->Checked();
  IDE->GridColor = CC1->Selection();
  // Any number that gets this far is at least 1. With "0" in one box and "8" in the other, the
  // return above has already kept both steps, and the other settings too, from being stored.
  IDE->SetGridStepX(StrToInt(E1->Text()));
  IDE->SetGridStepY(StrToInt(E2->Text()));
  IDE->SetShowRulerX(SRX->Checked());
  IDE->SetShowRulerY(SRY->Checked());
}

// Registration happens when this is called, not during static initialization, so the caller
// decides the moment.
void RegisterEnvPref() { RegisterClasses({TFrmPref::StaticClass()}); }

}  // namespace ombrix
