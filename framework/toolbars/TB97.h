// Docking toolbars: docks along the edges of a form that hold toolbars in rows, toolbars that are
// docked or float in a small tool window of their own, flat toolbar buttons, separators, the
// flat edit, and the store of toolbar positions in the registry.
//
// Sections: types · event types · TDock97 · TToolbar97 · TFloatingWindowParent97 ·
// TToolbarButton97 · TToolbarSep97 · TEdit97 · unit-level routines.
//
// Sources: TB97.cpp (registration, drawing shared by the units), TB97Dock.cpp (docks and their
// rows), TB97Toolbar.cpp (toolbars: docking, floating, layout, painting), TB97Float.cpp (the
// floating window and how it follows its form), TB97Drag.cpp (dragging toolbars), TB97Button.cpp
// (buttons and separators), TB97Edit.cpp (the flat edit), TB97Positions.cpp (the position store).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/toolbars/Forward.h"
#include "framework/controls/Buttons.h"
#include "framework/ui/Controls.h"
#include "framework/controls/StdCtrls.h"

namespace fw {

namespace toolbars_detail {
class TToolbarDrag;
struct TDropTarget;
void FormWindowChanged(TWinControl* Form, bool Reordered);
}

// ---- Types ------------------------------------------------------------------------------------

enum TDockPosition : uint8_t { dpTop, dpBottom, dpLeft, dpRight };
FW_ENUM(TDockPosition, dpTop, dpBottom, dpLeft, dpRight)

// The edges of a dock that show an etched line.
enum TDockBoundLinesValues : uint8_t { blTop, blBottom, blLeft, blRight };
FW_ENUM(TDockBoundLinesValues, blTop, blBottom, blLeft, blRight)
using TDockBoundLines = TSet<TDockBoundLinesValues>;
FW_SET(TDockBoundLines, TDockBoundLinesValues)

// What the user may do with a toolbar by dragging it: anything, move it between docks only, or
// move it only within its dock.
enum TDockMode : uint8_t { dmCanFloat, dmCannotFloat, dmCannotFloatOrChangeDocks };
FW_ENUM(TDockMode, dmCanFloat, dmCannotFloat, dmCannotFloatOrChangeDocks)

// What a toolbar button shows.
enum TButtonDisplayMode : uint8_t { dmBoth, dmGlyphOnly, dmTextOnly };
FW_ENUM(TButtonDisplayMode, dmBoth, dmGlyphOnly, dmTextOnly)

// Toolbars lay their controls out in a row, or in a column in left and right docks.
enum class TToolbarOrientation : uint8_t { Horizontal, Vertical };

// ---- Event types --------------------------------------------------------------------------------

// A toolbar was docked into (Inserting) or removed from the dock, also by being destroyed while
// docked (Bar is then being destroyed: only its identity and name may be used).
struct TInsertRemoveEvent : TEvent<void(TObject* Sender, bool Inserting, TToolbar97* Bar)> {
  using TEvent::TEvent;
};
FW_METHOD_TYPE(TInsertRemoveEvent, "Sender: TObject; Inserting: Boolean; Bar: TToolbar97")

// ---- TDock97 ------------------------------------------------------------------------------------

// A docking area along one edge of its parent: it holds toolbars in rows (columns in left and
// right docks) and is exactly as thick as its rows, so a dock without visible toolbars takes no
// room (1 pixel with FixAlign, 9 pixels while designed so that it can be picked).
class TDock97 : public TCustomControl {
  FW_COMPONENT(TDock97, TCustomControl)
public:
  explicit TDock97(TComponent* AOwner);
  ~TDock97() override;

  // Placement: Position sets the alignment (dpTop is alTop ...).
  TDockPosition Position() const { return FPosition; }
  void SetPosition(TDockPosition Value);
  TToolbarOrientation Orientation() const;
  bool LimitToOneRow() const { return FLimitToOneRow; }
  void SetLimitToOneRow(bool Value);
  // Keeps an empty dock one pixel thick, so that it keeps its place in its parent's alignment
  // order among the other bars of that edge.
  bool FixAlign() const { return FFixAlign; }
  void SetFixAlign(bool Value);

