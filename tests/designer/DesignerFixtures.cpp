// The stand-in windows of the designer's tests and the fixture.
#include "DesignerFixtures.h"

#include "components/MainMenu97.h"
#include "framework/toolbars/TB97.h"
#include "framework/controls/StdCtrls.h"
#include "host/FormsLst.h"
#include "host/IdeIntf.h"
#include "host/OmbrixMan.h"
#include "ide/DesignerReg.h"

namespace designer_fixtures {

using namespace fw;
using namespace ombrix;

// No field is published, so the elements are reached by name, as
// MainElement<TToolbar97>("ToolbarFloat") does.
FW_PUBLISHED(TStandInMain) {}
// The object names are what the IDE and the tests look up, so renaming one breaks the lookup.
// Buttons with the same GroupIndex release one another, and AllowAllUp lets the pressed one come
// up again: TBNormal and TBMdi exclude each other in group 1, while groups 2, 3 and 4 hold
// independent toggles. In the palette's group 9, DefaultButton starts pressed. GX ends at 100 + 12
// = 112, where GY and PMum begin, and PMum's Left of 12 clears GY's width.
FW_LAYOUT(TStandInMain, R"(object StandInMain: TStandInMain
  Left = 0
  Top = 0
  Width = 640
  Height = 400
  Caption = 'IDE'
  Menu = MainMenu1
  object D0: TDock97
    object OmMenus97: TMainMenu97
      Caption = 'Menus'
      Menu = MainMenu1
    end
    object ToolbarFile: TToolbar97
      object TBOpenFile: TToolbarButton97
        Enabled = False
      end
      object TBSaveFile: TToolbarButton97
      end
      object TS1: TToolbarSep97
      end
      object TBNormal: TToolbarButton97
        GroupIndex = 1
      end
      object TBMdi: TToolbarButton97
        GroupIndex = 1
      end
      object TBMultiSel: TToolbarButton97
        AllowAllUp = True
        GroupIndex = 2
      end
      object TBLockObject: TToolbarButton97
        AllowAllUp = True
        GroupIndex = 3
      end
      object TBBrowse: TToolbarButton97
        AllowAllUp = True
        GroupIndex = 4
      end
    end
    object ToolbarPalette: TToolbar97
      object DefaultButton: TToolbarButton97
        GroupIndex = 9
        AllowAllUp = True
        Down = True
      end
      object ToolA: TToolbarButton97
        GroupIndex = 9
        AllowAllUp = True
      end
      object ToolB: TToolbarButton97
        GroupIndex = 9
        AllowAllUp = True
      end
    end
    object TbBrowser: TToolbar97
      Visible = False
    end
    object ToolbarFloat: TToolbar97
      object FloatPointer: TToolbarButton97
      end
    end
  end
  object ControlInfo: TLabel
    Left = 8
    Top = 80
  end
  object ControlRect: TLabel
    Left = 200
    Top = 80
  end
  object LSize: TLabel
    Left = 400
    Top = 80
  end
  object GX: TPanel
    Left = 0
    Top = 100
    Width = 640
    Height = 12
  end
  object GY: TPanel
    Left = 0
    Top = 112
    Width = 12
    Height = 200
  end
  object PMum: TScrollBox
    Left = 12
    Top = 112
    Width = 600
    Height = 250
  end
  object Logo: TImage
    Left = 560
    Top = 8
    Width = 32
    Height = 32
  end
  object MainMenu1: TMainMenu
    object File1: TMenuItem
      Caption = '&File'
      object Newform1: TMenuItem
        Caption = 'New form'
        Tag = -3
      end
      object LoadForm: TMenuItem
        Caption = 'Load Form'
      end
      object SaveForm1: TMenuItem
        Caption = 'Save Form'
        Tag = -4
      end
    end
    object Forms1: TMenuItem
      Caption = 'F&orms'
      object N1: TMenuItem
        Caption = '-'
      end
      object Testselected1: TMenuItem
        Caption = '&Test selected'
        Tag = -10
      end
    end
    object Options1: TMenuItem
      Caption = '&Options'
      object Editormode1: TMenuItem
        Caption = 'Editor &mode'
        object EditorMDI: TMenuItem
          Caption = '&MDI'
          GroupIndex = 1
          RadioItem = True
        end
        object EditorSDI: TMenuItem
          Caption = '&SDI'
          GroupIndex = 1
          RadioItem = True
        end
      end
    end
  end
end)")

FW_PUBLISHED(TStandInBrowser) {}

// Ties names in the layout text to C++ members: the object Button1 fills the field, and OnPaint =
// FormPaint finds the method. The strings must match the layout below.
FW_PUBLISHED(TDesignedForm) {
  p.Field("Button1", &TDesignedForm::Button1);
  p.Method<&TDesignedForm::FormPaint>("FormPaint");
}
// OnPaint leads to FormPaint, which counts in OwnPaints, so a test can tell whether the form's own
// painting ran.
FW_LAYOUT(TDesignedForm, R"(object DesignedForm: TDesignedForm
  Left = 60
  Top = 40
  Width = 320
  Height = 240
  BorderStyle = bsSingle
  Caption = 'Orders'
  Color = clWhite
  OnPaint = FormPaint
  object Button1: TButton
    Left = 16
    Top = 24
    Width = 75
    Height = 25
    Caption = 'OK'
  end
end)")

void TDesignerTest::SetUp() {
  TUiTest::SetUp();
  // The application's start-up registered the lower libraries; the designer's comes above them.
  RegisterDesignerLibrary();
  // A global left by an earlier test would let this one run on foreign state. A fatal failure in
  // SetUp keeps the test body from running.
  ASSERT_EQ(IDE, nullptr) << "an IDE outlived its application";
  ASSERT_EQ(OmbrixManager, nullptr);
}

// The order matters. The base tear-down ends the application and the IDE with it; FormInfoList is
// deleted after that, so it outlasts both, and is then nulled because the pointer is global and
// the next test would see it.
void TDesignerTest::TearDown() {
  // Clears four kinds, not just the two that UseStandInWindows sets, so a test that registers
  // another window class leaves nothing behind either.
  for (TIdeWindow W : {TIdeWindow::Browser, TIdeWindow::DesignEvents, TIdeWindow::MainWindow,
                       TIdeWindow::SourceViewer})
    SetIdeWindowClass(W, nullptr);
  TUiTest::TearDown();
  delete FormInfoList;
  FormInfoList = nullptr;
  // Undone here because SetUp registers the designer library afresh for the next test.
  RegisterOmbrixIde(nullptr);
  EXPECT_EQ(IDE, nullptr) << "the IDE went with the application";
}

// Call this before anything starts the IDE; the classes are read when it makes its windows.
void TDesignerTest::UseStandInWindows() {
  SetIdeWindowClass(TIdeWindow::MainWindow, TStandInMain::StaticClass());
  SetIdeWindowClass(TIdeWindow::Browser, TStandInBrowser::StaticClass());
}

// Gives null while no IDE exists, and also when the main window is of another class, so a test
// that skipped UseStandInWindows gets null as well.
TStandInMain* TDesignerTest::Main() const {
  return IDE ? dynamic_cast<TStandInMain*>(IDE->MainWindow) : nullptr;
}

}  // namespace designer_fixtures
