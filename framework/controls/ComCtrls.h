// The common controls: header controls, tree views, page controls with tab sheets, status
// bars, progress bars, up-down controls, animations and the rich edit, all drawn by us.
//
// Sections: types and event types · THeaderControl · TTreeView · TPageControl · TStatusBar ·
// TProgressBar · TUpDown · TAnimate · TRichEdit.
//
// Sources: ComCtrls.cpp (header controls, status bars, progress bars), ComCtrlsTree.cpp (tree
// nodes), ComCtrlsTreeView.cpp (the tree view), ComCtrlsPages.cpp (tab controls and pages),
// ComCtrlsUpDown.cpp (up-down controls), ComCtrlsAnimate.cpp (animations and their clips),
// ComCtrlsRichEdit.cpp (the rich edit), ComCtrlsRtf.cpp (reading and writing rich text).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/Collections.h"
#include "framework/core/Lists.h"
#include "framework/ui/Controls.h"
#include "framework/controls/StdCtrls.h"

namespace fw {

class TCustomImageList;
class TChangeLink;
class TWindowScrollBars;
enum TScrollBarKind : uint8_t;
enum class TScrollCode : uint8_t;

// ---- Types ------------------------------------------------------------------------------------

// The edit messages the rich edit answers (the classic values).
constexpr UINT EM_GETSEL = 0x00B0;
constexpr UINT EM_SETSEL = 0x00B1;
constexpr UINT EM_LINESCROLL = 0x00B6;
constexpr UINT EM_SCROLLCARET = 0x00B7;
constexpr UINT EM_GETLINECOUNT = 0x00BA;
constexpr UINT EM_LINEINDEX = 0x00BB;
constexpr UINT EM_LINELENGTH = 0x00C1;
constexpr UINT EM_LINEFROMCHAR = 0x00C9;
constexpr UINT EM_GETFIRSTVISIBLELINE = 0x00CE;
constexpr UINT EM_EXGETSEL = WM_USER + 52;
constexpr UINT EM_EXLINEFROMCHAR = WM_USER + 54;
constexpr UINT EM_EXSETSEL = WM_USER + 55;

// A range of characters of EM_EXGETSEL and EM_EXSETSEL (Max is one past the last).
struct TCharRange {
  LONG cpMin = 0;
  LONG cpMax = 0;
};

enum TSortType : uint8_t { stNone, stData, stText, stBoth };
FW_ENUM(TSortType, stNone, stData, stText, stBoth)

enum THitTestFlag : uint8_t {
  htAbove, htBelow, htNowhere, htOnItem, htOnButton, htOnIcon, htOnIndent, htOnLabel, htOnRight,
  htOnStateIcon, htToLeft, htToRight
};
FW_ENUM(THitTestFlag, htAbove, htBelow, htNowhere, htOnItem, htOnButton, htOnIcon, htOnIndent,
        htOnLabel, htOnRight, htOnStateIcon, htToLeft, htToRight)
using THitTests = TSet<THitTestFlag>;
FW_SET(THitTests, THitTestFlag)

enum TNodeAttachMode : uint8_t { naAdd, naAddFirst, naAddChild, naAddChildFirst, naInsert };
FW_ENUM(TNodeAttachMode, naAdd, naAddFirst, naAddChild, naAddChildFirst, naInsert)

// tpLeft and tpRight are kept for streams and lay the tabs out at the top.
enum TTabPosition : uint8_t { tpTop, tpBottom, tpLeft, tpRight };
FW_ENUM(TTabPosition, tpTop, tpBottom, tpLeft, tpRight)

enum TStatusPanelBevel : uint8_t { pbNone, pbLowered, pbRaised };
FW_ENUM(TStatusPanelBevel, pbNone, pbLowered, pbRaised)

enum TProgressBarOrientation : uint8_t { pbHorizontal, pbVertical };
FW_ENUM(TProgressBarOrientation, pbHorizontal, pbVertical)

enum TUDAlignButton : uint8_t { udLeft, udRight };
FW_ENUM(TUDAlignButton, udLeft, udRight)
enum TUDOrientation : uint8_t { udHorizontal, udVertical };
FW_ENUM(TUDOrientation, udHorizontal, udVertical)
enum TUDBtnType : uint8_t { btNext, btPrev };
FW_ENUM(TUDBtnType, btNext, btPrev)

enum TCommonAVI : uint8_t {
  aviNone, aviFindFolder, aviFindFile, aviFindComputer, aviCopyFiles, aviCopyFile, aviRecycleFile,
  aviEmptyRecycle, aviDeleteFile
};
FW_ENUM(TCommonAVI, aviNone, aviFindFolder, aviFindFile, aviFindComputer, aviCopyFiles,
        aviCopyFile, aviRecycleFile, aviEmptyRecycle, aviDeleteFile)

enum TAttributeType : uint8_t { atSelected, atDefaultText };

// ---- Event types ------------------------------------------------------------------------------

class TCustomHeaderControl;
class THeaderSection;
class TTreeNode;

struct TSectionNotifyEvent : TEvent<void(TCustomHeaderControl* HeaderControl, THeaderSection* Section)> {
  using TEvent::TEvent;
};
FW_METHOD_TYPE(TSectionNotifyEvent, "HeaderControl: TCustomHeaderControl; Section: THeaderSection")

struct TTVChangedEvent : TEvent<void(TObject* Sender, TTreeNode* Node)> {
  using TEvent::TEvent;
};
FW_METHOD_TYPE(TTVChangedEvent, "Sender: TObject; Node: TTreeNode")

struct TTVExpandedEvent : TEvent<void(TObject* Sender, TTreeNode* Node)> {
  using TEvent::TEvent;
};
FW_METHOD_TYPE(TTVExpandedEvent, "Sender: TObject; Node: TTreeNode")

struct TTVChangingEvent : TEvent<void(TObject* Sender, TTreeNode* Node, bool& AllowChange)> {
  using TEvent::TEvent;
};
FW_METHOD_TYPE(TTVChangingEvent, "Sender: TObject; Node: TTreeNode; var AllowChange: Boolean")

struct TTVExpandingEvent : TEvent<void(TObject* Sender, TTreeNode* Node, bool& AllowExpansion)> {
  using TEvent::TEvent;
};
FW_METHOD_TYPE(TTVExpandingEvent, "Sender: TObject; Node: TTreeNode; var AllowExpansion: Boolean")

struct TTVCollapsingEvent : TEvent<void(TObject* Sender, TTreeNode* Node, bool& AllowCollapse)> {
  using TEvent::TEvent;
};
FW_METHOD_TYPE(TTVCollapsingEvent, "Sender: TObject; Node: TTreeNode; var AllowCollapse: Boolean")

struct TTVCompareEvent
    : TEvent<void(TObject* Sender, TTreeNode* Node1, TTreeNode* Node2, int Data, int& Compare)> {
  using TEvent::TEvent;
};
FW_METHOD_TYPE(TTVCompareEvent, "Sender: TObject; Node1: TTreeNode; Node2: TTreeNode; Data: Integer; var Compare: Integer")

struct TTVEditingEvent : TEvent<void(TObject* Sender, TTreeNode* Node, bool& AllowEdit)> {
  using TEvent::TEvent;
};
FW_METHOD_TYPE(TTVEditingEvent, "Sender: TObject; Node: TTreeNode; var AllowEdit: Boolean")

// S comes in as the text typed; the handler may change it.
struct TTVEditedEvent : TEvent<void(TObject* Sender, TTreeNode* Node, std::string& S)> {
  using TEvent::TEvent;
};
FW_METHOD_TYPE(TTVEditedEvent, "Sender: TObject; Node: TTreeNode; var S: string")

struct TTabChangingEvent : TEvent<void(TObject* Sender, bool& AllowChange)> {
  using TEvent::TEvent;
};
FW_METHOD_TYPE(TTabChangingEvent, "Sender: TObject; var AllowChange: Boolean")

struct TUDChangingEvent : TEvent<void(TObject* Sender, bool& AllowChange)> {
  using TEvent::TEvent;
};
FW_METHOD_TYPE(TUDChangingEvent, "Sender: TObject; var AllowChange: Boolean")

struct TUDClickEvent : TEvent<void(TObject* Sender, TUDBtnType Button)> {
  using TEvent::TEvent;
};
FW_METHOD_TYPE(TUDClickEvent, "Sender: TObject; Button: TUDBtnType")

// ---- THeaderControl -----------------------------------------------------------------------------

// One section of a header control: its text and width, kept within MinWidth..MaxWidth.
class THeaderSection : public TCollectionItem {
  FW_OBJECT(THeaderSection, TCollectionItem)
public:
  explicit THeaderSection(TCollection* ACollection);