  // Look: the background colour is Color (clBtnFace); Background, when not empty, is tiled
  // over it.
  TDockBoundLines BoundLines() const { return FBoundLines; }
  void SetBoundLines(TDockBoundLines Value);
  TBitmap* Background() const { return FBackground.get(); }
  void SetBackground(TBitmap* Value);

  // The docked toolbars, hidden ones included, by row and then along the row.
  int ToolbarCount() const;
  TToolbar97* Toolbars(int Index) const;   // EListError outside 0 .. ToolbarCount() - 1
  // The rows that hold a visible toolbar.
  int RowCount() const { return int(FRows.size()); }

  // Arranging: between BeginUpdate and EndUpdate the rows are arranged once, at the end.
  void BeginUpdate();
  void EndUpdate();

  // Events
  TInsertRemoveEvent OnInsertRemoveBar;

protected:
  virtual void InsertRemoveBar(bool Inserting, TToolbar97* Bar);
  void AlignControls(TControl* AControl, TRect& Rect) override;
  void CreateWnd() override;
  void Paint() override;
  void WndProc(TMessage& Message) override;

private:
  friend class TToolbar97;
  friend class toolbars_detail::TToolbarDrag;

  // One row (a column in vertical docks) as arranged: its toolbars' common row number and
  // where it lies across the dock, in client coordinates.
  struct TRowBand {
    int Row = 0;
    int Start = 0;
    int Size = 0;
  };

  // Where rows go: the client area less the bound lines.
  TRect InnerRect() const;
  // The thickness the dock needs for its visible rows.
  int NeededThickness() const;
  void ArrangeToolbars();
  void Rearrange();
  // Renumbers the rows 0, 1, ... in their order, keeping empty rows out.
  void CompactRows();
  // Makes room for a new row Row: the toolbars from that row on, except Bar, move one row on.
  void InsertRow(int Row, const TToolbar97* Bar);
  std::vector<TToolbar97*> DockedToolbars() const;
  void OrientationChanged();
  void BackgroundChanged(TObject* Sender);

  TDockPosition FPosition = dpTop;
  bool FLimitToOneRow = false;
  bool FFixAlign = false;
  TDockBoundLines FBoundLines;
  std::unique_ptr<TBitmap> FBackground;
  std::vector<TRowBand> FRows;   // as last arranged
  const TControl* FLeaving = nullptr;   // a toolbar being removed, left out of the rows
};

// ---- TToolbar97 ---------------------------------------------------------------------------------

// A bar of controls laid out in a row (a column in left and right docks) that is docked in a
// TDock97 or floats in a tool window of its own titled with its Caption. The user drags it by
// the grip on its left (top) edge between docks and out to float, and a floating one by its
// caption onto a dock. A toolbar may only be placed on a dock (EInvalidOperation otherwise).
class TToolbar97 : public TCustomControl {
  FW_COMPONENT(TToolbar97, TCustomControl)
public:
  explicit TToolbar97(TComponent* AOwner);
  ~TToolbar97() override;

  // Docking. Assigning DockedTo docks the toolbar at once, or floats it for nullptr; a left or
  // right dock raises EInvalidOperation when CanDockLeftRight is False.
  TDock97* DockedTo() const;
  void SetDockedTo(TDock97* Value);
  bool Floating() const;
  // The dock the toolbar prefers (a double click on the floating caption docks it there).
  TDock97* DefaultDock() const { return FDefaultDock; }
  void SetDefaultDock(TDock97* Value);
  // The dock it was last docked to; nullptr when none (or when that dock is gone).
  TDock97* LastDock() const { return FLastDock; }
  int DockRow() const { return FDockRow; }
  void SetDockRow(int Value);
  // Pixels along the row from the dock's start; -1 places it after the others of its row.
  // The arrangement may push a toolbar further along (never back) so that none overlap.
  int DockPos() const { return FDockPos; }
  void SetDockPos(int Value);
  TDockMode DockMode() const { return FDockMode; }
  void SetDockMode(TDockMode Value) { FDockMode = Value; }
  bool CanDockLeftRight() const { return FCanDockLeftRight; }
  void SetCanDockLeftRight(bool Value) { FCanDockLeftRight = Value; }
  bool CanDockTo(const TDock97* Dock) const;
  TToolbarOrientation Orientation() const;

