// Window procedures as values: plain functions, object instances and callables all become a
// WNDPROC that compares equal to itself, round-trips through SetWindowLong and can be called.
#pragma once

#include <functional>

#include "framework/win/WinTypes.h"

namespace fw {

using TWndProcFunction = LRESULT (*)(HWND, UINT, WPARAM, LPARAM);

// The message record an object's window procedure receives (the classic TMessage).
struct TMessage {
  UINT Msg = 0;
  WPARAM WParam = 0;
  LPARAM LParam = 0;
  LRESULT Result = 0;
};

// A window procedure value. It names an entry of the procedure table by a positive 32-bit
// identity, so it fits both GetWindowLong and GetWindowLongPtr; the same function always
// gives the same identity. Calling a freed procedure does nothing and returns 0.
class WNDPROC {
public:
  WNDPROC() = default;
  WNDPROC(std::nullptr_t) {}
  WNDPROC(TWndProcFunction Function);               // registers the function once
  explicit WNDPROC(LONG_PTR Value) : FId(uint32_t(Value) & 0x7FFFFFFF) {}

  explicit operator LONG_PTR() const { return LONG_PTR(FId); }
  explicit operator LONG() const { return LONG(FId); }
  explicit operator bool() const { return FId != 0; }
  uint32_t Id() const { return FId; }

  friend bool operator==(WNDPROC A, WNDPROC B) { return A.FId == B.FId; }

private:
  uint32_t FId = 0;
};

using TObjectMethod = std::function<void(TMessage&)>;
using TWndProcCallable = std::function<LRESULT(HWND, UINT, WPARAM, LPARAM)>;

// Turns an object's message method into a window procedure: each call builds a TMessage and
// returns what the method left in Result.
WNDPROC MakeObjectInstance(TObjectMethod Method);
template <class T> WNDPROC MakeObjectInstance(T* Object, void (T::*Method)(TMessage&)) {
  return MakeObjectInstance([Object, Method](TMessage& M) { (Object->*Method)(M); });
}
// A window procedure from any callable (handy in tests and small utility windows).
WNDPROC MakeWindowProc(TWndProcCallable Callable);
// Releases an instance made by MakeObjectInstance or MakeWindowProc. Safe while the
// procedure is running: the callable is destroyed when its last call returns.
void FreeObjectInstance(WNDPROC Proc);

// Calls Proc; 0 when Proc names nothing callable.
LRESULT CallWindowProc(WNDPROC Proc, HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam);
bool IsWindowProcAlive(WNDPROC Proc);

}  // namespace fw
