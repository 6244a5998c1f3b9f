// The object inspector window: listing, placing the in-place editors, applying an edit.
#include "properties/PEdit.h"

#include <cstdlib>

#include "components/colorcombo.h"
#include "framework/controls/ComCtrls.h"
#include "framework/controls/ExtCtrls.h"
#include "framework/controls/Grids.h"
#include "framework/controls/ListBoxes.h"
#include "framework/controls/StdCtrls.h"
#include "framework/core/SysUtils.h"
#include "framework/graphics/Graphics.h"
#include "framework/ui/Menus.h"
#include "framework/win/Windows.h"
#include "properties/BuiltinEditors.h"
#include "properties/PEditConsts.h"
#include "properties/StEdit.h"
#include "properties/emenu.h"

namespace ombrix {

using namespace fw;

// The strings repeat the control and handler names in PropertiesLayout, so a rename has to be made
// in both places for the stream to find the member.
FW_PUBLISHED(TFrmProperties) {
  p.Field("Panel1", &TFrmProperties::Panel1);
  p.Field("ListComp", &TFrmProperties::ListComp);
  p.Field("Panel2", &TFrmProperties::Panel2);
  p.Field("PageControl1", &TFrmProperties::PageControl1);
  p.Field("TabSheet1", &TFrmProperties::TabSheet1);
  p.Field("H1", &TFrmProperties::H1);
  p.Field("PropGrid", &TFrmProperties::PropGrid);
  p.Field("EditText", &TFrmProperties::EditText);
  p.Field("EditCombo", &TFrmProperties::EditCombo);
  p.Field("EditButton", &TFrmProperties::EditButton);
  p.Field("EditorExe", &TFrmProperties::EditorExe);
  p.Field("CColor", &TFrmProperties::CColor);
  p.Field("EditList", &TFrmProperties::EditList);
  p.Field("TabSheet2", &TFrmProperties::TabSheet2);
  p.Field("H2", &TFrmProperties::H2);
  p.Field("GridMeth", &TFrmProperties::GridMeth);
  p.Field("Splitter1", &TFrmProperties::Splitter1);
  p.Field("GroupBox1", &TFrmProperties::GroupBox1);
  p.Field("PPreview", &TFrmProperties::PPreview);
  p.Field("StatusBar1", &TFrmProperties::StatusBar1);
  p.Field("PopupMenu1", &TFrmProperties::PopupMenu1);
  p.Field("Test1", &TFrmProperties::Test1);
  p.Field("N1", &TFrmProperties::N1);
  p.Field("Alwaysontop1", &TFrmProperties::Alwaysontop1);
  p.Field("PopupMenu2", &TFrmProperties::PopupMenu2);
  p.Field("Stretch1", &TFrmProperties::Stretch1);
  p.Method<&TFrmProperties::FormCreate>("FormCreate");
  p.Method<&TFrmProperties::FormDestroy>("FormDestroy");
  p.Method<&TFrmProperties::FormResize>("FormResize");
  p.Method<&TFrmProperties::ListCompChange>("ListCompChange");
  p.Method<&TFrmProperties::PageControl1Change>("PageControl1Change");
  p.Method<&TFrmProperties::H1SectionResize>("H1SectionResize");
  p.Method<&TFrmProperties::H2SectionResize>("H2SectionResize");
  p.Method<&TFrmProperties::PropGridMouseDown>("PropGridMouseDown");
  p.Method<&TFrmProperties::PropGridMouseMove>("PropGridMouseMove");
  p.Method<&TFrmProperties::PropGridMouseUp>("PropGridMouseUp");
  p.Method<&TFrmProperties::PropGridSelectCell>("PropGridSelectCell");
  p.Method<&TFrmProperties::PropGridKeyDown>("PropGridKeyDown");
  p.Method<&TFrmProperties::PropGridKeyPress>("PropGridKeyPress");
  p.Method<&TFrmProperties::EditorChange>("EditorChange");
  p.Method<&TFrmProperties::EditorExit>("EditorExit");
  p.Method<&TFrmProperties::EditTextKeyPress>("EditTextKeyPress");
  p.Method<&TFrmProperties::EditorExeDblClick>("EditorExeDblClick");
  p.Method<&TFrmProperties::EditorExeExit>("EditorExeExit");
  p.Method<&TFrmProperties::Test1Click>("Test1Click");
  p.Method<&TFrmProperties::Stretch1Click>("Stretch1Click");
  p.Method<&TFrmProperties::Alwaysontop1Click>("Alwaysontop1Click");
}

namespace {

// The in-place editors lie beside PropGrid on TabSheet1 and start hidden; PlaceEditor moves them
// over a row. EditButton's OnClick is EditorExit, so pressing it takes the same path as leaving an
// editor, and a click in EditList counts as a change. GridMeth has no handlers: the events page
// just displays.
const char* const PropertiesLayout = R"(object FrmProperties: TFrmProperties
  Left = 0
  Top = 0
  Width = 298
  Height = 463
  BorderIcons = [biSystemMenu, biMinimize]
  BorderStyle = bsSizeToolWin
  Caption = 'Object Inspector [C]'
  Font.Name = 'MS Sans Serif'
  Font.Size = 8
  PopupMenu = PopupMenu1
  OnCreate = FormCreate
  OnDestroy = FormDestroy
  OnResize = FormResize
  object Panel1: TPanel
    Left = 0
    Top = 0
    Width = 290
    Height = 27
    Align = alTop
    BevelOuter = bvNone
    object ListComp: TComboBox
      Left = 2
      Top = 2
      Width = 284
      Height = 21
      Style = csDropDownList
      OnChange = ListCompChange
    end
  end
  object Panel2: TPanel
    Left = 0
    Top = 27
    Width = 290
    Height = 380
    Align = alClient
    BevelOuter = bvNone
    object PageControl1: TPageControl
      Left = 0
      Top = 0
      Width = 290
      Height = 380
      ActivePage = TabSheet1
      Align = alClient
      MultiLine = True
      OnChange = PageControl1Change
      object TabSheet1: TTabSheet
        Caption = 'Properties'
        object H1: THeaderControl
          Left = 0
          Top = 0
          Width = 282
          Height = 19
          Align = alTop
          Sections = <
            item
              Text = 'Name'
              Width = 50
            end
            item
              Text = 'Value'
              Width = 50
            end>
          OnSectionResize = H1SectionResize
        end
        object PropGrid: TStringGrid
          Left = 0
          Top = 19
          Width = 282
          Height = 330
          Align = alClient
          Color = clBtnFace
          ColCount = 2
          FixedCols = 0
          FixedRows = 0
          Font.Name = 'MS Sans Serif'
          Font.Size = 7
          Font.Color = clBlack
          ParentFont = False
          Options = [goVertLine, goHorzLine, goRowSelect]
          ScrollBars = ssVertical
          OnKeyDown = PropGridKeyDown
          OnKeyPress = PropGridKeyPress
          OnMouseDown = PropGridMouseDown
          OnMouseMove = PropGridMouseMove
          OnMouseUp = PropGridMouseUp
          OnSelectCell = PropGridSelectCell
        end
        object EditText: TEdit
          Left = 0
          Top = 0
          Width = 100
          Height = 21
          Font.Name = 'MS Sans Serif'
          Font.Size = 7
          Font.Color = clBlack
          ParentFont = False
          Visible = False
          OnChange = EditorChange
          OnExit = EditorExit
          OnKeyPress = EditTextKeyPress
        end
        object EditCombo: TComboBox
          Left = 0
          Top = 0
          Width = 100
          Height = 21
          Style = csDropDownList
          Font.Name = 'MS Sans Serif'
          Font.Size = 7
          Font.Color = clBlack
          ParentFont = False
          Visible = False
          OnChange = EditorChange
          OnExit = EditorExit
        end
        object EditButton: TButton
          Left = 0
          Top = 0
          Width = 16
          Height = 15
          Caption = '...'
          Visible = False
          OnClick = EditorExit
        end
        object EditorExe: TEdit
          Left = 0
          Top = 0
          Width = 100
          Height = 21
          AutoSelect = False
          Font.Name = 'MS Sans Serif'
          Font.Size = 7
          Font.Color = clBlue
          ParentFont = False
          ReadOnly = True
          TabStop = False
          Visible = False
          OnDblClick = EditorExeDblClick
          OnExit = EditorExeExit
        end
        object CColor: TColorCombo
          Left = 0
          Top = 0
          Width = 100
          Height = 21
          Visible = False
          OnChange = EditorChange
          OnExit = EditorExit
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
        object EditList: TListBox
          Left = 0
          Top = 0
          Width = 100
          Height = 21
          Font.Name = 'MS Sans Serif'
          Font.Size = 8
          ParentFont = False
          ExtendedSelect = False
          ItemHeight = 16
          MultiSelect = True
          Style = lbOwnerDrawFixed
          Visible = False
          OnClick = EditorChange
          OnExit = EditorExit
        end
      end
      object TabSheet2: TTabSheet
        Caption = 'Events'
        object H2: THeaderControl
          Left = 0
          Top = 0
          Width = 282
          Height = 19
          Align = alTop
          Sections = <
            item
              Text = 'Name'
              Width = 50
            end
            item
              Text = 'Value'
              Width = 50
            end>
          OnSectionResize = H2SectionResize
        end
        object GridMeth: TStringGrid
          Left = 0
          Top = 19
          Width = 282
          Height = 330
          Align = alClient
          Color = clBtnFace
          ColCount = 2
          DefaultColWidth = 200
          FixedCols = 0
          FixedRows = 0
          Font.Name = 'MS Sans Serif'
          Font.Size = 7
          Font.Color = clBlack
          ParentFont = False
          Options = [goVertLine, goHorzLine, goRowSelect]
          ScrollBars = ssVertical
        end
      end
    end
  end
  object Splitter1: TSplitter
    Left = 0
    Top = 304
    Width = 290
    Height = 3
    Cursor = crVSplit
    Align = alBottom
    Visible = False
  end
  object GroupBox1: TGroupBox
    Left = 0
    Top = 307
    Width = 290
    Height = 103
    Align = alBottom
    Caption = 'Image preview'
    Visible = False
    object PPreview: TImage
      Left = 2
      Top = 15
      Width = 286
      Height = 86
      Align = alClient
      PopupMenu = PopupMenu2
    end
  end
  object StatusBar1: TStatusBar
    Left = 0
    Top = 410
    Width = 290
    Height = 19
    Panels = <
      item
        Width = 50
      end>
  end
  object PopupMenu1: TPopupMenu
    object Test1: TMenuItem
      Caption = 'Image preview'
      OnClick = Test1Click
    end
    object N1: TMenuItem
      Caption = '-'
    end
    object Alwaysontop1: TMenuItem
      Caption = 'Always on top'
      OnClick = Alwaysontop1Click
    end
  end
  object PopupMenu2: TPopupMenu
    object Stretch1: TMenuItem
      Caption = 'Stretch'
      OnClick = Stretch1Click
    end
  end
end)";

// The decimal integer a text starts with, as the classic conversion reads a display value;
// 0 for a text that is none.
int DecimalOf(const std::string& Text) { return int(std::strtol(Text.c_str(), nullptr, 10)); }

bool IsDigit(char C) { return C >= '0' && C <= '9'; }

// Gives an object's address as decimal text, the form in which EditorValueText passes on a chosen
// component.
std::string IdentityText(TObject* Object) { return IntToStr(int64_t(NativeInt(Object))); }

}  // namespace

