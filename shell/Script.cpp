// The command manager and its commands.
#include "shell/Script.h"

#include <algorithm>

#include "framework/ui/Controls.h"
#include "framework/ui/Menus.h"
#include "shell/Util.h"

namespace ombrix {

using namespace fw;

FW_PUBLISHED(TCmdRef) {}
FW_PUBLISHED(TCmdManager) {}

void* ParamAt(TCmdParams Param, size_t Index) {
  return Index < Param.size() ? Param.begin()[Index] : nullptr;
}

// ---- TCmdRef --------------------------------------------------------------------------------------

TCmdRef::TCmdRef(TCmdManager*, TExecProc AProc)
    : Proc(std::move(AProc)),
      FWatch(std::make_unique<TComponentWatcher>([this](TComponent* C) { ElementDestroyed(C); })) {}

TCmdRef::~TCmdRef() = default;

void TCmdRef::AddControl(TComponent* Element) {
  if (!Element) return;
  FControls.push_back(Element);
  FWatch->Watch(Element);
  Element->SetTag(Id);
}

void TCmdRef::AddControls(std::initializer_list<TComponent*> Elements) {
  for (TComponent* Element : Elements) AddControl(Element);
}

TComponent* TCmdRef::Controls(int Index) const {
  if (Index < 0 || Index >= ControlCount())
    throw EListError("List index out of bounds (" + std::to_string(Index) + ")");
  return FControls[size_t(Index)];
}

void TCmdRef::ElementDestroyed(TComponent* Element) {
  FControls.erase(std::remove(FControls.begin(), FControls.end(), Element), FControls.end());
}

void* TCmdRef::Execute(TCmdParams Param) {
  if (!FEnabled || !Proc.Assigned()) return nullptr;
  void* Result = Proc(Param);
  if (OnExecuted.Assigned()) OnExecuted(this);
  return Result;
}

void TCmdRef::SetEnabled(bool Value) {
  if (Value == FEnabled) return;
  PushState(TState::Enabled, Value);
  FEnabled = Value;
}

void TCmdRef::SetVisible(bool Value) {
  if (Value == FVisible) return;
  PushState(TState::Visible, Value);
  FVisible = Value;
}

void TCmdRef::PushState(TState State, bool Value) {
  // A copy: a setter may run code that destroys an element, which leaves FControls.
  const std::vector<TComponent*> Elements = FControls;
  for (TComponent* Element : Elements) {
    if (std::find(FControls.begin(), FControls.end(), Element) == FControls.end()) continue;
    if (auto* Item = dyn_cast<TMenuItem>(Element)) {
      if (State == TState::Enabled)
        Item->SetEnabled(Value);
      else
        Item->SetVisible(Value);
    } else if (auto* Control = dyn_cast<TControl>(Element)) {
      if (State == TState::Enabled)
        Control->SetEnabled(Value);
      else
        Control->SetVisible(Value);
    }
  }
}

// ---- TCmdManager ----------------------------------------------------------------------------------

TCmdManager::TCmdManager() : FCommands(std::make_unique<TStringList>()) {}

TCmdManager::~TCmdManager() {
  for (int I = 0; I < FCommands->Count(); ++I) delete FCommands->Objects(I);
}

TCmdRef* TCmdManager::Add(int Id, const std::string& Name, TExecProc Proc, TNotifyEvent OnExecuted) {
  auto Command = std::make_unique<TCmdRef>(this, std::move(Proc));
  Command->OnExecuted = OnExecuted;
  Command->Id = Id;
  Command->ActionText = Name;
  Command->SenderText = Name;
  FCommands->AddObject(IntToStr(Id), Command.get());
  return Command.release();
}

int TCmdManager::IndexOfId(int Id) const { return FCommands->IndexOf(IntToStr(Id)); }

void* TCmdManager::Execute(int Id, TCmdParams Param) {
  const int Index = IndexOfId(Id);
  return Index < 0 ? nullptr : GetCmdByIndex(Index)->Execute(Param);
}

void TCmdManager::ExecuteList(TCmdParams Param) {
  for (int I = 0; I < GetCount(); ++I) GetCmdByIndex(I)->Execute(Param);
}

TCmdRef* TCmdManager::GetCmdByIndex(int Index) const {
  return static_cast<TCmdRef*>(FCommands->Objects(Index));
}

TCmdRef* TCmdManager::GetCmdById(int Id) const { return GetCmdByIndex(IndexOfId(Id)); }

void TCmdManager::SetEnabled(bool Value) {
  if (Value == FEnabled) return;
  for (int I = 0; I < GetCount(); ++I) GetCmdByIndex(I)->SetEnabled(Value);
  FEnabled = Value;
}

void TCmdManager::SetVisible(bool Value) {
  if (Value == FVisible) return;
  for (int I = 0; I < GetCount(); ++I) GetCmdByIndex(I)->SetVisible(Value);
  FVisible = Value;
}

}  // namespace ombrix
