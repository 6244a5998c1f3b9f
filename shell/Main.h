// The IDE's main window: docks and toolbars, the menus and their bar copies, the window
// switches, the component palette (docked, floating and detached pages), the rulers and the
// alignment palette, the debug window and the grey work area that holds designed forms.
//
// Sources: Main.cpp (layout, creation, editing modes, refresh, height rule, click handlers),
// MainPalette.cpp (the component palette), MainRulers.cpp (rulers and alignment palette).
#pragma once

#include <string>

#include "framework/controls/ComCtrls.h"
#include "framework/controls/Forward.h"
#include "framework/toolbars/Forward.h"
#include "framework/ui/Forms.h"
#include "ide/OmIde.h"

namespace fw {
class TImageList;
class TTabSheet;
class TPageControl;
}

namespace ombrix {

class TColorCombo;
class TMainMenu97;
class TPageControl98;
class TControlRef;

// The environment preferences dialog the Environment command shows modally (the project tools
// set it); without one the command only applies the ruler settings and repaints the forms.
void SetPreferencesDialogClass(fw::TClass DialogClass);
fw::TClass PreferencesDialogClass();

// The main window of the embedded IDE.
class TMainFrm : public fw::TForm, public IIdeMainWindow {
  FW_COMPONENT(TMainFrm, fw::TForm)
public:
  explicit TMainFrm(fw::TComponent* AOwner);

  // What the IDE object calls
  void InitMainWindow() override { Init(); }
  bool MainMdiMode() const override { return MdiMode; }
  void SetMainMdiMode(bool Value) override { SetMdiMode(Value); }
  void RefreshMainWindow() override { Refresh(); }
  // Finishes the window after creation: glyphs, palette, pages, the Project menu, the mode.
  void Init();
  // Applies an editing mode (true: MDI, the full frame; false: SDI, a strip of toolbars).
  void SetMdiMode(bool Mode);
  // Window switches down exactly when what they show is visible.
  void Refresh();
  // Builds the palette pages and buttons from the IDE's palettes (once, from Init).
  void CreatePalette();
  // The image list of the browser and palette glyphs, the shared image collection's, which this
  // window makes and fills: 0 the application icon, 1 the default component glyph, 2 the form
  // glyph, then one per docked palette button. nullptr once the collection is gone.
  fw::TImageList* Images() const;

  // Event handlers (bound by name from the layout)
  void FormCreate(fw::TObject* Sender);
  void FormShow(fw::TObject* Sender);
  void FormClose(fw::TObject* Sender, fw::TCloseAction& Action);
  void FormDestroy(fw::TObject* Sender);
  void IDECmd(fw::TObject* Sender);
  void XButtonClick(fw::TObject* Sender);
  void EditorMDIClick(fw::TObject* Sender);
  void EditorSDIClick(fw::TObject* Sender);
  void RuntimeClick(fw::TObject* Sender);
  void DesignTimeClick(fw::TObject* Sender);
  void Close1Click(fw::TObject* Sender);
  void Environment1Click(fw::TObject* Sender);
  void RefreshBrowser1Click(fw::TObject* Sender);
  void Debugwindow1Click(fw::TObject* Sender);
  void Toolbars2Click(fw::TObject* Sender);
  void TBBrowseClick(fw::TObject* Sender);
  void TBFloatClick(fw::TObject* Sender);
  void TBCompClick(fw::TObject* Sender);
  void TBPropClick(fw::TObject* Sender);
  void TBAlignClick(fw::TObject* Sender);
  void TBBCmd1Click(fw::TObject* Sender);
  void TBPosClick(fw::TObject* Sender);
  void TBMultiSelClick(fw::TObject* Sender);
  void TBLockObjectClick(fw::TObject* Sender);
  void PMumColorClick(fw::TObject* Sender);
  void IdeRefresh(fw::TObject* Sender);
  void D2InsertRemoveBar(fw::TObject* Sender, bool Inserting, fw::TToolbar97* Bar);
  void ToolbarComponentDockChanged(fw::TObject* Sender);
  void TBCmd1DockChanged(fw::TObject* Sender);
  void ToolbarFloatDockChanged(fw::TObject* Sender);
  void GripMouseDown(fw::TObject* Sender, fw::TMouseButton Button, fw::TShiftState Shift, int X, int Y);
  void GripMouseUp(fw::TObject* Sender, fw::TMouseButton Button, fw::TShiftState Shift, int X, int Y);
  void Panel1MouseMove(fw::TObject* Sender, fw::TShiftState Shift, int X, int Y);
  void Panel3MouseMove(fw::TObject* Sender, fw::TShiftState Shift, int X, int Y);
  // Palette (MainPalette.cpp)
  void PageControlsChange(fw::TObject* Sender);
  void PageControlsNewChange(fw::TObject* Sender);
  void PageControlsMouseDown(fw::TObject* Sender, fw::TMouseButton Button, fw::TShiftState Shift,
                             int X, int Y);
  void DetachedBarClose(fw::TObject* Sender);
  void Panel2Resize(fw::TObject* Sender);
  void UPDNClick(fw::TObject* Sender, fw::TUDBtnType Button);
  // Rulers and alignment palette (MainRulers.cpp)
  void GXPaint(fw::TObject* Sender);
  void GYPaint(fw::TObject* Sender);
  void AlignButtonClick(fw::TObject* Sender);

