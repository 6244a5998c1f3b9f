// Control groups: the component classes the designer offers (class references), the named
// groups they are declared in (the palettes), the controls that follow their state, and the
// global class directory that finds a reference by its name.
#pragma once

#include <initializer_list>
#include <memory>
#include <string>

#include "framework/core/Classes.h"
#include "framework/core/Lists.h"
#include "framework/controls/Forward.h"
#include "framework/ui/Forward.h"

namespace ombrix {

class TControlGroup;
class TControlRef;

// A class declared for a group: Data is the caller's.
struct TControlInfo {
  void* Data = nullptr;
  std::string Caption;
  std::string Name;
  fw::TClass ClassRef = nullptr;
};

TControlInfo ControlInfo(const std::string& Name, const std::string& Caption, fw::TClass ClassRef,
                         void* Data = nullptr);
// The first reference added under Name (any case) whose group still exists: true and Ref set,
// or false and Ref nullptr.
bool GlobalFindClass(const std::string& Name, TControlRef*& Ref);

// One component class offered by the designer, with the controls (palette buttons) that are
// enabled and shown together with it. The controls are not owned; one that is destroyed leaves
// the list.
class TControlRef : public fw::TObject {
  FW_OBJECT(TControlRef, fw::TObject)
public:
  // AOwner: the group the reference belongs to (for a group, whatever it was given).
  explicit TControlRef(fw::TObject* AOwner);
  ~TControlRef() override;

  fw::TObject* Owner() const { return FOwner; }
  fw::TClass ClassRef() const { return FClassRef; }
  // Sets the class; an empty Name becomes the class's name and then an empty Caption the Name
  // without its first letter. The class is registered with the stream when no class of its
  // name is; a failure to register is ignored.
  void SetClassRef(fw::TClass Value);

  // The controls that follow this reference: text = the control's Name, object = the control.
  void AddComponent(fw::TControl* Control);
  void AddComponents(std::initializer_list<fw::TControl*> Controls);
  // Removes the first entry of Control; nothing when it has none.
  void RemoveComponent(fw::TControl* Control);
  // nullptr outside the list.
  fw::TControl* GetComponent(int Index) const;
  int GetComponentsCount() const { return FComponents->Count(); }

  // State: on a change, stored and pushed to every control in list order.
  bool Enabled() const { return FEnabled; }
  virtual void SetEnabled(bool Value);
  bool Visible() const { return FVisible; }
  virtual void SetVisible(bool Value);

  int CreatedCount = 0;
  int ImageIndex = 0;
  void* Data = nullptr;
  std::string Caption;
  std::string Name;

protected:
  enum class TState { Enabled, Visible };
  // Stores the value and pushes it to the own controls; false when it was already in force.
  bool ChangeState(TState State, bool Value);

private:
  fw::TObject* FOwner;
  void ControlDestroyed(fw::TComponent* Control);

  fw::TClass FClassRef = nullptr;
  std::unique_ptr<fw::TStringList> FComponents;
  std::unique_ptr<fw::TComponentWatcher> FWatch;
  bool FVisible = true;
  bool FEnabled = true;
};

// A named set of class references, owned; itself a reference, so its own controls (a palette
// page) follow its state. Each reference is kept under its class's name.
class TControlGroup : public TControlRef {
  FW_OBJECT(TControlGroup, TControlRef)
public:
  explicit TControlGroup(fw::TObject* AOwner);
  // Frees the references; the global class directory forgets them.
  ~TControlGroup() override;

  // A new reference of AClass; empty Name and Caption are filled from the class.
  TControlRef* Add(const std::string& AName, const std::string& ACaption, fw::TClass AClass);
  // Add for each declaration, in order, each reference taking the declaration's Data.
  void Adds(std::initializer_list<TControlInfo> Infos);

  // nullptr outside the list.
  TControlRef* GetControlRef(int Index) const;
  int GetControlsRefCount() const { return FRefs->Count(); }
  // The position of the first reference kept under that class name (any case), or -1.
  int IndexOfControlsRef(const std::string& ClassName) const;
  // The first reference kept under AName, or under AClass's name when AName is empty; nullptr
  // when none.
  TControlRef* FindControlRef(const std::string& AName, fw::TClass AClass) const;

  // On a change: the group's own controls, then every reference in order.
  void SetEnabled(bool Value) override;
  void SetVisible(bool Value) override;

private:
  std::unique_ptr<fw::TStringList> FRefs;  // objects owned
};

}  // namespace ombrix