  const std::string& Text() const { return FText; }
  void SetText(const std::string& Value);
  int Width() const { return FWidth; }
  void SetWidth(int Value);   // kept within MinWidth..MaxWidth
  int MinWidth() const { return FMinWidth; }
  void SetMinWidth(int Value);
  int MaxWidth() const { return FMaxWidth; }
  void SetMaxWidth(int Value);
  TAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TAlignment Value);
  bool AllowClick() const { return FAllowClick; }
  void SetAllowClick(bool Value) { FAllowClick = Value; }
  // The section's place across the header, in the header's client coordinates.
  int Left() const;
  int Right() const { return Left() + FWidth; }
  std::string DisplayName() const override { return FText; }

private:
  std::string FText;
  int FWidth = 50;
  int FMinWidth = 0;
  int FMaxWidth = 10000;
  TAlignment FAlignment = taLeftJustify;
  bool FAllowClick = true;
};

class THeaderSections : public TOwnedCollection {
  FW_OBJECT(THeaderSections, TOwnedCollection)
public:
  explicit THeaderSections(TCustomHeaderControl* AHeaderControl);
  THeaderSection* Add() { return static_cast<THeaderSection*>(TCollection::Add()); }
  THeaderSection* Items(int Index) const { return static_cast<THeaderSection*>(TCollection::Items(Index)); }
  TCustomHeaderControl* HeaderControl() const { return FHeaderControl; }

protected:
  void Update(TCollectionItem* Item) override;

private:
  TCustomHeaderControl* FHeaderControl;
};

// A row of column titles. Dragging the line at a section's right edge resizes the section
// (OnSectionResize with each change); pressing and releasing on a section clicks it
// (OnSectionClick) when it allows clicks.
class TCustomHeaderControl : public TCustomControl {
  FW_COMPONENT(TCustomHeaderControl, TCustomControl)
public:
  explicit TCustomHeaderControl(TComponent* AOwner);
  ~TCustomHeaderControl() override;

  THeaderSections* Sections() const { return FSections.get(); }
  void SetSections(THeaderSections* Value);
  // The section whose divider (within a few pixels of its right edge) is at X; -1 for none.
  int DividerAt(int X) const;
  // The section under X; -1 beyond the last.
  int SectionAt(int X) const;

  // Events
  TSectionNotifyEvent OnSectionClick;
  TSectionNotifyEvent OnSectionResize;

protected:
  friend class THeaderSections;
  virtual void SectionClick(THeaderSection* Section);
  virtual void SectionResize(THeaderSection* Section);
  void Paint() override;
  void WndProc(TMessage& Message) override;
  void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void MouseMove(TShiftState Shift, int X, int Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;

private:
  void PaintSection(TCanvas* C, THeaderSection* Section, const TRect& R, bool Pressed);

  std::unique_ptr<THeaderSections> FSections;
  int FSizing = -1;        // the section being resized
  int FSizingStart = 0;    // its left edge
  int FPressed = -1;       // the section held down for a click
  bool FPressedInside = false;
};

class THeaderControl : public TCustomHeaderControl {
  FW_COMPONENT(THeaderControl, TCustomHeaderControl)
public:
  using TCustomHeaderControl::TCustomHeaderControl;
};

// ---- TTreeView ----------------------------------------------------------------------------------

class TTreeNodes;
class TCustomTreeView;

// One node of a tree view: its text, a pointer for the program (Data, not owned), the images of
// the tree's image lists it shows, and its children, which it owns.
class TTreeNode : public TPersistent {
  FW_OBJECT(TTreeNode, TPersistent)
public:
  explicit TTreeNode(TTreeNodes* AOwner);
  // Deleting a node deletes its children and takes it out of its tree.
  ~TTreeNode() override;
  // Copies the text, data, images and (recursively) the children of another node.
  void Assign(TPersistent* Source) override;

