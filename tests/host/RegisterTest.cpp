// Tests of the design-time registration: the palette pages the package fills, the order of the
// registering units, and the editor registries.
#include <gtest/gtest.h>

#include "components/MainMenu97.h"
#include "framework/core/Classes.h"
#include "framework/core/Streams.h"
#include "framework/core/SysUtils.h"
#include "framework/graphics/Graphics.h"
#include "framework/ui/Forms.h"
#include "host/DesignEditors.h"
#include "host/OmbrixMan.h"
#include "host/Register.h"

namespace {

using namespace fw;
using namespace ombrix;

// A component that the package does not register itself, so its presence on a page can only come
// from a test.
class TPaletteThing : public TComponent {
  FW_COMPONENT(TPaletteThing, TComponent)
public:
  using TComponent::TComponent;
};
FW_PUBLISHED(TPaletteThing) {}

// An editor class of the tests: what the registries keep is only its class.
class TThingEditor : public TObject {
  FW_OBJECT(TThingEditor, TObject)
};
FW_PUBLISHED(TThingEditor) {}

class Registration : public ::testing::Test {
protected:
  void SetUp() override {
    InitApplication();     // the start-up registers the libraries and the package once
    UnregisterPackage();   // start from empty registries
    SavedPEdit = RegisteringUnits()[3].Register;
  }
  void TearDown() override {
    UnregisterPackage();
    SetUnitRegister("PEdit", SavedPEdit);
  }
  TRegisterProc SavedPEdit = nullptr;
  static std::vector<std::string> NamesOn(const std::string& Page) {
    std::vector<std::string> Names;
    if (const TPalettePage* P = FindPalettePage(Page))
      for (TClass C : P->Classes) Names.push_back(C->Name);
    return Names;
  }
};

TEST_F(Registration, ThePackagePutsTheFormEditOnKetroAndTheManagerNowhere) {
  RegisterPackage();
  RegisterPackage();   // the environment loads the library once; a second call adds nothing
  // The designer's library, linked as a host links, has filled the IDE's row; the three
  // components a host developer uses, in the order of their units.
  EXPECT_EQ(NamesOn("Ketro"), (std::vector<std::string>{"TPropertiesComponent", "TIde", "TOmbrixFormEdit"}));
  EXPECT_EQ(NamesOn("Toolbar97"), (std::vector<std::string>{"TToolbar97", "TDock97", "TToolbarButton97",
                                                             "TToolbarSep97", "TEdit97"}));
  for (const TPalettePage& Page : PalettePages())
    for (TClass C : Page.Classes) EXPECT_FALSE(C->InheritsFrom(TOmbrixManager::StaticClass())) << Page.Name;
  EXPECT_EQ(GetClass("TOmbrixFormEdit"), TOmbrixFormEdit::StaticClass());
  // The extra components' pages; the tab sheet is known to the stream though on no page.
  const std::pair<const char*, std::vector<std::string>> Pages[] = {
      {"Additional", {"TColorCombo"}},
      {"New", {"TOptionBox97", "TMainMenu97"}},
      {"Freeware", {"TMSOfficeCaption"}},
      {"Exemples", {"TTabControl98", "TPageControl98"}},
  };
  for (const auto& [Page, Names] : Pages) EXPECT_EQ(NamesOn(Page), Names) << Page;
  EXPECT_NE(GetClass("TTabSheet98"), nullptr);
}

TEST_F(Registration, ThePaletteGlyphOfTheFormEditIsACompiledInResourceNamedByItsClass) {
  RegisterPackage();
  TBitmap Glyph;
  Glyph.LoadFromResourceName(nullptr, "TOmbrixFormEdit");   // names compare without case
  EXPECT_EQ(Glyph.Width(), 24);
  EXPECT_EQ(Glyph.Height(), 24);
  EXPECT_EQ(Glyph.ScanLine(23)[0], 0x008080u) << "the bottom-left pixel tells the transparent colour";
  EXPECT_NE(Glyph.ScanLine(12)[12], Glyph.ScanLine(23)[0]) << "something is drawn";
  TResourceStream File("TOMBRIXFORMEDIT");
  EXPECT_EQ(Glyph.PixelFormat(), pf4bit) << "a 16-colour bitmap";
  EXPECT_EQ(File.Size(), 14 + 40 + 16 * 4 + 24 * 12);   // the file as it is: palette, 4 bits a pixel
  // A missing name fails as the classic call does, and the bitmap keeps its image.
  try {
    Glyph.LoadFromResourceName(nullptr, "TNoSuchGlyph");
    ADD_FAILURE() << "a missing resource loaded";
  } catch (const EResNotFound& E) {
    EXPECT_EQ(E.Message(), "Resource TNoSuchGlyph not found");
  }
  EXPECT_EQ(Glyph.Width(), 24);
}

TEST_F(Registration, UnitsRegisterInTheLibrarysOrder) {
  std::vector<std::string> Units;
  for (const TRegisteringUnit& U : RegisteringUnits()) Units.push_back(U.UnitName);
  EXPECT_EQ(Units, (std::vector<std::string>{"colorcombo", "TB97", "OptionBox97", "PEdit", "Wordcap", "TabControl98",
                                             "PageControl98", "OmIde", "OmbrixMan", "MainMenu97Reg"}));
  // A unit that fills its row later registers before the units after it.
  SetUnitRegister("PEdit", [] { RegisterComponents("Ketro", {TPaletteThing::StaticClass()}); });
  RegisterPackage();
  EXPECT_EQ(NamesOn("Ketro"), (std::vector<std::string>{"TPaletteThing", "TIde", "TOmbrixFormEdit"}));
  EXPECT_THROW(SetUnitRegister("NoSuchUnit", nullptr), EInvalidOperation);
}

TEST_F(Registration, TheMenuBarsUnitRegistersItsBitmapsEditorForEveryBitmapsPropertyOfTheBar) {
  MainMenu97Reg::Register();
  EXPECT_EQ(NamesOn("New"), (std::vector<std::string>{"TMainMenu97"}));
  ASSERT_EQ(PropertyEditors().size(), 1u);
  const TPropertyEditorReg& Row = PropertyEditors()[0];
  EXPECT_EQ(Row.PropertyType, TypeInfoOf<TMenuItemBitmaps*>());
  EXPECT_EQ(Row.ComponentClass, TMainMenu97::StaticClass());
  EXPECT_EQ(Row.PropertyName, "") << "whatever its name";
  EXPECT_EQ(Row.EditorClass, TMenuItemBitmapsProperty::StaticClass());
}

TEST_F(Registration, RegisterComponentsKeepsPagesAndClassesInOrder) {
  RegisterComponents("Samples", {TPaletteThing::StaticClass()});
  RegisterComponents("Ketro", {TOmbrixFormEdit::StaticClass()});
  // The page exists already, so the class is appended to it. The palette stays at two pages, and
  // Samples keeps its first place.
  RegisterComponents("Samples", {TOmbrixFormEdit::StaticClass()});
  ASSERT_EQ(PalettePages().size(), 2u);
  EXPECT_EQ(PalettePages()[0].Name, "Samples");
  EXPECT_EQ(NamesOn("Samples"), (std::vector<std::string>{"TPaletteThing", "TOmbrixFormEdit"}));
  EXPECT_EQ(FindPalettePage("samples"), nullptr) << "page names are exact";
  EXPECT_EQ(GetClass("TPaletteThing"), TPaletteThing::StaticClass()) << "known to the stream";
  EXPECT_THROW(RegisterComponents("", {TPaletteThing::StaticClass()}), EInvalidOperation);
  // TThingEditor descends from TObject and not from TComponent, so it cannot go on the palette.
  EXPECT_THROW(RegisterComponents("Samples", {TThingEditor::StaticClass()}), EInvalidOperation);
  // Still the two classes from before the refused calls.
  EXPECT_EQ(NamesOn("Samples").size(), 2u) << "a refused call registers nothing";
}

TEST_F(Registration, EditorRegistriesKeepWhatWasRegistered) {
  RegisterPropertyEditor(TypeInfoOf<std::string>(), nullptr, "", TThingEditor::StaticClass());
  RegisterPropertyEditor(TypeInfoOf<int32_t>(), TPaletteThing::StaticClass(), "Tag", TThingEditor::StaticClass());
  RegisterComponentEditor(TPaletteThing::StaticClass(), TThingEditor::StaticClass());
  // The two registrations are kept as separate entries in the order of the calls, so index 1 is
  // the one made for TPaletteThing and Tag.
  ASSERT_EQ(PropertyEditors().size(), 2u);
  EXPECT_EQ(PropertyEditors()[1].ComponentClass, TPaletteThing::StaticClass());
  EXPECT_EQ(PropertyEditors()[1].PropertyName, "Tag");
  ASSERT_EQ(ComponentEditors().size(), 1u);
  EXPECT_EQ(ComponentEditors()[0].EditorClass, TThingEditor::StaticClass());
  // Clears entries made by direct calls too, not only those of RegisterPackage. TearDown calls it
  // again, so it must also work on empty registries.
  UnregisterPackage();
  EXPECT_TRUE(PropertyEditors().empty());
  EXPECT_TRUE(PalettePages().empty());
}

}  // namespace
