// The start-up of a program linked the way hosts link (the Ombrix::Ombrix target): registers
// every library, lowest layer first. The umbrella target links this file as an object, never from
// an archive, so its definition always replaces the ui library's weak one, which knows only the
// layers up to ui. The designer's library registers above the host's.
#include "components/ComponentsReg.h"
#include "framework/controls/ControlsReg.h"
#include "framework/graphics/GraphicsReg.h"
#include "framework/toolbars/ToolbarsReg.h"
#include "framework/ui/UiReg.h"
#include "host/HostReg.h"
#include "host/Register.h"
#include "ide/DesignerReg.h"
#include "properties/PropertiesReg.h"

void fw::RegisterLinkedLibraries() {
  RegisterGraphicsLibrary();
  RegisterUiLibrary();
  RegisterControlsLibrary();
  RegisterToolbarsLibrary();
  ombrix::RegisterComponentsLibrary();
  ombrix::RegisterPropertiesLibrary();
  ombrix::RegisterHostLibrary();
  ombrix::RegisterDesignerLibrary();
  // The palette pages last: every library has put its registering unit in the table by now.
  ombrix::RegisterPackage();
}
