// The root of the object model: TObject, class references and the static class information
// every class carries (name, parent, virtual constructor, published members).
#pragma once

#include <memory>
#include <string>

namespace fw {

class TObject;
class TComponent;
struct TClassInfo;
struct TClassTable;
struct TTypeInfo;
template <class C> class TPublisher;

// A class reference: the address of a class's static information.
using TClass = const TClassInfo*;

// Our own invariants: checked in every build, since the conditions are cheap and a broken
// invariant in a designer that deletes objects under the mouse must not run on.
[[noreturn]] void AssertionFailed(const char* Function, const char* What);
#define FW_ASSERT(Condition, What) \
  ((Condition) ? void(0) : ::fw::AssertionFailed(__func__, What))

// Static information of one class. Built once, on first use, by FW_PUBLISHED.
struct TClassInfo {
  const char* Name = "";
  TClass Parent = nullptr;
  // The virtual constructor; nullptr for classes that are not components or are abstract.
  TComponent* (*Construct)(TComponent* AOwner) = nullptr;
  // Adds the class's own published members to the table (the parent's are already there).
  void (*Declare)(TClassTable& Table) = nullptr;

  bool InheritsFrom(TClass Ancestor) const;
  // The published properties, fields and methods, inherited ones included; built on first use.
  const TClassTable& Table() const {
    if (FTable) return *FTable;
    return BuildTable();
  }
  const TClassTable& BuildTable() const;
  // The tkClass type information of this class, for properties of this class type.
  const TTypeInfo* ClassTypeInfo() const;

  mutable std::unique_ptr<TClassTable> FTable;
  mutable std::unique_ptr<TTypeInfo> FTypeInfo;
};

// The class-body part of every class of the object model. `inherited` names the parent as in
// the classic language, for calls like inherited::Loaded().
#define FW_OBJECT(Class, Parent)                                   \
public:                                                            \
  using inherited = Parent;                                        \
  static ::fw::TClass StaticClass();                               \
  ::fw::TClass ClassType() const override { return StaticClass(); } \
  static void DeclarePublished(::fw::TPublisher<Class>& p);        \
private:

class TObject {
public:
  TObject() = default;
  TObject(const TObject&) = delete;
  TObject& operator=(const TObject&) = delete;
  virtual ~TObject() = default;

  static TClass StaticClass();
  virtual TClass ClassType() const { return StaticClass(); }
  std::string ClassName() const;
  bool InheritsFrom(TClass AClass) const { return ClassType()->InheritsFrom(AClass); }
  template <class T> bool Is() const { return InheritsFrom(T::StaticClass()); }

  // Called by the virtual constructor after the most derived constructor has run, so that
  // what depends on the real class (a registered layout) can happen.
  virtual void AfterConstruction() {}
  virtual void BeforeDestruction() {}
};

// A checked down-cast: nullptr when Obj is not of class T.
template <class T> T* dyn_cast(TObject* Obj) {
  return Obj && Obj->InheritsFrom(T::StaticClass()) ? static_cast<T*>(Obj) : nullptr;
}

}  // namespace fw