  // Content
  const std::string& Text() const { return FText; }
  void SetText(const std::string& Value);
  void* Data() const { return FData; }
  void SetData(void* Value);
  int ImageIndex() const { return FImageIndex; }
  void SetImageIndex(int Value);
  int SelectedIndex() const { return FSelectedIndex; }
  void SetSelectedIndex(int Value);
  int StateIndex() const { return FStateIndex; }
  void SetStateIndex(int Value);
  int OverlayIndex() const { return FOverlayIndex; }
  void SetOverlayIndex(int Value) { FOverlayIndex = Value; }

  // Place in the tree. Parent is nullptr for a top-level node.
  TTreeNodes* Owner() const { return FOwner; }
  TCustomTreeView* TreeView() const;
  TTreeNode* Parent() const;
  int Count() const { return int(FChildren.size()); }
  // EListError for an index out of range.
  TTreeNode* Item(int Index) const;
  int Level() const;
  int Index() const;            // among its siblings
  int AbsoluteIndex() const;    // in the depth-first order of the whole tree
  int IndexOf(const TTreeNode* Child) const;   // -1 when not a child
  bool HasAsParent(const TTreeNode* Value) const;
  // Shows a button even without children (filled when it expands).
  bool HasChildren() const { return FHasChildren || !FChildren.empty(); }
  void SetHasChildren(bool Value);

  // Walking the tree; nullptr at the end.
  TTreeNode* GetFirstChild() const;
  TTreeNode* GetLastChild() const;
  TTreeNode* GetNext() const;          // depth first
  TTreeNode* GetPrev() const;
  TTreeNode* GetNextSibling() const;
  TTreeNode* GetPrevSibling() const;
  TTreeNode* GetNextVisible() const;   // through expanded nodes only
  TTreeNode* GetPrevVisible() const;
  TTreeNode* GetNextChild(const TTreeNode* Value) const { return Value ? Value->GetNextSibling() : nullptr; }

  // Expanding. Expand asks OnExpanding and tells OnExpanded; Collapse likewise.
  bool Expanded() const { return FExpanded; }
  void SetExpanded(bool Value);
  void Expand(bool Recurse);
  void Collapse(bool Recurse);
  // Every parent expanded.
  bool IsVisible() const;
  // Expands the parents and scrolls the node into view.
  void MakeVisible();

  // Selection and display
  bool Selected() const;
  void SetSelected(bool Value);
  bool Focused() const { return Selected(); }
  // The node's row, or with TextOnly its label, in the tree view's client coordinates; empty
  // when the node is not shown.
  TRect DisplayRect(bool TextOnly) const;

  // Changes
  void Delete() { delete this; }
  void DeleteChildren();
  // Moves the node (with its children) relative to Destination; nullptr with naAdd or naAddFirst
  // means the top level. EInvalidOperation for a move below the node itself.
  void MoveTo(TTreeNode* Destination, TNodeAttachMode Mode);
  // Sorts the children by the tree's comparison (OnCompare, else the texts without case).
  void AlphaSort(bool Recurse = false);

private:
  friend class TTreeNodes;
  friend class TCustomTreeView;
  void Detach();
  void SortChildren(bool Recurse);
  void PlaceAmongSiblings();

  TTreeNodes* FOwner;
  TTreeNode* FParent = nullptr;          // the hidden root for top-level nodes
  std::vector<TTreeNode*> FChildren;     // owned
  std::string FText;
  void* FData = nullptr;
  int FImageIndex = 0;
  int FSelectedIndex = 0;
  int FStateIndex = -1;
  int FOverlayIndex = -1;
  bool FExpanded = false;
  bool FHasChildren = false;
  bool FDeleting = false;
  int FTextWidth = -1;                   // the label's width in the tree's font; -1 until measured
};

// The nodes of a tree view. Item(i) is the i-th node depth first. Adding to a sorted tree
// puts the new node among its siblings in order.
class TTreeNodes : public TPersistent {
  FW_OBJECT(TTreeNodes, TPersistent)
public:
  explicit TTreeNodes(TCustomTreeView* AOwner);
  ~TTreeNodes() override;
  // Copies another tree's nodes.
  void Assign(TPersistent* Source) override;

  // Adding. Sibling nullptr means the top level; Parent nullptr too.
  TTreeNode* Add(TTreeNode* Sibling, const std::string& S);
  TTreeNode* AddObject(TTreeNode* Sibling, const std::string& S, void* Ptr);
  TTreeNode* AddFirst(TTreeNode* Sibling, const std::string& S);
  TTreeNode* AddObjectFirst(TTreeNode* Sibling, const std::string& S, void* Ptr);
  TTreeNode* AddChild(TTreeNode* Parent, const std::string& S);
  TTreeNode* AddChildObject(TTreeNode* Parent, const std::string& S, void* Ptr);
  TTreeNode* AddChildFirst(TTreeNode* Parent, const std::string& S);
  TTreeNode* AddChildObjectFirst(TTreeNode* Parent, const std::string& S, void* Ptr);
  // Before Sibling (at the end of the top level when Sibling is nullptr).
  TTreeNode* Insert(TTreeNode* Sibling, const std::string& S);
  TTreeNode* InsertObject(TTreeNode* Sibling, const std::string& S, void* Ptr);

  // Removing
  void Delete(TTreeNode* Node);
  void Clear();

  // Reading
  int Count() const { return FCount; }
  // EListError for an index out of range.
  TTreeNode* Item(int Index) const;
  TTreeNode* GetFirstNode() const;
  TCustomTreeView* Owner() const { return FOwner; }

  // Changes between BeginUpdate and EndUpdate repaint once, at the end.
  void BeginUpdate();
  void EndUpdate();
  int UpdateCount() const { return FUpdateCount; }

