// The form info list: the windows of the forms being designed and the thread mouse hook that
// hands their mouse messages to the design surface before the windows see them.
#pragma once

#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "framework/core/System.h"
#include "framework/core/TypInfo.h"
#include "framework/win/WinTypes.h"
#include "host/ComType.h"

namespace ombrix {

// One registered window: a form or windowed control whose mouse messages go to OnMouseEvent.
class TFormInfo : public fw::TObject {
  FW_OBJECT(TFormInfo, fw::TObject)
public:
  TFormInfo(TFormInfoList* AOwner, fw::TWinControl* AControl);

  // Messages are handed to the handler only while the entry is enabled.
  bool Enabled() const { return FEnabled; }
  void SetEnabled(bool Value) { FEnabled = Value; }
  // The list that owns the entry.
  TFormInfoList* Owner() const { return FOwner; }
  // The watched control; not owned.
  fw::TWinControl* Control() const { return FControl; }

  // Events
  TOnMouseEvent OnMouseEvent;

private:
  bool FEnabled = true;
  TFormInfoList* FOwner;
  fw::TWinControl* FControl;
};

// The registered windows, in registration order, and the mouse hook that serves them. The
// hook procedure always works on the global FormInfoList, whichever list installed it. An
// entry leaves the list by itself when its control is destroyed.
class TFormInfoList : public fw::TObject {
  FW_OBJECT(TFormInfoList, fw::TObject)
public:
  TFormInfoList();
  // Removes the hook when one is installed and frees every entry.
  ~TFormInfoList() override;

  // The hook
  bool Enabled() const { return FEnabled; }
  // True installs the thread's mouse hook, False removes it; every entry takes the value.
  void SetEnabled(bool Value);
  bool Hooked() const { return FHooked; }
  fw::HHOOK HookHandle() const { return FHookHandle; }

  // Entries
  int Count() const { return int(FItems.size()); }
  TFormInfo* Items(int Index) const;
  // A new entry for Control at the end; the caller sets its handler. A control may have
  // several entries.
  TFormInfo* AddWinControl(fw::TWinControl* Control);
  // Frees the first entry of Control with the hook taken down meanwhile; the list ends
  // enabled. Nothing happens when Control has no entry.
  void RemoveFormInfo(fw::TWinControl* Control);
  // Calls Func for each entry in order until it returns false. Entries removed meanwhile are
  // skipped; the walk stops if the list itself goes.
  using TIterateFunc = std::function<bool(TFormInfo* Info)>;
  void IterateList(const TIterateFunc& Func);

  // What the hook looks up
  // The first entry whose control's window is Wnd; nullptr when none.
  TFormInfo* FindWindowEntry(fw::HWND Wnd) const;
  // Gives the windowed control whose window is Wnd an entry for every registered form whose
  // walk over owned components (descending into owned windowed controls) reaches it, each
  // with the first entry's handler. Does nothing when the list is empty.
  void RegisterOwnedWindow(fw::HWND Wnd);

private:
  class TControlWatch;
  friend class TControlWatch;
  void ControlDestroyed(const fw::TComponent* Control);
  bool DeleteEntry(TFormInfo* Info);
  int EntryCountOf(const fw::TComponent* Control) const;

  fw::HHOOK FHookHandle = nullptr;
  bool FHooked = false;
  bool FEnabled = false;
  std::vector<TFormInfo*> FItems;                                    // owned
  // The entries of each control, in list order: the hook finds a window's entry in constant
  // time however many windows are registered. Keyed as components: a control being destroyed
  // is no windowed control any more when its notification comes.
  std::unordered_map<const fw::TComponent*, std::vector<TFormInfo*>> FByControl;
  std::unique_ptr<TControlWatch> FWatch;                             // free notifications
  // Entries removed while IterateList runs, freed when it ends.
  std::vector<std::unique_ptr<TFormInfo>> FRemovedMeanwhile;
  int FIterating = 0;
  std::shared_ptr<bool> FAlive = std::make_shared<bool>(true);
};

// The global list: none until the IDE starts (or design mode starts without an IDE).
extern TFormInfoList* FormInfoList;

// The hook procedure the list installs (WH_MOUSE of the user-interface thread).
fw::LRESULT FormInfoHookProc(int Code, fw::WPARAM WParam, fw::LPARAM LParam);

}  // namespace ombrix