  // Elements other units use
  fw::TDock97* D0 = nullptr;
  fw::TDock97* D1 = nullptr;
  fw::TDock97* D2 = nullptr;
  fw::TDock97* D4 = nullptr;
  fw::TDock97* Dock973 = nullptr;
  fw::TDock97* Dock974 = nullptr;
  TMainMenu97* OmMenus97 = nullptr;
  fw::TToolbar97* ToolbarActions = nullptr;
  fw::TToolbar97* ToolbarComponent = nullptr;
  fw::TToolbar97* TBAlignPalette = nullptr;
  fw::TToolbar97* TBCmd1 = nullptr;
  fw::TToolbar97* TBarPos = nullptr;
  fw::TToolbar97* TbBrowser = nullptr;
  fw::TToolbar97* ToolbarFloat = nullptr;
  fw::TToolbar97* TDebugWin = nullptr;
  fw::TToolbar97* TBWin = nullptr;
  fw::TToolbarButton97* DefaultButton = nullptr;
  fw::TToolbarButton97* TBMultiSel = nullptr;
  fw::TToolbarButton97* TBLockObject = nullptr;
  fw::TToolbarButton97* TBMdi = nullptr;
  fw::TToolbarButton97* TBBrowse = nullptr;
  fw::TToolbarButton97* TBFloat = nullptr;
  fw::TToolbarButton97* TBProp = nullptr;
  fw::TToolbarButton97* TBAlign = nullptr;
  fw::TToolbarButton97* TBComp = nullptr;
  fw::TToolbarButton97* TBBCmd1 = nullptr;
  fw::TToolbarButton97* TBPos = nullptr;
  fw::TToolbarSep97* TS1 = nullptr;
  TColorCombo* PMumColor = nullptr;
  fw::TPageControl* PageControls = nullptr;
  TPageControl98* PageControlsNew = nullptr;
  fw::TPanel* Panel1 = nullptr;
  fw::TPanel* Panel2 = nullptr;
  fw::TPanel* Panel4 = nullptr;
  fw::TPanel* TbBrowserP = nullptr;
  fw::TLabel* Label1 = nullptr;
  fw::TUpDown* UPDN = nullptr;
  fw::TListBox* ListBox1 = nullptr;
  fw::TPaintBox* GX = nullptr;
  fw::TPaintBox* GY = nullptr;
  fw::TShape* SX1 = nullptr;
  fw::TShape* SY1 = nullptr;
  fw::TStatusBar* STB1 = nullptr;
  fw::TScrollBox* PMum = nullptr;
  fw::TSpeedButton* SPDef = nullptr;
  fw::TSpeedButton* SpFrm = nullptr;
  fw::TOpenDialog* OpenDlg = nullptr;
  fw::TSaveDialog* SaveDlg = nullptr;
  fw::TMainMenu* MainMenu1 = nullptr;
  fw::TMenuItem* ProjectMode = nullptr;
  fw::TMenuItem* Debugwindow1 = nullptr;
  fw::TMenuItem* Toolbars2 = nullptr;

  // State
  bool HeightLimited = false;
  int LimitHeight = 108;
  TOmbrixManager* Manager = nullptr;
  int DragX = 0;
  int DragY = 0;
  bool Dragging = false;
  bool MdiMode = false;

protected:
  void WndProc(fw::TMessage& Message) override;
  void Notification(fw::TComponent* AComponent, fw::TOperation Operation) override;

private:
  // The window that shows the inspector, and the browser window; nullptr without them.
  fw::TControl* InspectorWindow() const;
  fw::TForm* BrowserWindow() const;
  void ExecuteCommand(int Id, TCmdParams Param);
  void ApplyRulerSettings();
  void FitMenuBarButtons();
  int TallestBar(const fw::TDock97* Dock) const;
  void ApplyHeightRule();
  void PlaceFloatingPalette();
  void MakeImageCollection();
  void AddGlyphImage(fw::TBitmap* Glyph);
  void ReadWorkAreaColor();
  void SelectWorkAreaColor();
  // Palette helpers (MainPalette.cpp)
  fw::TToolbarButton97* MakePaletteButton(fw::TComponent* Owner, fw::TWinControl* Parent,
                                          TControlRef* Ref, bool Opaque);
  bool LoadClassGlyph(fw::TToolbarButton97* Button, const TControlRef* Ref);
  void DetachActivePage();
  std::string UniqueBarName(const std::string& PageName) const;
};

}  // namespace ombrix