TFrmProperties::TFrmProperties(TComponent* AOwner) : TForm(AOwner) {}

TFrmProperties::~TFrmProperties() {
  // FormDestroy may have deleted Props already; it leaves a null pointer, so this second delete
  // does nothing.
  delete Props;
  Props = nullptr;
}

// ---------------------------------------------------------------------------------------------
// Showing a component

TComponent* TFrmProperties::RootOf(TComponent* AComponent) const {
  // A form is its own root even though it may have an owner such as Application. Another component
  // belongs to its direct owner, one level up, or to itself when it has none. A button owned by a
  // form thus gives the form.
  if (AComponent->InheritsFrom(TCustomForm::StaticClass()) || !AComponent->Owner()) return AComponent;
  return AComponent->Owner();
}

// Lists the component as "Name: Class" and attaches it as the item's object, from which
// ListCompChange gets it back. The optional filter can keep it out; a listed component is watched,
// so its item goes when it is destroyed.
void TFrmProperties::AddListCompItem(TComponent* AComponent) {
  bool Skip = false;
  if (FilterComponent) FilterComponent(AComponent, Skip);
  if (Skip) return;
  ListComp->Items()->AddObject(AComponent->Name() + ": " + AComponent->ClassName(), AComponent);
  FListed->Watch(AComponent);
}

