/*
 * Runs the three registration calls of the property library in a fixed order.
 */
#include "properties/PropertiesReg.h"

#include "properties/ImageZoom.h"
#include "properties/ImgLst.h"
#include "properties/PEdit.h"

namespace ombrix {

void RegisterPropertiesLibrary() {
  RegisterPEdit();
  RegisterImgLst();
  RegisterImageZoom();
}

}  // namespace ombrix