  // Floating. FloatingPosition is the screen position of the floating window's corner; until
  // set (or until the toolbar first floats) it is where the toolbar stands when it floats.
  TPoint FloatingPosition() const;
  void SetFloatingPosition(TPoint Value);
  int FloatingLeft() const { return FloatingPosition().X; }
  void SetFloatingLeft(int Value) { SetFloatingPosition({Value, FloatingPosition().Y}); }
  int FloatingTop() const { return FloatingPosition().Y; }
  void SetFloatingTop(int Value) { SetFloatingPosition({FloatingPosition().X, Value}); }
  // The width at which the floating toolbar wraps its controls into rows; 0 keeps one row.
  // Resizing the floating window by its frame sets it.
  int FloatingRightX() const { return FFloatingRightX; }
  void SetFloatingRightX(int Value);
  bool CloseButton() const { return FCloseButton; }
  void SetCloseButton(bool Value);
  bool Resizable() const { return FResizable; }
  void SetResizable(bool Value);
  // The floating window; nullptr until the toolbar first floats.
  TFloatingWindowParent97* FloatingWindowParent() const { return FFloatParent.get(); }

  // Controls, in the order they are laid out (the order they were inserted, unless changed).
  int OrderIndex(const TControl* Control) const;   // -1 for a control that is not a child
  void SetOrderIndex(TControl* Control, int Index);

  // Geometry. The grip is where a docked toolbar is dragged (client coordinates; empty when
  // floating). The sizes are what the toolbar needs docked in an orientation, and the outer
  // size of its floating window.
  TRect GripRect() const;
  TSize DockedSize(TToolbarOrientation AOrientation) const;
  TSize FloatingSize() const;

  // Parent and streaming: a floating toolbar is streamed as a child of its owner, with its
  // floating position, and floats again when read.
  void SetParent(TWinControl* AParent) override;
  bool HasParent() const override;
  TComponent* GetParentComponent() const override;
  void GetChildren(const TGetChildProc& Proc, TComponent* Root) override;
  bool IsFloatingStored() const { return Floating(); }

  // Events. OnClose: the user closed the floating window (the toolbar is hidden then).
  // OnDockChanged: after every change of dock, or between docked and floating (not while the
  // toolbar is read from a stream).
  TNotifyEvent OnClose;
  TNotifyEvent OnDockChanged;

protected:
  virtual void DoClose();
  virtual void DockChanged();
  void AlignControls(TControl* AControl, TRect& Rect) override;
  void Paint() override;
  void WndProc(TMessage& Message) override;
  void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void Loaded() override;
  void Notification(TComponent* AComponent, TOperation Operation) override;

private:
  friend class TDock97;
  friend class TFloatingWindowParent97;
  friend class toolbars_detail::TToolbarDrag;
  friend void toolbars_detail::FormWindowChanged(TWinControl* Form, bool Reordered);
  struct TLayout;
  enum class TNewRow : uint8_t { No, Yes };
  enum class TRaise : uint8_t { No, Yes };
  enum class TDragEnd : uint8_t { Drop, Cancel };

  // Places. ChangeParent moves the toolbar; AnnounceMove then tells the docks and OnDockChanged.
  void ChangeParent(TWinControl* NewParent);
  void AnnounceMove(TDock97* OldDock, bool WasFloating);
  void TellDockOfDestruction(TDock97* Dock);
  void Float();
  // Docks into Dock at Row and Pos in one arrangement; with NewRow the row is made first.
  void PlaceInDock(TDock97* Dock, int Row, int Pos, TNewRow NewRow);
  void DockToPreferred();
  // The form the toolbar docks on: its dock's, else its last or default dock's, else its
  // owner when that is a form; nullptr when none.
  TCustomForm* HomeForm() const;
  void SetDockReference(TDock97*& Field, TDock97* Value);

  // Floating window
  void UpdateFloatingWindow(TRaise Raise);
  TRect FloatingWindowRect() const;   // the floating window's screen rectangle
  void UserClose();
  // Wraps the floating toolbar at what fits a window as wide as Rect and makes Rect the
  // window's new rectangle, keeping the edges the frame is not dragged by.
  void SizeFloatingTo(TRect& Rect, WPARAM Edge);

