// The component model: TPersistent, TComponent with owners, names and free notification, the
// class registry, and the layouts classes register in text form.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "framework/core/NameIndex.h"
#include "framework/core/SysUtils.h"
#include "framework/core/TypInfo.h"

namespace fw {

class TFiler;
class TReader;
class TWriter;
class TStream;

// The class-body part of a component class: class information and the virtual constructor.
// Components are made through the virtual constructor (TClassInfo::CreateInstance, Create<T>)
// so that AfterConstruction runs with the real class.
#define FW_COMPONENT(Class, Parent) FW_OBJECT(Class, Parent)

// An object with published properties that can be assigned and streamed as part of another.
class TPersistent : public TObject {
  FW_OBJECT(TPersistent, TObject)
public:
  // Copies Source's state; raises EConvertError when neither side knows how.
  virtual void Assign(TPersistent* Source);
  // The path an inspector or a stream names this object by ("Form1.Button1.Font").
  virtual std::string GetNamePath() const;
  // The object that owns this one for naming, or nullptr.
  virtual TPersistent* GetOwner() const { return nullptr; }
  // Adds data that is not a published property to streams (string lists, pictures).
  virtual void DefineProperties(TFiler* Filer);
protected:
  virtual void AssignTo(TPersistent* Dest);
};

enum TComponentState : uint8_t {
  csLoading, csReading, csWriting, csDestroying, csDesigning, csAncestor, csUpdating, csFixups,
  csFreeNotification, csInline, csDesignInstance
};
FW_ENUM(TComponentState, csLoading, csReading, csWriting, csDestroying, csDesigning, csAncestor,
        csUpdating, csFixups, csFreeNotification, csInline, csDesignInstance)
using TComponentStates = TSet<TComponentState>;

enum TComponentStyle : uint8_t { csInheritable, csCheckPropAvail, csSubComponent, csTransient };
using TComponentStyles = TSet<TComponentStyle>;

enum TOperation : uint8_t { opInsert, opRemove };

using TGetChildProc = std::function<void(TComponent* Child)>;

class TComponent : public TPersistent {
  FW_COMPONENT(TComponent, TPersistent)
public:
  explicit TComponent(TComponent* AOwner);
  ~TComponent() override;

  // Construction and destruction
  void AfterConstruction() override;
  void BeforeDestruction() override;
  // True once the virtual constructor has finished (AfterConstruction ran).
  bool Constructed() const { return FConstructed; }

  // Identity
  const std::string& Name() const { return FName; }
  virtual void SetName(const std::string& NewName);
  NativeInt Tag() const { return FTag; }
  void SetTag(NativeInt Value) { FTag = Value; }
  std::string GetNamePath() const override;
  TPersistent* GetOwner() const override { return FOwner; }

  // Owned components
  TComponent* Owner() const { return FOwner; }
  int ComponentCount() const { return int(FComponents.size()); }
  TComponent* Components(int Index) const;
  int ComponentIndex() const;                      // -1 without an owner
  void SetComponentIndex(int Value);
  // The owned component of that name (any case); nullptr when none.
  TComponent* FindComponent(std::string_view AName) const;
  void InsertComponent(TComponent* AComponent);
  void RemoveComponent(TComponent* AComponent);
  // Deletes every owned component, last created first.
  void DestroyComponents();

  // State
  TComponentStates ComponentState() const { return FComponentState; }
  bool IsLoading() const { return FComponentState.Contains(csLoading); }
  bool IsDesigning() const { return FComponentState.Contains(csDesigning); }
  bool IsDestroying() const { return FComponentState.Contains(csDestroying); }
  TComponentStyles ComponentStyle() const { return FComponentStyle; }
  void SetDesigning(bool Value, bool SetChildren = true);
  void SetComponentStateFlag(TComponentState Flag, bool On);
  void Destroying();

  // Free notification: AComponent's Notification(this, opRemove) runs when this is deleted,
  // and this one's when AComponent is. Both directions are kept.
  void FreeNotification(TComponent* AComponent);
  void RemoveFreeNotification(TComponent* AComponent);

