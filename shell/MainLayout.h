// The designed layout of the IDE main window, in text form.
#pragma once

namespace ombrix {

// Describes the main window as a tree of nested objects with starting properties, held as text
// rather than built by code. Nesting gives the containment: docks hold toolbars, toolbars hold
// buttons, and the client panel holds the rulers, their marks and the scrolling work area. Event
// lines carry only the names of TMainFrm handlers, and many object names match the pointer members
// of that class. The compiler checks none of these names, so renaming a handler or object means
// changing both sides together. Both palette page controls start empty; CreatePalette adds their
// pages and buttons at run time.
inline constexpr const char MainFrmLayout[] = R"(object MainFrm: TMainFrm
  Left = 0
  Top = 0
  BorderIcons = [biSystemMenu, biMinimize, biMaximize, biHelp]
  Caption = 'Ombrix Advanced IDE'
  ClientHeight = 502
  ClientWidth = 771
  Font.Height = -11
  Font.Name = 'MS Sans Serif'
  FormStyle = fsMDIForm
  Menu = MainMenu1
  WindowState = wsMaximized
  OnClose = FormClose
  OnCreate = FormCreate
  OnDestroy = FormDestroy
  OnShow = FormShow
  object D0: TDock97
    Height = 12
    object OmMenus97: TMainMenu97
      Caption = 'Menus'
      DefaultDock = D0
      Menu = MainMenu1
      Visible = False
    end
  end
  object D1: TDock97
    BoundLines = [blBottom]
    LimitToOneRow = True
    OnInsertRemoveBar = D2InsertRemoveBar
    object ToolbarActions: TToolbar97
      Caption = 'Actions'
      DefaultDock = D1
      DockPos = 0
      OnDockChanged = ToolbarComponentDockChanged
      object TBOpenFile: TToolbarButton97
        Width = 28
        Height = 28
        Hint = 'Open file'
        ShowHint = True
        OnClick = IDECmd
      end
      object TBSaveFile: TToolbarButton97
        Width = 28
        Height = 28
        Hint = 'Close file'
        ShowHint = True
        OnClick = IDECmd
      end
    end
    object ToolbarComponent: TToolbar97
      Caption = 'Components'
      CanDockLeftRight = False
      CloseButton = False
      DefaultDock = D1
      DockPos = 63
      OnClose = IdeRefresh
      OnDockChanged = ToolbarComponentDockChanged
      object DefaultButton: TToolbarButton97
        Width = 28
        Height = 28
        Hint = 'Select'
        ShowHint = True
        AllowAllUp = True
        Down = True
        GroupIndex = 9999
        OnClick = XButtonClick
      end
      object ToolbarSep971: TToolbarSep97
      end
      object PageControls: TPageControl
        Width = 400
        Height = 56
        OnChange = PageControlsChange
      end
    end
  end
  object D2: TDock97
    BoundLines = [blBottom]
    OnInsertRemoveBar = D2InsertRemoveBar
    object TBAlignPalette: TToolbar97
      Caption = 'Alignment palette'
      DefaultDock = D2
      DockPos = 0
      OnClose = IdeRefresh
      OnDockChanged = ToolbarComponentDockChanged
      object ToolbarButton9713: TToolbarButton97
        Width = 26
        Height = 25
        Hint = 'Align left edges'
        ShowHint = True
        Tag = 0
        OnClick = AlignButtonClick
      end
      object ToolbarButton976: TToolbarButton97
        Width = 26
        Height = 25
        Hint = 'Align horizontal centers'
        ShowHint = True
        Tag = 1
        OnClick = AlignButtonClick
      end
      object ToolbarButton9712: TToolbarButton97
        Width = 26
        Height = 25
        Hint = 'Center horizontally in window'
        ShowHint = True
        Tag = 2
        OnClick = AlignButtonClick
      end
      object ToolbarButton975: TToolbarButton97
        Width = 26
        Height = 25
        Hint = 'Space equally, horizontally'
        ShowHint = True
        Tag = 3
        OnClick = AlignButtonClick
      end
      object ToolbarButton978: TToolbarButton97
        Width = 26
        Height = 25
        Hint = 'Align right edges'
        ShowHint = True
        Tag = 4
        OnClick = AlignButtonClick
      end
      object AlignSep1: TToolbarSep97
      end
      object ToolbarButton979: TToolbarButton97
        Width = 26
        Height = 25
        Hint = 'Align tops'
        ShowHint = True
        Tag = 5
        OnClick = AlignButtonClick
      end
      object ToolbarButton9714: TToolbarButton97
        Width = 26
        Height = 25
        Hint = 'Align vertical centers'
        ShowHint = True
        Tag = 6
        OnClick = AlignButtonClick
      end
      object ToolbarButton9711: TToolbarButton97
        Width = 26
        Height = 25
        Hint = 'Center vertically in window'
        ShowHint = True
        Tag = 7
        OnClick = AlignButtonClick
      end
      object ToolbarButton9715: TToolbarButton97
        Width = 26
        Height = 25
        Hint = 'Space equally, vertically'
        ShowHint = True
        Tag = 8
        OnClick = AlignButtonClick
      end
      object ToolbarButton977: TToolbarButton97
        Width = 26
        Height = 25
        Hint = 'Align bottoms'
        ShowHint = True
        Tag = 9
        OnClick = AlignButtonClick
      end
      object AlignSep2: TToolbarSep97
      end
      object ToolbarButton9710: TToolbarButton97
        Width = 26
        Height = 25
        Hint = 'Bring to front'
        ShowHint = True
        Tag = 10
        OnClick = AlignButtonClick
      end
      object ToolbarButton9716: TToolbarButton97
        Width = 26
        Height = 25
        Hint = 'Send to back'
        ShowHint = True
        Tag = 11
        OnClick = AlignButtonClick
      end
    end
    object TBCmd1: TToolbar97
      Caption = 'Evironment'
      DefaultDock = D2
      DockPos = 458
      OnClose = IdeRefresh
      OnDockChanged = TBCmd1DockChanged
      object TBLockObject: TToolbarButton97
        Width = 23
        Height = 22
        Hint = 'Lock controls'
        ShowHint = True
        AllowAllUp = True
        GroupIndex = 12
        OnClick = TBLockObjectClick
      end
      object TBMultiSel: TToolbarButton97
        Width = 23
        Height = 22
        Hint = 'Multiselect'
        ShowHint = True
        AllowAllUp = True
        GroupIndex = 11
        NumGlyphs = 2
        OnClick = TBMultiSelClick
      end
      object TBMdi: TToolbarButton97
        Width = 23
        Height = 22
        Hint = 'Mdi'
        ShowHint = True
        Down = True
        GroupIndex = 1
        OnClick = EditorMDIClick
      end
      object TBNormal: TToolbarButton97
        Width = 23
        Height = 22
        Hint = 'Normal'
        ShowHint = True
        GroupIndex = 1
        OnClick = EditorSDIClick
      end
      object TS1: TToolbarSep97
      end
      object PMumColor: TColorCombo
        Width = 100
        Height = 22
        Hint = 'Background color'
        ShowHint = True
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
        OnClick = PMumColorClick
      end
    end
  end
  object D4: TDock97
    BoundLines = [blBottom]
    FixAlign = True
    OnInsertRemoveBar = D2InsertRemoveBar
  end
  object Dock973: TDock97
    Position = dpLeft
    object TBarPos: TToolbar97
      Caption = 'Pos'
      DefaultDock = Dock973
      DockPos = 0
      OnDockChanged = ToolbarComponentDockChanged
      object ControlInfo: TLabel
        Width = 150
        Height = 13
        Caption = 'ControlInfo'
      end
      object PosSep1: TToolbarSep97
      end
      object ControlRect: TLabel
        Width = 150
        Height = 13
        Caption = 'ControlRect'
      end
      object PosSep2: TToolbarSep97
      end
      object LSize: TLabel
        Width = 150
        Height = 13
        Caption = 'x:0000 y:0000 w:0000 h:00000'
      end
    end
    object TbBrowser: TToolbar97
      Caption = 'Browser'
      DefaultDock = Dock973
      DockPos = 64
      OnClose = IdeRefresh
      object TbBrowserP: TPanel
        Width = 180
        Height = 300
        BevelOuter = bvNone
        object Panel1: TPanel
          Height = 6
          Align = alBottom
          Cursor = crSizeNS
          OnMouseDown = GripMouseDown
          OnMouseMove = Panel1MouseMove
          OnMouseUp = GripMouseUp
        end
      end
    end
  end
  object Dock974: TDock97
    Position = dpRight
  end
  object D3: TDock97
    Position = dpBottom
  end
  object STB1: TStatusBar
    Height = 19
    Align = alBottom
    SimplePanel = True
  end
  object PWork: TPanel
    Align = alClient
    BevelOuter = bvNone
    object GX: TPaintBox
      Height = 10
      Align = alTop
      OnPaint = GXPaint
    end
    object GY: TPaintBox
      Width = 10
      Align = alLeft
      OnPaint = GYPaint
    end
    object SX1: TShape
      Left = 0
      Top = 0
      Width = 1
      Height = 10
      Brush.Color = clRed
      Pen.Color = clRed
    end
    object SY1: TShape
      Left = 0
      Top = 10
      Width = 10
      Height = 1
      Brush.Color = clRed
      Pen.Color = clRed
    end
    object SX2: TShape
      Left = 12
      Top = 0
      Width = 1
      Height = 10
      Brush.Color = clBlue
      Pen.Color = clBlue
      Visible = False
    end
    object SY2: TShape
      Left = 0
      Top = 14
      Width = 10
      Height = 1
      Brush.Color = clBlue
      Pen.Color = clBlue
      Visible = False
    end
    object PMum: TScrollBox
      Align = alClient
      BorderStyle = bsNone
      Color = clGray
      HorzScrollBar.Tracking = True
      VertScrollBar.Tracking = True
      object Logo: TImage
        Align = alClient
        Center = True
      end
    end
  end
  object ToolbarFloat: TToolbar97
    Caption = 'Components'
    DefaultDock = Dock974
    FloatingLeft = 304
    FloatingTop = 140
    OnClose = IdeRefresh
    OnDockChanged = ToolbarFloatDockChanged
    object Panel2: TPanel
      Width = 120
      Height = 160
      BevelOuter = bvNone
      OnResize = Panel2Resize
      object Panel4: TPanel
        Width = 16
        Align = alRight
        BevelOuter = bvNone
        object UPDN: TUpDown
          Width = 16
          Height = 40
          Max = 0
          OnClick = UPDNClick
        end
      end
      object PageControlsNew: TPageControl98
        Align = alClient
        OnChange = PageControlsNewChange
      end
      object Panel3: TPanel
        Height = 16
        Align = alBottom
        Cursor = crSizeNS
        OnMouseDown = GripMouseDown
        OnMouseMove = Panel3MouseMove
        OnMouseUp = GripMouseUp
        object Label1: TLabel
          Left = 4
          Top = 1
          Caption = 'Label1'
          OnMouseDown = GripMouseDown
          OnMouseMove = Panel3MouseMove
          OnMouseUp = GripMouseUp
        end
      end
    end
  end
  object TDebugWin: TToolbar97
    Caption = 'Debug window (beta)'
    FloatingLeft = 300
    FloatingTop = 400
    Visible = False
    object ListBox1: TListBox
      Width = 500
      Height = 97
    end
  end
  object TBWin: TToolbar97
    Caption = 'Windows'
    CloseButton = False
    FloatingLeft = 500
    FloatingTop = 120
    Visible = False
    object TBBrowse: TToolbarButton97
      Width = 23
      Height = 22
      Hint = 'Project browser'
      ShowHint = True
      AllowAllUp = True
      GroupIndex = 1
      OnClick = TBBrowseClick
    end
    object TBFloat: TToolbarButton97
      Width = 23
      Height = 22
      Hint = 'Floating palette'
      ShowHint = True
      AllowAllUp = True
      GroupIndex = 2
      OnClick = TBFloatClick
    end
    object TBProp: TToolbarButton97
      Width = 23
      Height = 22
      Hint = 'Properties editor'
      ShowHint = True
      AllowAllUp = True
      GroupIndex = 3
      OnClick = TBPropClick
    end
    object TBAlign: TToolbarButton97
      Width = 23
      Height = 22
      Hint = 'Align palette'
      ShowHint = True
      AllowAllUp = True
      GroupIndex = 4
      OnClick = TBAlignClick
    end
    object TBComp: TToolbarButton97
      Width = 23
      Height = 22
      Hint = 'Component palette'
      ShowHint = True
      AllowAllUp = True
      GroupIndex = 5
      OnClick = TBCompClick
    end
    object TBBCmd1: TToolbarButton97
      Width = 23
      Height = 22
      Hint = 'Commands'
      ShowHint = True
      AllowAllUp = True
      GroupIndex = 6
      OnClick = TBBCmd1Click
    end
    object TBPos: TToolbarButton97
      Width = 23
      Height = 22
      Hint = 'Position toolbar'
      ShowHint = True
      AllowAllUp = True
      GroupIndex = 7
      OnClick = TBPosClick
    end
  end
  object SPDef: TSpeedButton
    Width = 28
    Height = 28
    Visible = False
  end
  object SpFrm: TSpeedButton
    Width = 28
    Height = 28
    Visible = False
  end
  object I1: TImage
    Visible = False
  end
  object MSOfficeCaption1: TMSOfficeCaption
    CompanyText.Caption = 'Ombrix'
    NumColors = 256
  end
  object OpenDlg: TOpenDialog
    Options = [ofHideReadOnly, ofPathMustExist, ofFileMustExist]
  end
  object SaveDlg: TSaveDialog
    Options = [ofHideReadOnly, ofPathMustExist, ofFileMustExist]
  end
  object MainMenu1: TMainMenu
    object File1: TMenuItem
      Caption = '&File'
      object Newform1: TMenuItem
        Caption = 'New form'
        OnClick = IDECmd
      end
      object SaveForm1: TMenuItem
        Caption = 'Save Form'
        Enabled = False
        OnClick = IDECmd
      end
      object LoadForm: TMenuItem
        Caption = 'Load Form'
        OnClick = IDECmd
      end
      object N5: TMenuItem
        Caption = '-'
      end
      object Close1: TMenuItem
        Caption = 'Close'
        ShortCut = 16472
        OnClick = Close1Click
      end
    end
    object ProjectMode: TMenuItem
      Caption = 'Project'
      object Runtime: TMenuItem
        Caption = 'Runtime'
        GroupIndex = 1
        RadioItem = True
        OnClick = RuntimeClick
      end
      object DesignTime: TMenuItem
        Caption = 'Design Time'
        Checked = True
        GroupIndex = 1
        RadioItem = True
        OnClick = DesignTimeClick
      end
    end
    object Options1: TMenuItem
      Caption = '&Options'
      object Environment1: TMenuItem
        Caption = '&Environment'
        OnClick = Environment1Click
      end
      object Editormode1: TMenuItem
        Caption = 'Editor &mode'
        object EditorMDI: TMenuItem
          Caption = '&MDI'
          GroupIndex = 1
          RadioItem = True
          ShortCut = 16506
          OnClick = EditorMDIClick
        end
        object EditorSDI: TMenuItem
          Caption = '&SDI'
          Checked = True
          GroupIndex = 1
          RadioItem = True
          ShortCut = 16507
          OnClick = EditorSDIClick
        end
      end
      object N3: TMenuItem
        Caption = '-'
      end
      object Windows: TMenuItem
        Caption = 'Windows'
        object Debugwindow1: TMenuItem
          Caption = 'Debug window'
          OnClick = Debugwindow1Click
        end
      end
      object Toolbars2: TMenuItem
        Caption = 'Toolbars'
        OnClick = Toolbars2Click
      end
      object N4: TMenuItem
        Caption = '-'
      end
      object RefreshBrowser1: TMenuItem
        Caption = '&Refresh Browser'
        ShortCut = 116
        OnClick = RefreshBrowser1Click
      end
    end
    object Test1: TMenuItem
      Caption = '&Forms'
      object Testselected1: TMenuItem
        Caption = '&Test selected'
        Enabled = False
        ShortCut = 120
        OnClick = IDECmd
      end
      object N1: TMenuItem
        Caption = '-'
      end
      object List1: TMenuItem
        Caption = 'List'
        object None1: TMenuItem
          Caption = '<None>'
          Enabled = False
        end
      end
    end
  end
end)";

}  // namespace ombrix
