// The SDL2 presenter: one desktop window shows the screen (only its dirty part is uploaded),
// real mouse, keys and text input go into the input queue, cursors follow the current one.
#pragma once

#include <memory>
#include <string>

#include "framework/win/ImageCodec.h"
#include "framework/win/Presenter.h"

namespace fw {

class TSdlPresenter : public IPresenter {
public:
  TSdlPresenter();
  ~TSdlPresenter() override;
  TSdlPresenter(const TSdlPresenter&) = delete;
  TSdlPresenter& operator=(const TSdlPresenter&) = delete;

  // Opens the window at the screen's size; false (with SDL's reason in Error()) when it cannot.
  bool Start();
  const char* Error() const;
  // What the desktop window shows now, read back from its renderer; empty before Start.
  TPixelImage ReadBack() const;
  std::string WindowTitle() const;   // as the desktop window has it now

  // IPresenter
  void Present() override;
  bool PumpEvents(DWORD TimeoutMs) override;
  void Wake() override;

private:
  struct TImpl;
  std::unique_ptr<TImpl> FImpl;
};

}  // namespace fw
