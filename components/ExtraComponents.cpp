// RegisterExtraComponents: the stream registration of every unit of the extra visual
// components in one call.
#include "components/ExtraComponents.h"

#include "components/MainMenu97.h"
#include "components/OptionBox97.h"
#include "components/PageControl98.h"
#include "components/TabControl98.h"
#include "components/Wordcap.h"
#include "components/colorcombo.h"

namespace ombrix {

void RegisterExtraComponents() {
  RegisterColorCombo();
  RegisterWordcap();
  RegisterPageControl98();
  RegisterTabControl98();
  RegisterMainMenu97();
  RegisterOptionBox97();
}

}  // namespace ombrix
