// TEdit97: the edit of toolbars, whose two-pixel border is flat in the toolbar's colour and
// shows a thin raised frame while the mouse is over the edit or it has the focus.
#include "framework/toolbars/TB97.h"

#include "framework/toolbars/TB97Detail.h"
#include "framework/win/WinGdi.h"

namespace fw {

using namespace toolbars_detail;

FW_PUBLISHED(TEdit97) {}

TEdit97::TEdit97(TComponent* AOwner) : TEdit(AOwner) {}

void TEdit97::WndProc(TMessage& Message) {
  switch (Message.Msg) {
    case WM_NCPAINT:
      if (BorderStyle() != bsSingle) break;
      PaintBorder();
      Message.Result = 0;
      return;
    case CM_MOUSEENTER:
    case CM_MOUSELEAVE:
      FMouseInControl = Message.Msg == CM_MOUSEENTER;
      RedrawBorder();
      break;
    default: break;
  }
  TEdit::WndProc(Message);
  if (Message.Msg == WM_SETFOCUS || Message.Msg == WM_KILLFOCUS) RedrawBorder();
}

void TEdit97::RedrawBorder() {
  if (HandleAllocated()) RedrawWindow(Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME);
}

// The border is the two rings the client edge of a plain edit takes.
void TEdit97::PaintBorder() {
  const HWND Wnd = Handle();
  const HDC DC = GetWindowDC(Wnd);
  TCanvas Frame;
  Frame.SetHandle(DC);
  const TRect Outer{0, 0, Width(), Height()};
  if (Hot()) DrawRing(&Frame, Outer, clBtnHighlight, clBtnShadow);
  else DrawRing(&Frame, Outer, clBtnFace, clBtnFace);
  DrawRing(&Frame, Outer.Inflate(-1, -1), clBtnFace, clBtnFace);
  Frame.SetHandle(nullptr);
  ReleaseDC(Wnd, DC);
}

}  // namespace fw
