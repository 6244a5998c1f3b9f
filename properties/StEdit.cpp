/*
 * Ties a form class to its text layout: the object names in the layout match the published fields,
 * which is how the streamed controls reach the members. RegisterStEdit hands both to the stream so
 * that the dialog can be built from them. The constructor points StringEditor at the newest
 * instance and the destructor clears it.
 */
#include "properties/StEdit.h"

#include "framework/controls/Buttons.h"
#include "framework/controls/ExtCtrls.h"
#include "framework/controls/StdCtrls.h"

namespace ombrix {

using namespace fw;

TStringEditor* StringEditor = nullptr;

FW_PUBLISHED(TStringEditor) {
  p.Field("Panel1", &TStringEditor::Panel1);
  p.Field("Editor", &TStringEditor::Editor);
  p.Field("Panel2", &TStringEditor::Panel2);
  p.Field("BitBtn1", &TStringEditor::BitBtn1);
  p.Field("BitBtn2", &TStringEditor::BitBtn2);
}

namespace {

const char* const StringEditorLayout = R"(object StringEditor: TStringEditor
  Left = 0
  Top = 0
  BorderStyle = bsDialog
  Caption = 'String Editor'
  ClientHeight = 280
  ClientWidth = 494
  Position = poScreenCenter
  object Panel1: TPanel
    Left = 0
    Top = 0
    Width = 494
    Height = 248
    Align = alClient
    BorderWidth = 5
    object Editor: TMemo
      Left = 6
      Top = 6
      Width = 482
      Height = 236
      Align = alClient
      ScrollBars = ssBoth
    end
  end
  object Panel2: TPanel
    Left = 0
    Top = 248
    Width = 494
    Height = 32
    Align = alBottom
    BevelOuter = bvNone
    object BitBtn1: TBitBtn
      Left = 313
      Top = 4
      Width = 86
      Height = 25
      Caption = 'OK'
      ModalResult = 1
    end
    object BitBtn2: TBitBtn
      Left = 402
      Top = 4
      Width = 86
      Height = 25
      Kind = bkCancel
    end
  end
end)";

}  // namespace

TStringEditor::TStringEditor(TComponent* AOwner) : TForm(AOwner) { StringEditor = this; }

TStringEditor::~TStringEditor() {
  // If a second dialog was created meanwhile, StringEditor already points at that one and stays
  // untouched.
  if (StringEditor == this) StringEditor = nullptr;
}

void RegisterStEdit() {
  // A layout already registered for the class stays in force, so calling this again does not
  // replace it.
  if (!FindLayout(TStringEditor::StaticClass())) RegisterLayout(TStringEditor::StaticClass(), StringEditorLayout);
  RegisterClass(TStringEditor::StaticClass());
}

}  // namespace ombrix
