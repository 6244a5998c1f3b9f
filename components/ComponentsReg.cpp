// The extra visual components' classes, registered with the stream in one place.
#include "components/ComponentsReg.h"

#include "components/MainMenu97.h"
#include "components/OptionBox97.h"
#include "components/PageControl98.h"
#include "components/TabControl98.h"
#include "components/Wordcap.h"
#include "components/colorcombo.h"

namespace ombrix {

void RegisterComponentsLibrary() {
  fw::RegisterClassesOf<TColorCombo, TMSOfficeCaption, TPageControl98, TTabSheet98, TTabControl98, TMainMenu97,
                        TOptionBox97>();
}

}  // namespace ombrix
