// The object inspector window and the non-visual component that puts one at its owner's
// disposal: the published properties and events of one component in two grids, a drop-down of
// the components of its form, and in-place editors chosen by each property's kind and type.
//
// Sections: procedure and event types · the inspector window · the properties component.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "framework/controls/Forward.h"
#include "framework/ui/Forms.h"
#include "properties/PropUni.h"

namespace fw {
class THeaderControl;
class THeaderSection;
class TCustomHeaderControl;
class TPopupMenu;
class TMenuItem;
class TImage;
class TSplitter;
}  // namespace fw

namespace ombrix {

class TColorCombo;

// ---------------------------------------------------------------------------------------------
// Procedure and event types

// Called once per property row before it is shown; may change the shown name and value, and
// setting Skip leaves the row out.
using TFilterPropertiesProc = void (*)(std::string& Name, std::string& Value,
                                       fw::TComponent* Component, const fw::TPropInfo* PropInfo,
                                       bool& Skip);
// Called once per candidate of the component list; setting Skip leaves it out.
using TFilterComponentProc = void (*)(fw::TComponent* Component, bool& Skip);

// Fired around each write of the inspector; a handler of the first may replace the component.
struct TOnPropertyChange : fw::TEvent<void(fw::TComponent*& AComponent, TEProperty* APropInfo)> {
  using TEvent::TEvent;
};
FW_METHOD_TYPE(TOnPropertyChange, "var AComponent: TComponent; APropInfo: TEProperty")

// ---------------------------------------------------------------------------------------------
// The inspector window. Laid out in text form; made and owned by a TPropertiesComponent.

class TFrmProperties : public fw::TForm {
  FW_COMPONENT(TFrmProperties, fw::TForm)
public:
  explicit TFrmProperties(fw::TComponent* AOwner);
  ~TFrmProperties() override;

  // Shows AComponent's properties and events and its form's components in ListComp; nullptr
  // empties both grids.
  void SpyComp(fw::TComponent* AComponent);
  // Take effect at the next SpyComp or component change.
  void SetFilterProperties(TFilterPropertiesProc Value) { FilterProperties = Value; }
  void SetFilterComponent(TFilterComponentProc Value) { FilterComponent = Value; }

  // Controls of the layout
  fw::TPanel* Panel1 = nullptr;
  fw::TComboBox* ListComp = nullptr;
  fw::TPanel* Panel2 = nullptr;
  fw::TPageControl* PageControl1 = nullptr;
  fw::TTabSheet* TabSheet1 = nullptr;
  fw::THeaderControl* H1 = nullptr;
  fw::TStringGrid* PropGrid = nullptr;
  fw::TEdit* EditText = nullptr;
  fw::TComboBox* EditCombo = nullptr;
  fw::TButton* EditButton = nullptr;
  fw::TEdit* EditorExe = nullptr;
  TColorCombo* CColor = nullptr;
  fw::TListBox* EditList = nullptr;
  fw::TTabSheet* TabSheet2 = nullptr;
  fw::THeaderControl* H2 = nullptr;
  fw::TStringGrid* GridMeth = nullptr;
  fw::TSplitter* Splitter1 = nullptr;
  fw::TGroupBox* GroupBox1 = nullptr;
  fw::TImage* PPreview = nullptr;
  fw::TStatusBar* StatusBar1 = nullptr;
  fw::TPopupMenu* PopupMenu1 = nullptr;
  fw::TMenuItem* Test1 = nullptr;
  fw::TMenuItem* N1 = nullptr;
  fw::TMenuItem* Alwaysontop1 = nullptr;
  fw::TPopupMenu* PopupMenu2 = nullptr;
  fw::TMenuItem* Stretch1 = nullptr;

  // State
  bool EditArmed = false;                   // left button down in the value column, not up yet
  fw::TComponent* Component = nullptr;      // the component shown
  fw::TWinControl* CurrentEditor = nullptr; // the in-place editor placed last
  int EditRow = -1;                         // the PropGrid row of that editor
  TComponentProperties* Props = nullptr;    // the property list of Component, owned
  TEProperty* CurrentEntry = nullptr;       // the entry of EditRow
  TFilterPropertiesProc FilterProperties = nullptr;
  TFilterComponentProc FilterComponent = nullptr;
  TPropertiesComponent* PropertiesComponent = nullptr;   // fires its events on writes

