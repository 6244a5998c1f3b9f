// Fuzzes the property engine's writes: any text goes through SetPropetyVal into a property of
// every kind. A rejected text raises EConvertError or EPropertyError (EComponentError for a
// name) and leaves the property as it was; an accepted one reads back as a text that writes
// the same value again.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "FuzzClasses.h"
#include "properties/PropUni.h"

namespace property_fuzz {

using namespace fw;
using namespace fuzz_classes;

// The fuzz item with the integers whose texts are colour and cursor names.
class TPropItem : public TFuzzItem {
  FW_COMPONENT(TPropItem, TFuzzItem)
public:
  using TFuzzItem::TFuzzItem;
  int32_t FontColor = 0;
  int16_t DragCursor = 0;
};

}  // namespace property_fuzz

using namespace property_fuzz;

FW_PUBLISHED(TPropItem) {
  p.Property("FontColor", &TPropItem::FontColor);
  p.Property("DragCursor", &TPropItem::DragCursor);
}

namespace {

// Every published property of the item, events included (they are not written).
const std::vector<const TPropInfo*>& Properties() {
  static const std::vector<const TPropInfo*> List = GetPropList(TPropItem::StaticClass());
  return List;
}

std::string TextOf(TObject* Instance, const TPropInfo* P) {
  int32_t Error = 0;
  std::string Value;
  ombrix::GetPropetyVal(Instance, P->Name, Error, Value);
  if (Error != 0) std::abort();   // a published property is always found
  return Value;
}

// Whether the text read back writes the same value again. A class-typed property reads as its
// type name, which is no text to write; a blank character reads as itself while writing drops
// blanks (both as the classic engine does).
bool ReadsBackAsValue(const TPropInfo* P, const std::string& Text) {
  const TTypeKind Kind = P->PropType->Kind;
  return Kind != tkClass && !((Kind == tkChar || Kind == tkWChar) && Text == " ");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  if (Size == 0) return 0;
  const std::vector<const TPropInfo*>& List = Properties();
  const TPropInfo* P = List[Data[0] % List.size()];
  const std::string Text(reinterpret_cast<const char*>(Data + 1), Size - 1);
  TFuzzRoot Root(nullptr);
  auto* Item = Create<TPropItem>(&Root);
  Item->SetName("Item1");
  Create<TFuzzItem>(&Root)->SetName("Other");
  const std::string Before = TextOf(Item, P);
  std::string Result;
  bool Rejected = true;
  try {
    ombrix::SetPropetyVal(Item, P->Name, Text, nullptr, Result);
    Rejected = false;
  } catch (const EConvertError&) {
  } catch (const EPropertyError&) {
  } catch (const EComponentError&) {
  }
  if (Rejected) {
    if (!Result.empty()) std::abort();   // a rejected text produced a resulting text
    if (TextOf(Item, P) != Before) std::abort();   // a rejected text changed the property
    return 0;
  }
  if (Result.empty() || !ReadsBackAsValue(P, Result)) return 0;   // nothing written, or not a value text
  std::string Again;
  ombrix::SetPropetyVal(Item, P->Name, Result, nullptr, Again);
  if (Again != Result) std::abort();   // the engine's own text does not write its value back
  return 0;
}
