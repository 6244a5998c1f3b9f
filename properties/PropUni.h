// The property engine: every published property of a component as one line of text and back,
// the property list of one component, and the registries of property editors and filters.
//
// Sections: errors and procedure types · registry records · the listed property · the
// property list · conversion routines · registries.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/core/SysUtils.h"
#include "framework/core/TypInfo.h"
#include "properties/Forward.h"

namespace fw {
class TStringList;
}

namespace ombrix {

// ---------------------------------------------------------------------------------------------
// Errors and procedure types

// The engine's own exception, for callers; conversion failures raise fw::EConvertError.
class ECompEditError : public fw::Exception {
public:
  using Exception::Exception;
};

// True to send this write to the list's write procedure instead of SetPropetyVal.
using TPropFilterCheck = bool (*)(fw::TObject* Instance, std::string_view PropName,
                                  std::string_view Value, const fw::TPropInfo* PropInfo);
// Performs a write in place of SetPropetyVal, with the same contract.
using TPropFilter = void (*)(fw::TObject* Instance, std::string_view PropName,
                             std::string_view Value, const fw::TPropInfo* PropInfo,
                             std::string& Result);
// Edits a class-typed property of Instance, usually through a modal dialog. Text holds the
// property's type name on entry; what the editor leaves in it is ignored.
using TPropEditProc = void (*)(fw::TObject* Instance, const fw::TPropInfo* PropInfo,
                               std::string& Text);
// Stores in Text the display name of value Index of Filter.
using TGetValueProc = void (*)(int Index, const TFilteredProp* Filter, std::string& Text);

// ---------------------------------------------------------------------------------------------
// Registry records, kept in doubly linked lists in registration order

// One registered editor: serves every property whose type is named TypeName (any case).
struct TPropertyEdit {
  std::string TypeName;
  TPropEditProc Edit = nullptr;
  TPropertyEdit* Next = nullptr;
  TPropertyEdit* Prev = nullptr;
};

// Value names addressed from 0; the array carries no length, a filter's indexes bound it.
using TMaxArray = std::string[];

// One registered filter: turns every property named PropName (any case, any class) into a
// choice among the values MinIndex..MaxIndex.
struct TFilteredProp {
  TGetValueProc GetValue = nullptr;
  std::string PropName;
  int MinIndex = 0;
  int MaxIndex = 0;
  const TMaxArray* Values = nullptr;
  TFilteredProp* Next = nullptr;
  TFilteredProp* Prev = nullptr;
};

// ---------------------------------------------------------------------------------------------
// One listed property or event, with its text and editing attributes when the list was built

class TEProperty : public fw::TObject {
  FW_OBJECT(TEProperty, fw::TObject)
public:
  uint16_t MaxLength = 0;     // longest text the inspector's edit box accepts; 0 = no limit
  int64_t MinValue = 0;       // the ordinal range of the type (of a set's element type)
  int64_t MaxValue = 0;
  fw::NativeInt OrdValue = 0; // a class-typed property: the identity of the object it referred to
  std::string Value;          // the property's text; an event's signature text
  TPropertyEdit* Editor = nullptr;   // registered for the property's type name; none for events
  TFilteredProp* Filter = nullptr;   // registered for the property's name; none for events
  const fw::TPropInfo* MethodInfo = nullptr;   // set for an event entry
  const fw::TPropInfo* PropInfo = nullptr;     // set for a property entry
};

// ---------------------------------------------------------------------------------------------
// The property list of one component: a snapshot of its published properties and events

class TComponentProperties : public fw::TObject {
  FW_OBJECT(TComponentProperties, fw::TObject)
public:
  // Builds both lists; an exception of a property reader passes out and nothing is kept.
  explicit TComponentProperties(fw::TComponent* AComponent);
  ~TComponentProperties() override;

