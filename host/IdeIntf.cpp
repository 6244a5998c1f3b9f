// The registration of the embedded IDE with the host integration.
#include "host/IdeIntf.h"

namespace ombrix {

namespace {
IOmbrixIde* RegisteredIde = nullptr;
}

IOmbrixIde* OmbrixIde() { return RegisteredIde; }

void RegisterOmbrixIde(IOmbrixIde* Ide) { RegisteredIde = Ide; }

}  // namespace ombrix
