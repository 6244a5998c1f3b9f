// The command manager: a table of commands keyed by identifier, each with its procedure, an
// after-run notification and the menu items and controls that trigger it and follow its
// enabled and visible state.
#pragma once

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/Classes.h"
#include "framework/core/Lists.h"

namespace ombrix {

class TCmdManager;

// The parameters of a command: element 0 is the element that triggered it (or nullptr), the
// others are the command's own. Integers travel as pointer-sized values.
using TCmdParams = std::initializer_list<void*>;
// Element Index of Param; nullptr when Param is shorter.
void* ParamAt(TCmdParams Param, size_t Index);

// The procedure of a command; its result goes back to whoever executed the command.
struct TExecProc : fw::TEvent<void*(TCmdParams Param)> {
  using TEvent::TEvent;
};

// One command. Binding an element writes the command's identifier into its Tag, so one click
// handler finds the command of any element. Elements are not owned; one that is destroyed
// leaves the command's list at once, so no later state change reaches it.
class TCmdRef : public fw::TObject {
  FW_OBJECT(TCmdRef, fw::TObject)
public:
  // Manager is the creating table; the command keeps no reference to it.
  TCmdRef(TCmdManager* Manager, TExecProc AProc);
  ~TCmdRef() override;

  // Binding. A nullptr element is not bound. An element may be bound twice.
  void AddControl(fw::TComponent* Element);
  void AddControls(std::initializer_list<fw::TComponent*> Elements);
  int ControlCount() const { return int(FControls.size()); }
  fw::TComponent* Controls(int Index) const;

  // Runs Proc and then OnExecuted (Sender: this command), and gives Proc's result; nullptr
  // without running anything when the command is disabled or has no procedure.
  void* Execute(TCmdParams Param);

  // State: only a change reaches the bound elements (menu items through their own setters,
  // controls through theirs), in binding order. Visible never affects execution.
  bool Enabled() const { return FEnabled; }
  void SetEnabled(bool Value);
  bool Visible() const { return FVisible; }
  void SetVisible(bool Value);

  int Id = 0;
  std::string ActionText;
  std::string SenderText;
  fw::TNotifyEvent OnExecuted;
  TExecProc Proc;

private:
  enum class TState { Enabled, Visible };
  void PushState(TState State, bool Value);
  void ElementDestroyed(fw::TComponent* Element);

  std::vector<fw::TComponent*> FControls;  // not owned
  std::unique_ptr<fw::TComponentWatcher> FWatch;
  bool FVisible = true;
  bool FEnabled = true;
};

// The command table. Commands stay in registration order and are owned; an identifier added
// twice is kept twice, and lookups by identifier reach the first.
class TCmdManager : public fw::TObject {
  FW_OBJECT(TCmdManager, fw::TObject)
public:
  TCmdManager();
  ~TCmdManager() override;

  // The result of the command registered under Id; nullptr when there is none.
  virtual void* Execute(int Id, TCmdParams Param);
  // Execute with Param on every command, in registration order.
  virtual void ExecuteList(TCmdParams Param);
  // A new command with the procedure and notification; both texts are Name.
  virtual TCmdRef* Add(int Id, const std::string& Name, TExecProc Proc, fw::TNotifyEvent OnExecuted);

  int GetCount() const { return FCommands->Count(); }
  // EStringListError for a position outside the table.
  TCmdRef* GetCmdByIndex(int Index) const;
  // EStringListError when Id is not in the table.
  TCmdRef* GetCmdById(int Id) const;
  // The table's entries: the identifier in decimal, the command.
  const fw::TStringList* Commands() const { return FCommands.get(); }

  // Table-wide state: on a change, every command's SetEnabled (SetVisible) with the value.
  bool Enabled() const { return FEnabled; }
  void SetEnabled(bool Value);
  bool Visible() const { return FVisible; }
  void SetVisible(bool Value);

private:
  int IndexOfId(int Id) const;

  std::unique_ptr<fw::TStringList> FCommands;
  bool FVisible = true;
  bool FEnabled = true;
};

}  // namespace ombrix
