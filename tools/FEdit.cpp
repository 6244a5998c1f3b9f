// The source viewer.
#include "tools/FEdit.h"

#include <memory>

#include "components/mwPasToRtf.h"
#include "framework/controls/ComCtrls.h"
#include "framework/controls/Dialogs.h"
#include "framework/controls/ListBoxes.h"
#include "framework/core/SysUtils.h"
#include "framework/core/Utf8.h"
#include "framework/toolbars/TB97.h"
#include "framework/win/Windows.h"
#include "ide/OmIde.h"
#include "tools/ToolsConsts.h"

namespace ombrix {

using namespace fw;

// Loads Pascal source through a converter into a rich edit, reports the caret position in the
// status bar and searches the text. The published table ties the names used in the layout to the
// members, so the form's events reach the handlers here. FrmEdit holds an instance that was
// constructed while the pointer was null, until that instance is destroyed.
TFrmEdit* FrmEdit = nullptr;

// The strings must match the object and handler names in the layout below; rename a component or
// handler in both places and in the class.
FW_PUBLISHED(TFrmEdit) {
  p.Field("PageControl1", &TFrmEdit::PageControl1);
  p.Field("TabSheet1", &TFrmEdit::TabSheet1);
  p.Field("Editor", &TFrmEdit::Editor);
  p.Field("Dock971", &TFrmEdit::Dock971);
  p.Field("ToolbarFind", &TFrmEdit::ToolbarFind);
  p.Field("ToolbarButton971", &TFrmEdit::ToolbarButton971);
  p.Field("Toolbar971", &TFrmEdit::Toolbar971);
  p.Field("ListMsg", &TFrmEdit::ListMsg);
  p.Field("StatusBar", &TFrmEdit::StatusBar);
  p.Field("FindDialog1", &TFrmEdit::FindDialog1);
  p.Method<&TFrmEdit::FormCreate>("FormCreate");
  p.Method<&TFrmEdit::FormResize>("FormResize");
  p.Method<&TFrmEdit::FormKeyDown>("FormKeyDown");
  p.Method<&TFrmEdit::EditorSelectionChange>("EditorSelectionChange");
  p.Method<&TFrmEdit::FindDialog1Find>("FindDialog1Find");
  p.Method<&TFrmEdit::ToolbarButton971Click>("ToolbarButton971Click");
}

// The find toolbar sits on its own row above the message list, which spans the form's width.
FW_LAYOUT(TFrmEdit, R"(object FrmEdit: TFrmEdit
  Left = 0
  Top = 0
  Width = 694
  Height = 324
  Caption = 'Editor'
  KeyPreview = True
  OnCreate = FormCreate
  OnResize = FormResize
  OnKeyDown = FormKeyDown
  object PageControl1: TPageControl
    Left = 0
    Top = 0
    Width = 686
    Height = 180
    Align = alClient
    object TabSheet1: TTabSheet
      Caption = '<None>'
      object Editor: TRichEdit
        Left = 0
        Top = 0
        Width = 678
        Height = 152
        Align = alClient
        Font.Name = 'Courier New'
        Font.Height = -13
        ScrollBars = ssBoth
        WordWrap = False
        OnSelectionChange = EditorSelectionChange
      end
    end
  end
  object StatusBar: TStatusBar
    Left = 0
    Top = 270
    Width = 686
    Height = 19
    Panels = <
      item
        Bevel = pbRaised
        Width = 150
      end
      item
        Bevel = pbRaised
        Width = 50
      end
      item
        Bevel = pbRaised
        Width = 50
      end>
    SimplePanel = False
  end
  object Dock971: TDock97
    Left = 0
    Top = 180
    Width = 686
    Height = 90
    Position = dpBottom
    object ToolbarFind: TToolbar97
      Caption = 'Find'
      DockRow = 0
      object ToolbarButton971: TToolbarButton97
        Width = 23
        Height = 22
        Hint = 'Find (Ctrl+F)'
        ShowHint = True
        OnClick = ToolbarButton971Click
      end
    end
    object Toolbar971: TToolbar97
      Caption = 'Message'
      DockRow = 1
      object ListMsg: TListBox
        Width = 681
        Height = 41
        ItemHeight = 13
      end
    end
  end
  object FindDialog1: TFindDialog
    OnFind = FindDialog1Find
  end
end)")

TFrmEdit::TFrmEdit(TComponent* AOwner) : TForm(AOwner) {
  // A further viewer made while one is registered leaves the pointer alone.
  if (!FrmEdit) FrmEdit = this;
}

TFrmEdit::~TFrmEdit() {
  // The comparison keeps the end of an unregistered viewer from clearing the pointer to the
  // registered one.
  if (FrmEdit == this) FrmEdit = nullptr;
}

void TFrmEdit::FormCreate(TObject*) {
  // A Tag equal to the object's own address marks it as the designer's own; the project browser
  // tests for this mark.
  SetTag(NativeInt(this));
  // Bottom-aligned controls stack by their bottom edges; the dock sizes itself to its rows
  // when read, which would put it below the status bar.
  StatusBar->SetTop(Dock971->Top() + Dock971->Height());
  ToolbarButton971->Glyph()->LoadFromResourceName(nullptr, SFindGlyph);
}

void TFrmEdit::FormResize(TObject*) {
  // The null check covers a resize that arrives while the field is not set.
  if (ListMsg) ListMsg->SetWidth(Width() - 5);
}

void TFrmEdit::FormKeyDown(TObject*, WORD& Key, TShiftState Shift) {
  // Shift has to be exactly Ctrl, so Ctrl+Shift+F is left alone. The form sees the key before the
  // focused control because the layout sets KeyPreview.
  if (Key == 'F' && Shift == TShiftState{ssCtrl}) {
    // A zeroed key counts as handled and goes no further to the focused control.
    Key = 0;
    ToolbarButton971Click(this);
  }
}

void TFrmEdit::ShowSourceFile(const std::string& FileName) {
  // Loading and converting finish before the editor is touched, so a file that cannot be read
  // raises its error with the old text still in place.
  auto Conversion = std::make_unique<TPasConversion>();
  Conversion->SetColorScheme(3);
  Conversion->LoadFromFile(FileName);
  Conversion->ConvertReadStream();
  Editor->Lines()->BeginUpdate();
  try {
    // The converter is itself the stream the editor reads its coloured text from.
    Editor->Lines()->LoadFromStream(Conversion.get());
  } catch (...) {
    // Each BeginUpdate needs its EndUpdate; without this one a failed load would leave the
    // editor's lines in their updating state.
    Editor->Lines()->EndUpdate();
    throw;
  }
  Editor->Lines()->EndUpdate();
  if (IDE && IDE->GetMdiMode()) SetParent(IDE->GetParentFrame());
  Show();
}

void TFrmEdit::EditorSelectionChange(TObject*) {
  const int Start = Editor->SelStart();
  const int Line = int(Editor->Perform(EM_EXLINEFROMCHAR, 0, Start));
  const int Column = Start - int(Editor->Perform(EM_LINEINDEX, WPARAM(Line), 0));
  StatusBar->Panels()->Items(0)->SetText(Format(SCaretPosition, Line + 1, Column + 1));
}

void TFrmEdit::FindDialog1Find(TObject*) {
  const std::string& Wanted = FindDialog1->FindText();
  // The range 0 to -1 stands for the whole text, and a negative result means no match, which
  // leaves the selection as it was.
  const int Pos = Editor->FindText(Wanted, 0, -1, false);
  if (Pos < 0) return;
  Editor->SetFocus();
  Editor->SetSelStart(Pos);
  // The length is counted on the decoded text, as the find text is UTF-8: a single "é" takes two
  // bytes but must select one character.
  Editor->SetSelLength(int(DecodeUtf8(Wanted).size()));
}

void TFrmEdit::ToolbarButton971Click(TObject*) { FindDialog1->Execute(); }

void RegisterFEdit() { RegisterClasses({TFrmEdit::StaticClass()}); }

}  // namespace ombrix