// Picking a destroyed component would show freed memory; its item goes instead.
void TFrmProperties::ListedComponentDestroyed(TComponent* AComponent) {
  // While the window itself is being destroyed, ListComp may be gone already.
  if (IsDestroying()) return;
  const int Index = ListComp->Items()->IndexOfObject(AComponent);
  if (Index >= 0) ListComp->Items()->Delete(Index);
}

// Rebuilds the window around AComponent: a new watcher, a list of its root and the root's
// components, then the selection, which ListCompChange turns into rows. A null component empties
// and hides both grids.
void TFrmProperties::SpyComp(TComponent* AComponent) {
  FListed = std::make_unique<TComponentWatcher>(
      [this](TComponent* C) { ListedComponentDestroyed(C); });
  ListComp->Items()->Clear();
  ListComp->SetSorted(false);
  if (!AComponent) {
    SetComponentShown(nullptr);
    PropGrid->SetRowCount(0);
    GridMeth->SetRowCount(0);
    PropGrid->SetVisible(false);
    GridMeth->SetVisible(false);
    return;
  }
  TComponent* Root = RootOf(AComponent);
  AddListCompItem(Root);
  for (int I = 0; I < Root->ComponentCount(); ++I) AddListCompItem(Root->Components(I));
  // Sorting moves the items, so it is switched on before the index of AComponent is looked up.
  ListComp->SetSorted(true);
  ListComp->SetItemIndex(ListComp->Items()->IndexOfObject(AComponent));
  // Tells ListCompChange that this choice comes from a call, so it is not reported back through
  // OnComponentPicked.
  FSpying = true;
  try {
    ListCompChange(ListComp);
  } catch (...) {
    // If the flag stayed set after an exception, later picks in the list would no longer be
    // reported.
    FSpying = false;
    throw;
  }
  FSpying = false;
  if (CurrentEditor && CurrentEditor->Visible()) CurrentEditor->SetVisible(false);
}

// Shows the component behind the selected item, both for a pick in the list and for SpyComp. The
// property list of the former component is replaced as a whole, and both grids are filled from the
// new one.
void TFrmProperties::ListCompChange(TObject*) {
  if (ListComp->ItemIndex() < 0) return;
  auto* Chosen = static_cast<TComponent*>(ListComp->Items()->Objects(ListComp->ItemIndex()));
  if (!Chosen) return;
  SetComponentShown(Chosen);
  delete Props;
  Props = nullptr;
  // The entry came from the Props just deleted. Hiding the editors below can fire their exit, and
  // ApplyEdit then finds no entry and writes nothing.
  CurrentEntry = nullptr;
  HideEditorExe();
  if (CurrentEditor) CurrentEditor->SetVisible(false);
  Props = new TComponentProperties(Component);
  FillPropertyRows();
  FillEventRows();
  if (!FSpying && PropertiesComponent && PropertiesComponent->OnComponentPicked)
    PropertiesComponent->OnComponentPicked(Component);
}

// Keeps the free notification in step with Component, so that Notification hears when the shown
// component is destroyed. Setting the same component again changes nothing and does not register
// twice.
void TFrmProperties::SetComponentShown(TComponent* AComponent) {
  if (Component == AComponent) return;
  if (Component) Component->RemoveFreeNotification(this);
  Component = AComponent;
  if (Component) Component->FreeNotification(this);
}

void TFrmProperties::Notification(TComponent* AComponent, TOperation Operation) {
  inherited::Notification(AComponent, Operation);
  // A destroyed component can no longer be listed or written: the window shows nothing.
  if (Operation == opRemove && AComponent == Component && !IsDestroying()) {
    // Set directly, because the component is already going and needs no notification removed. It
    // comes before HideEditors, so that an exit fired by hiding finds no Component and cannot
    // write to the dying one.
    Component = nullptr;
    HideEditors();
    CurrentEntry = nullptr;
    delete Props;
    Props = nullptr;
    SpyComp(nullptr);
  }
}

