// The ui library's classes, and the start-up registration used when no start-up object of the
// umbrella target is linked.
#include "framework/ui/UiReg.h"

#include "framework/graphics/GraphicsReg.h"
#include "framework/ui/Forms.h"
#include "framework/ui/Menus.h"
#include "framework/ui/UiResources.h"

namespace fw {

void RegisterUiLibrary() {
  RegisterClassesOf<TControl, TWinControl, TGraphicControl, TCustomControl, TCustomForm, TForm, TDataModule,
                    THintWindow, TMainMenu, TPopupMenu, TMenuItem>();
  RegisterUiResources();
}

// Weak, so that the start-up object's definition takes its place at link time, whether the
// libraries are archives or shared objects.
[[gnu::weak]] void RegisterLinkedLibraries() {
  RegisterGraphicsLibrary();
  RegisterUiLibrary();
}

}  // namespace fw