  // The nodes go into streams as "Data": the classic node records (text and image indexes).
  void DefineProperties(TFiler* Filer) override;

private:
  friend class TTreeNode;
  friend class TCustomTreeView;
  enum class TWhere : uint8_t { First, Last, Before };
  TTreeNode* InternalAdd(TTreeNode* Parent, TTreeNode* Before, TWhere Where, const std::string& S, void* Ptr);
  void Attach(TTreeNode* Node, TTreeNode* Parent, TTreeNode* Before, TWhere Where);
  void StructureChanged();
  const std::vector<TTreeNode*>& Flat() const;
  void ReadData(TStream* Stream);
  void WriteData(TStream* Stream);

  TCustomTreeView* FOwner;
  std::unique_ptr<TTreeNode> FRoot;        // the hidden parent of the top-level nodes
  int FCount = 0;
  int FUpdateCount = 0;
  bool FClearing = false;                  // Clear is under way: the selection just goes
  mutable std::vector<TTreeNode*> FFlat;   // depth-first order, rebuilt when stale
  mutable bool FFlatStale = true;
};

// A tree of nodes with expand buttons and dotted lines, images from an image list, selection
// with the mouse and the keys (Up, Down, Left, Right, +, -, Home, End, Page Up/Down), and
// scrolling both ways. OnChanging can refuse a new selection; OnChange follows it. With a
// SortType other than stNone every level stays sorted as nodes are added and renamed. Unless
// ReadOnly, F2 or a second click on the selected label edits it in place (OnEditing may refuse,
// OnEdited may change the text; Enter or leaving keeps it, Escape drops it).
class TCustomTreeView : public TCustomControl {
  FW_COMPONENT(TCustomTreeView, TCustomControl)
public:
  explicit TCustomTreeView(TComponent* AOwner);
  ~TCustomTreeView() override;

  // Nodes
  TTreeNodes* Items() const { return FItems.get(); }
  void SetItems(TTreeNodes* Value);
  TTreeNode* Selected() const { return FSelected; }
  void SetSelected(TTreeNode* Value);
  TTreeNode* TopItem() const;
  void SetTopItem(TTreeNode* Value);
  void FullExpand();
  void FullCollapse();
  bool AlphaSort();
  // The node at a client point (on its row); nullptr when none.
  TTreeNode* GetNodeAt(int X, int Y);
  THitTests GetHitTestInfoAt(int X, int Y);
  // The visible rows from the top item on that fit in the client area.
  int VisibleCount();

  // Images: references kept with free notification.
  TCustomImageList* Images() const { return FImages; }
  void SetImages(TCustomImageList* Value);
  TCustomImageList* StateImages() const { return FStateImages; }
  void SetStateImages(TCustomImageList* Value);

  // Settings
  int Indent() const { return FIndent; }
  void SetIndent(int Value);
  bool ShowButtons() const { return FShowButtons; }
  void SetShowButtons(bool Value);
  bool ShowLines() const { return FShowLines; }
  void SetShowLines(bool Value);
  bool ShowRoot() const { return FShowRoot; }
  void SetShowRoot(bool Value);
  bool HideSelection() const { return FHideSelection; }
  void SetHideSelection(bool Value);
  bool ReadOnly() const { return FReadOnly; }
  void SetReadOnly(bool Value);
  // Editing a label
  bool IsEditing() const { return FEditor != nullptr && FEditNode != nullptr; }
  // Starts editing Node's label; false when ReadOnly or OnEditing refused.
  bool EditLabel(TTreeNode* Node);
  // Ends the edit, keeping the text when Keep.
  void EndEditLabel(bool Keep);
  bool RightClickSelect() const { return FRightClickSelect; }
  void SetRightClickSelect(bool Value) { FRightClickSelect = Value; }
  TSortType SortType() const { return FSortType; }
  void SetSortType(TSortType Value);
  TBorderStyle BorderStyle() const { return FBorderStyle; }
  void SetBorderStyle(TBorderStyle Value);
  // The height of a row: the font's line or the images, whichever is higher.
  int ItemHeight() const;

  // Events
  TTVChangedEvent OnChange;
  TTVChangingEvent OnChanging;
  TTVExpandingEvent OnExpanding;
  TTVExpandedEvent OnExpanded;
  TTVCollapsingEvent OnCollapsing;
  TTVExpandedEvent OnCollapsed;
  TTVCompareEvent OnCompare;
  TTVExpandedEvent OnDeletion;
  TTVEditingEvent OnEditing;
  TTVEditedEvent OnEdited;

protected:
  friend class TTreeNode;
  friend class TTreeNodes;
  // Behaviour subclasses specialise; each fires its event.
  virtual bool CanChange(TTreeNode* Node);
  virtual void Change(TTreeNode* Node);
  virtual bool CanExpand(TTreeNode* Node);
  virtual void Expand(TTreeNode* Node);
  virtual bool CanCollapse(TTreeNode* Node);
  virtual void Collapse(TTreeNode* Node);
  virtual void Delete(TTreeNode* Node);
  virtual bool CanEdit(TTreeNode* Node);
  virtual void Edit(TTreeNode* Node, std::string& S);
  // < 0, 0 or > 0: OnCompare, else the texts without case.
  virtual int CompareNodes(TTreeNode* Node1, TTreeNode* Node2);

  void CreateParams(TCreateParams& Params) override;
  void CreateWnd() override;
  void WndProc(TMessage& Message) override;
  void Paint() override;
  void Resize() override;
  void KeyDown(WORD& Key, TShiftState Shift) override;
  void KeyPress(char& Key) override;
  void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void DblClick() override;
  void Notification(TComponent* AComponent, TOperation Operation) override;

