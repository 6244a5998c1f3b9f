/*
 * Reads and writes component properties as text for an inspector, and runs page and menu-bitmap
 * commands at design time. An editor works only on the component, and for properties the property
 * record, given to Initialize, so that call must come before any other. The property editors pass
 * text through the property engine unless they override Value or SetValue. NewComponentEditor
 * picks an editor class from the registration table, makes the object and initializes it before
 * handing it over.
 */
#include "host/DesignEditors.h"

#include "components/MainMenu97.h"
#include "components/PageControl98.h"
#include "framework/core/RtlConsts.h"
#include "framework/core/SysUtils.h"
#include "host/HostConsts.h"
#include "host/MenuBmpEd.h"
#include "host/Register.h"
#include "properties/Naming.h"
#include "properties/PropUni.h"

namespace ombrix {

using namespace fw;

FW_PUBLISHED(TDesignPropertyEditor) {}
FW_PUBLISHED(TDesignComponentEditor) {}
FW_PUBLISHED(TClassProperty) {}
FW_PUBLISHED(TActivePage98Property) {}
FW_PUBLISHED(TMenuItemBitmapsProperty) {}
FW_PUBLISHED(TPageControl98Editor) {}

// ---- The editor bases -------------------------------------------------------------------------

void TDesignPropertyEditor::Initialize(TComponent* Component, const TPropInfo* PropInfo) {
  // Both pointers are borrowed: the editor frees neither, and Value and SetValue read the
  // property's name through FPropInfo.
  FComponent = Component;
  FPropInfo = PropInfo;
}

std::string TDesignPropertyEditor::Value() const {
  int32_t Error = 0;
  std::string Text;
  GetPropetyVal(FComponent, FPropInfo->Name, Error, Text);
  return Text;
}

void TDesignPropertyEditor::SetValue(const std::string& Text) {
  std::string Result;
  SetPropetyVal(FComponent, FPropInfo->Name, Text, FPropInfo, Result);
}

std::string TDesignComponentEditor::Verb(int Index) const {
  throw EListError(Format(SListIndexError, Index));
}

// The call is virtual, so an index that an overriding Verb accepts does nothing here, while the
// base Verb raises for any index.
void TDesignComponentEditor::ExecuteVerb(int Index) { Verb(Index); }

// ---- The property editors ---------------------------------------------------------------------

std::vector<const TPropInfo*> TClassProperty::SubProperties() const {
  // The list comes from the class of the object held now, not the declared property type, so a
  // derived object shows its own properties too.
  TObject* Object = GetObjectProp(Component(), PropInfo());
  return Object ? GetPropList(Object->ClassType(), tkProperties) : std::vector<const TPropInfo*>{};
}

TPageControl98* TActivePage98Property::Control() const { return dyn_cast<TPageControl98>(Component()); }

std::string TActivePage98Property::Value() const {
  TTabSheet* Page = Control() ? Control()->ActivePage() : nullptr;
  return Page ? Page->Name() : std::string();
}

std::vector<std::string> TActivePage98Property::Values() const {
  std::vector<std::string> Names;
  if (TPageControl98* C = Control())
    for (int I = 0; I < C->PageCount(); ++I) Names.push_back(C->Pages(I)->Name());
  return Names;
}

void TActivePage98Property::SetValue(const std::string& Text) {
  TPageControl98* C = Control();
  if (!C) return;
  // Tested before the search, so an empty text clears the active page even if some page has an
  // empty name.
  if (Text.empty()) return C->SetActivePage(nullptr);
  for (int I = 0; I < C->PageCount(); ++I)
    if (SameText(C->Pages(I)->Name(), Text)) return C->SetActivePage(C->Pages(I));
  throw EConvertError(Format(SNoSuchPage, Text, C->Name()));
}

std::string TMenuItemBitmapsProperty::Value() const { return "(" + PropInfo()->PropType->Name + ")"; }

// The bar may go while the dialog shows: the dialog lets go of it, and nothing is written.
void TMenuItemBitmapsProperty::Edit() {
  auto* Bar = dyn_cast<TMainMenu97>(Component());
  auto* Bitmaps = Bar ? dyn_cast<TMenuItemBitmaps>(GetObjectProp(Bar, PropInfo())) : nullptr;
  if (!Bitmaps) return;
  std::unique_ptr<TMenuBmpEditor> Dialog(Create<TMenuBmpEditor>(Application));
  Dialog->LoadBar(Bar, Bitmaps);
  // The bar is asked of the dialog again because the local Bar may point to a destroyed object
  // once ShowModal returns.
  if (Dialog->ShowModal() == mrOk && Dialog->Bar()) SetObjectProp(Dialog->Bar(), PropInfo(), Dialog->Bitmaps());
}

// ---- The component editor ---------------------------------------------------------------------

namespace {
// The order is tied to ExecuteVerb, where 0 adds a page, 1 goes forward and 2 goes back, and the
// length to VerbCount, which bounds the index.
const char* const PageVerbs[] = {SVerbNewPage, SVerbNextPage, SVerbPreviousPage};
}

TPageControl98* TPageControl98Editor::Control() const {
  if (auto* C = dyn_cast<TPageControl98>(Component())) return C;
  if (auto* Page = dyn_cast<TTabSheet98>(Component())) return dyn_cast<TPageControl98>(Page->PageControl());
  return nullptr;
}

std::string TPageControl98Editor::Verb(int Index) const {
  // The base version raises EListError, so the table is never read out of range.
  if (Index < 0 || Index >= VerbCount()) return TDesignComponentEditor::Verb(Index);
  return PageVerbs[Index];
}

void TPageControl98Editor::ExecuteVerb(int Index) {
  Verb(Index);   // checks the index
  TPageControl98* C = Control();
  if (!C) return;
  if (Index == 0) {
    auto* Page = new TTabSheet98(C->Owner());
    Page->SetName(NewComponentName(C->Owner(), SPageBaseName));
    Page->SetPageControl(C);
    C->SetActivePage(Page);
  } else {
    C->SelectNextPage(Index == 1, false);
  }
}

// ---- Making component editors -----------------------------------------------------------------

namespace {

TClass RegisteredEditorClass(TClass ComponentClass) {
  const TComponentEditorReg* Best = nullptr;
  // A matching row replaces the best so far only if its class is the same or more derived. With
  // rows for TComponent and TPageControl98, a page control gets the second row in either order.
  for (const TComponentEditorReg& Row : ComponentEditors())
    if (ComponentClass->InheritsFrom(Row.ComponentClass) &&
        (!Best || Row.ComponentClass->InheritsFrom(Best->ComponentClass)))
      Best = &Row;
  return Best ? Best->EditorClass : nullptr;
}

}  // namespace

std::unique_ptr<TDesignComponentEditor> NewComponentEditor(TComponent* Component) {
  // The editor classes have no virtual constructor: each is made by its row here.
  struct TEditorMaker {
    TClass EditorClass;
    TDesignComponentEditor* (*Make)();
  };
  // A registered editor class without a row here yields nullptr; there is no fallback to a less
  // derived registration.
  static const TEditorMaker Makers[] = {
      {TPageControl98Editor::StaticClass(), []() -> TDesignComponentEditor* { return new TPageControl98Editor; }},
  };
  const TClass EditorClass = Component ? RegisteredEditorClass(Component->ClassType()) : nullptr;
  for (const TEditorMaker& Maker : Makers)
    if (EditorClass == Maker.EditorClass) {
      std::unique_ptr<TDesignComponentEditor> Editor(Maker.Make());
      Editor->Initialize(Component);
      return Editor;
    }
  return nullptr;
}

}  // namespace ombrix
