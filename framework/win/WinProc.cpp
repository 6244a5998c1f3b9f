// The procedure table behind WNDPROC values: plain functions stay registered for the process,
// instances are freed explicitly, and a running instance outlives its release until it returns.
#include "framework/win/WinProc.h"

#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

namespace fw {
namespace {

// Identity layout: 20 bits slot + 1, 11 bits generation, sign bit clear.
constexpr unsigned kIndexBits = 20;
constexpr uint32_t kIndexMask = (1u << kIndexBits) - 1;
constexpr uint32_t kGenerationMask = 0x7FF;

struct TProcEntry {
  TWndProcFunction Function = nullptr;
  TWndProcCallable Callable;
  int Running = 0;
  bool Released = false;
};

class TProcTable {
public:
  uint32_t Add(std::unique_ptr<TProcEntry> Entry) {
    uint32_t Index;
    if (!FFree.empty()) {
      Index = FFree.back();
      FFree.pop_back();
    } else {
      Index = uint32_t(FSlots.size());
      FSlots.emplace_back();
    }
    FSlots[Index].Entry = std::move(Entry);
    return ((FSlots[Index].Generation & kGenerationMask) << kIndexBits) | (Index + 1);
  }

  TProcEntry* Find(uint32_t Id) const {
    const uint32_t Slot = Id & kIndexMask;
    if (Slot == 0 || Slot > FSlots.size()) return nullptr;
    const TSlot& S = FSlots[Slot - 1];
    if (((Id >> kIndexBits) & kGenerationMask) != (S.Generation & kGenerationMask)) return nullptr;
    return S.Entry.get();
  }

  void Remove(uint32_t Id) {
    if (!Find(Id)) return;
    TSlot& S = FSlots[(Id & kIndexMask) - 1];
    S.Entry.reset();
    if ((++S.Generation & kGenerationMask) == 0) ++S.Generation;
    FFree.push_back((Id & kIndexMask) - 1);
  }

private:
  struct TSlot {
    uint32_t Generation = 1;
    std::unique_ptr<TProcEntry> Entry;
  };
  std::vector<TSlot> FSlots;
  std::vector<uint32_t> FFree;
};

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
  return Procs().Add(std::move(Entry));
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
    It->second = Procs().Add(std::move(Entry));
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