  // Selects Node as the user does: OnChanging may refuse, OnChange follows.
  void SelectByUser(TTreeNode* Node);
  // The shown rows: the expanded part of the tree, from the top.
  const std::vector<TTreeNode*>& Rows();
  int RowOf(const TTreeNode* Node);
  void MakeRowVisible(int Row);
  void NodesChanged();
  void UpdateScrollBars();

private:
  // Geometry of a row (ComCtrlsTreeView.cpp)
  struct TRowLayout {
    int ButtonLeft;   // the column of the button and the lines
    int StateLeft;    // -1 without a state image
    int ImageLeft;    // -1 without an image
    int TextLeft;
    int TextRight;
  };
  TRowLayout LayoutOf(TTreeNode* Node);
  int LevelColumn(const TTreeNode* Node) const;
  void PaintRow(TCanvas* C, TTreeNode* Node, int Y, bool HasFocus);
  void PaintLines(TCanvas* C, TTreeNode* Node, int Y, const TRowLayout& L);
  void PaintButton(TCanvas* C, TTreeNode* Node, int Y, const TRowLayout& L);
  void Scroll(TScrollBarKind Kind, TScrollCode Code, int Pos);
  void SetTopRow(int Row);
  void SetScrollX(int Value);
  void ImagesChanged(TObject* Sender);
  void SetImageListRef(TCustomImageList*& Field, TCustomImageList* Value);
  void NodeRemoving(TTreeNode* Node);
  TTreeNode* SelectionAfterRemoving(TTreeNode* Node) const;
  void PlaceEditor();

  std::unique_ptr<TTreeNodes> FItems;
  std::unique_ptr<TWindowScrollBars> FScrollBars;
  std::unique_ptr<TChangeLink> FImageLink;
  std::unique_ptr<TChangeLink> FStateLink;
  TCustomImageList* FImages = nullptr;        // kept with free notification
  TCustomImageList* FStateImages = nullptr;   // kept with free notification
  TTreeNode* FSelected = nullptr;
  TCustomEdit* FEditor = nullptr;             // the label editor: a child, made on first use
  TTreeNode* FEditNode = nullptr;             // the node whose label is edited
  bool FClickOnSelected = false;              // this press hit the label of the selected node
  std::vector<TTreeNode*> FRows;
  bool FRowsStale = true;
  int FTopRow = 0;
  int FScrollX = 0;
  int FMaxRowWidth = 0;
  int FIndent = 19;
  bool FShowButtons = true;
  bool FShowLines = true;
  bool FShowRoot = true;
  bool FHideSelection = true;
  bool FReadOnly = false;
  bool FRightClickSelect = false;
  bool FUpdatingBars = false;
  TSortType FSortType = stNone;
  TBorderStyle FBorderStyle = bsSingle;
};

class TTreeView : public TCustomTreeView {
  FW_COMPONENT(TTreeView, TCustomTreeView)
public:
  using TCustomTreeView::TCustomTreeView;
};

// ---- TPageControl -------------------------------------------------------------------------------

class TPageControl;

// A strip of tabs over a framed display area. Clicking a tab (or Ctrl+Tab, Ctrl+Shift+Tab)
// chooses it after OnChanging allows, then OnChange. With MultiLine the tabs wrap into rows
// and the row of the chosen tab moves next to the display area; otherwise two arrows scroll
// the tabs that do not fit.
class TCustomTabControl : public TCustomControl {
  FW_COMPONENT(TCustomTabControl, TCustomControl)
public:
  explicit TCustomTabControl(TComponent* AOwner);
  ~TCustomTabControl() override;

  // Tabs
  bool MultiLine() const { return FMultiLine; }
  void SetMultiLine(bool Value);
  TTabPosition TabPosition() const { return FTabPosition; }
  void SetTabPosition(TTabPosition Value);
  // 0: from the font and the captions.
  int TabHeight() const { return FTabHeight; }
  void SetTabHeight(int Value);
  int TabWidth() const { return FTabWidth; }
  void SetTabWidth(int Value);
  // The caption of the tab under the mouse shows in the hot-light colour.
  bool HotTrack() const { return FHotTrack; }
  void SetHotTrack(bool Value);
  TCustomImageList* Images() const { return FImages; }
  void SetImages(TCustomImageList* Value);
  // The rows the tabs take now.
  int RowCount();
  // The tab under a client point; -1 for none. TabRect is empty for a tab not shown.
  int IndexOfTabAt(int X, int Y);
  TRect TabRect(int Index);
  // The area inside the frame where the content goes, in client coordinates.
  TRect DisplayRect();

  // Events
  TNotifyEvent OnChange;
  TTabChangingEvent OnChanging;

protected:
  // What the tabs are: the subclass lists them (the page control's visible pages).
  virtual int TabCount() const = 0;
  virtual std::string TabCaption(int Index) const = 0;
  virtual int TabImageIndex(int) const { return -1; }
  virtual int CurrentTab() const = 0;
  // The user chose tab Index (already allowed by CanChange).
  virtual void TabChosen(int Index) = 0;
  virtual bool CanChange();
  virtual void Change();
  void TabsChanged();

  void AdjustClientRect(TRect& Rect) override;
  void Paint() override;
  void Resize() override;
  void WndProc(TMessage& Message) override;
  void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void MouseMove(TShiftState Shift, int X, int Y) override;
  void Notification(TComponent* AComponent, TOperation Operation) override;

private:
  struct TTabPlace {
    TRect Rect;
    int Row = 0;
  };
  void Layout();
  int TabStripHeight();
  int SingleTabHeight();
  int TabNaturalWidth(int Index);
  TRect ScrollerRect();
  void PaintTab(TCanvas* C, int Index, const TRect& R, bool Current);
  void ChooseTab(int Index);

  std::vector<TTabPlace> FPlaces;
  bool FLayoutStale = true;
  int FRows = 1;
  int FFirstTab = 0;          // the first tab shown on one row
  int FHotTab = -1;           // the tab under the mouse, with HotTrack
  bool FScrollerShown = false;
  bool FMultiLine = false;
  TTabPosition FTabPosition = tpTop;
  int FTabHeight = 0;
  int FTabWidth = 0;
  bool FHotTrack = false;
  TCustomImageList* FImages = nullptr;   // kept with free notification
};

// A page of a page control: a container shown while its tab is chosen. Setting PageControl
// puts it into one (its parent becomes that page control).
class TTabSheet : public TWinControl {
  FW_COMPONENT(TTabSheet, TWinControl)
public:
  explicit TTabSheet(TComponent* AOwner);
  ~TTabSheet() override;

  TPageControl* PageControl() const { return FPageControl; }
  void SetPageControl(TPageControl* Value);
  // The place among the pages; EInvalidOperation outside 0..PageCount-1.
  int PageIndex() const;
  void SetPageIndex(int Value);
  // The place among the tabs shown; -1 for a page whose tab is hidden.
  int TabIndex() const;
  bool TabVisible() const { return FTabVisible; }
  void SetTabVisible(bool Value);
  int ImageIndex() const { return FImageIndex; }
  void SetImageIndex(int Value);

