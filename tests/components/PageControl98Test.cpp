// Tests of the 98 page and tab controls: stepping through pages with wrap-around and the change
// notification, coloured and owner-drawn tabs on the screen, choosing tabs of the tab control
// with the mouse (OnChanging may refuse), and both read from a layout.
#include "components/PageControl98.h"

#include <gtest/gtest.h>

#include "framework/core/TextForm.h"
#include "framework/win/Windows.h"
#include "tests/components/ComponentsTestForm.h"

namespace ombrix {
namespace {

using namespace fw;
using fw::test::PixelOf;
using fw::test::PixelOfColor;
using fw::test::PumpMessages;

// Counts the OnChange calls of a page control whose sheets are made in the order of the captions
// given.
class PageControl98Test : public test::TComponentsTest {
protected:
  TPageControl98* MakePages(std::initializer_list<const char*> Captions) {
    auto* Pages = Add<TPageControl98>(Bounds(10, 10, 300, 200));
    for (const char* Caption : Captions) {
      // The form owns the sheet; SetPageControl is what makes it a page.
      auto* Sheet = new TTabSheet98(Form);
      Sheet->SetCaption(Caption);
      Sheet->SetPageControl(Pages);
    }
    // The handler is set after the pages are added, so a change of page while filling the control
    // would not be counted and Changes starts from 0.
    Pages->OnChange = [this](TObject*) { ++Changes; };
    return Pages;
  }
  // A point inside the face of tab Index, clear of its caption.
  static TPoint FacePoint(TPageControl98* Pages, int Index) {
    const TRect R = Pages->TabRect(Index);
    return {R.Left + 3, R.Top + 3};
  }
  int Changes = 0;
};

TEST_F(PageControl98Test, SelectNextPageStepsBothWaysWrapsAroundAndAnnouncesEachChange) {
  TPageControl98* Pages = MakePages({"Standard", "Additional", "Hidden", "System"});
  ASSERT_EQ(Pages->PageCount(), 4);
  // Hiding the tab takes the page out of the tab row but not out of the page list. System
  // therefore keeps page index 3 while its tab index drops to 2.
  Pages->Pages(2)->SetTabVisible(false);
  EXPECT_EQ(Pages->ActivePageIndex(), 0);
  EXPECT_EQ(Pages->Pages(3)->PageIndex(), 3);
  struct TStep {
    bool Forward;
    const char* Active;
  };
  // From Standard, forward goes to Additional, over Hidden to System and round to Standard;
  // backward goes round to System and over Hidden to Additional. The refusal check below relies on
  // ending at Additional.
  const TStep Steps[] = {{true, "Additional"}, {true, "System"}, {true, "Standard"},
                         {false, "System"},    {false, "Additional"}};
  int Expected = 0;
  for (const TStep& S : Steps) {
    Pages->SelectNextPage(S.Forward);
    EXPECT_EQ(Pages->ActivePage()->Caption(), S.Active) << "the hidden tab is skipped, the ends wrap";
    // Expected grows by one per step, so both a missing and a doubled notification fail at the
    // step that caused it.
    EXPECT_EQ(Changes, ++Expected);
  }
  EXPECT_EQ(Pages->PageOfTab(2), Pages->Pages(3)) << "tabs count the pages shown";
  EXPECT_EQ(Pages->PageOfTab(3), nullptr);
  // The answer goes back through the reference Allow. A refused step must leave the page as it was
  // and must not call OnChange either.
  Pages->OnChanging = [](TObject*, bool& Allow) { Allow = false; };
  Pages->SelectNextPage(true);
  EXPECT_EQ(Pages->ActivePage()->Caption(), "Additional") << "OnChanging may refuse";
  EXPECT_EQ(Changes, Expected);
}

TEST_F(PageControl98Test, TabsShowTheirPagesColourOrWhatOnDrawTabPaints) {
  TPageControl98* Pages = MakePages({"One", "Two", "Three"});
  // Pages() returns the general page type. The cast holds because MakePages puts only TTabSheet98
  // objects into the control.
  static_cast<TTabSheet98*>(Pages->Pages(1))->SetTabColor(clRed);
  static_cast<TTabSheet98*>(Pages->Pages(0))->SetTabColor(clLime);
  ShowForm();
  EXPECT_EQ(PixelOf(Pages, FacePoint(Pages, 1)), PixelOfColor(clRed));
  EXPECT_EQ(PixelOf(Pages, FacePoint(Pages, 0)), PixelOfColor(clLime)) << "the chosen tab too";
  EXPECT_EQ(PixelOf(Pages, FacePoint(Pages, 2)), PixelOfColor(clBtnFace)) << "the default colour keeps the plain face";
  fw::test::SaveWindowScreenshot(Form->Handle(), fw::test::ScreenshotPath("pagecontrol98"));

  std::vector<std::pair<int, bool>> Drawn;
  // Fills the whole rectangle, so yellow at a face point shows that the handler's painting
  // replaced the red and lime set above.
  Pages->OnDrawTab = [&](TCustomTabControl* Control, int Index, const TRect& Rect, bool Active) {
    Drawn.push_back({Index, Active});
    Control->Canvas()->Brush()->SetColor(clYellow);
    Control->Canvas()->FillRect(Rect);
  };
  // Switched on after the handler is in place, so the first owner-drawn repaint already reaches
  // it.
  Pages->SetOwnerDraw(true);
  PumpMessages();
  // Page 0 is chosen, so it comes after 1 and 2. The whole list is compared, so a tab drawn twice
  // would fail too.
  EXPECT_EQ(Drawn, (std::vector<std::pair<int, bool>>{{1, false}, {2, false}, {0, true}})) << "the chosen tab last";
  for (int I = 0; I < 3; ++I) EXPECT_EQ(PixelOf(Pages, FacePoint(Pages, I)), PixelOfColor(clYellow)) << "tab " << I;
}

TEST_F(PageControl98Test, PagesAndTheirColoursAreReadFromALayout) {
  TForm* Read = new TForm(Application);
  // ActivePage names Sheet2 before Sheet2 has been read, so the choice has to wait until the page
  // exists.
  TextToComponent(R"(object Form: TForm
  object PageControlsNew: TPageControl98
    Left = 4
    Top = 4
    Width = 200
    Height = 120
    ActivePage = Sheet2
    object Sheet1: TTabSheet98
      Caption = 'Standard'
    end
    object Sheet2: TTabSheet98
      Caption = 'Additional'
      TabColor = clAqua
    end
  end
end)",
                  Read);
  auto* Pages = dyn_cast<TPageControl98>(Read->FindComponent("PageControlsNew"));
  ASSERT_NE(Pages, nullptr);
  ASSERT_EQ(Pages->PageCount(), 2);
  EXPECT_EQ(Pages->ActivePage()->Name(), "Sheet2");
  EXPECT_EQ(static_cast<TTabSheet98*>(Pages->Pages(1))->TabColor(), clAqua);
  const std::string Text = ComponentToText(Read);
  EXPECT_NE(Text.find("TabColor = clAqua"), std::string::npos) << Text;
  EXPECT_NE(Text.find("object Sheet1: TTabSheet98"), std::string::npos) << Text;
}

// The tab control has strings in place of pages, so the tests watch TabIndex and a log of the
// OnChange calls.
class TabControl98Test : public test::TComponentsTest {
protected:
  TTabControl98* MakeTabs() {
    auto* Tabs = Add<TTabControl98>(Bounds(10, 10, 300, 120));
    for (const char* S : {"Forms", "Units", "Data"}) Tabs->Tabs()->Add(S);
    // Logs the index as the handler finds it: "change 2;" shows that TabIndex already has its new
    // value when OnChange runs.
    Tabs->OnChange = [this, Tabs](TObject*) { Log += "change " + std::to_string(Tabs->TabIndex()) + ";"; };
    return Tabs;
  }
  static TPoint TabCenter(TTabControl98* Tabs, int Index) {
    const TRect R = Tabs->TabRect(Index);
    return {(R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2};
  }
  std::string Log;
};

TEST_F(TabControl98Test, ClickingATabChoosesItUnlessOnChangingRefuses) {
  TTabControl98* Tabs = MakeTabs();
  // Adding tabs chooses none of them; -1 stands for no choice.
  EXPECT_EQ(Tabs->TabIndex(), -1);
  Tabs->SetTabIndex(0);
  EXPECT_EQ(Log, "") << "a choice in code fires nothing";
  ShowForm();
  fw::test::Click(Tabs, TabCenter(Tabs, 2));
  EXPECT_EQ(Tabs->TabIndex(), 2);
  EXPECT_EQ(Log, "change 2;");
  // Captured by reference, so the one handler first refuses and later allows the same click.
  bool Allow = false;
  Tabs->OnChanging = [&](TObject*, bool& AllowChange) { AllowChange = Allow; };
  fw::test::Click(Tabs, TabCenter(Tabs, 1));
  EXPECT_EQ(Tabs->TabIndex(), 2) << "refused";
  Allow = true;
  fw::test::Click(Tabs, TabCenter(Tabs, 1));
  EXPECT_EQ(Tabs->TabIndex(), 1);
  // Three tabs allow indexes up to 2, so 3 throws.
  EXPECT_THROW(Tabs->SetTabIndex(3), EListError);
  // Tab 1 is chosen. Deleting tab 2 first leaves the other indexes alone; deleting tab 1 then
  // removes the choice itself, and the index falls back to 0.
  Tabs->Tabs()->Delete(2);
  Tabs->Tabs()->Delete(1);
  EXPECT_EQ(Tabs->TabIndex(), 0) << "the choice goes with its tab";
}

TEST_F(TabControl98Test, OwnerDrawnTabsArePaintedByOnDrawTabAndReadFromALayout) {
  TTabControl98* Tabs = MakeTabs();
  // Choosing the middle tab makes the order telling: 0, 2, 1 cannot come from a plain
  // left-to-right pass.
  Tabs->SetTabIndex(1);
  std::vector<std::pair<int, bool>> Drawn;
  Tabs->OnDrawTab = [&](TCustomTabControl* Control, int Index, const TRect& Rect, bool Active) {
    Drawn.push_back({Index, Active});
    // The colour depends on Active, so the pixels checked below confirm the flag as well as the
    // painting.
    Control->Canvas()->Brush()->SetColor(Active ? clYellow : clTeal);
    Control->Canvas()->FillRect(Rect);
  };
  ShowForm();
  EXPECT_TRUE(Drawn.empty()) << "only with OwnerDraw";
  Tabs->SetOwnerDraw(true);
  PumpMessages();
  EXPECT_EQ(Drawn, (std::vector<std::pair<int, bool>>{{0, false}, {2, false}, {1, true}}));
  EXPECT_EQ(PixelOf(Tabs, TabCenter(Tabs, 1)), PixelOfColor(clYellow));
  EXPECT_EQ(PixelOf(Tabs, TabCenter(Tabs, 0)), PixelOfColor(clTeal));

  TForm* Read = new TForm(Application);
  // TabIndex arrives while the control has no tabs yet. SetTabIndex throws for an index out of
  // range, so a value read from a layout has to be held until the strings are there.
  TextToComponent(R"(object Form: TForm
  object TabControl1: TTabControl98
    TabIndex = 1
    OwnerDraw = True
    Tabs.Strings = (
      'One'
      'Two')
  end
end)",
                  Read);
  auto* ReadTabs = dyn_cast<TTabControl98>(Read->FindComponent("TabControl1"));
  ASSERT_NE(ReadTabs, nullptr);
  EXPECT_EQ(ReadTabs->TabIndex(), 1) << "the index read before the tabs holds once they are there";
  EXPECT_EQ(ReadTabs->Tabs()->Count(), 2);
  EXPECT_TRUE(ReadTabs->OwnerDraw());
}

}  // namespace
}  // namespace ombrix
