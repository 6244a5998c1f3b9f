// The fixture the toolbar tests share: a form on the headless screen with docks and toolbars of
// flat buttons made at run time, a log of the docking events, and glyphs drawn here.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/toolbars/TB97.h"
#include "framework/ui/Forms.h"
#include "support/UiTestSupport.h"

namespace fw::test {

// The pictures the tests give their buttons, 16 x 16, transparent (clFuchsia) around them.
enum class TTestGlyph : uint8_t {
  New, Open, Save, Bold, Italic, AlignLeft, AlignCenter, AlignRight, Arrow, Rectangle, Ellipse,
  Letter, RedSquare
};
std::unique_ptr<TBitmap> MakeGlyph(TTestGlyph Glyph);

class TToolbarTest : public TUiTest {
protected:
  void SetUp() override;

  // A dock owned by the form and on it.
  TDock97* AddDock(const std::string& Name, TDockPosition Position);
  // A toolbar owned by the form with Buttons buttons of 23 x 22, docked into Dock (or floating
  // when nullptr) at Row and Pos.
  TToolbar97* AddToolbar(const std::string& Name, TDock97* Dock, int Buttons = 3, int Row = 0, int Pos = -1);
  TToolbarButton97* AddButton(TToolbar97* Toolbar, TTestGlyph Glyph);

  // Log gets "Top inserts Bar1", "Top removes Bar1" and "Bar1 dock changed" as they happen.
  void Watch(TDock97* Dock);
  void Watch(TToolbar97* Toolbar);
  std::vector<std::string> TakeLog();

  void ShowForm();
  // The centre of the toolbar's grip, in its client coordinates.
  static TPoint GripPoint(const TToolbar97* Toolbar);
  // A point of the floating window's caption (screen), or of its close button.
  static TPoint CaptionPoint(const TToolbar97* Toolbar);
  static TPoint CloseButtonPoint(const TToolbar97* Toolbar);   // (-1, -1) when it has none
  static TRect ScreenRect(const TControl* Control);
  // The floating window's handle; nullptr when it has none.
  static HWND FloatingHandle(const TToolbar97* Toolbar);

  TForm* Form = nullptr;
  std::vector<std::string> Log;
};

}  // namespace fw::test
