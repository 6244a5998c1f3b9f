// Values at the limits of int, as a damaged form file or the property engine can give any
// integer property of a control: the setters take them (or refuse them with an exception) and
// the control still lays out and paints without overflowing (the sanitizer build checks that).
#include <gtest/gtest.h>

#include <limits>

#include "framework/core/TypInfo.h"
#include "framework/ui/Forms.h"
#include "support/UiTestSupport.h"

namespace fw {
namespace {

class HostileValuesTest : public test::TUiTest {};

TEST_F(HostileValuesTest, EveryIntegerPropertyOfTheControlsTakesTheIntLimits) {
  const char* ClassNames[] = {
      "TLabel",    "TEdit",       "TMemo",       "TButton",        "TCheckBox",    "TRadioButton",
      "TGroupBox", "TPanel",      "TImage",      "TPaintBox",      "TShape",       "TBevel",
      "TSplitter", "TRadioGroup", "TBitBtn",     "TSpeedButton",   "TScrollBox",   "TListBox",
      "TComboBox", "TStringGrid", "TTreeView",   "TPageControl",   "TStatusBar",   "THeaderControl",
      "TProgressBar", "TUpDown",  "TRichEdit",   "TAnimate"};
  constexpr int64_t Limits[] = {std::numeric_limits<int>::max(), std::numeric_limits<int>::min()};
  for (const char* ClassName : ClassNames) {
    TClass Class = GetClass(ClassName);
    ASSERT_NE(Class, nullptr) << ClassName;
    for (const TPropInfo* Prop : GetPropList(Class, TTypeKinds{tkInteger})) {
      if (!Prop->IsWritable()) continue;
      for (int64_t Value : Limits) {
        SCOPED_TRACE(std::string(ClassName) + "." + Prop->Name + " = " + std::to_string(Value));
        auto* Form = new TForm(Application);
        Form->SetBounds(10, 10, 300, 200);
        auto* Control = static_cast<TControl*>(Class->Construct(Form));
        Control->SetParent(Form);
        Form->Show();
        test::PumpMessages();
        try {
          SetOrdProp(Control, Prop, Value);
        } catch (const Exception&) {
          // refusing a value is fine; what is taken must not break the control
        }
        test::PumpMessages();
        Form->SetBounds(10, 10, 320, 220);   // realign and paint again
        test::PumpMessages();
        for (int V : {Control->Left(), Control->Top(), Control->Width(), Control->Height()})
          EXPECT_LE(std::abs(int64_t(V)), MaxControlBound);
        Free(Form);
      }
    }
  }
}

}  // namespace
}  // namespace fw