  // Handlers bound by the layout
  void FormCreate(fw::TObject* Sender);
  void FormDestroy(fw::TObject* Sender);
  void FormResize(fw::TObject* Sender);
  void ListCompChange(fw::TObject* Sender);
  void PageControl1Change(fw::TObject* Sender);
  void H1SectionResize(fw::TCustomHeaderControl* HeaderControl, fw::THeaderSection* Section);
  void H2SectionResize(fw::TCustomHeaderControl* HeaderControl, fw::THeaderSection* Section);
  void PropGridMouseDown(fw::TObject* Sender, fw::TMouseButton Button, fw::TShiftState Shift,
                         int X, int Y);
  void PropGridMouseMove(fw::TObject* Sender, fw::TShiftState Shift, int X, int Y);
  void PropGridMouseUp(fw::TObject* Sender, fw::TMouseButton Button, fw::TShiftState Shift,
                       int X, int Y);
  void PropGridSelectCell(fw::TObject* Sender, int ACol, int ARow, bool& CanSelect);
  // Enter or F2 on a row opens its editor, as a click on its value does.
  void PropGridKeyDown(fw::TObject* Sender, fw::WORD& Key, fw::TShiftState Shift);
  // A character typed on a row opens its editor too; a text editor starts from that character
  // (through its key filter), as in any inspector.
  void PropGridKeyPress(fw::TObject* Sender, char& Key);
  void EditorChange(fw::TObject* Sender);
  void EditorExit(fw::TObject* Sender);
  // Enter applies; Escape drops the edit and goes back to the grid; the rest is filtered.
  void EditTextKeyPress(fw::TObject* Sender, char& Key);
  void EditorExeDblClick(fw::TObject* Sender);
  void EditorExeExit(fw::TObject* Sender);
  void Test1Click(fw::TObject* Sender);
  void Stretch1Click(fw::TObject* Sender);
  void Alwaysontop1Click(fw::TObject* Sender);

  // Adds S to CurrentEditor's items: the callback of the colour and cursor name enumerations.
  void EGetStrs(const std::string& S);

  // Places the in-place editor of PropGrid's row R, as the first pointer movement after a
  // press in that row's value column does.
  void PlaceEditor(int R);

protected:
  void Notification(fw::TComponent* AComponent, fw::TOperation Operation) override;

private:
  fw::TComponent* RootOf(fw::TComponent* AComponent) const;
  void SetComponentShown(fw::TComponent* AComponent);
  bool ArmedRowWantsEditor() const;
  void SetGridMethColumns();
  void AddListCompItem(fw::TComponent* AComponent);
  void FillPropertyRows();
  void FillEventRows();
  std::string ShownValue(const TEProperty& Entry, const std::string& DisplayValue) const;
  fw::TWinControl* ChooseEditor(const std::string& TypeName, fw::TRect& R);
  void FitSetList(fw::TRect& R) const;
  void ShowPreview(const std::string& TypeName);
  std::string EditorValueText() const;
  void ApplyEdit(fw::TWinControl* Fired);
  void SetPropGridColumns();
  void ShowStatus(int Row);
  void HideEditors();
  void HideEditorExe();
  // Gives the placed editor the focus when it can take it; false when there is none to focus.
  bool FocusCurrentEditor();

  void ListedComponentDestroyed(fw::TComponent* AComponent);

  bool FApplying = false;   // an apply is running: the exit notifications it causes are its own
  bool FSpying = false;     // SpyComp chooses the component: nobody picked it
  // Every component ListComp offers, so that one destroyed leaves the list at once.
  std::unique_ptr<fw::TComponentWatcher> FListed;
};

// ---------------------------------------------------------------------------------------------
// The properties component

class TPropertiesComponent : public fw::TComponent {
  FW_COMPONENT(TPropertiesComponent, fw::TComponent)
public:
  explicit TPropertiesComponent(fw::TComponent* AOwner);
  ~TPropertiesComponent() override;

  // Shows the component in the window (without bringing the window up); remembers it.
  virtual void SpyComp(fw::TComponent* AComponent);
  // Shows the window.
  void Show();
  // Shows the remembered component again, re-reading its values; nothing before a SpyComp.
  void Refresh();
  void SetFilterProperties(TFilterPropertiesProc Value);
  void SetFilterComponent(TFilterComponentProc Value);

  TFrmProperties* Form() const { return FForm; }
  fw::TComponent* Component() const { return FComponent; }

  bool AutoShow() const { return FAutoShow; }
  void SetAutoShow(bool Value) { FAutoShow = Value; }
  fw::TComponent* StartComponent() const { return FStartComponent; }
  void SetStartComponent(fw::TComponent* Value);
  bool ShowImagePreview() const { return FShowImagePreview; }
  // Shows or hides the window's preview and checks its menu item; an equal value does nothing.
  void SetImagePreview(bool Value);
  // Stored and loaded; edits apply as they are made whatever its value.
  bool IstantApply() const { return FIstantApply; }
  void SetIstantApply(bool Value) { FIstantApply = Value; }

  TOnPropertyChange OnPropertyChanged;   // after a write that raised nothing
  TOnPropertyChange OnPropertyChange;    // before a write; may replace the component
  // A component the user picked in the window's drop-down (never one SpyComp shows): a designer
  // selects it on its form. Not a published event.
  std::function<void(fw::TComponent* Picked)> OnComponentPicked;

protected:
  // With AutoShow: shows StartComponent (or the owner) and brings the window up.
  void Loaded() override;
  void Notification(fw::TComponent* AComponent, fw::TOperation Operation) override;

private:
  TFrmProperties* FForm = nullptr;
  bool FIstantApply = false;
  bool FShowImagePreview = false;
  bool FAutoShow = true;
  fw::TComponent* FComponent = nullptr;
  fw::TComponent* FStartComponent = nullptr;
};

// Registers the window's class and layout and the properties component with the stream.
void RegisterPEdit();

}  // namespace ombrix
