// The picture of a form with docks and toolbars kept for people (docs/toolbars.png): two
// toolbars of glyph buttons in the top dock, a column of tools in the left dock, a floating
// toolbar, a button under the mouse and buttons held down.
#include <gtest/gtest.h>

#include "framework/controls/ExtCtrls.h"
#include "toolbars/ToolbarTestForm.h"

namespace fw {
namespace {

using test::TTestGlyph;

// The helpers build toolbars from a list of glyphs and reach their buttons by index. The test sets
// up the whole form before showing it, moves the mouse last, checks the main facts of the layout
// and then saves the window as the picture.
class ScreenshotTest : public test::TToolbarTest {
protected:
  TToolbar97* Toolbar(const std::string& Name, const std::string& Caption, TDock97* Dock, int Row, int Pos,
                      std::initializer_list<TTestGlyph> Glyphs) {
    // No buttons are asked for here, because AddToolbar would give them all the same glyph; the
    // loop adds the listed ones.
    TToolbar97* T = AddToolbar(Name, Dock, 0, Row, Pos);
    T->SetCaption(Caption);
    for (TTestGlyph G : Glyphs) AddButton(T, G);
    return T;
  }
  TToolbarSep97* Separator(TToolbar97* T) {
    auto* Sep = new TToolbarSep97(Form);
    Sep->SetParent(T);
    return Sep;
  }
  // Index counts all child controls in the order they were added, separators included, and the
  // cast is unchecked, so the caller must pass the index of a button.
  static TToolbarButton97* Button(TToolbar97* T, int Index) {
    return static_cast<TToolbarButton97*>(T->Controls(Index));
  }
};

TEST_F(ScreenshotTest, AFormWithDocksAndToolbars) {
  Form->SetBounds(40, 40, 600, 400);
  Form->SetCaption("Toolbar97");
  TDock97* Top = AddDock("Top", dpTop);
  Top->SetBoundLines({blBottom});
  TDock97* Left = AddDock("Left", dpLeft);
  // The lowered white panel takes the client area the docks leave free and stands for the form's
  // work area.
  auto* Work = new TPanel(Form);
  Work->SetParent(Form);
  Work->SetAlign(alClient);
  Work->SetBevelOuter(bvLowered);
  Work->SetColor(clWindow);
  Work->SetCaption("");

  TToolbar97* Standard = Toolbar("Standard", "Standard", Top, 0, 0, {TTestGlyph::New, TTestGlyph::Open, TTestGlyph::Save});
  Separator(Standard);
  auto* Font = new TEdit97(Form);
  Font->SetParent(Standard);
  Font->SetWidth(96);
  Font->SetText("Arial");
  Font->SetAutoSelect(false);
  TToolbar97* Format = Toolbar("Format", "Formatting", Top, 0, 220, {TTestGlyph::Bold, TTestGlyph::Italic});
  Separator(Format);
  for (TTestGlyph G : {TTestGlyph::AlignLeft, TTestGlyph::AlignCenter, TTestGlyph::AlignRight}) {
    TToolbarButton97* B = AddButton(Format, G);
    B->SetGroupIndex(1);
  }
  // Bold is 0, Italic 1, the separator 2, so index 3 is the AlignLeft button.
  Button(Format, 3)->SetDown(true);
  // Bold gets a group of its own, so it stays down independently of the alignment buttons;
  // AllowAllUp lets the one button of that group be released again.
  Button(Format, 0)->SetGroupIndex(2);
  Button(Format, 0)->SetAllowAllUp(true);
  Button(Format, 0)->SetDown(true);
  TToolbar97* Tools = Toolbar("Tools", "Tools", Left, 0, 0,
                              {TTestGlyph::Arrow, TTestGlyph::Rectangle, TTestGlyph::Ellipse, TTestGlyph::Letter});
  for (int I = 0; I < 4; ++I) Button(Tools, I)->SetGroupIndex(3);
  Button(Tools, 0)->SetDown(true);

  TToolbar97* Colours = Toolbar("Colours", "Colours", nullptr, 0, 0, {});
  for (const char* Caption : {"Red", "Fill"}) {
    TToolbarButton97* B = AddButton(Colours, TTestGlyph::RedSquare);
    B->SetCaption(Caption);
    B->SetWidth(52);
  }
  // A floating position is in screen coordinates, so the point inside the form is converted.
  Colours->SetFloatingPosition(Form->ClientToScreen({330, 200}));
  ShowForm();
  // The form must be on the screen before the mouse moves, so that the Open button is drawn as the
  // one under it.
  test::MoveMouseTo(Button(Standard, 1));

  EXPECT_TRUE(Colours->Floating());
  EXPECT_TRUE(IsWindowVisible(FloatingHandle(Colours)));
  // Both upper toolbars were given row 0, at 0 and 220; a second row would mean they no longer fit
  // side by side.
  EXPECT_EQ(Top->RowCount(), 1);
  EXPECT_EQ(Tools->Orientation(), TToolbarOrientation::Vertical);
  // A run of this test writes the picture in the documentation anew.
  EXPECT_TRUE(test::SaveWindowScreenshot(Form->Handle(), test::DocsPicturePath("toolbars")));
}

}  // namespace
}  // namespace fw