// Chooses the text of the value column. A filter's wording comes first; a class property with
// "Menu" in its name shows the name of the component it refers to; the rest show the value as it
// stands. The search is case-sensitive, so "PopupMenu" matches and "popupmenu" does not.
std::string TFrmProperties::ShownValue(const TEProperty& Entry, const std::string& DisplayValue) const {
  if (Entry.Filter) return FilteredValueText(Entry.Filter, DisplayValue);
  if (Entry.PropInfo->PropType->Kind == tkClass && Entry.OrdValue &&
      Entry.PropInfo->Name.find("Menu") != std::string::npos)
    if (auto* Menu = dyn_cast<TComponent>(reinterpret_cast<TObject*>(Entry.OrdValue))) return Menu->Name();
  return DisplayValue;
}

void TFrmProperties::FillPropertyRows() {
  int R = 0;
  TStringList* List = Props->Props();
  for (int I = 0; List && I < List->Count(); ++I) {
    auto* Entry = static_cast<TEProperty*>(List->Objects(I));
    std::string Name = List->Strings(I);
    std::string Value = Entry->Value;
    bool Skip = false;
    if (FilterProperties) FilterProperties(Name, Value, Component, Entry->PropInfo, Skip);
    if (Skip) continue;
    if (R >= PropGrid->RowCount()) PropGrid->SetRowCount(R + 1);
    PropGrid->SetCells(0, R, Name);
    PropGrid->SetObjects(0, R, Entry);
    PropGrid->SetCells(1, R, ShownValue(*Entry, Value));
    ++R;
  }
  // Cuts off rows left from a component with more properties. With no rows, also when there is no
  // list, the grid is hidden.
  PropGrid->SetRowCount(R);
  PropGrid->SetVisible(R != 0);
}

// Writes one row per event with its name and present value. The filter is not asked, and no entry
// is attached, since these rows have no in-place editor.
void TFrmProperties::FillEventRows() {
  const int Count = Props->MethodCount();
  GridMeth->SetRowCount(Count);
  for (int I = 0; I < Count; ++I) {
    GridMeth->SetCells(0, I, Props->Methods()->Strings(I));
    GridMeth->SetCells(1, I, Props->MethodEntry(I)->Value);
  }
  GridMeth->SetVisible(Count != 0);
}

// ---------------------------------------------------------------------------------------------
// Arming and placing an in-place editor

void TFrmProperties::PropGridMouseDown(TObject*, TMouseButton Button, TShiftState, int X, int) {
  // Only the value column arms an editor: with the first column 94 pixels wide, a press at X = 94
  // arms it and one at 93 just selects the row.
  if (Button == mbLeft && X >= PropGrid->ColWidths(0)) EditArmed = true;
}

// A press in the value column places the row's editor at the first movement, or at the release
// when the pointer did not move, so a plain click opens it; a row whose editor was applied and
// hidden opens again.
bool TFrmProperties::ArmedRowWantsEditor() const {
  return EditArmed && (PropGrid->Row() != EditRow || !CurrentEditor || !CurrentEditor->Visible());
}

void TFrmProperties::PropGridMouseMove(TObject*, TShiftState, int, int) {
  if (ArmedRowWantsEditor()) PlaceEditor(PropGrid->Row());
}

void TFrmProperties::PropGridMouseUp(TObject*, TMouseButton, TShiftState, int, int) {
  if (ArmedRowWantsEditor()) PlaceEditor(PropGrid->Row());
  // If it stayed armed, the next movement over the grid after an edit was applied and hidden would
  // open the editor again.
  EditArmed = false;
  FocusCurrentEditor();
}

// Tells whether the editor received the focus; it is false when none is placed, or when it is
// hidden or cannot take the focus. PropGridKeyPress relies on this before it passes a character
// on.
bool TFrmProperties::FocusCurrentEditor() {
  if (!CurrentEditor || !CurrentEditor->Visible() || !CurrentEditor->CanFocus()) return false;
  CurrentEditor->SetFocus();
  return true;
}

// Enter and F2 open the selected row's editor as a click does. Clearing Key keeps the grid from
// acting on it as well.
void TFrmProperties::PropGridKeyDown(TObject*, WORD& Key, TShiftState) {
  if ((Key != VK_RETURN && Key != VK_F2) || !PropGrid->Visible()) return;
  Key = 0;
  PlaceEditor(PropGrid->Row());
  FocusCurrentEditor();
}

// Typing on a row opens its editor and starts a new value with that character. Enter, Escape and
// backspace lie below the space and are not taken here.
void TFrmProperties::PropGridKeyPress(TObject*, char& Key) {
  if (Key < ' ' || Key > '~' || !PropGrid->Visible()) return;
  char Typed = Key;
  Key = 0;
  PlaceEditor(PropGrid->Row());
  if (!FocusCurrentEditor() || CurrentEditor != EditText) return;
  // The character goes through the same check as one typed in the field, so a letter on an integer
  // row opens the editor but leaves its text alone.
  EditTextKeyPress(EditText, Typed);
  if (!Typed) return;
  // The typed character replaces the whole old value: 7 on a row that holds 120 gives 7, not 1207.
  EditText->SelectAll();
  EditText->SetSelText(std::string(1, Typed));
}

