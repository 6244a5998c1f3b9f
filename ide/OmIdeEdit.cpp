// TIde: deleting designed components, and the keyboard of a designed form: Delete and the arrows
// edit its selection (Shift+arrows size it, Ctrl+arrows move it by the grid step), and no other
// key reaches its designed controls.
#include <unordered_set>

#include "design/THandles.h"
#include "framework/win/WinUser.h"
#include "host/FormsLst.h"
#include "ide/OmIde.h"
#include "properties/PEdit.h"

namespace ombrix {

using namespace fw;

namespace {

// Component and every windowed control inside it, by parentage and by ownership.
void CollectWindowed(TComponent* Component, std::unordered_set<const TComponent*>& Found) {
  auto* Control = dyn_cast<TWinControl>(Component);
  if (!Control || !Found.insert(Control).second) return;
  for (int I = 0; I < Control->ControlCount(); ++I) CollectWindowed(Control->Controls(I), Found);
  for (int I = 0; I < Control->ComponentCount(); ++I) CollectWindowed(Control->Components(I), Found);
}

// Frees every entry of the form info list that belongs to one of Controls.
void RemoveHookEntries(const std::unordered_set<const TComponent*>& Controls) {
  if (!FormInfoList) return;
  for (int I = FormInfoList->Count() - 1; I >= 0; --I) {
    if (I >= FormInfoList->Count()) continue;
    TWinControl* Control = FormInfoList->Items(I)->Control();
    if (Controls.count(Control)) FormInfoList->RemoveFormInfo(Control);
  }
}

bool KeyIsDown(LPARAM Flags) { return (DWORD(Flags) & (1u << 31)) == 0; }

}  // namespace

// ---- Deleting -------------------------------------------------------------------------------------

bool TIde::CanDelete(const TComponent* Object) const {
  if (!Object || Object == Application->MainForm()) return false;
  for (const TComponent* C = this; C; C = C->Owner())
    if (C == Object) return false;
  return true;
}

void TIde::DeleteDesigned(TComponent* Object) {
  if (!CanDelete(Object)) return;
  std::unordered_set<const TComponent*> Windowed;
  CollectWindowed(Object, Windowed);
  RemoveHookEntries(Windowed);
  for (const TComponent* Control : Windowed)
    if (auto* Form = dyn_cast<TForm>(const_cast<TComponent*>(Control))) ForgetForm(Form);
  if (FormInfoList) FormInfoList->SetEnabled(false);
  DetachAll();
  delete Object;
  SpyComponent(nullptr, false);
  if (FormInfoList) FormInfoList->SetEnabled(true);
}

// ---- Keys -----------------------------------------------------------------------------------------

// A press makes the form current and gives it the keyboard, so the keys below reach the
// designer instead of the window that had the focus before.
void TIde::FormPressed(TForm* Form) {
  SetCurrentForm(Form);
  // The form's own window, not a designed control in it, which would take typed text.
  if (Form && Form->HandleAllocated() && GetFocus() != Form->Handle()) fw::SetFocus(Form->Handle());
}

void TIde::HookDesignKeys() {
  FKeyHook = SetWindowsHookCallback(WH_KEYBOARD, [this](int Code, WPARAM Key, LPARAM Flags) -> LRESULT {
    if (Code == HC_ACTION && KeyIsDown(Flags) && DesignKey(uint16_t(Key))) return 1;
    return CallNextHookEx(FKeyHook, Code, Key, Flags);
  });
}

void TIde::UnhookDesignKeys() {
  if (FKeyHook) UnhookWindowsHookEx(FKeyHook);
  FKeyHook = nullptr;
}

// The designed form that holds the keyboard focus, in its own window or in a control inside it;
// nullptr when the focus is elsewhere.
TForm* TIde::FocusedDesignedForm() const {
  for (TWinControl* C = FindControl(GetFocus()); C; C = C->Parent())
    if (auto* Form = dyn_cast<TForm>(C); Form && GetFormDesign(Form)) return Form;
  return nullptr;
}

namespace {

// Keys a designed form lets through: the modifiers, the function keys and Ctrl combinations,
// which are the designer's and the host's shortcuts. Any other key would reach a designed
// control (typing into it, Tab moving into it, Enter or a mnemonic pressing a button).
bool PassesDesignedForm(uint16_t Key) {
  switch (Key) {
    case VK_SHIFT: case VK_CONTROL: case VK_MENU: case VK_CAPITAL: case VK_NUMLOCK:
      return true;
    default:
      return (Key >= VK_F1 && Key <= VK_F24) || GetKeyState(VK_CONTROL) < 0;
  }
}

}  // namespace

// While a designed form has the keyboard its own window keeps it, never a designed control.
// Delete and the arrows edit an unlocked selection; other keys are kept from the form unless
// they pass.
bool TIde::DesignKey(uint16_t Key) {
  TForm* Form = FocusedDesignedForm();
  if (!Form) return false;
  if (Form->HandleAllocated() && GetFocus() != Form->Handle()) fw::SetFocus(Form->Handle());
  TStretcHandle& H = *GetFormDesign(Form)->Handles;
  const bool Editable = H.Count() > 0 && !H.Locked();
  if (Key == VK_DELETE) {
    if (Editable) DeleteSelection(H);
    return true;
  }
  int DX = 0, DY = 0;
  switch (Key) {
    case VK_LEFT: DX = -1; break;
    case VK_RIGHT: DX = 1; break;
    case VK_UP: DY = -1; break;
    case VK_DOWN: DY = 1; break;
    default: return !PassesDesignedForm(Key);
  }
  if (Editable) MoveOrSizeSelection(H, DX, DY);
  return true;
}

// Arrows move the selection a pixel, Ctrl+arrows a grid step, Shift+arrows size it.
void TIde::MoveOrSizeSelection(TStretcHandle& H, int DX, int DY) {
  const bool Shift = GetKeyState(VK_SHIFT) < 0, Ctrl = GetKeyState(VK_CONTROL) < 0;
  if (Ctrl && !Shift) {
    DX *= std::max(1, H.GridStepX);
    DY *= std::max(1, H.GridStepY);
  }
  H.Repaint();   // the handles' old places are painted over
  for (int I = 0; I < H.Count(); ++I) {
    TControl* C = H.Controls(I);
    if (Shift)
      C->SetBounds(C->Left(), C->Top(), std::max(1, C->Width() + DX), std::max(1, C->Height() + DY));
    else
      C->SetBounds(C->Left() + DX, C->Top() + DY, C->Width(), C->Height());
  }
  H.Repaint();
  SelectionEdited();
}

// Every selected control goes, as the browser deletes one; the inspector shows the form then.
void TIde::DeleteSelection(TStretcHandle& H) {
  TWinControl* Form = H.Owner();
  std::vector<TControl*> Selected;
  for (int I = 0; I < H.Count(); ++I) Selected.push_back(H.Controls(I));
  TComponentWatcher Alive([&Selected](TComponent* C) {
    for (TControl*& S : Selected)
      if (S == C) S = nullptr;
  });
  for (TControl* C : Selected) Alive.Watch(C);
  for (TControl* C : Selected)
    if (C) DeleteDesigned(C);
  SpyComponent(Form, false);
  RefreshBrowserList();
}

}  // namespace ombrix
