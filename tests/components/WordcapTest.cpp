// Tests of the caption painter: the title it composes from its parts and the form's caption,
// painting the title bar (gradient, texts, buttons left alone) in the active and inactive
// states, repainting after a caption change, and the plain caption coming back when it goes,
// also when another subclass was put over its own.
#include "components/Wordcap.h"

#include <gtest/gtest.h>

#include "framework/core/TextForm.h"
#include "framework/win/Windows.h"
#include "tests/components/ComponentsTestForm.h"

namespace ombrix {
namespace {

using namespace fw;
using fw::test::PixelOfColor;
using fw::test::PumpMessages;
using fw::test::ScreenPixelAt;

// The title bar lies outside the client area, so the tests read it from the screen, at places
// worked out from the window's rectangle.
class WordcapTest : public test::TComponentsTest {
protected:
  void SetUp() override {
    TComponentsTest::SetUp();
    Form->SetCaption("Advanced IDE");
    // The gradient test needs the caption buttons these icons bring, as it checks that the painter
    // leaves them alone.
    Form->SetBorderIcons(TBorderIcons{biSystemMenu, biMinimize, biMaximize});
  }
  // The form owns the painter, so a test need not delete it. With the application name hidden and
  // the form's caption from SetUp, the title is "Ombrix Advanced IDE".
  TMSOfficeCaption* MakePainter() {
    auto* Painter = new TMSOfficeCaption(Form);
    Painter->CompanyText()->SetCaption("Ombrix");
    Painter->AppNameText()->SetVisible(false);
    Painter->SetColorActive(clBlue);
    Painter->SetNumColors(256);
    return Painter;
  }
  // The pixels of one row through the middle of the caption bar, in screen coordinates.
  std::vector<uint32_t> CaptionRow() const {
    TRect R;
    GetWindowRect(Form->Handle(), &R);
    const int Y = R.Top + 4 + 9;
    std::vector<uint32_t> Row;
    // Both ends leave out 4 pixels, so the row is 8 shorter than the window is wide and its last
    // entries cover the caption buttons.
    for (int X = R.Left + 4; X < R.Right - 4; ++X) Row.push_back(ScreenPixelAt({X, Y}));
    return Row;
  }
  // A pixel of the bar just left of the caption buttons (screen coordinates).
  uint32_t BarEndPixel() const {
    TRect R;
    GetWindowRect(Form->Handle(), &R);
    return ScreenPixelAt({R.Right - 4 - 60, R.Top + 4 + 2});
  }
};

TEST_F(WordcapTest, TheTitleJoinsTheVisiblePartsAndTakesTheirTextsOffTheFormsCaption) {
  struct TCase {
    const char* Company;
    const char* AppName;
    bool AppVisible;
    const char* FormCaption;
    const char* Title;
  };
  // A visible, non-empty application name is followed by " - ", a company name alone by a space.
  // Parts already at the start of the form's caption are not repeated: "Window" with "Window
  // Browse Objects" stays as it is. The match takes whole words, so "Win" is still put before
  // "Window". An empty form caption leaves no dash behind.
  const TCase Cases[] = {
      {"Ombrix", "Host", true, "Advanced IDE", "Ombrix Host - Advanced IDE"},
      {"Ombrix", "Host", false, "Advanced IDE", "Ombrix Advanced IDE"},
      {"Window", "", false, "Window Browse Objects", "Window Browse Objects"},
      {"Ombrix", "Host", true, "Ombrix Host - Orders", "Ombrix Host - Orders"},
      {"Win", "", false, "Window", "Win Window"},
      {"", "", true, "Form1", "Form1"},
      {"Ombrix", "", true, "", "Ombrix"},
  };
  // An empty visible name would otherwise be replaced by the application's title, and the last two
  // rows of the table would not come out as listed.
  Application->SetTitle("");
  TMSOfficeCaption* Painter = MakePainter();
  for (const TCase& C : Cases) {
    Painter->CompanyText()->SetCaption(C.Company);
    Painter->AppNameText()->SetCaption(C.AppName);
    Painter->AppNameText()->SetVisible(C.AppVisible);
    Form->SetCaption(C.FormCaption);
    EXPECT_EQ(Painter->PaintedTitle(), C.Title) << "form caption '" << C.FormCaption << "'";
  }
  // AppNameText is still visible from the last row of the table, which lets the title stand in for
  // its empty caption here.
  Application->SetTitle("Orders");
  Painter->AppNameText()->SetCaption("");
  Painter->CompanyText()->SetCaption("");
  Form->SetCaption("Main");
  EXPECT_EQ(Painter->PaintedTitle(), "Orders - Main") << "the application's title stands in for an empty name";
  Painter->CaptionText()->SetVisible(false);
  EXPECT_EQ(Painter->PaintedTitle(), "Orders");
}

TEST_F(WordcapTest, ThePainterDrawsAGradientAndItsTextsAndStopsWhenRemoved) {
  ShowForm();
  ASSERT_EQ(GetActiveWindow(), Form->Handle());
  // The plain bar has to be recorded before the painter exists; the later comparisons, up to the
  // return of the plain caption, rest on it.
  const std::vector<uint32_t> Plain = CaptionRow();
  EXPECT_EQ(BarEndPixel(), PixelOfColor(clActiveCaption)) << "the plain caption";

  TMSOfficeCaption* Painter = MakePainter();
  PumpMessages();
  const std::vector<uint32_t> Painted = CaptionRow();
  ASSERT_EQ(Painted.size(), Plain.size());
  const uint32_t End = BarEndPixel();
  EXPECT_NE(End, PixelOfColor(clActiveCaption));
  // Pixels are 0xRRGGBB, so the low byte is the blue part.
  EXPECT_GT(End & 0xFF, 0xE0u) << "near the blue end of the gradient";
  EXPECT_NE(std::vector<uint32_t>(Painted.begin(), Painted.begin() + 60), std::vector<uint32_t>(Plain.begin(), Plain.begin() + 60))
      << "the company text goes before the caption";
  // The bar around the buttons does change colour, so pixels that had the plain caption colour are
  // passed over and the rest of the last 50 are compared.
  for (size_t I = Plain.size() - 50; I < Plain.size(); ++I)
    if (Plain[I] != PixelOfColor(clActiveCaption)) {
      EXPECT_EQ(Painted[I], Plain[I]) << "the caption buttons are left as the window drew them, at " << I;
    }

  // Covered and uncovered, the title bar is painted again the same way.
  RedrawWindow(Form->Handle(), nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
  PumpMessages();
  EXPECT_EQ(CaptionRow(), Painted);

  delete Painter;
  PumpMessages();
  EXPECT_EQ(CaptionRow(), Plain) << "the plain caption is back";
  // A second repaint of the whole frame would bring the gradient back if the painter were still
  // hooked into the window.
  RedrawWindow(Form->Handle(), nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
  PumpMessages();
  EXPECT_EQ(CaptionRow(), Plain) << "and stays";
}

TEST_F(WordcapTest, TheInactiveStateUsesTheInactiveColoursAndACaptionChangeIsPaintedToo) {
  TMSOfficeCaption* Painter = MakePainter();
  Painter->SetColorInactive(clWhite);
  ShowForm();
  const uint32_t ActiveEnd = BarEndPixel();
  TForm* Other = new TForm(Application);
  Other->SetBounds(500, 400, 200, 100);
  Other->Show();
  PumpMessages();
  ASSERT_EQ(GetActiveWindow(), Other->Handle());
  const uint32_t InactiveEnd = BarEndPixel();
  EXPECT_NE(InactiveEnd, ActiveEnd);
  EXPECT_GT(InactiveEnd & 0xFF, 0xE0u) << "towards white";
  // The blue part is high in the active gradient too; a high green part is what tells white from
  // blue.
  EXPECT_GT((InactiveEnd >> 8) & 0xFF, 0xE0u);

  Form->SetFocus();
  PumpMessages();
  // Taken after the form is active again, so that a difference comes from the new caption and not
  // from the change of colours.
  const std::vector<uint32_t> Before = CaptionRow();
  Form->SetCaption("Advanced IDE - Form1");
  PumpMessages();
  EXPECT_EQ(BarEndPixel(), ActiveEnd) << "the gradient is painted again after the caption changed";
  EXPECT_NE(CaptionRow(), Before);
  Painter->SetEnabled(false);
  PumpMessages();
  EXPECT_EQ(BarEndPixel(), PixelOfColor(clActiveCaption)) << "disabled, the plain caption shows";
}

TEST_F(WordcapTest, RemovingThePainterUnderAnotherSubclassKeepsTheChainWhole) {
  ShowForm();
  const std::vector<uint32_t> Plain = CaptionRow();
  TMSOfficeCaption* Painter = MakePainter();
  int Seen = 0;
  // Below is the procedure in place once the painter exists. The lambda keeps calling it after the
  // painter is deleted, so what it refers to must outlive the painter.
  const TWndMethod Below = Form->WindowProc();
  Form->SetWindowProc([&Seen, Below](TMessage& Message) {
    ++Seen;
    Below(Message);
  });
  delete Painter;
  PumpMessages();
  RedrawWindow(Form->Handle(), nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
  PumpMessages();
  EXPECT_GT(Seen, 0);
  EXPECT_EQ(CaptionRow(), Plain) << "the painter left in the chain only passes messages on";
  Form->SetWindowProc(Below);
  Form->SetCaption("Still working");
  EXPECT_EQ(Form->Caption(), "Still working");
}

TEST_F(WordcapTest, SettingsAreReadFromALayoutAndWrittenBack) {
  TForm* Read = new TForm(Application);
  TextToComponent(R"(object Form: TForm
  Caption = 'Window Browse Objects'
  object MSOfficeCaption1: TMSOfficeCaption
    AppNameText.Visible = False
    CaptionText.Font.Style = []
    CompanyText.Caption = 'Window'
    CompanyText.Font.Style = [fsBold, fsItalic]
    NumColors = 256
  end
end)",
                  Read);
  auto* Painter = dyn_cast<TMSOfficeCaption>(Read->FindComponent("MSOfficeCaption1"));
  ASSERT_NE(Painter, nullptr);
  EXPECT_EQ(Painter->Form(), Read);
  EXPECT_EQ(Painter->NumColors(), 256);
  EXPECT_EQ(Painter->CompanyText()->Caption(), "Window");
  EXPECT_EQ(Painter->CompanyText()->Font()->Style(), (TFontStyles{fsBold, fsItalic}));
  EXPECT_FALSE(Painter->AppNameText()->Visible());
  // The form's caption already opens with the company name "Window", so it appears once in the
  // title.
  EXPECT_EQ(Painter->PaintedTitle(), "Window Browse Objects");
  const std::string Text = ComponentToText(Read);
  EXPECT_NE(Text.find("CompanyText.Caption = 'Window'"), std::string::npos) << Text;
  EXPECT_NE(Text.find("NumColors = 256"), std::string::npos) << Text;
  EXPECT_THROW(Painter->SetNumColors(0), EInvalidOperation);
}

TEST_F(WordcapTest, ScreenshotOfAPaintedTitleBar) {
  Form->SetBounds(100, 100, 420, 160);
  TMSOfficeCaption* Painter = MakePainter();
  // MakePainter hides this part; shown, it gives the picture the full title "Ombrix Host -
  // Advanced IDE".
  Painter->AppNameText()->SetVisible(true);
  Painter->AppNameText()->SetCaption("Host");
  ShowForm();
  EXPECT_TRUE(fw::test::SaveWindowScreenshot(Form->Handle(), fw::test::DocsPicturePath("wordcap")));
}

}  // namespace
}  // namespace ombrix