  // Events
  TNotifyEvent OnShow;
  TNotifyEvent OnHide;

protected:
  friend class TPageControl;
  virtual void DoShow();
  virtual void DoHide();
  void WndProc(TMessage& Message) override;

private:
  TPageControl* FPageControl = nullptr;
  bool FTabVisible = true;
  int FImageIndex = 0;
};

// Tab sheets with their tabs. The sheets are child controls of the page control (so they
// stream as its children); one is the ActivePage, shown in the display area, the others are
// hidden. SelectNextPage steps through the pages with visible tabs and wraps around.
class TPageControl : public TCustomTabControl {
  FW_COMPONENT(TPageControl, TCustomTabControl)
public:
  explicit TPageControl(TComponent* AOwner);
  ~TPageControl() override;

  // Pages
  int PageCount() const { return int(FPages.size()); }
  // EListError for an index out of range.
  TTabSheet* Pages(int Index) const;
  TTabSheet* ActivePage() const { return FActivePage; }
  // EInvalidOperation for a sheet of another page control.
  void SetActivePage(TTabSheet* Page);
  int ActivePageIndex() const;
  void SetActivePageIndex(int Value);
  // The page after (or before) CurPage, wrapping around; CurPage nullptr starts at an end.
  // nullptr when no page qualifies.
  TTabSheet* FindNextPage(TTabSheet* CurPage, bool GoForward, bool CheckTabVisible) const;
  void SelectNextPage(bool GoForward, bool CheckTabVisible = true);

protected:
  friend class TTabSheet;
  int TabCount() const override;
  std::string TabCaption(int Index) const override;
  int TabImageIndex(int Index) const override;
  int CurrentTab() const override;
  void TabChosen(int Index) override;
  void WndProc(TMessage& Message) override;
  void GetChildren(const TGetChildProc& Proc, TComponent* Root) override;
  void Loaded() override;

private:
  void InsertPage(TTabSheet* Page);
  void RemovePage(TTabSheet* Page);
  void MovePage(TTabSheet* Page, int NewIndex);
  void ChangeActivePage(TTabSheet* Page);
  TTabSheet* VisiblePage(int TabIndex) const;
  void PublishedActivePage(TTabSheet* Page);

  std::vector<TTabSheet*> FPages;   // not owned: the owner frees them
  TTabSheet* FActivePage = nullptr;
};

// ---- TStatusBar ---------------------------------------------------------------------------------

class TCustomStatusBar;

// One panel of a status bar.
class TStatusPanel : public TCollectionItem {
  FW_OBJECT(TStatusPanel, TCollectionItem)
public:
  explicit TStatusPanel(TCollection* ACollection);
  void Assign(TPersistent* Source) override;

  const std::string& Text() const { return FText; }
  void SetText(const std::string& Value);
  int Width() const { return FWidth; }
  void SetWidth(int Value);
  TStatusPanelBevel Bevel() const { return FBevel; }
  void SetBevel(TStatusPanelBevel Value);
  TAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TAlignment Value);
  std::string DisplayName() const override { return FText; }

private:
  std::string FText;
  int FWidth = 50;
  TStatusPanelBevel FBevel = pbLowered;
  TAlignment FAlignment = taLeftJustify;
};

class TStatusPanels : public TOwnedCollection {
  FW_OBJECT(TStatusPanels, TOwnedCollection)
public:
  explicit TStatusPanels(TCustomStatusBar* AStatusBar);
  TStatusPanel* Add() { return static_cast<TStatusPanel*>(TCollection::Add()); }
  TStatusPanel* Items(int Index) const { return static_cast<TStatusPanel*>(TCollection::Items(Index)); }

protected:
  void Update(TCollectionItem* Item) override;

private:
  TCustomStatusBar* FStatusBar;
};

// A bar of text panels at the bottom of a form; the last panel takes the rest of the width.
// With SimplePanel it shows SimpleText across the whole bar. The size grip at the right sizes
// the form when the form is sizeable.
class TCustomStatusBar : public TCustomControl {
  FW_COMPONENT(TCustomStatusBar, TCustomControl)
public:
  explicit TCustomStatusBar(TComponent* AOwner);
  ~TCustomStatusBar() override;

  TStatusPanels* Panels() const { return FPanels.get(); }
  void SetPanels(TStatusPanels* Value);
  bool SimplePanel() const { return FSimplePanel; }
  void SetSimplePanel(bool Value);
  const std::string& SimpleText() const { return FSimpleText; }
  void SetSimpleText(const std::string& Value);
  bool SizeGrip() const { return FSizeGrip; }
  void SetSizeGrip(bool Value);
  // Where panel Index is, in client coordinates.
  TRect PanelRect(int Index);
  // The grip's square; empty when no grip is shown.
  TRect GripRect();

protected:
  void Paint() override;
  void WndProc(TMessage& Message) override;
  void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;

private:
  void PaintPanel(TCanvas* C, const TRect& R, const std::string& Text, TStatusPanelBevel Bevel,
                  TAlignment Alignment);
  bool GripShown();

  std::unique_ptr<TStatusPanels> FPanels;
  std::string FSimpleText;
  bool FSimplePanel = false;
  bool FSizeGrip = true;
};

class TStatusBar : public TCustomStatusBar {
  FW_COMPONENT(TStatusBar, TCustomStatusBar)
public:
  using TCustomStatusBar::TCustomStatusBar;
};

// ---- TProgressBar -------------------------------------------------------------------------------

// How far a task has come: Position within Min..Max, drawn as blocks (or a smooth bar) in the
// highlight colour. StepIt wraps around past Max, as the classic bar does; Position and StepBy
// stay within the range.
class TProgressBar : public TWinControl {
  FW_COMPONENT(TProgressBar, TWinControl)
public:
  explicit TProgressBar(TComponent* AOwner);
  ~TProgressBar() override;

