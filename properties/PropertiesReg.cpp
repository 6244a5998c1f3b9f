#include "properties/PropertiesReg.h"

#include "properties/PEdit.h"

namespace ombrix {

void RegisterPropertiesLibrary() { RegisterPEdit(); }

}  // namespace ombrix
