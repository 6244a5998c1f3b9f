// The host library's classes, registered with the stream in one place.
#include "host/HostReg.h"

#include "host/HostResources.h"
#include "host/MenuBmpEd.h"
#include "host/OmbrixMan.h"

namespace ombrix {

void RegisterHostLibrary() {
  fw::RegisterClass(TOmbrixFormEdit::StaticClass());
  RegisterHostResources();
  RegisterMenuBmpEd();
}

}  // namespace ombrix
