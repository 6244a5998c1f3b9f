// Small controls for the tests of the control layer: a windowed box that takes the focus and
// keeps what is typed, a windowless shape that logs its mouse messages, and a push button that
// answers Enter and Escape on a form. Each paints itself in its colour, so pixels show it.
#pragma once

#include <string>
#include <vector>

#include "framework/ui/Forms.h"

namespace fw::test {

// Registers the classes below with the stream (the test environment calls it).
void RegisterTestControls();

class TTestBox : public TCustomControl {
  FW_COMPONENT(TTestBox, TCustomControl)
public:
  explicit TTestBox(TComponent* AOwner);
  void DefaultHandler(TMessage& Message) override;

  std::string Typed;   // the characters that reached the box's own handling

protected:
  void Paint() override;
  void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
};

// One mouse message as the shape saw it.
struct TMouseRecord {
  UINT Msg;
  TPoint Pos;
  friend bool operator==(const TMouseRecord&, const TMouseRecord&) = default;
};

class TTestShape : public TGraphicControl {
  FW_COMPONENT(TTestShape, TGraphicControl)
public:
  explicit TTestShape(TComponent* AOwner);

  std::vector<TMouseRecord> Mouse;   // button messages and moves, in the shape's coordinates
  int Paints = 0;

protected:
  void Paint() override;
  void WndProc(TMessage& Message) override;
};

class TTestButton : public TCustomControl {
  FW_COMPONENT(TTestButton, TCustomControl)
public:
  explicit TTestButton(TComponent* AOwner);

  bool Default() const { return FDefault; }
  void SetDefault(bool Value) { FDefault = Value; }
  bool Cancel() const { return FCancel; }
  void SetCancel(bool Value) { FCancel = Value; }
  TModalResult ModalResult() const { return FModalResult; }
  void SetModalResult(TModalResult Value) { FModalResult = Value; }

protected:
  void Click() override;
  void Paint() override;
  void CMDialogKey(TWMKey& Message) override;

private:
  bool FDefault = false;
  bool FCancel = false;
  TModalResult FModalResult = mrNone;
};

}  // namespace fw::test
