// The name utilities and the destruction watch.
#include "shell/Util.h"

#include "components/MainMenu97.h"
#include "framework/ui/Controls.h"
#include "framework/ui/Menus.h"

namespace ombrix {

using namespace fw;

// ---- Names ------------------------------------------------------------------------------------

TMenuItem* FindMenuItem(TMenuItem* Item, std::string_view Name) {
  if (!Item || Name.empty()) return nullptr;
  if (SameText(Item->Name(), Name)) return Item;
  for (int I = 0; I < Item->Count(); ++I) {
    TMenuItem* Child = Item->Items(I);
    if (SameText(Child->Name(), Name)) return Child;
    if (Child->Count() > 0)
      if (TMenuItem* Found = FindMenuItem(Child, Name)) return Found;
  }
  return nullptr;
}

TMenuItem* GetMenuItemByName(const TMainMenu97* Bar, std::string_view Name) {
  if (!Bar) return nullptr;
  for (int I = 0; I < Bar->MenuCount(); ++I)
    if (TMenuItem* Found = FindMenuItem(Bar->Menus(I)->Items(), Name)) return Found;
  return nullptr;
}

TComponent* GlobalNameFind(TComponent* Root, std::string_view Name) {
  if (!Root) return nullptr;
  if (SameText(Root->Name(), Name)) return Root;
  if (TComponent* Owned = Root->FindComponent(Name)) return Owned;
  for (int I = 0; I < Root->ComponentCount(); ++I) {
    TComponent* Child = Root->Components(I);
    if (!Child->Is<TWinControl>()) continue;
    if (TComponent* Found = GlobalNameFind(Child, Name)) return Found;
  }
  return nullptr;
}

std::string GetValidName(TComponent* Root, std::string_view BaseName) {
  for (int64_t Number = 1;; ++Number) {
    std::string Candidate = std::string(BaseName) + IntToStr(Number);
    if (!GlobalNameFind(Root, Candidate)) return Candidate;
  }
}

}  // namespace ombrix