  int Min() const { return FMin; }
  void SetMin(int Value);
  int Max() const { return FMax; }
  void SetMax(int Value);
  int Position() const { return FPosition; }
  void SetPosition(int Value);
  int Step() const { return FStep; }
  void SetStep(int Value) { FStep = Value; }
  void StepIt();
  void StepBy(int Delta);
  bool Smooth() const { return FSmooth; }
  void SetSmooth(bool Value);
  TProgressBarOrientation Orientation() const { return FOrientation; }
  void SetOrientation(TProgressBarOrientation Value);
  // The part of the bar filled now (client coordinates).
  TRect FilledRect() const;

protected:
  void CreateParams(TCreateParams& Params) override;
  void PaintWindow(HDC DC) override;

private:
  std::unique_ptr<TControlCanvas> FCanvas;
  int FMin = 0;
  int FMax = 100;
  int FPosition = 0;
  int FStep = 10;
  bool FSmooth = false;
  TProgressBarOrientation FOrientation = pbHorizontal;
};

// ---- TUpDown ----------------------------------------------------------------------------------

// Two arrow buttons that move Position by Increment within Min..Max (wrapping with Wrap),
// repeating while held. OnChanging runs before each change (Position still the old one) and
// may refuse it; OnClick follows the change. With an Associate (an edit) the control sits at
// its side, the edit's text shows Position and its arrow keys step it.
class TCustomUpDown : public TCustomControl {
  FW_COMPONENT(TCustomUpDown, TCustomControl)
public:
  explicit TCustomUpDown(TComponent* AOwner);
  ~TCustomUpDown() override;

  int Min() const { return FMin; }
  void SetMin(int Value);
  int Max() const { return FMax; }
  void SetMax(int Value);
  int Position() const { return FPosition; }
  void SetPosition(int Value);   // kept within the range
  int Increment() const { return FIncrement; }
  void SetIncrement(int Value) { FIncrement = Value; }
  bool Wrap() const { return FWrap; }
  void SetWrap(bool Value) { FWrap = Value; }
  TUDOrientation Orientation() const { return FOrientation; }
  void SetOrientation(TUDOrientation Value);
  TUDAlignButton AlignButton() const { return FAlignButton; }
  void SetAlignButton(TUDAlignButton Value);
  bool ArrowKeys() const { return FArrowKeys; }
  void SetArrowKeys(bool Value) { FArrowKeys = Value; }
  bool Thousands() const { return FThousands; }
  void SetThousands(bool Value);
  // The edit beside the buttons: a reference kept with free notification.
  TWinControl* Associate() const { return FAssociate; }
  void SetAssociate(TWinControl* Value);
  // One step as the buttons do it (OnChanging, the change, OnClick).
  void Step(TUDBtnType Button);

  // Events
  TUDChangingEvent OnChanging;
  TUDClickEvent OnClick;

protected:
  virtual bool CanChange();
  using TCustomControl::Click;
  virtual void Click(TUDBtnType Button);
  void Paint() override;
  void WndProc(TMessage& Message) override;
  void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void Notification(TComponent* AComponent, TOperation Operation) override;
  void Loaded() override;

private:
  TRect ButtonRect(TUDBtnType Button) const;
  void UpdateAssociate();
  void PlaceBesideAssociate();
  void ReadAssociateText();
  void AssociateWndProc(TMessage& Message);
  void StopRepeat();

  TWinControl* FAssociate = nullptr;   // kept with free notification
  TWndMethod FAssociateOldProc;
  int FMin = 0;
  int FMax = 100;
  int FPosition = 0;
  int FIncrement = 1;
  bool FWrap = false;
  bool FArrowKeys = true;
  bool FThousands = true;
  TUDOrientation FOrientation = udVertical;
  TUDAlignButton FAlignButton = udRight;
  int FHeld = -1;                      // the button held down (TUDBtnType), -1 for none
  bool FRepeating = false;
};

class TUpDown : public TCustomUpDown {
  FW_COMPONENT(TUpDown, TCustomUpDown)
public:
  using TCustomUpDown::TCustomUpDown;
};

// ---- TAnimate ---------------------------------------------------------------------------------

// A short looping picture (the classic shell animations, drawn by us frame by frame) played by
// a timer while Active: from StartFrame to StopFrame (0: the last frame), Repetitions times
// (0: until stopped). Frames count from 1.
class TAnimate : public TCustomControl {
  FW_COMPONENT(TAnimate, TCustomControl)
public:
  explicit TAnimate(TComponent* AOwner);
  ~TAnimate() override;

  TCommonAVI CommonAVI() const { return FCommonAVI; }
  void SetCommonAVI(TCommonAVI Value);
  int FrameCount() const;
  int FrameWidth() const;
  int FrameHeight() const;
  bool Active() const { return FActive; }
  void SetActive(bool Value);
  int StartFrame() const { return FStartFrame; }
  void SetStartFrame(int Value);
  int StopFrame() const { return FStopFrame; }
  void SetStopFrame(int Value);
  int Repetitions() const { return FRepetitions; }
  void SetRepetitions(int Value) { FRepetitions = std::max(0, Value); }
  bool Center() const { return FCenter; }
  void SetCenter(bool Value);
  // The frame shown now.
  int CurrentFrame() const { return FFrame; }
  // Milliseconds a frame is shown.
  static constexpr int FrameInterval = 60;

  void Play(int FromFrame, int ToFrame, int Count);
  void Stop();
  void Seek(int Frame);
  void Reset();

  // Events
  TNotifyEvent OnStart;
  TNotifyEvent OnStop;

protected:
  void Paint() override;
  void WndProc(TMessage& Message) override;
  void CreateWnd() override;
  void Loaded() override;

private:
  void StartTimer();
  void NextFrame();

  TCommonAVI FCommonAVI = aviNone;
  bool FActive = false;
  bool FPlaying = false;
  int FStartFrame = 1;
  int FStopFrame = 0;
  int FRepetitions = 0;
  int FPlayed = 0;        // loops completed in this play
  int FFrame = 1;
  int FPlayFrom = 1;
  int FPlayTo = 1;
  int FPlayCount = 0;
  bool FCenter = true;
};

// ---- TRichEdit --------------------------------------------------------------------------------

class TCustomRichEdit;

