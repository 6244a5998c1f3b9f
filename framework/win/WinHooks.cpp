// Thread hooks (WH_MOUSE, WH_KEYBOARD): chains newest first, CallNextHookEx walking to older
// hooks, and unhooking from inside a hook procedure deferred until the chain is idle.
#include <algorithm>

#include "framework/win/WinState.h"

namespace fw {
namespace detail {
namespace {

// Stores hooks in a handle table plus a chain of handles, and starts each event at the first live
// hook of the wanted type. That procedure decides whether older hooks run, by passing the event on
// through CallNextHookEx. Unhooking only marks a record dead; records leave the chain and the
// table once no hook procedure is running, so a procedure can unhook itself while it executes.
struct THook {
  HHOOK Handle = nullptr;
  int Type = 0;
  HOOKPROC Proc = nullptr;
  THookCallback Callback;
  // A dead hook is no longer started but keeps its place in the chain, so a procedure that has
  // unhooked itself can still pass the event on from there.
  bool Dead = false;
};

struct THookState {
  THandleTable<THook> Table{THandleKind::Hook};
  std::vector<HHOOK> Chain;         // newest first
  // Nesting depth over both hook types; while it is above zero nothing is erased from the chain.
  int Running = 0;
};

THookState& Hooks() {
  static THookState S;
  return S;
}

THook* FindHook(HHOOK H) { return Hooks().Table.Find(HandleValue(H)); }

void PurgeDead() {
  THookState& S = Hooks();
  if (S.Running > 0) return;
  auto& C = S.Chain;
  C.erase(std::remove_if(C.begin(), C.end(),
                         [&S](HHOOK H) {
                           const THook* K = S.Table.Find(HandleValue(H));
                           if (K && !K->Dead) return false;
                           S.Table.Remove(HandleValue(H));
                           return true;
                         }),
          C.end());
}

LRESULT Invoke(THook& K, int Code, WPARAM WParam, LPARAM LParam) {
  // Counts in a destructor so that an exception also lowers the depth. If hook A passes to B and B
  // unhooks itself, the depth is 2; B's record stays until A has returned and the depth is 0.
  struct TRunning {
    TRunning() { ++Hooks().Running; }
    ~TRunning() {
      --Hooks().Running;
      PurgeDead();
    }
  } Running;
  TCallOutScope Scope;
  return K.Proc ? K.Proc(Code, WParam, LParam) : K.Callback(Code, WParam, LParam);
}

// The first live hook of Type at or after position From of the chain.
THook* LiveFrom(size_t From, int Type) {
  THookState& S = Hooks();
  for (size_t I = From; I < S.Chain.size(); ++I) {
    THook* K = FindHook(S.Chain[I]);
    if (K && !K->Dead && K->Type == Type) return K;
  }
  return nullptr;
}

HHOOK AddHook(int IdHook, HOOKPROC Proc, THookCallback Callback) {
  if (IdHook != WH_MOUSE && IdHook != WH_KEYBOARD) return nullptr;
  auto K = std::make_unique<THook>();
  K->Type = IdHook;
  K->Proc = Proc;
  K->Callback = std::move(Callback);
  THook* Raw = K.get();
  Raw->Handle = MakeHandle<HHOOK>(Hooks().Table.Add(std::move(K)));
  // A hook added while the chain runs lands in front of the running one, so the walk towards older
  // hooks does not reach it.
  Hooks().Chain.insert(Hooks().Chain.begin(), Raw->Handle);
  return Raw->Handle;
}

}  // namespace

bool HasHooks(int IdHook) { return LiveFrom(0, IdHook) != nullptr; }

LRESULT CallHooks(int IdHook, int Code, WPARAM WParam, LPARAM LParam) {
  THook* K = LiveFrom(0, IdHook);
  return K ? Invoke(*K, Code, WParam, LParam) : 0;
}

void ResetHooks() {
  THookState& S = Hooks();
  for (HHOOK H : S.Chain)
    if (THook* K = FindHook(H)) K->Dead = true;
  // When called from inside a hook procedure the records are only marked dead, and the outermost
  // Invoke purges them on its way out.
  if (S.Running == 0) {
    S.Chain.clear();
    S.Table.Clear();
  }
}

}  // namespace detail

using namespace detail;

HHOOK SetWindowsHookExA(int IdHook, HOOKPROC Proc, HINSTANCE, DWORD ThreadId) {
  // Accepts thread 0 or the calling thread; the module handle is ignored.
  if (!Proc || (ThreadId != 0 && ThreadId != GetCurrentThreadId())) return nullptr;
  return AddHook(IdHook, Proc, nullptr);
}

HHOOK SetWindowsHookEx(int IdHook, HOOKPROC Proc, HINSTANCE Module, DWORD ThreadId) {
  return SetWindowsHookExA(IdHook, Proc, Module, ThreadId);
}

HHOOK SetWindowsHookCallback(int IdHook, THookCallback Callback) {
  if (!Callback) return nullptr;
  return AddHook(IdHook, nullptr, std::move(Callback));
}

LRESULT CallNextHookEx(HHOOK Hook, int Code, WPARAM WParam, LPARAM LParam) {
  THookState& S = Hooks();
  const THook* Current = FindHook(Hook);
  if (!Current) return 0;
  const auto Pos = std::find(S.Chain.begin(), S.Chain.end(), Hook);
  if (Pos == S.Chain.end()) return 0;
  // With a chain of mouse, keyboard, mouse, a call from the first hook searches from position 1,
  // skips the keyboard hook and invokes the last one.
  THook* Next = LiveFrom(size_t(Pos - S.Chain.begin()) + 1, Current->Type);
  return Next ? Invoke(*Next, Code, WParam, LParam) : 0;
}

BOOL UnhookWindowsHookEx(HHOOK Hook) {
  THook* K = FindHook(Hook);
  // A second unhook fails even while the dead record still waits to be purged.
  if (!K || K->Dead) return FALSE;
  K->Dead = true;
  PurgeDead();
  return TRUE;
}

}  // namespace fw