  // Layout
  TLayout ComputeLayout(TToolbarOrientation AOrientation, bool IsFloating, int WrapWidth) const;
  void ApplyLayout();
  void Relayout();
  std::vector<TControl*> OrderedControls() const;   // every child, in layout order

  // Dragging
  void BeginDrag(TPoint ScreenPos, bool FromCaption);
  // Takes Message (sent to Wnd) when it belongs to a drag under way.
  bool DragMessage(TMessage& Message, HWND Wnd);
  void EndDrag(TDragEnd How, TPoint ScreenPos);
  void Drop(const toolbars_detail::TDropTarget& Target);

  TDock97* FDefaultDock = nullptr;    // kept with free notification
  TDock97* FLastDock = nullptr;       // kept with free notification
  int FDockRow = 0;
  int FDockPos = -1;
  TDockMode FDockMode = dmCanFloat;
  bool FCanDockLeftRight = true;
  bool FCloseButton = true;
  bool FResizable = true;
  bool FFloatingPositionSet = false;
  TPoint FFloatingPosition;
  int FFloatingRightX = 0;
  bool FReadFloating = false;         // read from a stream outside any dock: floats when loaded
  std::vector<TControl*> FOrder;      // the children in layout order
  const TControl* FLeaving = nullptr; // a control being removed, left out of the layout
  std::unique_ptr<TFloatingWindowParent97> FFloatParent;
  std::unique_ptr<toolbars_detail::TToolbarDrag> FDrag;
};

// ---- TFloatingWindowParent97 ------------------------------------------------------------------

// The small tool window a floating toolbar lives in: titled with the toolbar's caption, with a
// close button unless the toolbar has none; pressing on the caption drags the toolbar, a double
// click there docks it again, and a resizable toolbar wraps its controls as the frame is dragged.
// It stays just above its toolbar's form, is shown only while that form is, and its caption
// looks active while the form is active.
class TFloatingWindowParent97 : public TWinControl {
  FW_COMPONENT(TFloatingWindowParent97, TWinControl)
public:
  explicit TFloatingWindowParent97(TComponent* AOwner);
  ~TFloatingWindowParent97() override;

  TToolbar97* Toolbar() const { return FToolbar; }

protected:
  void CreateParams(TCreateParams& Params) override;
  void WndProc(TMessage& Message) override;

private:
  friend class TToolbar97;
  void WMSizing(TMessage& Message);
  void WMGetMinMaxInfo(TMessage& Message);
  // The caption shows active while the toolbar's form (or this window) is the active window.
  bool CaptionActive() const;

  TToolbar97* FToolbar = nullptr;   // the toolbar that owns this window
};

// ---- TToolbarButton97 ---------------------------------------------------------------------------

// A flat button of toolbars: no frame until the mouse is over it (a thin raised one), sunk while
// pressed or down. Buttons with the same non-zero GroupIndex in one parent form a group in which
// at most one is Down; with AllowAllUp none need be. A button with a DropdownMenu shows it below
// itself when pressed (and, with DropdownArrow, a small arrow at its right).
class TToolbarButton97 : public TGroupButton {
  FW_COMPONENT(TToolbarButton97, TGroupButton)
public:
  explicit TToolbarButton97(TComponent* AOwner);
  ~TToolbarButton97() override;

  void Click() override;

  // Look. The glyph's bottom-left pixel is its transparent colour; NumGlyphs images side by
  // side are the up, disabled, pressed and down pictures.
  TBitmap* Glyph() const { return FGlyph->Glyph(); }
  void SetGlyph(TBitmap* Value) { FGlyph->SetGlyph(Value); }
  TNumGlyphs NumGlyphs() const { return FGlyph->NumGlyphs(); }
  void SetNumGlyphs(TNumGlyphs Value) { FGlyph->SetNumGlyphs(Value); }
  TButtonDisplayMode DisplayMode() const { return FDisplayMode; }
  void SetDisplayMode(TButtonDisplayMode Value);
  TButtonLayout Layout() const { return FLayout; }
  void SetLayout(TButtonLayout Value);
  int Margin() const { return FMargin; }
  void SetMargin(int Value);   // -1 centres glyph and caption
  int Spacing() const { return FSpacing; }
  void SetSpacing(int Value);
  // Opaque buttons fill themselves with their colour; others let their parent show through.
  bool Opaque() const { return FOpaque; }
  void SetOpaque(bool Value);