// Puts the right editor over the value cell of row R: it records the row and its entry, hides the
// former editor, lets ChooseEditor pick and fill a control, then positions and shows it. EditRow
// and CurrentEntry stay set for ApplyEdit, which writes to them later. A row without an entry, or
// of a kind that has no editor, ends with none shown.
void TFrmProperties::PlaceEditor(int R) {
  HideEditorExe();
  const TRect Cell = PropGrid->CellRect(1, R);
  const int H = PropGrid->DefaultRowHeight();
  TRect Rect;
  Rect.Left = Cell.Left - 1;
  // The cell is measured from the grid's corner, but the editors are placed on the tab sheet,
  // where the grid starts below the 19-pixel header; with rows of 20, H - 1 makes up for it. A
  // cell at 42 gives 61 to 82, and the lift below makes that 60 to 81.
  Rect.Top = Cell.Top + H - 1;
  Rect.Right = Cell.Right;
  Rect.Bottom = Rect.Top + H + 1;
  EditRow = R;
  CurrentEntry = R >= 0 && R < PropGrid->RowCount() ? static_cast<TEProperty*>(PropGrid->Objects(0, R)) : nullptr;
  if (!CurrentEntry) return;
  if (CurrentEditor) CurrentEditor->SetVisible(false);
  // ChooseEditor may find nothing, and the control of the former row must not then pass for this
  // row's editor.
  CurrentEditor = nullptr;
  const std::string TypeName = UpperCase(CurrentEntry->PropInfo->PropType->Name);
  ShowPreview(TypeName);
  // The filter branch of ChooseEditor turns sorting off on this shared combo, so each placement
  // starts by turning it on.
  EditCombo->SetSorted(true);
  TWinControl* Editor = ChooseEditor(TypeName, Rect);
  if (!Editor) return;
  CurrentEditor = Editor;
  Rect.Top -= 1;
  Rect.Bottom -= 1;
  if (Editor == EditButton) {
    // ChooseEditor has already raised the button's rectangle by one pixel. From 61 to 82 it became
    // 60 to 81, then 59 to 80, and ends here at 62 to 81, within the height of the display beside
    // it.
    Rect.Top += 3;
    Rect.Bottom += 1;
  }
  Editor->SetBoundsRect(Rect);
  Editor->SetVisible(true);
  Editor->BringToFront();
  // Filling the editor may have counted as a change. Clearing the mark last means that only what
  // happens from here on is taken as an edit.
  Editor->SetTag(0);
}

// Shows an icon, bitmap or picture property in PPreview and hides the image for other types.
// TypeName must arrive upper-cased, as PlaceEditor passes it.
void TFrmProperties::ShowPreview(const std::string& TypeName) {
  PPreview->SetVisible(true);
  // An object may be read only from a class property, so the kind is checked before GetObjectProp
  // is called.
  const bool IsClass = CurrentEntry->PropInfo->PropType->Kind == tkClass;
  TObject* Value = IsClass ? GetObjectProp(Component, CurrentEntry->PropInfo) : nullptr;
  if (TypeName == STypeIcon) PPreview->Picture()->Assign(dyn_cast<TIcon>(Value));
  else if (TypeName == STypeBitmap) PPreview->Picture()->Assign(dyn_cast<TBitmap>(Value));
  else if (TypeName == STypePicture) PPreview->Picture()->Assign(dyn_cast<TPicture>(Value));
  else PPreview->SetVisible(false);
}

// Takes the names that GetColorValues and GetCursorValues hand over one by one and adds them to
// the combo that is current at that moment; with an editor of another class the name is dropped.
void TFrmProperties::EGetStrs(const std::string& S) {
  if (auto* Combo = dyn_cast<TCustomComboBox>(CurrentEditor)) Combo->Items()->Add(S);
}

namespace {

// A text that is not in the list leaves the combo without a selection.
void SelectText(TCustomComboBox* Combo, const std::string& Text) {
  Combo->SetItemIndex(Combo->Items()->IndexOf(Text));
}

}  // namespace

