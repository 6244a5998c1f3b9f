// TWriter: writes components in the binary stream format, byte for byte as other
// implementations of the format do. Part of the Filer unit (Filer.h).
//
// Sections: buffer · values · components · properties.
#include <cstring>

#include "framework/core/Collections.h"
#include "framework/core/Filer.h"
#include "framework/core/FilerConsts.h"
#include "framework/core/FilerDetail.h"
#include "framework/core/Streams.h"

namespace fw {

using namespace filer_detail;

// Turns a tree of components into a tagged byte stream. Bytes collect in FBuffer and reach FStream
// when it fills or on FlushBuffer, so the stream is complete only after a flush. Writing a root
// sets FRoot, FLookupRoot and FRootAncestor first, because the component and property methods use
// them to name references and find counterparts. WriteData lays out one component as prefix, class
// name, name, property list and child list, and children come back through WriteComponent.
// Properties equal to the ancestor's value, or to a default when there is no ancestor, are mostly
// left out. FPropPath and FAncestor change while nested objects are written.
FW_PUBLISHED(TWriter) {}

namespace {
// Handed to the depth guards of components, collections and nested objects, which share the one
// counter FDepth, so a mixed chain of them meets a single limit.
[[noreturn]] void TooDeep() { throw EWriteError(Format(STooDeep, MaxStreamNesting)); }
}  // namespace

TWriter::TWriter(TStream* Stream, int BufSize) : TFiler(Stream, BufSize) {}

TWriter::~TWriter() {
  try {
    FlushBuffer();
  } catch (const Exception&) {
    // Callers that need to know flush themselves (the stream functions do).
  }
}

// ---------------------------------------------------------------------------------------------
// Buffer

void TWriter::Write(const void* Buf, size_t Count) {
  // Compared with the free space rather than as FBufPos + Count, which could overflow for a huge
  // Count.
  if (Count > FBuffer.size() - FBufPos) {
    FlushBuffer();
    // The buffer is empty by now, so a block at least as large as the whole buffer can go straight
    // to the stream without overtaking earlier bytes.
    if (Count >= FBuffer.size()) {
      FStream->WriteBuffer(Buf, int64_t(Count));
      return;
    }
  }
  std::memcpy(FBuffer.data() + FBufPos, Buf, Count);
  FBufPos += Count;
}

void TWriter::FlushBuffer() {
  if (FBufPos == 0) return;
  size_t Count = FBufPos;
  // Reset before the stream is called: if WriteBuffer throws, the destructor's flush finds an
  // empty buffer and does not send the same bytes again.
  FBufPos = 0;
  FStream->WriteBuffer(FBuffer.data(), int64_t(Count));
}

// ---------------------------------------------------------------------------------------------
// Values

void TWriter::WriteSignature() { Write(FilerSignature, 4); }

void TWriter::WriteValue(TValueType Value) {
  if (FBufPos == FBuffer.size()) FlushBuffer();
  FBuffer[FBufPos++] = Value;
}

// Picks the smallest signed form that holds the value, so the tag depends on the value and not on
// the property's type. 127 takes vaInt8 and one byte; 200 is above INT8_MAX and takes vaInt16 with
// the bytes C8 00.
void TWriter::WriteInteger(int64_t Value) {
  uint8_t B[8];
  if (Value >= INT8_MIN && Value <= INT8_MAX) {
    WriteValue(vaInt8);
    StoreLE(int8_t(Value), B);
    Write(B, 1);
  } else if (Value >= INT16_MIN && Value <= INT16_MAX) {
    WriteValue(vaInt16);
    StoreLE(int16_t(Value), B);
    Write(B, 2);
  } else if (Value >= INT32_MIN && Value <= INT32_MAX) {
    WriteValue(vaInt32);
    StoreLE(int32_t(Value), B);
    Write(B, 4);
  } else {
    WriteValue(vaInt64);
    StoreLE(Value, B);
    Write(B, 8);
  }
}

void TWriter::WriteQWord(uint64_t Value) {
  uint8_t B[8];
  StoreLE(Value, B);
  WriteValue(vaQWord);
  Write(B, 8);
}

void TWriter::WriteFloat(Extended Value) {
  uint8_t B[10];
  ExtendedToBytes(Value, B);
  WriteValue(vaExtended);
  Write(B, 10);
}

void TWriter::WriteSingle(float Value) {
  uint8_t B[4];
  StoreLE(Value, B);
  WriteValue(vaSingle);
  Write(B, 4);
}

// The amount arrives already scaled and is stored as that integer: 1.5 is passed as 15000.
void TWriter::WriteCurrency(int64_t ValueTimes10000) {
  uint8_t B[8];
  StoreLE(ValueTimes10000, B);
  WriteValue(vaCurrency);
  Write(B, 8);
}

void TWriter::WriteDate(double Value) {
  uint8_t B[8];
  StoreLE(Value, B);
  WriteValue(vaDate);
  Write(B, 8);
}

// One length byte and then the text, with no tag in front; names are written this way, and
// WriteString and WriteIdent add their own tag. The limit of 255 counts UTF-8 bytes, not
// characters, and is checked before anything is written.
void TWriter::WriteStr(std::string_view Value) {
  if (Value.size() > 255) throw EWriteError(Format(SShortStringTooLong, int64_t(Value.size())));
  if (FBufPos == FBuffer.size()) FlushBuffer();
  FBuffer[FBufPos++] = uint8_t(Value.size());
  Write(Value.data(), Value.size());
}

void TWriter::WriteString(std::string_view Value) {
  // 255 bytes still fit the one-byte length; 256 bytes switch to vaLString with the length 00 01
  // 00 00.
  if (Value.size() <= 255) {
    WriteValue(vaString);
    WriteStr(Value);
    return;
  }
  if (Value.size() > UINT32_MAX) throw EWriteError(Format(SStreamTooLarge, int64_t(Value.size())));
  uint8_t B[4];
  StoreLE(uint32_t(Value.size()), B);
  WriteValue(vaLString);
  Write(B, 4);
  Write(Value.data(), Value.size());
}

void TWriter::WriteWideString(std::u16string_view Value) {
  if (Value.size() > UINT32_MAX / 2) throw EWriteError(Format(SStreamTooLarge, int64_t(Value.size())));
  uint8_t B[4];
  // The length counts 16-bit units, not bytes, so two units are stored as 2 and followed by four
  // bytes. The limit above keeps the byte count within 32 bits as well.
  StoreLE(uint32_t(Value.size()), B);
  WriteValue(vaWString);
  Write(B, 4);
  for (char16_t C : Value) {
    uint8_t Unit[2] = {uint8_t(C & 0xFF), uint8_t(C >> 8)};
    Write(Unit, 2);
  }
}

// The words the format has tags for are written as those tags, as the classic writer does.
void TWriter::WriteIdent(std::string_view Ident) {
  // Letter case does not matter here: "TRUE" becomes the bare tag vaTrue and its spelling is not
  // kept.
  if (SameText(Ident, "False")) WriteValue(vaFalse);
  else if (SameText(Ident, "True")) WriteValue(vaTrue);
  else if (SameText(Ident, "nil")) WriteValue(vaNil);
  else if (SameText(Ident, "Null")) WriteValue(vaNull);
  else {
    WriteValue(vaIdent);
    WriteStr(Ident);
  }
}

void TWriter::WriteBoolean(bool Value) { WriteValue(Value ? vaTrue : vaFalse); }

void TWriter::WriteChar(char Value) {
  WriteValue(vaString);
  WriteStr(std::string_view(&Value, 1));
}

void TWriter::WriteWideChar(char16_t Value) { WriteWideString(std::u16string_view(&Value, 1)); }

void TWriter::WriteListBegin() { WriteValue(vaList); }

// The terminator is the same tag that WriteIdent writes for "Null"; only its place in the stream
// tells them apart.
void TWriter::WriteListEnd() { WriteValue(vaNull); }

void TWriter::WriteBinary(const void* Data, size_t Count) {
  if (Count > UINT32_MAX) throw EWriteError(Format(SStreamTooLarge, int64_t(Count)));
  uint8_t B[4];
  StoreLE(uint32_t(Count), B);
  WriteValue(vaBinary);
  Write(B, 4);
  Write(Data, Count);
}

// Each item is a list of properties between its own begin and end, and a further end closes the
// collection. Items get no ancestor, so their properties are compared with defaults only. A null
// Value writes an empty collection.
void TWriter::WriteCollection(TCollection* Value) {
  TDepthGuard Depth(FDepth, TooDeep);
  WriteValue(vaCollection);
  std::string OuterPath;
  // Property names inside an item start afresh: the path that led to the collection must not
  // prefix them. The swap after the loop brings it back for the owner's remaining properties.
  OuterPath.swap(FPropPath);
  for (int I = 0; Value && I < Value->Count(); ++I) {
    WriteListBegin();
    WriteProperties(Value->Items(I), nullptr);
    WriteListEnd();
  }
  FPropPath.swap(OuterPath);
  WriteListEnd();
}

// ---------------------------------------------------------------------------------------------
// Components

void TWriter::WriteRootComponent(TComponent* ARoot) {
  FRoot = FLookupRoot = ARoot;
  // Taken from FAncestor now, because WriteProperties replaces FAncestor for every object it
  // writes while FRootAncestor has to last for the whole tree.
  FRootAncestor = dyn_cast<TComponent>(FAncestor);
  WriteSignature();
  WriteComponent(ARoot);
}

void TWriter::WriteDescendent(TComponent* ARoot, TComponent* AAncestor) {
  // Must come first: WriteRootComponent derives FRootAncestor from the ancestor set here.
  SetAncestor(AAncestor);
  WriteRootComponent(ARoot);
}

void TWriter::WriteComponent(TComponent* Component) {
  TDepthGuard Depth(FDepth, TooDeep);
  // The earlier state is put back rather than simply cleared, on failure too, so a write nested
  // inside another write of the same component does not end the outer one's csWriting.
  bool WasWriting = Component->ComponentState().Contains(csWriting);
  Component->SetComponentStateFlag(csWriting, true);
  try {
    Component->WriteState(this);
  } catch (...) {
    Component->SetComponentStateFlag(csWriting, WasWriting);
    throw;
  }
  Component->SetComponentStateFlag(csWriting, WasWriting);
}

// With an ancestor, a component the ancestor also has is marked inherited and only what
// differs from the ancestor's is written.
void TWriter::WriteData(TComponent* Instance) {
  // The root is paired with the ancestor root whatever their names; other components are paired by
  // name. An unnamed one has no counterpart and is written in full.
  TComponent* AncestorOf = nullptr;
  if (FRootAncestor)
    AncestorOf = Instance == FRoot ? FRootAncestor
                 : Instance->Name().empty() ? nullptr
                                            : FRootAncestor->FindComponent(Instance->Name());
  TFilerFlags Flags;
  if (AncestorOf) Flags.Include(ffInherited);
  // ffChildPos is not among the flags set here, so the position 0 is not written.
  WritePrefix(Flags, 0);
  WriteStr(Instance->ClassName());
  WriteStr(Instance->Name());
  WriteProperties(Instance, AncestorOf);
  // Ends the property list. The child list follows and needs its own end even when children are
  // ignored, so a component closes with two terminators in either case.
  WriteListEnd();
  if (!FIgnoreChildren) WriteChildren(Instance);
  else WriteListEnd();
}

void TWriter::WritePrefix(TFilerFlags Flags, int ChildPos) {
  // A component without flags has no prefix byte at all; its class name comes first.
  if (Flags.Empty()) return;
  uint8_t Prefix = uint8_t(PrefixMark | Flags.Bits());
  Write(&Prefix, 1);
  if (Flags.Contains(ffChildPos)) WriteInteger(ChildPos);
}

void TWriter::WriteChildren(TComponent* Instance) {
  // The component decides through GetChildren which children it reports; each is written whole,
  // with its own children, before the next.
  Instance->GetChildren([this](TComponent* Child) { WriteComponent(Child); }, FRoot);
  WriteListEnd();
}

// ---------------------------------------------------------------------------------------------
// Properties

// While an object's properties are written, Ancestor is its counterpart in the ancestor (or
// nullptr), which is what DefineProperties compares with.
void TWriter::WriteProperties(TPersistent* Instance, TPersistent* AncestorOf) {
  TPersistent* Outer = FAncestor;
  FAncestor = AncestorOf;
  try {
    // Published properties come first, then those from DefineProperties, all in one list. No
    // terminator is written here, because a nested object's properties belong to its owner's list;
    // the caller ends it.
    for (const TPropInfo* Prop : Instance->ClassType()->Table().Props) WriteProperty(Instance, Prop, AncestorOf);
    Instance->DefineProperties(this);
  } catch (...) {
    FAncestor = Outer;
    throw;
  }
  FAncestor = Outer;
}

// Inside a nested object the path goes in front: with FPropPath "Font." the name Color is written
// as "Font.Color". The whole dotted name must fit the 255 bytes of WriteStr.
void TWriter::WritePropName(const std::string& Name) {
  if (FPropPath.empty()) WriteStr(Name);
  else WriteStr(FPropPath + Name);
}

void TWriter::WriteProperty(TPersistent* Instance, const TPropInfo* Prop, TPersistent* AncestorOf) {
  TTypeKind Kind = Prop->PropType->Kind;
  if (!IsStoredProp(Instance, Prop) || !Prop->IsReadable()) return;
  // A read-only object property is still written, since its contents are streamed rather than the
  // reference; a read-only value of another kind could not be set on loading.
  if (Kind != tkClass && !Prop->IsWritable()) return;
  const TPropInfo* AncProp = AncestorOf ? GetPropInfo(AncestorOf, Prop->Name) : nullptr;
  // A property of the same name but another kind cannot be compared, so it counts as having no
  // counterpart.
  if (AncProp && AncProp->PropType->Kind != Kind) AncProp = nullptr;
  switch (Kind) {
    case tkInteger: case tkChar: case tkWChar: case tkEnumeration: case tkSet: case tkInt64: {
      int64_t Value = GetOrdProp(Instance, Prop);
      // The ancestor's value replaces the default as the yardstick. With default 0, ancestor 5 and
      // value 0 the property is written, or loading would keep 5. With neither an ancestor nor a
      // declared default it is always written.
      if (AncProp ? Value == GetOrdProp(AncestorOf, AncProp) : Prop->HasDefault && Value == Prop->Default)
        return;
      WriteOrdinalProp(Instance, Prop, Value);
      return;
    }
    case tkFloat: {
      Extended Value = GetFloatProp(Instance, Prop);
      // Without an ancestor zero is the implied default, and Prop->Default is not consulted.
      // Strings below treat empty text the same way.
      if (Value == (AncProp ? GetFloatProp(AncestorOf, AncProp) : Extended(0))) return;
      WritePropName(Prop->Name);
      WriteFloat(Value);
      return;
    }
    case tkString: case tkLString: case tkUString: {
      std::string Value = GetStrProp(Instance, Prop);
      if (Value == (AncProp ? GetStrProp(AncestorOf, AncProp) : std::string())) return;
      WritePropName(Prop->Name);
      WriteString(Value);
      return;
    }
    case tkWString: {
      std::u16string Value = GetWideStrProp(Instance, Prop);
      if (Value == (AncProp ? GetWideStrProp(AncestorOf, AncProp) : std::u16string())) return;
      WritePropName(Prop->Name);
      WriteWideString(Value);
      return;
    }
    case tkClass: WriteClassProp(Instance, Prop, AncProp ? AncestorOf : nullptr); return;
    // The ancestor is passed on only when it has a matching property; WriteMethodProp relies on
    // this and uses its lookup result without a check.
    case tkMethod: WriteMethodProp(Instance, Prop, AncProp ? AncestorOf : nullptr); return;
    default: return;   // kinds the format has no value for
  }
}

void TWriter::WriteOrdinalProp(TPersistent* Instance, const TPropInfo* Prop, int64_t Value) {
  const TTypeInfo* Type = Prop->PropType;
  // Raised after the property name has gone out, so the stream then holds a name without a
  // complete value and the output has to be discarded.
  auto Unnamed = [&] {
    throw EWriteError("Property '" + Prop->Name + "' of " + Instance->GetNamePath() + ": the value " +
                      std::to_string(Value) + " is not a value of " + Type->Name);
  };
  WritePropName(Prop->Name);
  switch (Type->Kind) {
    case tkInteger: {
      const TIntConstMap* Consts = FindIntegerConsts(Type);
      std::string Ident;
      // A registered identifier wins over the number. An unsigned 32-bit value is reinterpreted as
      // signed first: 4294967295 becomes -1 and takes one byte as vaInt8 instead of eight as
      // vaInt64.
      if (Consts && Consts->IntToIdent && Consts->IntToIdent(int32_t(Value), Ident)) WriteIdent(Ident);
      else if (Type->Data.OrdType == otULong) WriteInteger(int32_t(uint32_t(Value)));
      else WriteInteger(Value);
      return;
    }
    case tkInt64: WriteInteger(Value); return;
    case tkChar: WriteChar(char(uint8_t(Value))); return;
    case tkWChar: WriteWideChar(char16_t(Value)); return;
    case tkEnumeration: {
      if (IsBooleanType(Type)) return WriteBoolean(Value != 0);
      std::string Name = GetEnumName(Type, Value);
      if (Name.empty()) Unnamed();
      WriteIdent(Name);
      return;
    }
    case tkSet: {
      // A set is a run of element names closed by an empty string. The value 5 has bits 0 and 2,
      // so it writes the names of elements 0 and 2 and then "". An element without a name raises
      // an error, which keeps the empty string free to mean the end.
      WriteValue(vaSet);
      for (int Bit = 0; Bit < 32; ++Bit) {
        if (!(uint64_t(Value) & (uint64_t(1) << Bit))) continue;
        std::string Name = Type->Data.CompType ? GetEnumName(Type->Data.CompType, Bit) : std::string();
        if (Name.empty()) Unnamed();
        WriteStr(Name);
      }
      WriteStr("");
      return;
    }
    default: return;
  }
}

void TWriter::WriteClassProp(TPersistent* Instance, const TPropInfo* Prop, TPersistent* AncestorOf) {
  TObject* Value = GetObjectProp(Instance, Prop);
  const TPropInfo* AncProp = AncestorOf ? GetPropInfo(AncestorOf, Prop->Name) : nullptr;
  TObject* AncValue = AncProp ? GetObjectProp(AncestorOf, AncProp) : nullptr;
  auto* Component = dyn_cast<TComponent>(Value);
  // A subcomponent owned by this very instance is streamed in place like any nested object; other
  // components are only referred to by name.
  bool SubComponent = Component && Component->ComponentStyle().Contains(csSubComponent) &&
                      Component->Owner() == Instance;
  if (Prop->PropType->Data.ClassType->InheritsFrom(TComponent::StaticClass()) && !SubComponent) {
    std::string Name = Component ? ReferenceName(Component, FLookupRoot) : std::string();
    // Each side is named relative to its own root, so references to corresponding components give
    // equal text: a reference to the root is "Owner" on both sides.
    std::string AncName =
        AncValue ? ReferenceName(static_cast<TComponent*>(AncValue), FRootAncestor) : std::string();
    if (AncProp && SameText(Name, AncName)) return;
    // Nothing to refer to on either side. If only the ancestor has a reference, nil is written
    // below so that loading clears the inherited one. A component that ReferenceName cannot name
    // counts as no reference.
    if (Name.empty() && AncName.empty()) return;
    WritePropName(Prop->Name);
    if (Name.empty()) WriteValue(vaNil);
    else WriteIdent(Name);
    return;
  }
  // Collections are written whole whenever present, even when empty or equal to the ancestor's.
  if (auto* Collection = dyn_cast<TCollection>(Value)) {
    WritePropName(Prop->Name);
    WriteCollection(Collection);
    return;
  }
  auto* Nested = dyn_cast<TPersistent>(Value);
  if (!Nested) return;
  TDepthGuard Depth(FDepth, TooDeep);
  // The path grows by one step for the nested object and is put back afterwards, so the owner's
  // next property is not written under it.
  std::string OuterPath = FPropPath;
  FPropPath += Prop->Name + ".";
  WriteProperties(Nested, dyn_cast<TPersistent>(AncValue));
  FPropPath.swap(OuterPath);
}

// Handlers are stored by method name, each looked up in its own root, and compared by that name.
// An inherited handler that is gone here is written as nil; without an ancestor an empty name
// writes nothing.
void TWriter::WriteMethodProp(TPersistent* Instance, const TPropInfo* Prop, TPersistent* AncestorOf) {
  std::string Name = MethodName(FLookupRoot, GetMethodProp(Instance, Prop));
  if (AncestorOf) {
    const TPropInfo* AncProp = GetPropInfo(AncestorOf, Prop->Name);
    std::string AncName = MethodName(FRootAncestor, GetMethodProp(AncestorOf, AncProp));
    if (SameText(Name, AncName)) return;
    if (Name.empty()) {
      WritePropName(Prop->Name);
      WriteValue(vaNil);
      return;
    }
  }
  if (Name.empty()) return;
  WritePropName(Prop->Name);
  WriteIdent(Name);
}

// How the stream names a referenced component relative to LookupRoot: "Owner" for the root,
// the name for the root's own components, "Root2.Name" for another root's.
std::string TWriter::ReferenceName(TComponent* Component, TComponent* LookupRoot) const {
  if (Component == LookupRoot) return "Owner";
  if (Component->Name().empty()) return {};
  TComponent* Owner = Component->Owner();
  // A component without an owner gets its bare name, just like one owned by the root.
  if (!Owner || Owner == LookupRoot) return Component->Name();
  if (Owner->Name().empty()) return {};
  return Owner->Name() + "." + Component->Name();
}

// ---------------------------------------------------------------------------------------------
// Defined properties

void TWriter::DefineProperty(const std::string& Name, const TReaderProc&, const TWriterProc& WriteData,
                             bool HasData) {
  if (!HasData || !WriteData) return;
  // WriteData is the callback parameter here and hides the member of that name. It has to write
  // the value through this writer, as the name is already out.
  WritePropName(Name);
  WriteData(this);
}

void TWriter::DefineBinaryProperty(const std::string& Name, const TStreamProc&,
                                   const TStreamProc& WriteData, bool HasData) {
  if (!HasData || !WriteData) return;
  // The data is collected in memory first because its 4-byte length precedes it in the stream. The
  // name is written only after the callback returns, so a callback that throws leaves no stray
  // name behind.
  TMemoryStream Data;
  WriteData(&Data);
  WritePropName(Name);
  WriteBinary(Data.Memory(), size_t(Data.Size()));
}

}  // namespace fw
