// Tests of the registration of the extra visual components with the stream.
#include "components/ComponentsReg.h"

#include <gtest/gtest.h>

#include "framework/core/Classes.h"

namespace ombrix {
namespace {

TEST(ComponentsReg, EveryClassIsKnownToTheStreamByName) {
  RegisterComponentsLibrary();
  for (const char* Name : {"TColorCombo", "TMSOfficeCaption", "TPageControl98", "TTabSheet98", "TTabControl98",
                           "TMainMenu97", "TOptionBox97"})
    EXPECT_NE(fw::GetClass(Name), nullptr) << Name;
}

}  // namespace
}  // namespace ombrix