// Picks and fills the control for CurrentEntry, and reshapes R for the button and the set list.
// The order of the tests decides: a registered editor comes before all else, then colours and
// cursors by type name, then a filter, since an integer kind would otherwise end in the plain text
// field. A null result means the row has no in-place editor.
TWinControl* TFrmProperties::ChooseEditor(const std::string& TypeName, TRect& R) {
  TEProperty& Entry = *CurrentEntry;
  const TTypeInfo* Type = Entry.PropInfo->PropType;
  const TTypeKind Kind = Type->Kind;
  if (Entry.Editor) {
    EditorExe->SetText(PropGrid->Cells(1, EditRow));
    EditorExe->SetBoundsRect(R);
    EditorExe->SetVisible(true);
    // The read-only display covers the whole cell, and the returned button lies over its last 16
    // pixels.
    R.Left = R.Right - 16;
    R.Top -= 1;
    R.Bottom -= 1;
    return EditButton;
  }
  if (TypeName == STypeColor) {
    // Set here, ahead of PlaceEditor's own assignment, because EGetStrs adds to CurrentEditor.
    CurrentEditor = CColor;
    CColor->Items()->Clear();
    GetColorValues([this](const std::string& S) { EGetStrs(S); });
    SelectText(CColor, Entry.Value);
    return CColor;
  }
  if (TypeName == STypeCursor) {
    CurrentEditor = EditCombo;
    EditCombo->Items()->Clear();
    GetCursorValues([this](const std::string& S) { EGetStrs(S); });
    SelectText(EditCombo, Entry.Value);
    return EditCombo;
  }
  if (Entry.Filter) {
    EditCombo->Items()->Clear();
    // The items have to keep the filter's order, because an item's position plus MinIndex is the
    // property's value.
    EditCombo->SetSorted(false);
    for (int I = Entry.Filter->MinIndex; I <= Entry.Filter->MaxIndex; ++I) {
      std::string Text;
      Entry.Filter->GetValue(I, Entry.Filter, Text);
      EditCombo->Items()->Add(Text);
    }
    // With MinIndex 5, a value of 7 selects item 2, and EditorValueText adds the 5 again. A value
    // outside the filter's range selects nothing.
    const int Position = DecimalOf(Entry.Value) - Entry.Filter->MinIndex;
    EditCombo->SetItemIndex(Position >= 0 && Position < EditCombo->Items()->Count() ? Position : -1);
    return EditCombo;
  }
  switch (Kind) {
    case tkInteger: case tkInt64: case tkChar: case tkFloat: case tkString: case tkLString:
    case tkWString: case tkUString: case tkWChar:
      EditText->SetMaxLength(Entry.MaxLength);
      EditText->SetText(Entry.Value);
      return EditText;
    default:
      break;
  }
  // Tested before the enumeration branch, so these types get the two constants and not names read
  // from the type information.
  if (TypeName == STypeBoolean || TypeName == STypeWordBool) {
    EditCombo->Items()->Clear();
    EditCombo->Items()->Add(STrue);
    EditCombo->Items()->Add(SFalse);
    SelectText(EditCombo, Entry.Value);
    return EditCombo;
  }
  if (Kind == tkSet) {
    EditList->Items()->Clear();
    const TTypeInfo* Element = Type->Data.CompType;
    for (int64_t V = Entry.MinValue; V <= Entry.MaxValue; ++V) EditList->Items()->Add(GetEnumName(Element, V));
    const uint64_t Bits = uint64_t(GetOrdProp(Component, Entry.PropInfo));
    // Bit V stands for member V: with MinValue 0, a value of 5 has bits 0 and 2 set and selects
    // the first and third items. Bits above 31 are not looked at.
    for (int64_t V = Entry.MinValue; V <= Entry.MaxValue && V <= 31; ++V)
      if (V >= 0 && (Bits & (uint64_t(1) << V)) && V < EditList->Items()->Count()) EditList->SetSelected(int(V), true);
    // The rectangle already has the height of one row, so with MinValue 0 and MaxValue 3 it grows
    // by three items to hold four.
    R.Bottom += EditList->ItemHeight() * int(Entry.MaxValue);
    FitSetList(R);
    return EditList;
  }
  if (Kind == tkEnumeration) {
    EditCombo->Items()->Clear();
    // The combo sorts these names, so the present value is found by its text and not by its
    // ordinal.
    for (int64_t V = Entry.MinValue; V <= Entry.MaxValue; ++V) EditCombo->Items()->Add(GetEnumName(Type, V));
    SelectText(EditCombo, Entry.Value);
    return EditCombo;
  }
  if (Kind == tkClass) {
    EditCombo->Items()->Clear();
    TComponent* Root = RootOf(Component);
    TClass PropClass = Type->Data.ClassType;
    // Offers the root's components whose class fits the property, each with its object attached,
    // because EditorValueText needs the address and not the name. The root itself is not among
    // them.
    for (int I = 0; I < Root->ComponentCount(); ++I) {
      TComponent* C = Root->Components(I);
      if (PropClass && C->InheritsFrom(PropClass)) EditCombo->Items()->AddObject(C->Name(), C);
    }
    if (auto* Current = dyn_cast<TComponent>(GetObjectProp(Component, Entry.PropInfo)))
      SelectText(EditCombo, Current->Name());
    return EditCombo;
  }
  return nullptr;
}

// Growing by the item height alone leaves the list's frame out, so a row as high as the grid's
// would clip the last member and bring up a scroll bar: the list is made at least as high as
// its members and its frame. R is the editor's rectangle before the final one-pixel lift, which
// moves both edges alike.
void TFrmProperties::FitSetList(TRect& R) const {
  const int Frame = EditList->Height() - EditList->ClientHeight();
  const int Needed = EditList->ItemHeight() * EditList->Items()->Count() + Frame;
  // With items 16 high, four members and a frame of 4, Needed is 68, so a list 65 high grows to
  // 68; a higher one is left as it is.
  if (R.Bottom - R.Top < Needed) R.Bottom = R.Top + Needed;
}

// ---------------------------------------------------------------------------------------------
// Typing and applying

void TFrmProperties::EditTextKeyPress(TObject*, char& Key) {
  // Enter applies the text through the same path as leaving the field. The key is cleared so that
  // the edit control does not handle it too.
  if (Key == '\r') {
    Key = 0;
    EditorExit(EditText);
    return;
  }
  if (Key == '\x1b') {
    Key = 0;
    // Clearing the mark has to come before the focus moves: the exit this fires reaches ApplyEdit,
    // which then hides the field and writes nothing.
    EditText->SetTag(0);
    if (PropGrid->CanFocus()) PropGrid->SetFocus();
    EditText->SetVisible(false);
    return;
  }
  if (!CurrentEntry || !CurrentEntry->PropInfo) return;
  // Backspace always edits: the typed text is checked again when it is applied.
  if (Key == '\b') return;
  const std::string Text = EditText->Text();
  switch (CurrentEntry->PropInfo->PropType->Kind) {
    case tkChar:
      // A digit is accepted only once the text holds a "#", so #65 can be typed as a character
      // code but a bare 65 cannot.
      if (IsDigit(Key) && Text.find('#') == std::string::npos) Key = 0;
      break;
    case tkInteger: case tkInt64:
      // The minus sign is let through only when the property's range reaches below zero; where it
      // stands in the text is not checked here.
      if (!(IsDigit(Key) || (Key == '-' && CurrentEntry->MinValue < 0))) Key = 0;
      break;
    case tkFloat:
      // A point cannot begin the text, so a half is typed as 0.5. Exponent letters and commas are
      // refused.
      if (Key == '.' && Text.empty()) Key = 0;
      else if (!(IsDigit(Key) || Key == '-' || Key == '.')) Key = 0;
      break;
    default:
      break;
  }
}

// A tag of 1 marks the editor as changed. ApplyEdit passes over an editor still at 0, so opening
// and leaving a row writes nothing.
void TFrmProperties::EditorChange(TObject* Sender) {
  if (auto* Control = dyn_cast<TComponent>(Sender)) Control->SetTag(1);
}

