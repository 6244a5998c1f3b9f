// The design-time editors the package registers for the extra visual components: what a
// development environment's inspector asks of a property or a component it shows.
//
// Sections: the editor bases · the property editors · the component editor · making component
// editors.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/core/Classes.h"
#include "framework/core/TypInfo.h"

namespace ombrix {

class TPageControl98;

// ---- The editor bases -------------------------------------------------------------------------

// Edits one published property of one component. The environment makes it by class and then
// calls Initialize.
class TDesignPropertyEditor : public fw::TObject {
  FW_OBJECT(TDesignPropertyEditor, fw::TObject)
public:
  void Initialize(fw::TComponent* Component, const fw::TPropInfo* PropInfo);
  fw::TComponent* Component() const { return FComponent; }
  const fw::TPropInfo* PropInfo() const { return FPropInfo; }

  // The property's text, and writing it back (the property engine's conversion).
  virtual std::string Value() const;
  virtual void SetValue(const std::string& Text);
  // The names a drop-down offers; empty when the property has none.
  virtual std::vector<std::string> Values() const { return {}; }
  // The published properties of the object the property refers to, for expanding it.
  virtual std::vector<const fw::TPropInfo*> SubProperties() const { return {}; }
  // Whether Edit opens a dialog (the inspector's "..." button); Edit does nothing without one.
  virtual bool HasDialog() const { return false; }
  virtual void Edit() {}

private:
  fw::TComponent* FComponent = nullptr;
  const fw::TPropInfo* FPropInfo = nullptr;
};

// Offers commands on one component.
class TDesignComponentEditor : public fw::TObject {
  FW_OBJECT(TDesignComponentEditor, fw::TObject)
public:
  void Initialize(fw::TComponent* Component) { FComponent = Component; }
  fw::TComponent* Component() const { return FComponent; }
  virtual int VerbCount() const { return 0; }
  virtual std::string Verb(int Index) const;   // EListError outside 0..VerbCount-1
  virtual void ExecuteVerb(int Index);

private:
  fw::TComponent* FComponent = nullptr;
};

// ---- The property editors ---------------------------------------------------------------------

// A class-typed property shown expandable: its sub-properties are the published properties of
// the object it refers to (none while it refers to none).
class TClassProperty : public TDesignPropertyEditor {
  FW_OBJECT(TClassProperty, TDesignPropertyEditor)
public:
  std::vector<const fw::TPropInfo*> SubProperties() const override;
};

// ActivePage of a TPageControl98: a choice among the control's pages by name.
class TActivePage98Property : public TDesignPropertyEditor {
  FW_OBJECT(TActivePage98Property, TDesignPropertyEditor)
public:
  std::string Value() const override;   // the active page's name; empty for none
  // A page's name makes it active; an empty text leaves no page active; any other text raises
  // EConvertError and changes nothing.
  void SetValue(const std::string& Text) override;
  std::vector<std::string> Values() const override;

private:
  TPageControl98* Control() const;
};

// A TMenuItemBitmaps property of a TMainMenu97, edited in the bitmap editor dialog (host/
// MenuBmpEd) over the bar's menu: OK writes the edited bitmaps into the property, Cancel leaves
// it as it was.
class TMenuItemBitmapsProperty : public TDesignPropertyEditor {
  FW_OBJECT(TMenuItemBitmapsProperty, TDesignPropertyEditor)
public:
  std::string Value() const override;   // "(TMenuItemBitmaps)"
  bool HasDialog() const override { return true; }
  void Edit() override;
};

// ---- The component editor ---------------------------------------------------------------------

// On a TPageControl98 or one of its TTabSheet98 pages: "New Page" adds a TTabSheet98 owned by
// the control's owner and makes it active; "Next Page" and "Previous Page" step through the
// pages, wrapping around.
class TPageControl98Editor : public TDesignComponentEditor {
  FW_OBJECT(TPageControl98Editor, TDesignComponentEditor)
public:
  int VerbCount() const override { return 3; }
  std::string Verb(int Index) const override;
  void ExecuteVerb(int Index) override;
  // The control edited: the component itself, or the control of the page.
  TPageControl98* Control() const;
};

// ---- Making component editors -----------------------------------------------------------------

// A fresh editor on Component of the editor class registered for the most derived of its classes
// (of two registrations for one class, the later); nullptr when none is registered or the class
// is not one of this unit's editors.
std::unique_ptr<TDesignComponentEditor> NewComponentEditor(fw::TComponent* Component);

}  // namespace ombrix
