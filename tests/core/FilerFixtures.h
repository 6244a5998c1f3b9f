// Classes the stream tests share: a root with published fields and handlers, components with
// properties of every kind the format holds, and helpers to build and compare streams.
#pragma once

#include <string>
#include <vector>

#include "framework/core/Collections.h"
#include "framework/core/Filer.h"
#include "framework/core/Lists.h"
#include "framework/core/Streams.h"
#include "framework/core/TextForm.h"

namespace filer_fixtures {
using namespace fw;

enum TColour : uint8_t { cRed, cGreen, cBlue };
FW_ENUM(TColour, cRed, cGreen, cBlue)
using TColours = TSet<TColour>;
FW_SET(TColours, TColour)

// An integer type with constant names, like TColor.
enum TShade : int32_t {};
FW_INTEGER_TYPE(TShade)
constexpr TShade shBlack = TShade(0);
constexpr TShade shWhite = TShade(0xFFFFFF);

struct TCountEvent : TEvent<void(TObject* Sender, int& Count)> {
  using TEvent::TEvent;
};
FW_METHOD_TYPE(TCountEvent, "Sender: TObject; var Count: Integer")

// The component of the format's example record.
class TItem : public TComponent {
  FW_COMPONENT(TItem, TComponent)
public:
  using TComponent::TComponent;
  int32_t X = 0;
  std::string S;
  bool B = false;
  TColour E = cRed;
  TColours ASet;
  double F = 0;
};

// A nested persistent object written with dotted names.
class TPen : public TPersistent {
  FW_OBJECT(TPen, TPersistent)
public:
  std::string Name;
  int32_t Width = 1;
  TColours Style;
};

class TLine : public TCollectionItem {
  FW_OBJECT(TLine, TCollectionItem)
public:
  using TCollectionItem::TCollectionItem;
  std::string Caption;
  int32_t Size = 0;
  TComponent* Target = nullptr;
};

// Every value kind the format holds, with and without declared defaults.
class TKinds : public TComponent {
  FW_COMPONENT(TKinds, TComponent)
public:
  explicit TKinds(TComponent* AOwner);
  ~TKinds() override;
  void DefineProperties(TFiler* Filer) override;

  int32_t Int = 0;
  int32_t WithDefault = 7;
  int8_t Small = 0;
  uint32_t Unsigned = 0;
  int64_t Big = 0;
  TShade Shade = shBlack;
  char Letter = 'A';
  char16_t WideLetter = u'A';
  bool Flag = false;
  TColour Colour = cRed;
  TColours Colours;
  float Single = 0;
  double Double = 0;
  long double Ext = 0;
  std::string Short;   // declared as string[10]
  std::string Text;
  std::u16string Wide;
  TComponent* Buddy = nullptr;
  TPen* Pen;
  TStringList* Lines;
  TOwnedCollection* Rows;
  TNotifyEvent OnChange;
  TCountEvent OnCount;
  std::string Blob;   // written through DefineBinaryProperty as "Blob"

  TPen* GetPen() const { return Pen; }
  TStringList* GetLines() const { return Lines; }
  TOwnedCollection* GetRows() const { return Rows; }
};

// A root with published fields and handlers, as a form would have.
class TTestRoot : public TComponent {
  FW_COMPONENT(TTestRoot, TComponent)
public:
  using TComponent::TComponent;
  void Loaded() override;
  static inline std::vector<std::string>* Log = nullptr;   // Loaded calls, by name
  void Changed(TObject*) { ++Changes; }
  void Counted(TObject*, int& Count) { Count += 1; }
  void Other(TObject*) {}

  TKinds* Kinds1 = nullptr;
  TItem* Item1 = nullptr;
  int Changes = 0;
};

// Logs Loaded with the state of its reference, to show references are bound before Loaded.
class TLogged : public TComponent {
  FW_COMPONENT(TLogged, TComponent)
public:
  using TComponent::TComponent;
  void Loaded() override;
  TComponent* Buddy = nullptr;
  static inline std::vector<std::string>*& Log = TTestRoot::Log;
};

// A root owning one of each kind of component, every property away from its default, with
// a reference forward in the stream and bound handlers.
TTestRoot* BuildAllKindsTree();

// Registers the classes above (idempotent).
void RegisterFixtureClasses();

// A string as a text form spells it and the value it gives, and what the Free Pascal Classes
// unit's converters make of it.
struct TStringSpelling {
  const char* Text;    // the value as written in a text form
  std::string Value;   // the value's bytes in the binary stream (tag, length, data)
  bool Printed;        // our printer spells Value as Text
  bool TheyRead;       // their text-to-binary converter reads Text into Value
  bool TheyPrint;      // their binary-to-text converter spells Value as text ours reads into Value
};
const std::vector<TStringSpelling>& StringSpellings();
// A one-property form "object A: TB / V = <Value> / end" as text and as a binary stream.
std::string SpellingForm(const char* ValueText);
std::string SpellingStream(std::string_view Value);

// Bytes from a readable listing: "05 54 49" and 'text' pieces.
std::string Bytes(std::string_view Listing);
// "54 50 46 30 ..." for messages.
std::string Hex(std::string_view Bytes);

}  // namespace filer_fixtures