// One character format of a rich edit's text.
struct TCharFormat {
  TColor Color = clWindowText;
  TFontStyles Style;
  std::string Name = "MS Sans Serif";
  int Size = 8;
  friend bool operator==(const TCharFormat&, const TCharFormat&) = default;
};

// A rich text document (the subset in docs/ui-lists.md) as text and formats: Table holds the
// distinct formats, Table[0] the default one, and Formats one index per character. Formats
// are relative to Default: \cf0 is Default's colour, and text without \f or \fs has the
// \deff font (else Default's name) and Default's size.
struct TRichContent {
  std::u32string Chars;
  std::vector<TCharFormat> Table;
  std::vector<uint16_t> Formats;
};
// EParserError for damaged rich text.
TRichContent ParseRichText(std::string_view Rtf, const TCharFormat& Default);
// Line breaks become \par, characters beyond ASCII \uN.
std::string WriteRichText(const TRichContent& Content);

// The look of characters of a rich edit: of the selection (or what will be typed), or the
// default of the whole text.
class TTextAttributes : public TPersistent {
  FW_OBJECT(TTextAttributes, TPersistent)
public:
  TTextAttributes(TCustomRichEdit* AOwner, TAttributeType AttributeType);
  // From another TTextAttributes or a TFont.
  void Assign(TPersistent* Source) override;

  TColor Color() const;
  void SetColor(TColor Value);
  TFontStyles Style() const;
  void SetStyle(TFontStyles Value);
  TFontName Name() const;
  void SetName(const TFontName& Value);
  int Size() const;   // points
  void SetSize(int Value);
  int Height() const;   // pixels, from Size
  void SetHeight(int Value);

protected:
  void AssignTo(TPersistent* Dest) override;

private:
  TCustomRichEdit* FRichEdit;
  TAttributeType FType;
};

// The lines of a rich edit: loading reads rich text (the subset in docs/ui-lists.md) when the
// data starts with "{\rtf", plain text otherwise; saving writes rich text unless PlainText.
class TRichEditStrings : public TStrings {
  FW_OBJECT(TRichEditStrings, TStrings)
public:
  explicit TRichEditStrings(TCustomRichEdit* AOwner) : FRichEdit(AOwner) {}

  int Count() const override;
  void Insert(int Index, const std::string& S) override;
  void Delete(int Index) override;
  void Clear() override;
  std::string Text() const override;
  void SetText(const std::string& Value) override;
  void LoadFromStream(TStream* Stream) override;
  void SaveToStream(TStream* Stream) override;

protected:
  std::string Get(int Index) const override;
  void Put(int Index, const std::string& S) override;

private:
  TCustomRichEdit* FRichEdit;
};


// A memo whose characters each have a colour and a style (and a font name and size, kept and
// reported; the text is drawn in the control's face and size). SelAttributes read and set the
// format of the selection, or of what is typed next when nothing is selected; DefAttributes
// that of text without a format of its own. Character positions count line breaks as one.
// EM_LINEFROMCHAR, EM_EXLINEFROMCHAR, EM_LINEINDEX, EM_LINELENGTH, EM_GETLINECOUNT, EM_GETSEL,
// EM_SETSEL, EM_EXGETSEL and EM_EXSETSEL answer as the classic control does (lines are the
// rows shown, which are the text's lines without WordWrap).
class TCustomRichEdit : public TCustomMemo {
  FW_COMPONENT(TCustomRichEdit, TCustomMemo)
public:
  explicit TCustomRichEdit(TComponent* AOwner);
  ~TCustomRichEdit() override;

  // Text
  TStrings* Lines() const;
  void SetLines(TStrings* Value);
  bool PlainText() const { return FPlainText; }
  void SetPlainText(bool Value) { FPlainText = Value; }
  // The text as rich text, and back.
  std::string RichText() const;
  void SetRichText(std::string_view Rtf);

  // Formats
  TTextAttributes* SelAttributes() const { return FSelAttributes.get(); }
  void SetSelAttributes(TTextAttributes* Value) { FSelAttributes->Assign(Value); }
  TTextAttributes* DefAttributes() const { return FDefAttributes.get(); }
  void SetDefAttributes(TTextAttributes* Value) { FDefAttributes->Assign(Value); }
  // The format of character Pos (the default past the end).
  TCharFormat FormatAt(int Pos) const;

  // Finding: the position of Text in the range (case counted unless IgnoreCase); -1 when absent.
  int FindText(const std::string& Text, int StartPos, int Length, bool IgnoreCase) const;

  // Events
  TNotifyEvent OnSelectionChange;

protected:
  friend class TTextAttributes;
  friend class TRichEditStrings;
  virtual void SelectionChange();
  void WndProc(TMessage& Message) override;
  void TextChanged() override;
  void EnsureCaretVisible() override;
  void PaintText(TCanvas* ACanvas) override;

private:
  // Formats: every character has an index into FFormats; 0 is the default format.
  uint16_t Intern(const TCharFormat& Format);
  TCharFormat SelectionFormat() const;
  void ApplyToSelection(const std::function<void(TCharFormat&)>& Change);
  void DefaultChanged(const std::function<void(TCharFormat&)>& Change);
  void SetContent(TRichContent Content);
  TRichContent Content() const;
  void CheckSelection();
  LRESULT EditMessage(UINT Msg, WPARAM WParam, LPARAM LParam, bool& Handled);

  std::unique_ptr<TRichEditStrings> FRichLines;
  std::unique_ptr<TTextAttributes> FSelAttributes;
  std::unique_ptr<TTextAttributes> FDefAttributes;
  std::vector<TCharFormat> FFormats;
  std::vector<uint16_t> FCharFormats;     // one per character of the text
  std::u32string FShadow;                 // the text the formats were last matched to
  int FInsertFormat = -1;                 // what the next typed characters get; -1: the one before
  int FLastSelStart = -1;
  int FLastSelLength = -1;
  bool FPlainText = false;
  bool FSettingContent = false;
};

class TRichEdit : public TCustomRichEdit {
  FW_COMPONENT(TRichEdit, TCustomRichEdit)
public:
  using TCustomRichEdit::TCustomRichEdit;
};

}  // namespace fw
