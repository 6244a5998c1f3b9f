// What shows the screen to a person and brings real input in: a presenter, installed by
// framework/backend. The message loop calls it while it waits (MsgWaitForInput).
#pragma once

#include <string>

#include "framework/win/WinTypes.h"

namespace fw {

class IPresenter {
public:
  virtual ~IPresenter() = default;

  // Shows what changed on the screen since the last call.
  virtual void Present() = 0;
  // Feeds waiting real input into the input queue, waiting at most TimeoutMs (INFINITE: until
  // something arrives). True when anything arrived.
  virtual bool PumpEvents(DWORD TimeoutMs) = 0;
  // Called from any thread when a message was posted from another one: a PumpEvents that
  // waits returns soon.
  virtual void Wake() = 0;
};

// The installed presenter; nullptr when none is (the screen then lives only in memory).
IPresenter* CurrentPresenter();
void SetPresenter(IPresenter* Presenter);   // not owned; nullptr uninstalls

// The window that closing the presenter's desktop window closes (WM_CLOSE is posted to it).
void SetPresenterMainWindow(HWND Wnd);
HWND GetPresenterMainWindow();

// The title of the presenter's desktop window (the application's title); it outlives resets of
// the window system. Empty until set.
void SetPresenterTitle(const std::string& Title);
const std::string& GetPresenterTitle();

}  // namespace fw