// The common end of an edit, reached when an editor loses the focus, when the "..." button is
// clicked and when Enter is pressed in the text field.
void TFrmProperties::EditorExit(TObject* Sender) {
  // Hiding the focused editor moves the focus, and the exit that causes belongs to this apply.
  if (FApplying) return;
  FApplying = true;
  try {
    ApplyEdit(static_cast<TWinControl*>(Sender));
  } catch (...) {
    // The flag has to fall on an exception too, or all later edits would be ignored. The exception
    // itself goes on to the caller.
    FApplying = false;
    throw;
  }
  FApplying = false;
  // Tab leaves the editor for the grid, not for the next control in the window's tab order.
  if (GetKeyState(VK_TAB) < 0 && PropGrid->Visible() && PropGrid->CanFocus()) PropGrid->SetFocus();
}

// Turns the state of the current control into the text that SetPropetyValue receives. A filtered
// combo gives a number, a class property the chosen object's address or "0" for no choice, and
// another combo the item's text. For the "..." button the result is empty.
std::string TFrmProperties::EditorValueText() const {
  if (CurrentEditor == EditCombo || CurrentEditor == CColor) {
    auto* Combo = static_cast<TCustomComboBox*>(CurrentEditor);
    const int Index = Combo->ItemIndex();
    if (CurrentEntry->Filter) return IntToStr(Index + CurrentEntry->Filter->MinIndex);
    if (CurrentEntry->PropInfo->PropType->Kind == tkClass)
      return Index < 0 ? std::string("0") : IdentityText(Combo->Items()->Objects(Index));
    return Index < 0 ? std::string() : Combo->Items()->Strings(Index);
  }
  if (CurrentEditor == EditText) return EditText->Text();
  if (CurrentEditor == EditList) {
    std::string Text = "[";
    for (int I = 0; I < EditList->Items()->Count(); ++I)
      if (EditList->Selected(I)) Text += EditList->Items()->Strings(I) + ",";
    // Each selected name brings a comma, and the last one is taken off: fsBold and fsItalic give
    // "[fsBold,fsItalic]". With nothing selected there is no comma, and an unchecked removal would
    // eat the bracket.
    if (Text != "[") Text.pop_back();
    return Text + "]";
  }
  return {};
}

// Writes the finished edit to the property and brings the entry, the grid cell and the status line
// up to date. OnPropertyChange runs before the write and OnPropertyChanged after it. It depends on
// CurrentEntry and EditRow still being the ones PlaceEditor set.
void TFrmProperties::ApplyEdit(TWinControl* Fired) {
  Fired->SetVisible(false);
  HideEditorExe();
  if (!CurrentEntry || !Component || !Props) return;
  // The button is let through without the changed mark, since the click on it is itself the
  // request.
  if (CurrentEditor != EditButton && Fired->Tag() == 0) return;
  // Read before the handler runs, so whatever it does to the controls cannot alter the value about
  // to be written.
  const std::string Value = EditorValueText();
  TOnPropertyChange* Before = PropertiesComponent ? &PropertiesComponent->OnPropertyChange : nullptr;
  TOnPropertyChange* After = PropertiesComponent ? &PropertiesComponent->OnPropertyChanged : nullptr;
  if (Before && Before->Assigned()) {
    TComponent* Written = Component;
    (*Before)(Written, CurrentEntry);
    // If the handler put another component into Written, that one is shown and written from here
    // on, and the free notification moves with it. A null one ends the edit at the check below.
    SetComponentShown(Written);
  }
  if (!Component) return;
  std::string Result;
  Props->SetPropetyValue(Component, PropGrid->Cells(0, EditRow), Value, CurrentEntry->PropInfo, Result);
  // The entry keeps the unfiltered result, while the cell may show the filter's wording.
  // ChooseEditor reads the number back from this text when the row is opened again.
  CurrentEntry->Value = Result;
  if (After && After->Assigned()) {
    TComponent* Written = Component;
    (*After)(Written, CurrentEntry);
  }
  // The wording is looked up only when the combo made the edit; a filtered property with a
  // registered editor goes through EditButton and shows Result itself.
  const bool Filtered = CurrentEditor == EditCombo && CurrentEntry->Filter;
  PropGrid->SetCells(1, EditRow, Filtered ? FilteredValueText(CurrentEntry->Filter, Result) : Result);
  // The status line describes the selected row: after a write it tells the new value.
  if (EditRow == PropGrid->Row()) ShowStatus(EditRow);
}

// ---------------------------------------------------------------------------------------------
// The registered-editor display

void TFrmProperties::EditorExeDblClick(TObject*) {
  // A double click on the display makes the same SetPropetyValue call, with empty text, that the
  // button's click makes through ApplyEdit.
  if (!CurrentEntry || !Component || !Props) return;
  std::string Result;
  Props->SetPropetyValue(Component, PropGrid->Cells(0, EditRow), "", CurrentEntry->PropInfo, Result);
  CurrentEntry->Value = Result;
}

void TFrmProperties::EditorExeExit(TObject*) {
  HideEditorExe();
  if (CurrentEditor) CurrentEditor->SetVisible(false);
}

// ---------------------------------------------------------------------------------------------
// Window geometry

