// The design-time side of the library: the palette pages, property editors and component
// editors a development environment offers, and each registering unit's Register procedure.
// Nothing of it runs when a host application runs.
//
// Sections: the registries · the registering units · the procedures of this layer.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "framework/core/System.h"
#include "framework/core/TypInfo.h"

namespace ombrix {

// ---- The registries ---------------------------------------------------------------------------

// One page of the component palette: its classes in registration order.
struct TPalettePage {
  std::string Name;
  std::vector<fw::TClass> Classes;
};

// A property editor for the properties of PropertyType of ComponentClass (nullptr: of any
// component) named PropertyName (empty: whatever their name).
struct TPropertyEditorReg {
  const fw::TTypeInfo* PropertyType = nullptr;
  fw::TClass ComponentClass = nullptr;
  std::string PropertyName;
  fw::TClass EditorClass = nullptr;
};

// A component editor for the components of ComponentClass.
struct TComponentEditorReg {
  fw::TClass ComponentClass = nullptr;
  fw::TClass EditorClass = nullptr;
};

// Puts the classes on the palette page (made at the end when new) and makes them known to the
// stream. EInvalidOperation for an empty page name or a class that is no component.
void RegisterComponents(const std::string& Page, std::initializer_list<fw::TClass> Classes);
void RegisterPropertyEditor(const fw::TTypeInfo* PropertyType, fw::TClass ComponentClass,
                            const std::string& PropertyName, fw::TClass EditorClass);
void RegisterComponentEditor(fw::TClass ComponentClass, fw::TClass EditorClass);

// The pages in the order they were first registered.
const std::vector<TPalettePage>& PalettePages();
// The page of that name (exact); nullptr when none.
const TPalettePage* FindPalettePage(const std::string& Name);
const std::vector<TPropertyEditorReg>& PropertyEditors();
const std::vector<TComponentEditorReg>& ComponentEditors();

// ---- The registering units --------------------------------------------------------------------

// A unit's Register procedure: its registrations, components first.
using TRegisterProc = void (*)();

// The registering units in the library's order, each with its procedure once that unit
// exists. Units above this layer (the IDE's) put theirs in with SetUnitRegister.
struct TRegisteringUnit {
  const char* UnitName;
  TRegisterProc Register;
};
const std::vector<TRegisteringUnit>& RegisteringUnits();
// EInvalidOperation for a unit name that is not in the table.
void SetUnitRegister(const std::string& UnitName, TRegisterProc Register);

// What the development environment does once after loading the library: every unit's
// Register, in the table's order. A second call does nothing until UnregisterPackage.
void RegisterPackage();
// Unloading: empties the registries (the classes stay known to the stream).
void UnregisterPackage();

// ---- The procedures of this layer -------------------------------------------------------------

namespace TB97 {
// Page "Toolbar97": the docking toolbar components.
void Register();
}  // namespace TB97

// The extra visual components, with their design-time editors (host/DesignEditors):
// TClassProperty for every TCompanyText property, TPageControl98Editor for the page control and
// its pages, TActivePage98Property for the control's ActivePage, TMenuItemBitmapsProperty for
// every TMenuItemBitmaps property of TMainMenu97, whatever its name.
namespace colorcombo {
void Register();
}  // namespace colorcombo
namespace OptionBox97 {
void Register();
}  // namespace OptionBox97
namespace Wordcap {
void Register();
}  // namespace Wordcap
namespace TabControl98 {
void Register();
}  // namespace TabControl98
namespace PageControl98 {
void Register();
}  // namespace PageControl98
namespace MainMenu97Reg {
void Register();
}  // namespace MainMenu97Reg

namespace PEdit {
// Page "Ketro": TPropertiesComponent, the embeddable inspector.
void Register();
}  // namespace PEdit

namespace OmbrixMan {
// Page "Ketro": TOmbrixFormEdit. The manager is on no page: the first edit component makes it.
void Register();
}  // namespace OmbrixMan

}  // namespace ombrix
