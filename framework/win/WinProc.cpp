// The procedure table behind WNDPROC values: plain functions stay registered for the process,
// instances are freed explicitly, and a running instance outlives its release until it returns.
#include "framework/win/WinProc.h"

#include <memory>
#include <unordered_map>
#include <utility>

#include "framework/win/HandleTable.h"

namespace fw {
namespace {

struct TProcEntry {
  TWndProcFunction Function = nullptr;
  TWndProcCallable Callable;
  int Running = 0;
  bool Released = false;
};

// Identities of 20 bits slot + 1 and 11 bits generation: positive 32-bit numbers, so that a
// procedure survives GetWindowLong as well as the Ptr variants.
using TProcTable = detail::THandleTable<TProcEntry, 20, 0, 0x7FF>;

TProcTable& Procs() {
  static TProcTable Table;
  return Table;
}

std::unordered_map<TWndProcFunction, uint32_t>& FunctionIds() {
  static std::unordered_map<TWndProcFunction, uint32_t> Ids;
  return Ids;
}

uint32_t AddCallable(TWndProcCallable Callable) {
  auto Entry = std::make_unique<TProcEntry>();
  Entry->Callable = std::move(Callable);
  return uint32_t(Procs().Add(std::move(Entry)));
}

// Keeps a callable alive while it runs, and frees it afterwards if it was released meanwhile.
class TRunningGuard {
public:
  TRunningGuard(TProcEntry& Entry, uint32_t Id) : FEntry(Entry), FId(Id) { ++FEntry.Running; }
  ~TRunningGuard() {
    if (--FEntry.Running == 0 && FEntry.Released) Procs().Remove(FId);
  }
  TRunningGuard(const TRunningGuard&) = delete;
  TRunningGuard& operator=(const TRunningGuard&) = delete;

private:
  TProcEntry& FEntry;
  uint32_t FId;
};

}  // namespace

WNDPROC::WNDPROC(TWndProcFunction Function) {
  if (!Function) return;
  auto [It, Inserted] = FunctionIds().try_emplace(Function, 0);
  if (Inserted) {
    auto Entry = std::make_unique<TProcEntry>();
    Entry->Function = Function;
    It->second = uint32_t(Procs().Add(std::move(Entry)));
  }
  FId = It->second;
}

WNDPROC MakeObjectInstance(TObjectMethod Method) {
  if (!Method) return nullptr;
  return WNDPROC(LONG_PTR(AddCallable([Method = std::move(Method)](HWND, UINT Msg, WPARAM W,
                                                                      LPARAM L) {
    TMessage M{Msg, W, L, 0};
    Method(M);
    return M.Result;
  })));
}

WNDPROC MakeWindowProc(TWndProcCallable Callable) {
  if (!Callable) return nullptr;
  return WNDPROC(LONG_PTR(AddCallable(std::move(Callable))));
}

void FreeObjectInstance(WNDPROC Proc) {
  TProcEntry* Entry = Procs().Find(Proc.Id());
  if (!Entry || Entry->Function || Entry->Released) return;   // plain functions are never freed
  if (Entry->Running > 0)
    Entry->Released = true;
  else
    Procs().Remove(Proc.Id());
}

bool IsWindowProcAlive(WNDPROC Proc) {
  const TProcEntry* Entry = Procs().Find(Proc.Id());
  return Entry && !Entry->Released;
}

LRESULT CallWindowProc(WNDPROC Proc, HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam) {
  TProcEntry* Entry = Procs().Find(Proc.Id());
  if (!Entry || Entry->Released) return 0;
  if (Entry->Function) return Entry->Function(Wnd, Msg, WParam, LParam);
  TRunningGuard Guard(*Entry, Proc.Id());
  return Entry->Callable(Wnd, Msg, WParam, LParam);
}

}  // namespace fw
