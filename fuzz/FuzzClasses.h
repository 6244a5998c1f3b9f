// The classes the stream fuzzers read into: a root with published fields and handlers and a
// component with a property of every kind the format holds. Each fuzz program is one source
// file that includes this header once, so the definitions live here.
#pragma once

#include "framework/core/Collections.h"
#include "framework/core/Filer.h"
#include "framework/core/Lists.h"
#include "framework/core/Streams.h"

namespace fuzz_classes {
using namespace fw;

enum TFuzzEnum : uint8_t { feOne, feTwo, feThree };
FW_ENUM(TFuzzEnum, feOne, feTwo, feThree)
using TFuzzSet = TSet<TFuzzEnum>;
FW_SET(TFuzzSet, TFuzzEnum)

class TFuzzPen : public TPersistent {
  FW_OBJECT(TFuzzPen, TPersistent)
public:
  std::string Name;
  // The starting value has to match the Default(1) published below, so that a pen whose stream
  // leaves Width out still ends up with the declared default.
  int32_t Width = 1;
};
FW_PUBLISHED(TFuzzPen) {
  p.Property("Name", &TFuzzPen::Name);
  p.Property("Width", &TFuzzPen::Width).Default(1);
}

class TFuzzLine : public TCollectionItem {
  FW_OBJECT(TFuzzLine, TCollectionItem)
public:
  using TCollectionItem::TCollectionItem;
  std::string Caption;
  // Refers to another component without owning it; nothing in this class frees it.
  TComponent* Target = nullptr;
};
FW_PUBLISHED(TFuzzLine) {
  p.Property("Caption", &TFuzzLine::Caption);
  p.Property("Target", &TFuzzLine::Target);
}

class TFuzzItem : public TComponent {
  FW_COMPONENT(TFuzzItem, TComponent)
public:
  // Each item allocates its own pen, string list and collection. The collection is told here to
  // build its rows as TFuzzLine.
  explicit TFuzzItem(TComponent* AOwner)
      : TComponent(AOwner), Pen(new TFuzzPen), Lines(new TStringList),
        Rows(new TCollection(TCollectionItemClass::Of<TFuzzLine>())) {}
  // Frees just the three objects made in the constructor. Buddy is left alone, being a reference
  // to a component held elsewhere.
  ~TFuzzItem() override {
    delete Rows;
    delete Lines;
    delete Pen;
  }
  void DefineProperties(TFiler* Filer) override {
    // Blob is not published, so it travels as a binary property. Reading sizes the string first
    // because ReadBuffer fills its storage directly: a 5-byte stream gives a 5-byte Blob. The last
    // argument is false for an empty Blob, which marks it as having no data to write.
    Filer->DefineBinaryProperty(
        "Blob", [this](TStream* S) { Blob.resize(size_t(S->Size())); S->ReadBuffer(Blob.data(), S->Size()); },
        [this](TStream* S) { S->WriteBuffer(Blob.data(), int64_t(Blob.size())); }, !Blob.empty());
  }
  TFuzzPen* GetPen() const { return Pen; }
  TStringList* GetLines() const { return Lines; }
  TCollection* GetRows() const { return Rows; }

  int32_t Int = 0;
  uint8_t Byte = 0;
  uint32_t Unsigned = 0;
  int64_t Big = 0;
  char Letter = 'A';
  char16_t WideLetter = u'A';
  bool Flag = false;
  TFuzzEnum Kind = feOne;
  TFuzzSet Kinds;
  float Single = 0;
  double Double = 0;
  long double Ext = 0;
  std::string Short;
  std::string Text;
  std::u16string Wide;
  TComponent* Buddy = nullptr;
  TNotifyEvent OnChange;
  TFuzzPen* Pen;
  TStringList* Lines;
  TCollection* Rows;
  std::string Blob;
};
FW_PUBLISHED(TFuzzItem) {
  p.Property("Int", &TFuzzItem::Int);
  p.Property("Byte", &TFuzzItem::Byte).Default(0);
  p.Property("Unsigned", &TFuzzItem::Unsigned).Default(0);
  p.Property("Big", &TFuzzItem::Big).Default(0);
  p.Property("Letter", &TFuzzItem::Letter).Default('A');
  p.Property("WideLetter", &TFuzzItem::WideLetter).Default(u'A');
  p.Property("Flag", &TFuzzItem::Flag).Default(false);
  p.Property("Kind", &TFuzzItem::Kind).Default(feOne);
  p.Property("Kinds", &TFuzzItem::Kinds).Default(TFuzzSet{});
  p.Property("Single", &TFuzzItem::Single);
  p.Property("Double", &TFuzzItem::Double);
  p.Property("Ext", &TFuzzItem::Ext);
  // The member is a plain std::string like Text; only this type information makes it a short
  // string to the format.
  p.Property("Short", &TFuzzItem::Short).Type(ShortStringTypeInfo(8));
  p.Property("Text", &TFuzzItem::Text);
  p.Property("Wide", &TFuzzItem::Wide);
  p.Property("Buddy", &TFuzzItem::Buddy);
  p.Event("OnChange", &TFuzzItem::OnChange);
  // With nullptr in place of a setter, the property cannot swap the object, so the pointer the
  // destructor deletes stays the one the constructor made. Lines and Rows follow the same rule.
  p.Property("Pen", &TFuzzItem::GetPen, nullptr);
  p.Property("Lines", &TFuzzItem::GetLines, nullptr);
  p.Property("Rows", &TFuzzItem::GetRows, nullptr);
}

class TFuzzRoot : public TComponent {
  FW_COMPONENT(TFuzzRoot, TComponent)
public:
  using TComponent::TComponent;
  // The handlers do nothing; they exist to be published by name. Counted takes an extra int&, so
  // the two differ in signature.
  void Changed(TObject*) {}
  void Counted(TObject*, int&) {}
  TFuzzItem* Item1 = nullptr;
};
FW_PUBLISHED(TFuzzRoot) {
  p.Field("Item1", &TFuzzRoot::Item1);
  p.Method<&TFuzzRoot::Changed>("Changed");
  p.Method<&TFuzzRoot::Counted>("Counted");
}

// Must run before a root is made by its class name. TFuzzLine is absent because Rows already gets
// its item class in the TFuzzItem constructor.
inline void RegisterFuzzClasses() { RegisterClassesOf<TFuzzRoot, TFuzzItem, TFuzzPen>(); }

}  // namespace fuzz_classes
