// The toolbars library's classes, registered with the stream in one place.
#include "framework/toolbars/ToolbarsReg.h"

#include "framework/toolbars/TB97.h"

namespace fw {

void RegisterToolbarsLibrary() {
  RegisterClassesOf<TDock97, TToolbar97, TToolbarButton97, TToolbarSep97, TEdit97>();
}

}  // namespace fw