  // The lists: names with their TEProperty as the item's object, in the type information's
  // (alphabetical) order. A list is nullptr when its count is 0.
  fw::TStringList* Props() const { return FProps.get(); }
  fw::TStringList* Methods() const { return FMethods.get(); }
  int PropCount() const { return FPropCount; }
  int MethodCount() const { return FMethodCount; }
  TEProperty* PropEntry(int Index) const;     // raises EStringListError outside the list
  TEProperty* MethodEntry(int Index) const;

  // Write routing
  TPropFilterCheck FilterCheck() const { return FFilterCheck; }
  TPropFilter Filter() const { return FFilter; }
  void SetFilterCheck(TPropFilterCheck Value) { FFilterCheck = Value; }
  void SetFilter(TPropFilter Value) { FFilter = Value; }
  // Writes through the write procedure when the write-check asks for it, else SetPropetyVal.
  void SetPropetyValue(fw::TObject* Instance, std::string_view PropName, std::string_view Value,
                       const fw::TPropInfo* PropInfo, std::string& Result);

private:
  enum class TListKind : uint8_t { Properties, Events };
  std::unique_ptr<fw::TStringList> BuildList(fw::TComponent* AComponent,
                                             const std::vector<const fw::TPropInfo*>& List,
                                             TListKind Kind);

  TPropFilterCheck FFilterCheck = nullptr;
  TPropFilter FFilter = nullptr;
  std::vector<std::unique_ptr<TEProperty>> FEntries;   // every entry of both lists
  std::unique_ptr<fw::TStringList> FMethods;
  std::unique_ptr<fw::TStringList> FProps;
  int FMethodCount = 0;
  int FPropCount = 0;
};

// ---------------------------------------------------------------------------------------------
// Conversion of one property

// The text of property PropName of Instance. Error becomes 1 when the class publishes no such
// property (Value then stays empty), 0 otherwise; events and unknown kinds give empty text.
void GetPropetyVal(fw::TObject* Instance, std::string_view PropName, int32_t& Error,
                   std::string& Value);
// Writes the property from Value and reads it back into Result. PropInfo is used when given,
// else the property is looked up by name. Result stays empty when nothing was written (no such
// property, or a kind that is not written). Text a conversion rejects raises fw::EConvertError
// and leaves the property as it was.
void SetPropetyVal(fw::TObject* Instance, std::string_view PropName, std::string_view Value,
                   const fw::TPropInfo* PropInfo, std::string& Result);
// Fills Value and the editing attributes of an entry whose PropInfo or MethodInfo is set.
void ConvertEntry(fw::TObject* Instance, TEProperty& Entry);

// Removes every assigned event handler of Instance.
void ClearMethodList(fw::TObject* Instance);

// ---------------------------------------------------------------------------------------------
// Registries of editors and filters

extern TPropertyEdit* PropertyEditStart;
extern TPropertyEdit* PropertyEditEnd;
extern TFilteredProp* FilteredPropStart;
extern TFilteredProp* FilteredPropEnd;
// The names of the modal results 0..10, which the "ModalResult" filter offers.
extern const std::string CModalResultStr[11];

// Appends an editor; a later one for a name already registered never takes effect.
TPropertyEdit* AddEditor(std::string_view TypeName, TPropEditProc Edit);
// The first editor registered for the type name (any case); nullptr when none.
TPropertyEdit* FindEditor(std::string_view TypeName);
// Appends a filter offering Values[MinIndex..MaxIndex]; GetValue defaults to GenGetVal.
TFilteredProp* AddFilter(std::string_view PropName, const TMaxArray& Values, int MinIndex,
                         int MaxIndex, TGetValueProc GetValue = nullptr);
// The first filter registered for the property name (any case); nullptr when none.
TFilteredProp* FindFilter(std::string_view PropName);
// The default value-name function: element Index of the filter's Values, or the number
// itself for an index outside MinIndex..MaxIndex.
void GenGetVal(int Index, const TFilteredProp* Filter, std::string& Text);
// What the inspector shows for a filtered property whose text is ValueText: the filter's name
// for the value when ValueText is a number within the filter's indexes, else ValueText itself.
std::string FilteredValueText(const TFilteredProp* Filter, std::string_view ValueText);

}  // namespace ombrix
