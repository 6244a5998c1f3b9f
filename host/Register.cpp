// The design-time registries, the table of registering units and the Register procedures of
// the units this layer can see.
#include "host/Register.h"

#include <algorithm>

#include "framework/core/Classes.h"
#include "framework/core/SysUtils.h"
#include "components/MainMenu97.h"
#include "components/OptionBox97.h"
#include "components/PageControl98.h"
#include "components/TabControl98.h"
#include "components/Wordcap.h"
#include "components/colorcombo.h"
#include "framework/toolbars/TB97.h"
#include "host/DesignEditors.h"
#include "host/HostConsts.h"
#include "host/OmbrixMan.h"
#include "properties/PEdit.h"

namespace ombrix {

using namespace fw;

namespace {

// Holds the palette pages, property editors and component editors in one process-wide record and
// fills it by running a fixed table of procedures. RegisterPackage walks the table, and the
// procedures call back into RegisterComponents, which puts classes on a page and in the stream's
// class registry. A unit this layer cannot see must fill its row through SetUnitRegister before
// that walk to take part in it. The lookups return references and pointers into the live record,
// so later registrations show through them.
struct TRegistries {
  std::vector<TPalettePage> Pages;
  std::vector<TPropertyEditorReg> PropertyEditors;
  std::vector<TComponentEditorReg> ComponentEditors;
  bool PackageRegistered = false;
};

// The record is built on the first call, so a registration made during another unit's static
// initialisation finds it ready.
TRegistries& Registries() {
  static TRegistries R;
  return R;
}

// The reference points into the page vector. Adding another page may move the elements, so use it
// before the next call that can add one.
TPalettePage& NeedPage(const std::string& Name) {
  auto& Pages = Registries().Pages;
  auto Found = std::find_if(Pages.begin(), Pages.end(), [&](const TPalettePage& P) { return P.Name == Name; });
  if (Found != Pages.end()) return *Found;
  Pages.push_back(TPalettePage{Name, {}});
  return Pages.back();
}

// The library's units that register anything, in the order they are initialised. A row
// without a procedure is a unit not built yet: that unit fills its row when it is (through
// SetUnitRegister, or here when this layer can see it).
std::vector<TRegisteringUnit>& UnitTable() {
  static std::vector<TRegisteringUnit> Table = {
      {"colorcombo", &colorcombo::Register},
      {"TB97", &TB97::Register},
      {"OptionBox97", &OptionBox97::Register},
      {"PEdit", &PEdit::Register},
      {"Wordcap", &Wordcap::Register},
      {"TabControl98", &TabControl98::Register},
      {"PageControl98", &PageControl98::Register},
      {"OmIde", nullptr},           // "Ketro": TIde
      {"OmbrixMan", &OmbrixMan::Register},
      {"MainMenu97Reg", &MainMenu97Reg::Register},
  };
  return Table;
}

}  // namespace

// ---- The registries ---------------------------------------------------------------------------

void RegisterComponents(const std::string& Page, std::initializer_list<TClass> Classes) {
  if (Page.empty()) throw EInvalidOperation(SNoPalettePage);
  // The whole list is checked before the page is looked up, so a bad class leaves neither a new
  // empty page nor half of the list registered.
  for (TClass C : Classes)
    if (!C || !C->InheritsFrom(TComponent::StaticClass()))
      throw EInvalidOperation(Format(SNotComponentClass, C ? C->Name : "nil", Page));
  TPalettePage& Target = NeedPage(Page);
  for (TClass C : Classes) {
    // There is no search for an earlier entry: a class registered twice on a page is listed twice.
    Target.Classes.push_back(C);
    RegisterClass(C);
  }
}

void RegisterPropertyEditor(const TTypeInfo* PropertyType, TClass ComponentClass,
                            const std::string& PropertyName, TClass EditorClass) {
  Registries().PropertyEditors.push_back({PropertyType, ComponentClass, PropertyName, EditorClass});
}

void RegisterComponentEditor(TClass ComponentClass, TClass EditorClass) {
  Registries().ComponentEditors.push_back({ComponentClass, EditorClass});
}

const std::vector<TPalettePage>& PalettePages() { return Registries().Pages; }

const TPalettePage* FindPalettePage(const std::string& Name) {
  // The match is case-sensitive, and the pointer holds until a page is added or the registries are
  // emptied.
  for (const TPalettePage& P : Registries().Pages)
    if (P.Name == Name) return &P;
  return nullptr;
}

const std::vector<TPropertyEditorReg>& PropertyEditors() { return Registries().PropertyEditors; }
const std::vector<TComponentEditorReg>& ComponentEditors() { return Registries().ComponentEditors; }

// ---- The registering units --------------------------------------------------------------------

const std::vector<TRegisteringUnit>& RegisteringUnits() { return UnitTable(); }

void SetUnitRegister(const std::string& UnitName, TRegisterProc Register) {
  for (TRegisteringUnit& U : UnitTable())
    if (U.UnitName == UnitName) {
      // This stores the procedure without running it. A row filled after RegisterPackage takes
      // effect after UnregisterPackage and another RegisterPackage.
      U.Register = Register;
      return;
    }
  throw EInvalidOperation(Format(SNoRegisteringUnit, UnitName));
}

void RegisterPackage() {
  TRegistries& R = Registries();
  if (R.PackageRegistered) return;
  // The flag is set before the procedures run, so a procedure that calls back here returns at once
  // instead of starting the walk again.
  R.PackageRegistered = true;
  for (const TRegisteringUnit& U : UnitTable())
    if (U.Register) U.Register();
}

// The unit table keeps its rows, including those set by SetUnitRegister, so the next
// RegisterPackage can build the registries again.
void UnregisterPackage() {
  TRegistries& R = Registries();
  R.Pages.clear();
  R.PropertyEditors.clear();
  R.ComponentEditors.clear();
  R.PackageRegistered = false;
}

// ---- The procedures of this layer -------------------------------------------------------------

void TB97::Register() {
  RegisterComponents("Toolbar97", {TToolbar97::StaticClass(), TDock97::StaticClass(), TToolbarButton97::StaticClass(),
                                   TToolbarSep97::StaticClass(), TEdit97::StaticClass()});
}

void colorcombo::Register() { RegisterComponents("Additional", {TColorCombo::StaticClass()}); }
void OptionBox97::Register() { RegisterComponents("New", {TOptionBox97::StaticClass()}); }
void Wordcap::Register() {
  RegisterComponents("Freeware", {TMSOfficeCaption::StaticClass()});
  RegisterPropertyEditor(TypeInfoOf<TCompanyText*>(), nullptr, "", TClassProperty::StaticClass());
}
void TabControl98::Register() { RegisterComponents("Exemples", {TTabControl98::StaticClass()}); }
void PageControl98::Register() {
  RegisterComponents("Exemples", {TPageControl98::StaticClass()});
  RegisterClasses({TTabSheet98::StaticClass()});
  RegisterComponentEditor(TPageControl98::StaticClass(), TPageControl98Editor::StaticClass());
  RegisterComponentEditor(TTabSheet98::StaticClass(), TPageControl98Editor::StaticClass());
  // The property's own type: the control publishes the framework's ActivePage.
  RegisterPropertyEditor(GetPropInfo(TPageControl98::StaticClass(), "ActivePage")->PropType,
                         TPageControl98::StaticClass(), "ActivePage", TActivePage98Property::StaticClass());
}
void MainMenu97Reg::Register() {
  RegisterComponents("New", {TMainMenu97::StaticClass()});
  RegisterPropertyEditor(TypeInfoOf<TMenuItemBitmaps*>(), TMainMenu97::StaticClass(), "",
                         TMenuItemBitmapsProperty::StaticClass());
}

// The palette's glyph of the form edit component is a resource of the host library
// (RegisterHostLibrary).
void PEdit::Register() { RegisterComponents("Ketro", {TPropertiesComponent::StaticClass()}); }

void OmbrixMan::Register() { RegisterComponents("Ketro", {TOmbrixFormEdit::StaticClass()}); }

}  // namespace ombrix