  // Dropdown menu: a press shows it below the button instead of clicking.
  bool DropdownArrow() const { return FDropdownArrow; }
  void SetDropdownArrow(bool Value);
  TPopupMenu* DropdownMenu() const { return FDropdownMenu; }
  void SetDropdownMenu(TPopupMenu* Value);

  // State: the mouse is over the button; the left button is held down on it with the mouse
  // inside.
  bool MouseInControl() const { return FMouseInControl; }
  bool Pressed() const { return FPressed; }

protected:
  enum class TFrameLook : uint8_t { Flat, Raised, Sunken };
  virtual TFrameLook FrameLook() const;
  // Draws what the face shows inside the frame, moved by Offset while pressed.
  virtual void DrawContent(TCanvas* ACanvas, const TRect& Rect, TPoint Offset);
  bool ShowsDropdownArrow() const;

  void Paint() override;
  void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void MouseMove(TShiftState Shift, int X, int Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void WndProc(TMessage& Message) override;
  void Notification(TComponent* AComponent, TOperation Operation) override;

private:
  void SetPressed(bool Value);
  void SetMouseInControl(bool Value);
  void ShowDropdownMenu();
  void GlyphChanged(TObject* Sender);

  std::unique_ptr<TButtonGlyph> FGlyph;
  TButtonDisplayMode FDisplayMode = dmBoth;
  TButtonLayout FLayout = blGlyphLeft;
  int FMargin = -1;
  int FSpacing = 4;
  bool FOpaque = true;
  bool FDropdownArrow = true;
  TPopupMenu* FDropdownMenu = nullptr;   // kept with free notification
  bool FMouseInControl = false;
  bool FPressed = false;
  bool FTracking = false;                // the left button went down on this button
};

// ---- TToolbarSep97 ------------------------------------------------------------------------------

// A separator between the controls of a toolbar: an etched line across the bar (vertical in a
// row, horizontal in a column), SeparatorSize pixels along it.
class TToolbarSep97 : public TGraphicControl {
  FW_COMPONENT(TToolbarSep97, TGraphicControl)
public:
  static constexpr int SeparatorSize = 6;

  explicit TToolbarSep97(TComponent* AOwner);

protected:
  void Paint() override;
};

// ---- TEdit97 ------------------------------------------------------------------------------------

// An edit for toolbars: its border is flat (the toolbar's colour) and shows a thin raised frame
// while the mouse is over it or it has the focus.
class TEdit97 : public TEdit {
  FW_COMPONENT(TEdit97, TEdit)
public:
  explicit TEdit97(TComponent* AOwner);

  // The border shows raised: the mouse is over the edit or it has the focus.
  bool Hot() const { return FMouseInControl || Focused(); }

protected:
  void WndProc(TMessage& Message) override;

private:
  void PaintBorder();
  void RedrawBorder();

  bool FMouseInControl = false;
};

// ---- Unit-level routines ----------------------------------------------------------------------

// The position store. Under HKEY_CURRENT_USER\Key, one subkey per toolbar Form owns, named after
// the toolbar, holds "Visible", "DockedTo" (the dock's name, or "nil" when floating), "DockRow",
// "DockPos", "FloatLeft", "FloatTop", "FloatRight", "FloatBottom" (the floating window's screen
// rectangle) and "FloatRightX" (FloatingRightX).
// Saving raises EInvalidOperation ("Name property not set") for a toolbar without a name and
// ("DockTo's Name property not set") for one docked to a dock without one, before writing anything.
void RegSaveToolbarPositions(TCustomForm* Form, const std::string& Key);
// Loading puts each named toolbar where its subkey says; a missing subkey, an unknown dock name,
// a dock the toolbar may not dock to, and values missing or of another kind leave that part as
// it is.
void RegLoadToolbarPositions(TCustomForm* Form, const std::string& Key);

}  // namespace fw