  // Streaming
  virtual void Loaded();
  virtual void GetChildren(const TGetChildProc& Proc, TComponent* Root);
  virtual TComponent* GetParentComponent() const { return nullptr; }
  virtual void SetParentComponent(TComponent*) {}
  virtual bool HasParent() const { return false; }
  virtual void ReadState(TReader* Reader);
  virtual void WriteState(TWriter* Writer);
  // Sets the owner's published field of this name to this component (or clears it).
  void SetReference(bool Enable);

protected:
  virtual void Notification(TComponent* AComponent, TOperation Operation);
  virtual void ValidateRename(TComponent* AComponent, const std::string& CurName,
                              const std::string& NewName);
  virtual void ValidateInsert(TComponent*) {}
  void SetComponentStyle(TComponentStyles Value) { FComponentStyle = Value; }
  friend class TReader;

private:
  void Insert(TComponent* AComponent);
  void Remove(TComponent* AComponent);
  bool IsTagStored() const;

  TComponent* FOwner = nullptr;
  std::string FName;
  NativeInt FTag = 0;
  std::vector<TComponent*> FComponents;                       // owned, in creation order
  TNameIndex FNameIndex;                                      // FComponents by name
  std::vector<TComponent*> FFreeNotifies;
  TComponentStates FComponentState;
  TComponentStyles FComponentStyle{csInheritable};
  bool FConstructed = false;
};

// Free notification for plain objects (design records, stretch handles, commands): they keep
// a watcher, tell it the components they refer to, and hear when one of them is destroyed.
// The callback runs while the component is being destroyed (csDestroying), once per watched
// component; the component is no longer watched then. The callback may destroy the watcher. A
// watcher destroyed first simply stops watching.
class TComponentWatcher {
public:
  using TDestroyedProc = std::function<void(TComponent* AComponent)>;
  explicit TComponentWatcher(TDestroyedProc OnDestroyed);
  ~TComponentWatcher();
  TComponentWatcher(const TComponentWatcher&) = delete;
  TComponentWatcher& operator=(const TComponentWatcher&) = delete;

  void Watch(TComponent* AComponent);     // nullptr is ignored; watching twice is once
  void Unwatch(TComponent* AComponent);
  bool Watches(TComponent* AComponent) const;

private:
  std::unique_ptr<TComponent> FLink;   // hears the free notifications
};

// Makes a component through its class's virtual constructor (the way every component should be
// made: AfterConstruction reads the class's layout).
TComponent* CreateComponent(TClass AClass, TComponent* AOwner);
template <class T> T* Create(TComponent* AOwner) {
  return static_cast<T*>(CreateComponent(T::StaticClass(), AOwner));
}

// Class registry: the classes the stream can make by name.
void RegisterClass(TClass AClass);
void RegisterClasses(std::initializer_list<TClass> Classes);
void RegisterClassAlias(TClass AClass, const std::string& Alias);
void UnRegisterClass(TClass AClass);
// nullptr when no class of that name (any case) is registered.
TClass GetClass(std::string_view ClassName);
// Raises EClassNotFound ("Class TFoo not found") when none.
TClass FindClass(std::string_view ClassName);
template <class... T> void RegisterClassesOf() { (RegisterClass(T::StaticClass()), ...); }
// Every registered class once (a class registered under aliases too), in no particular order.
std::vector<TClass> RegisteredClasses();

// Integer types with constant names (TColor's clRed, TCursor's crHandPoint): the stream writes
// the name where a value has one and reads either form.
using TIdentToInt = bool (*)(std::string_view Ident, int32_t& Value);
using TIntToIdent = bool (*)(int32_t Value, std::string& Ident);
struct TIntConstMap {
  TIdentToInt IdentToInt = nullptr;
  TIntToIdent IntToIdent = nullptr;
};
void RegisterIntegerConsts(const TTypeInfo* IntegerType, TIdentToInt IdentToInt, TIntToIdent IntToIdent);
// nullptr when the type has no constant names.
const TIntConstMap* FindIntegerConsts(const TTypeInfo* IntegerType);

// Layouts in text form compiled into the program. A class that registers one gets its owned
// components and property values from it when an instance is made by the virtual constructor.
void RegisterLayout(TClass AClass, const char* TextForm);
// The registered text form of exactly this class; nullptr when none.
const char* FindLayout(TClass AClass);
// True when the class or an ancestor registered a layout.
bool HasLayout(TClass AClass);

// In a source file, beside FW_PUBLISHED: FW_LAYOUT(TForm1, R"(object Form1: TForm1 ... end)")
#define FW_LAYOUT(Class, TextForm)                                           \
  static const bool FwLayoutRegistered_##Class = [] {                        \
    ::fw::RegisterLayout(Class::StaticClass(), TextForm);                    \
    ::fw::RegisterClass(Class::StaticClass());                               \
    return true;                                                             \
  }();

}  // namespace fw
