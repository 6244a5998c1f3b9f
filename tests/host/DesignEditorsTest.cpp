// Tests of the design-time editors the package registers for the extra visual components:
// their rows in the registries, the caption text's sub-properties, the page control's verbs and
// the choice of its active page.
#include <gtest/gtest.h>

#include "components/PageControl98.h"
#include "components/Wordcap.h"
#include "framework/core/SysUtils.h"
#include "host/DesignEditors.h"
#include "host/Register.h"
#include "support/UiTestSupport.h"

namespace {

using namespace fw;
using namespace ombrix;

// Looks at the package's registry rows first, then runs its editors directly on live components.
// Each test starts with the package registered afresh and a form holding a page control with three
// sheets, the first one active. EditorFor ties an editor to one named property, while the verb
// editor is initialised with a component alone. The effects are read from the page control itself.
class DesignEditors : public test::TUiTest {
protected:
  void SetUp() override {
    TUiTest::SetUp();
    // Clears rows that may be left from an earlier registration; doubled rows would break the
    // exact counts and positions checked below.
    UnregisterPackage();
    RegisterPackage();
    Form = Create<TForm>(Application);
    Pages = new TPageControl98(Form);
    Pages->SetName("Pages1");
    Pages->SetParent(Form);
    for (const char* Name : {"Sheet1", "Sheet2", "Sheet3"}) {
      auto* Page = new TTabSheet98(Form);
      Page->SetName(Name);
      Page->SetPageControl(Pages);
    }
    Pages->SetActivePage(Pages->Pages(0));
  }
  // The caller owns the returned editor, and the tests put it in a unique_ptr at once.
  template <class E> static E* EditorFor(TComponent* C, const char* Property) {
    auto* Editor = new E;
    Editor->Initialize(C, GetPropInfo(C, Property));
    return Editor;
  }
  TForm* Form = nullptr;
  TPageControl98* Pages = nullptr;
};

TEST_F(DesignEditors, ThePackageRegistersTheEditorsOfItsRows) {
  const auto& Props = PropertyEditors();
  ASSERT_EQ(Props.size(), 3u);
  EXPECT_EQ(Props[0].PropertyType, TypeInfoOf<TCompanyText*>());
  EXPECT_EQ(Props[0].ComponentClass, nullptr) << "of any component, whatever its name";
  EXPECT_EQ(Props[0].PropertyName, "");
  EXPECT_EQ(Props[0].EditorClass, TClassProperty::StaticClass());
  EXPECT_EQ(Props[1].ComponentClass, TPageControl98::StaticClass());
  EXPECT_EQ(Props[1].PropertyName, "ActivePage");
  EXPECT_EQ(Props[1].PropertyType, GetPropInfo(Pages, "ActivePage")->PropType);
  EXPECT_EQ(Props[1].EditorClass, TActivePage98Property::StaticClass());
  EXPECT_EQ(Props[2].EditorClass, TMenuItemBitmapsProperty::StaticClass()) << "the menu bar's unit comes last";
  const auto& Comps = ComponentEditors();
  ASSERT_EQ(Comps.size(), 2u);
  EXPECT_EQ(Comps[0].ComponentClass, TPageControl98::StaticClass());
  EXPECT_EQ(Comps[1].ComponentClass, TTabSheet98::StaticClass());
  // Sheets share the page control's editor, so the same verbs are offered when a page is selected.
  EXPECT_EQ(Comps[1].EditorClass, TPageControl98Editor::StaticClass());
}

TEST_F(DesignEditors, TheCaptionTextsExpandIntoTheirProperties) {
  auto* Caption = new TMSOfficeCaption(Form);
  std::unique_ptr<TClassProperty> Editor(EditorFor<TClassProperty>(Caption, "CompanyText"));
  std::vector<std::string> Names;
  for (const TPropInfo* P : Editor->SubProperties()) Names.push_back(P->Name);
  EXPECT_EQ(Names.size(), GetPropList(TCompanyText::StaticClass(), tkProperties).size());
  // Without this, two empty lists would agree in size and the loop below would check nothing.
  EXPECT_FALSE(Names.empty());
  for (const std::string& N : Names) EXPECT_NE(GetPropInfo(Caption->CompanyText(), N), nullptr) << N;
}

TEST_F(DesignEditors, TheActivePageIsChosenAmongTheControlsPages) {
  std::unique_ptr<TActivePage98Property> Editor(EditorFor<TActivePage98Property>(Pages, "ActivePage"));
  EXPECT_EQ(Editor->Values(), (std::vector<std::string>{"Sheet1", "Sheet2", "Sheet3"}));
  EXPECT_EQ(Editor->Value(), "Sheet1");
  // Names are matched without regard to case.
  Editor->SetValue("sheet3");
  EXPECT_EQ(Pages->ActivePage(), Pages->Pages(2));
  EXPECT_THROW(Editor->SetValue("Form1"), EConvertError);
  EXPECT_EQ(Pages->ActivePage(), Pages->Pages(2)) << "a refused name changes nothing";
}

TEST_F(DesignEditors, TheVerbsAddAndStepThroughPagesFromTheControlOrAPage) {
  std::unique_ptr<TPageControl98Editor> OnPage(new TPageControl98Editor);
  OnPage->Initialize(Pages->Pages(1));
  ASSERT_EQ(OnPage->VerbCount(), 3);
  EXPECT_EQ(OnPage->Verb(0), "New Page");
  EXPECT_EQ(OnPage->Control(), Pages);
  // Steps from the active page, not from the page the editor was opened on: going back from page 0
  // wraps to page 2, whereas from page 1 it would reach page 0.
  OnPage->ExecuteVerb(2);   // previous, wrapping round from the first
  EXPECT_EQ(Pages->ActivePage(), Pages->Pages(2));
  OnPage->ExecuteVerb(1);
  EXPECT_EQ(Pages->ActivePage(), Pages->Pages(0));
  OnPage->ExecuteVerb(0);
  ASSERT_EQ(Pages->PageCount(), 4);
  EXPECT_EQ(Pages->ActivePage(), Pages->Pages(3));
  EXPECT_TRUE(Pages->Pages(3)->InheritsFrom(TTabSheet98::StaticClass()));
  // The form owns the new page, as it does the sheets made in SetUp, although the page belongs to
  // the control.
  EXPECT_EQ(Pages->Pages(3)->Owner(), Form);
  // Three verbs have the indexes 0 to 2, so 3 is the first one refused.
  EXPECT_THROW(OnPage->ExecuteVerb(3), EListError);
}

}  // namespace