void TFrmProperties::FormCreate(TObject*) {
  EditArmed = false;
  CurrentEditor = nullptr;
  Props = nullptr;
  FilterProperties = nullptr;
  FilterComponent = nullptr;
  // No grid row has this number, so a first press on row 0 counts as a new row in
  // ArmedRowWantsEditor.
  EditRow = -1;
  // The name section starts with a third of the header, 94 of 282 pixels; FormResize later gives
  // the other 188 to the value section.
  H1->Sections()->Items(0)->SetWidth(H1->Width() / 3);
  H2->Sections()->Items(0)->SetWidth(H2->Width() / 3);
  // Rows follow the combo's height, because PlaceEditor makes an editor one pixel higher than a
  // row: a combo of 21 gives rows of 20 and editors of 21.
  PropGrid->SetDefaultRowHeight(EditCombo->Height() - 1);
  GridMeth->SetDefaultRowHeight(EditCombo->Height() - 1);
}

void TFrmProperties::FormDestroy(TObject*) {
  delete Props;
  Props = nullptr;
}

// Copies the header's section widths to the grid. The value column is one pixel narrower, so
// sections of 94 and 188 give columns of 94 and 187 and leave room for the line between them.
void TFrmProperties::SetPropGridColumns() {
  PropGrid->SetColWidths(0, H1->Sections()->Items(0)->Width());
  PropGrid->SetColWidths(1, H1->Sections()->Items(1)->Width() - 1);
}

void TFrmProperties::SetGridMethColumns() {
  GridMeth->SetColWidths(0, H2->Sections()->Items(0)->Width());
  GridMeth->SetColWidths(1, H2->Sections()->Items(1)->Width() - 1);
}

// The name sections keep their width and the value sections take the rest. The columns are copied
// from the sections, so they have to come afterwards. The open editor is hidden because the cell
// under it has moved; if it had the focus, its exit applies a pending change.
void TFrmProperties::FormResize(TObject*) {
  ListComp->SetWidth(Width() - 10);
  H1->Sections()->Items(1)->SetWidth(H1->Width() - H1->Sections()->Items(0)->Width());
  H2->Sections()->Items(1)->SetWidth(H2->Width() - H2->Sections()->Items(0)->Width());
  SetPropGridColumns();
  SetGridMethColumns();
  HideEditors();
}

// A page turn fits both headers and grids again and closes the open editor, just as a resize does.
void TFrmProperties::PageControl1Change(TObject* Sender) { FormResize(Sender); }

namespace {

// The other section takes what the header's width leaves.
void FitSections(THeaderControl* Header, THeaderSection* Resized) {
  THeaderSection* First = Header->Sections()->Items(0);
  THeaderSection* Second = Header->Sections()->Items(1);
  // The section is recognised by its caption, so this text has to match the layout's. Dragging the
  // name section to 100 of 282 pixels leaves 182 for the other.
  if (Resized->Text() == "Name") Second->SetWidth(Header->Width() - First->Width());
  else First->SetWidth(Header->Width() - Second->Width());
}

}  // namespace

// The editor is hidden because the value cells have moved from under it. The events page has no
// editors, so H2SectionResize does without this step.
void TFrmProperties::H1SectionResize(TCustomHeaderControl*, THeaderSection* Section) {
  FitSections(H1, Section);
  SetPropGridColumns();
  HideEditors();
}

void TFrmProperties::H2SectionResize(TCustomHeaderControl*, THeaderSection* Section) {
  FitSections(H2, Section);
  SetGridMethColumns();
}

// The row comes from ARow: CanSelect is still being asked for, so PropGrid->Row() may name the row
// being left.
void TFrmProperties::PropGridSelectCell(TObject*, int, int ARow, bool& CanSelect) {
  ShowStatus(ARow);
  CanSelect = true;
}

// A row outside the grid is ignored, and the former text stays.
void TFrmProperties::ShowStatus(int Row) {
  if (Row >= 0 && Row < PropGrid->RowCount())
    StatusBar1->Panels()->Items(0)->SetText(SStatusProperty + PropGrid->Cells(0, Row) + SStatusValue +
                                            PropGrid->Cells(1, Row));
}

void TFrmProperties::HideEditorExe() {
  if (EditorExe->Visible()) EditorExe->SetVisible(false);
}

// EditorExe is hidden separately, because for a registered editor CurrentEditor is the button and
// not the display beside it.
void TFrmProperties::HideEditors() {
  if (CurrentEditor && CurrentEditor->Visible()) CurrentEditor->SetVisible(false);
  HideEditorExe();
}

// ---------------------------------------------------------------------------------------------
// Preview and window options

void TFrmProperties::Test1Click(TObject*) {
  Test1->SetChecked(!Test1->Checked());
  Splitter1->SetVisible(Test1->Checked());
  GroupBox1->SetVisible(Test1->Checked());
  // Both controls are aligned to the bottom. Placing the splitter its own height of 3 pixels above
  // the group box keeps it on the box's upper edge, where it can be dragged to size the preview.
  Splitter1->SetTop(GroupBox1->Top() - 3);
}

void TFrmProperties::Stretch1Click(TObject*) {
  Stretch1->SetChecked(!Stretch1->Checked());
  PPreview->SetStretch(Stretch1->Checked());
}

void TFrmProperties::Alwaysontop1Click(TObject*) {
  Alwaysontop1->SetChecked(!Alwaysontop1->Checked());
  SetFormStyle(Alwaysontop1->Checked() ? fsStayOnTop : fsNormal);
}

// ---------------------------------------------------------------------------------------------

void RegisterPEdit() {
  // The layout is registered once, and RegisterBuiltinEditors has a check of its own; the classes
  // are passed on at each call.
  if (!FindLayout(TFrmProperties::StaticClass()))
    RegisterLayout(TFrmProperties::StaticClass(), PropertiesLayout);
  RegisterClasses({TFrmProperties::StaticClass(), TPropertiesComponent::StaticClass()});
  RegisterStEdit();
  RegisterEmenu();
  RegisterBuiltinEditors();
}

}  // namespace ombrix
