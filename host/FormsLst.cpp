// The form info list: entries, the hook's installation, and the hook procedure that routes the
// mouse messages of registered windows to their handlers.
#include "host/FormsLst.h"

#include <algorithm>

#include "framework/ui/Forms.h"
#include "framework/win/WinUser.h"

namespace ombrix {

using namespace fw;

TFormInfoList* FormInfoList = nullptr;

FW_PUBLISHED(TFormInfo) {}
FW_PUBLISHED(TFormInfoList) {}

// ---- TFormInfo --------------------------------------------------------------------------------

TFormInfo::TFormInfo(TFormInfoList* AOwner, TWinControl* AControl) : FOwner(AOwner), FControl(AControl) {}

// ---- Free notification of registered controls -------------------------------------------------

// Hears of the destruction of every registered control, so that no entry outlives its control
// and the hook never asks a destroyed control for its window.
class TFormInfoList::TControlWatch : public TComponent {
public:
  explicit TControlWatch(TFormInfoList* AList) : TComponent(nullptr), FList(AList) {}

protected:
  void Notification(TComponent* AComponent, TOperation Operation) override {
    TComponent::Notification(AComponent, Operation);
    // Only registered controls ask this component for notification.
    if (Operation == opRemove) FList->ControlDestroyed(AComponent);
  }

private:
  TFormInfoList* FList;
};

// ---- TFormInfoList ----------------------------------------------------------------------------

TFormInfoList::TFormInfoList() : FWatch(std::make_unique<TControlWatch>(this)) {}

TFormInfoList::~TFormInfoList() {
  *FAlive = false;
  if (FHooked) UnhookWindowsHookEx(FHookHandle);
  FWatch.reset();   // before the entries: it no longer needs them
  for (TFormInfo* Info : FItems) delete Info;
}

void TFormInfoList::SetEnabled(bool Value) {
  if (Value == FEnabled) return;
  FEnabled = Value;
  if (Value) {
    FHookHandle = SetWindowsHookExA(WH_MOUSE, &FormInfoHookProc, GetModuleHandle(nullptr),
                                    GetCurrentThreadId());
    FHooked = true;
  } else {
    UnhookWindowsHookEx(FHookHandle);
    FHookHandle = nullptr;
    FHooked = false;
  }
  for (TFormInfo* Info : FItems) Info->SetEnabled(Value);
}

TFormInfo* TFormInfoList::Items(int Index) const {
  if (Index < 0 || Index >= Count())
    throw EListError("List index out of bounds (" + std::to_string(Index) + ")");
  return FItems[size_t(Index)];
}

TFormInfo* TFormInfoList::AddWinControl(TWinControl* Control) {
  auto* Info = new TFormInfo(this, Control);
  FItems.push_back(Info);
  if (Control) {
    FByControl[Control].push_back(Info);
    Control->FreeNotification(FWatch.get());
  }
  return Info;
}

void TFormInfoList::RemoveFormInfo(TWinControl* Control) {
  auto Found = FByControl.find(Control);
  if (Found == FByControl.end()) return;
  SetEnabled(false);
  if (DeleteEntry(Found->second.front())) Control->RemoveFreeNotification(FWatch.get());
  SetEnabled(true);
}

void TFormInfoList::IterateList(const TIterateFunc& Func) {
  const std::vector<TFormInfo*> Snapshot = FItems;
  const std::shared_ptr<bool> Alive = FAlive;
  ++FIterating;
  for (TFormInfo* Info : Snapshot) {
    const bool Removed = std::any_of(FRemovedMeanwhile.begin(), FRemovedMeanwhile.end(),
                                     [Info](const auto& R) { return R.get() == Info; });
    if (Removed) continue;
    const bool Go = Func(Info);
    if (!*Alive) return;
    if (!Go) break;
  }
  if (--FIterating == 0) FRemovedMeanwhile.clear();
}

// Detaches the entry from the list and frees it (once the walk ends, while IterateList runs);
// true when its control has no entry left.
bool TFormInfoList::DeleteEntry(TFormInfo* Info) {
  FItems.erase(std::find(FItems.begin(), FItems.end(), Info));
  bool Last = false;
  if (TWinControl* Control = Info->Control()) {
    auto Found = FByControl.find(Control);
    auto& Entries = Found->second;
    Entries.erase(std::find(Entries.begin(), Entries.end(), Info));
    Last = Entries.empty();
    if (Last) FByControl.erase(Found);
  }
  if (FIterating > 0) FRemovedMeanwhile.emplace_back(Info);
  else delete Info;
  return Last;
}

// Every entry of a destroyed control goes, quietly: the hook stays as it is. The control's
// link to the watch is already gone.
void TFormInfoList::ControlDestroyed(const TComponent* Control) {
  auto Found = FByControl.find(Control);
  if (Found == FByControl.end()) return;
  const std::vector<TFormInfo*> Entries = Found->second;
  for (TFormInfo* Info : Entries) DeleteEntry(Info);
}

int TFormInfoList::EntryCountOf(const TComponent* Control) const {
  auto Found = FByControl.find(Control);
  return Found == FByControl.end() ? 0 : int(Found->second.size());
}

// Only the control whose window Wnd is can match, so the lookup goes straight to its entries.
// A control without a window cannot be the target: no window is made here.
TFormInfo* TFormInfoList::FindWindowEntry(HWND Wnd) const {
  auto Found = FByControl.find(FindControl(Wnd));
  return Found == FByControl.end() ? nullptr : Found->second.front();
}

// The walk over a registered form's owned components, descending into owned windowed
// controls, reaches Wnd's control once for each ancestor along its chain of owners that is a
// registered form (once per entry), as long as the owners in between are windowed controls.
// So the chain of owners gives the walk's result without walking.
void TFormInfoList::RegisterOwnedWindow(HWND Wnd) {
  if (FItems.empty()) return;
  TWinControl* Control = FindControl(Wnd);
  if (!Control) return;
  int Visits = 0;
  for (auto* Owner = dyn_cast<TWinControl>(Control->Owner()); Owner;
       Owner = dyn_cast<TWinControl>(Owner->Owner()))
    if (Owner->Is<TForm>()) Visits += EntryCountOf(Owner);
  const TOnMouseEvent Handler = FItems.front()->OnMouseEvent;
  for (int I = 0; I < Visits; ++I) AddWinControl(Control)->OnMouseEvent = Handler;
}

// ---- The hook procedure -----------------------------------------------------------------------

LRESULT FormInfoHookProc(int Code, WPARAM WParam, LPARAM LParam) {
  TFormInfoList* List = FormInfoList;
  if (Code < 0) return CallNextHookEx(List ? List->HookHandle() : nullptr, Code, WParam, LParam);
  if (!List) return 0;
  TMouseHookStruct Info = *reinterpret_cast<const TMouseHookStruct*>(LParam);
  TFormInfo* Entry = List->FindWindowEntry(Info.hwnd);
  // A window made since design began (a page shown for the first time) is registered at its
  // first message, which its new entry serves at once: passed on, a first press would reach
  // the designed control.
  if (!Entry) {
    List->RegisterOwnedWindow(Info.hwnd);
    Entry = List->FindWindowEntry(Info.hwnd);
    if (!Entry) return 0;
  }
  if (!Entry->Enabled() || !Entry->OnMouseEvent.Assigned()) return 0;
  // The handler may free the entry, its control or the whole list: nothing of them is
  // touched after the call.
  const TOnMouseEvent Handler = Entry->OnMouseEvent;
  return Handler(Entry, Entry->Control(), int(WParam), Info) ? 0 : 1;
}

}  // namespace ombrix
