// Types shared by the host integration and the designer: the program mode, what loading a
// saved form does with it, and the two event types hosts and the design surface implement.
#pragma once

#include <cstdint>

#include "framework/core/TypInfo.h"
#include "framework/ui/Forward.h"
#include "framework/win/WinTypes.h"
#include "host/Forward.h"

namespace ombrix {

// Whether the forms run as built or are being redesigned.
enum TProgramMode : uint8_t { pmRun, pmDesign };
FW_ENUM(TProgramMode, pmRun, pmDesign)

// What LoadForm does with the form it built: leave the stored visibility, hide, show, or show
// modally.
enum TShowMode : uint8_t { smDefault, smHide, smShow, smModal };
FW_ENUM(TShowMode, smDefault, smHide, smShow, smModal)

// Fired after the designer created a component. Control and Form are passed by reference: a
// handler may replace either, and the handlers after it see the replacement.
struct TOnCreateNewObject
    : fw::TEvent<void(fw::TObject* Sender, fw::TControl*& Control, fw::TForm*& Form)> {
  using TEvent::TEvent;
};
FW_METHOD_TYPE(TOnCreateNewObject, "Sender: TObject; var Control: TControl; var Form: TForm")

// The hook record of a mouse message: screen point, target window, hit-test code, extra
// information.
using TMouseHookStruct = fw::MOUSEHOOKSTRUCT;

// Handler of a hooked mouse message for a registered window. WParam is the message identifier
// (WM_LBUTTONDOWN ...); MSInfo is the hook's copy of the record. True lets the message go on
// to its window, False discards it.
struct TOnMouseEvent : fw::TEvent<bool(TFormInfo* Sender, fw::TWinControl* AControl, int WParam,
                                       TMouseHookStruct& MSInfo)> {
  using TEvent::TEvent;
};
FW_METHOD_TYPE(TOnMouseEvent,
               "Sender: TFormInfo; AControl: TWinControl; WParam: Integer; var MSInfo: TMouseHookStruct")

}  // namespace ombrix
