// The tree view: selection and its events, the rows of expanded nodes, their layout (lines,
// buttons, state images, images, labels), scrolling, the keyboard, the mouse and the image
// lists it draws from.
#include <algorithm>

#include "framework/controls/ComCtrls.h"
#include "framework/controls/ImgList.h"
#include "framework/controls/ScrollBox.h"
#include "framework/ui/ControlKit.h"
#include "framework/win/WinGdi.h"

namespace fw {

namespace {

// Odd, so that the box has a middle pixel: PaintButton puts 9 / 2 = 4 pixels on either side of the
// centre, where the minus and plus strokes meet.
constexpr int ButtonSize = 9;
constexpr int LeftMargin = 2;
constexpr int LabelPadding = 2;
// The id MouseUp starts the timer with; DblClick stops it by the same id and WndProc recognises it
// by that id.
constexpr UINT_PTR EditTimer = 1;
constexpr int MinEditorWidth = 60;

}  // namespace

// ---------------------------------------------------------------------------------------------
// TTreeLabelEdit

// The editor of a tree view's labels, over the label: Enter or leaving keeps the text, Escape
// drops it.
class TTreeLabelEdit final : public TCustomEdit {
  FW_COMPONENT(TTreeLabelEdit, TCustomEdit)
public:
  // Has no owner component; EditLabel creates it on the first edit and gives it the tree as
  // parent. FTree is used without a null check, so a tree must be passed.
  explicit TTreeLabelEdit(TCustomTreeView* Tree) : TCustomEdit(nullptr), FTree(Tree) {
    SetAutoSize(false);
    SetTabStop(false);
  }

protected:
  void KeyDown(WORD& Key, TShiftState Shift) override {
    TCustomEdit::KeyDown(Key, Shift);
    if (Key != VK_RETURN && Key != VK_ESCAPE) return;
    // Read before Key is cleared, since Key is what tells Enter from Escape.
    const bool Keep = Key == VK_RETURN;
    // Marks the key as handled before the tree is called, because ending the edit hides this
    // control and may run the program's OnEdited handler.
    Key = 0;
    FTree->EndEditLabel(Keep);
  }
  // The inherited handling comes first, so the flag is added to its answer instead of being
  // overwritten. Asking for all keys keeps a dialog from taking Enter and Escape for its default
  // buttons. Losing the focus keeps the text, but just while an edit is open: EndEditLabel ends
  // the edit before it hides the editor, so the focus loss that hiding causes does not save a
  // second time.
  void WndProc(TMessage& Message) override {
    TCustomEdit::WndProc(Message);
    if (Message.Msg == WM_GETDLGCODE) Message.Result |= DLGC_WANTALLKEYS;
    else if (Message.Msg == WM_KILLFOCUS && FTree->IsEditing()) FTree->EndEditLabel(true);
  }

private:
  TCustomTreeView* FTree;
};

FW_PUBLISHED(TTreeLabelEdit) {}

FW_PUBLISHED(TCustomTreeView) {}

FW_PUBLISHED(TTreeView) {
  PublishControlProps(p);
  p.Property("BorderStyle", &TTreeView::BorderStyle, &TTreeView::SetBorderStyle)
      .Type(BorderStyleTypeInfo())
      .Default(bsSingle);
  p.Property("Color", &TControl::Color, &TControl::SetColor).Default(clWindow).Stored(&TTreeView::IsColorStored);
  p.Property("Font", &TControl::Font, &TControl::SetFont).Stored(&TTreeView::IsFontStored);
  p.Property("HideSelection", &TTreeView::HideSelection, &TTreeView::SetHideSelection).Default(true);
  p.Property("Images", &TTreeView::Images, &TTreeView::SetImages);
  p.Property("Indent", &TTreeView::Indent, &TTreeView::SetIndent).NoDefault();
  p.Property("ParentColor", &TControl::ParentColor, &TControl::SetParentColor).Default(false);
  p.Property("ReadOnly", &TTreeView::ReadOnly, &TTreeView::SetReadOnly).Default(false);
  p.Property("RightClickSelect", &TTreeView::RightClickSelect, &TTreeView::SetRightClickSelect).Default(false);
  p.Property("ShowButtons", &TTreeView::ShowButtons, &TTreeView::SetShowButtons).Default(true);
  p.Property("ShowHint", &TControl::ShowHint, &TControl::SetShowHint).Stored(&TTreeView::IsShowHintStored);
  p.Property("ShowLines", &TTreeView::ShowLines, &TTreeView::SetShowLines).Default(true);
  p.Property("ShowRoot", &TTreeView::ShowRoot, &TTreeView::SetShowRoot).Default(true);
  p.Property("SortType", &TTreeView::SortType, &TTreeView::SetSortType).Default(stNone);
  p.Property("StateImages", &TTreeView::StateImages, &TTreeView::SetStateImages);
  PublishTabProps(p, true);
  p.Event("OnChange", &TTreeView::OnChange);
  p.Event("OnChanging", &TTreeView::OnChanging);
  p.Event("OnClick", &TControl::OnClick);
  p.Event("OnCollapsed", &TTreeView::OnCollapsed);
  p.Event("OnCollapsing", &TTreeView::OnCollapsing);
  p.Event("OnCompare", &TTreeView::OnCompare);
  p.Event("OnDblClick", &TControl::OnDblClick);
  p.Event("OnDeletion", &TTreeView::OnDeletion);
  p.Event("OnEdited", &TTreeView::OnEdited);
  p.Event("OnEditing", &TTreeView::OnEditing);
  PublishKeyEvents(p);
  p.Event("OnExpanded", &TTreeView::OnExpanded);
  p.Event("OnExpanding", &TTreeView::OnExpanding);
  p.Event("OnMouseDown", &TControl::OnMouseDown);
  p.Event("OnMouseMove", &TControl::OnMouseMove);
  p.Event("OnMouseUp", &TControl::OnMouseUp);
  p.Property("Items", &TTreeView::Items, &TTreeView::SetItems);
}

// Scroll bar actions come back through the lambda to Scroll. Both image links share one handler,
// since a change in either list can alter the row height and the label positions.
TCustomTreeView::TCustomTreeView(TComponent* AOwner)
    : TCustomControl(AOwner),
      FItems(std::make_unique<TTreeNodes>(this)),
      FScrollBars(std::make_unique<TWindowScrollBars>(
          this, [this](TScrollBarKind Kind, TScrollCode Code, int Pos) { Scroll(Kind, Code, Pos); })),
      FImageLink(std::make_unique<TChangeLink>()),
      FStateLink(std::make_unique<TChangeLink>()) {
  // csOpaque obliges the view to paint every pixel of its client area itself: PaintRow fills each
  // row's full width and Paint fills what is left below the last row.
  SetControlStyle(TControlStyle{csCaptureMouse, csClickEvents, csDoubleClicks, csOpaque});
  SetColor(clWindow);
  SetTabStop(true);
  SetBounds(Left(), Top(), 121, 97);
  FImageLink->OnChange = Bind<&TCustomTreeView::ImagesChanged>(this);
  FStateLink->OnChange = Bind<&TCustomTreeView::ImagesChanged>(this);
}

TCustomTreeView::~TCustomTreeView() {
  // Comes first because Delete and NodeRemoving test IsDestroying and then keep the program's
  // events quiet while the nodes go.
  Destroying();
  FItems->Clear();   // while the view is whole: the nodes look at it as they go
  // Unregisters the view's change links from the lists, which may outlive the view, before the
  // links are freed with the other members.
  SetImages(nullptr);
  SetStateImages(nullptr);
}

// ---- Selection --------------------------------------------------------------------------------

void TCustomTreeView::SetItems(TTreeNodes* Value) { FItems->Assign(Value); }

// Null is accepted and clears the selection; a node of another tree is ignored. Selection from
// code takes the same path as selection by the user, so OnChanging can refuse it here too.
void TCustomTreeView::SetSelected(TTreeNode* Value) {
  if (Value && Value->Owner() != FItems.get()) return;
  SelectByUser(Value);
}

// Asks OnChanging, stores the node, scrolls to it and then reports OnChange. Selecting the current
// node again raises no event and merely brings it back into view. OnChange comes last, so its
// handler sees the finished state and nothing of the view is touched after it returns.
void TCustomTreeView::SelectByUser(TTreeNode* Node) {
  if (Node == FSelected) {
    if (Node) Node->MakeVisible();
    return;
  }
  // An OnChanging handler may destroy the view, so no member may be read afterwards until the
  // guard has confirmed that it still exists.
  TComponentGuard Guard(this);
  if (!CanChange(Node) || !Guard.Alive()) return;
  FSelected = Node;
  if (Node) Node->MakeVisible();
  Invalidate();
  Change(Node);
}

// Without a handler the answer stays true. The other questions to the program, CanExpand,
// CanCollapse and CanEdit, follow the same pattern.
bool TCustomTreeView::CanChange(TTreeNode* Node) {
  bool Allow = true;
  if (OnChanging.Assigned()) OnChanging(this, Node, Allow);
  return Allow;
}

void TCustomTreeView::Change(TTreeNode* Node) {
  if (OnChange.Assigned()) OnChange(this, Node);
}

bool TCustomTreeView::CanExpand(TTreeNode* Node) {
  bool Allow = true;
  if (OnExpanding.Assigned()) OnExpanding(this, Node, Allow);
  return Allow;
}

void TCustomTreeView::Expand(TTreeNode* Node) {
  if (OnExpanded.Assigned()) OnExpanded(this, Node);
}

bool TCustomTreeView::CanCollapse(TTreeNode* Node) {
  bool Allow = true;
  if (OnCollapsing.Assigned()) OnCollapsing(this, Node, Allow);
  return Allow;
}

void TCustomTreeView::Collapse(TTreeNode* Node) {
  if (OnCollapsed.Assigned()) OnCollapsed(this, Node);
}

void TCustomTreeView::Delete(TTreeNode* Node) {
  if (!IsDestroying() && OnDeletion.Assigned()) OnDeletion(this, Node);
}

// A handler replaces the text comparison altogether: if it leaves Result alone, the two nodes
// count as equal (0). Without one the labels are compared by locale, ignoring case.
int TCustomTreeView::CompareNodes(TTreeNode* Node1, TTreeNode* Node2) {
  int Result = 0;
  if (OnCompare.Assigned()) OnCompare(this, Node1, Node2, 0, Result);
  else Result = AnsiCompareText(Node1->Text(), Node2->Text());
  return Result;
}

// Where the selection goes when Node (and what is below it) goes: the next sibling, else the
// previous one, else the parent.
TTreeNode* TCustomTreeView::SelectionAfterRemoving(TTreeNode* Node) const {
  if (TTreeNode* Next = Node->GetNextSibling()) return Next;
  if (TTreeNode* Prev = Node->GetPrevSibling()) return Prev;
  return Node->Parent();
}

// Must be called while Node is still linked to its siblings and parent, because
// SelectionAfterRemoving reads them. A selection or edit anywhere below Node is affected as well
// as one on Node itself. OnChanging is not asked, as the old selection cannot stay; OnChange gets
// the new node, or null if none is left.
void TCustomTreeView::NodeRemoving(TTreeNode* Node) {
  if (FEditNode && (FEditNode == Node || FEditNode->HasAsParent(Node))) {   // the edit goes with its node
    // Cleared before the editor is hidden, so that the focus loss caused by hiding finds no edit
    // and does not write text to a node on its way out.
    FEditNode = nullptr;
    if (!IsDestroying()) FEditor->SetVisible(false);
  }
  if (!FSelected || (FSelected != Node && !FSelected->HasAsParent(Node))) return;
  if (IsDestroying() || FItems->FClearing) {   // clearing: nothing to tell
    FSelected = nullptr;
    return;
  }
  FSelected = SelectionAfterRemoving(Node);
  Change(FSelected);
}

// ---- Editing labels -----------------------------------------------------------------------------

void TCustomTreeView::SetReadOnly(bool Value) {
  FReadOnly = Value;
  // An edit in progress is dropped, not saved, when the view becomes read-only.
  if (Value) EndEditLabel(false);
}

bool TCustomTreeView::CanEdit(TTreeNode* Node) {
  bool Allow = true;
  if (OnEditing.Assigned()) OnEditing(this, Node, Allow);
  return Allow;
}

void TCustomTreeView::Edit(TTreeNode* Node, std::string& S) {
  if (OnEdited.Assigned()) OnEdited(this, Node, S);
}

// Returns false, with no editor opened, for a read-only view, a null or foreign node, a view
// without a window, or a refusal by OnEditing. An edit still open on another label is ended first
// and its text kept.
bool TCustomTreeView::EditLabel(TTreeNode* Node) {
  if (FReadOnly || !Node || Node->Owner() != FItems.get() || !HandleAllocated()) return false;
  EndEditLabel(true);
  TComponentGuard Guard(this);
  if (!CanEdit(Node) || !Guard.Alive()) return false;
  Node->MakeVisible();
  // The editor is made on the first edit and reused for later ones. It starts hidden so that it
  // does not show before it has its text and place.
  if (!FEditor) {
    FEditor = new TTreeLabelEdit(this);
    FEditor->SetVisible(false);
    FEditor->SetParent(this);
  }
  FEditor->SetFont(Font());
  FEditor->SetText(Node->Text());
  // Has to be set before PlaceEditor, which returns at once when no edit is open and otherwise
  // takes its position from this node.
  FEditNode = Node;
  PlaceEditor();
  FEditor->SetVisible(true);
  FEditor->SetFocus();
  FEditor->SelectAll();
  return true;
}

// Closes the editor and, if Keep is set, passes the text through OnEdited, which may change it,
// before storing it in the node. Without an open edit it does nothing, so repeated calls are
// harmless.
void TCustomTreeView::EndEditLabel(bool Keep) {
  if (!IsEditing()) return;
  TTreeNode* Node = FEditNode;
  // Ends the edit before anything else happens: hiding the editor can take its focus away, which
  // calls this method again, and that inner call must return at the top.
  FEditNode = nullptr;
  std::string S = FEditor->Text();
  // Asked before hiding, which would take the focus away. The tree takes the focus back just when
  // the editor had it, so a user who moved on to another control is not pulled back.
  const bool HadFocus = FEditor->Focused();
  FEditor->SetVisible(false);
  if (HadFocus && CanFocus()) SetFocus();
  if (!Keep) return;
  TComponentGuard Guard(this);
  Edit(Node, S);
  if (Guard.Alive() && Node->Owner() == FItems.get()) Node->SetText(S);
}

// Over the label, wide enough for some more text, within the client area.
void TCustomTreeView::PlaceEditor() {
  if (!IsEditing()) return;
  // An empty rectangle means the label has no place on screen, for instance after its parent was
  // collapsed; the edit then ends and its text is kept.
  const TRect R = FEditNode->DisplayRect(true);
  if (R.IsEmpty()) {
    EndEditLabel(true);
    return;
  }
  // A label 30 pixels wide at Left 40 in a client area of 121 gets max(50, 60) = 60 pixels. At
  // Left 80 just 121 - 80 = 41 remain, and the editor is cut to that.
  const int Width = std::min(std::max(R.Width() + 20, MinEditorWidth), std::max(0, ClientWidth() - R.Left));
  FEditor->SetBounds(R.Left, R.Top, Width, R.Height());
}

// ---- Rows ---------------------------------------------------------------------------------------

const std::vector<TTreeNode*>& TCustomTreeView::Rows() {
  if (!FRowsStale) return FRows;
  FRows.clear();
  for (TTreeNode* N = FItems->GetFirstNode(); N; N = N->GetNextVisible()) FRows.push_back(N);
  FRowsStale = false;
  return FRows;
}

// Searches the rows one by one and gives -1 for null and for a node hidden under a collapsed
// parent. SetTopItem and MakeRowVisible ignore that value.
int TCustomTreeView::RowOf(const TTreeNode* Node) {
  const auto& R = Rows();
  auto It = std::find(R.begin(), R.end(), Node);
  return It == R.end() ? -1 : int(It - R.begin());
}

// The one place to report a change that affects rows or their sizes. The rows are marked stale
// even during an update, but bars, painting and editor wait until the update count is back to
// zero. The bars come before the editor because they may move the top row and the horizontal
// offset.
void TCustomTreeView::NodesChanged() {
  FRowsStale = true;
  if (FItems->UpdateCount() > 0) return;
  UpdateScrollBars();
  Invalidate();
  PlaceEditor();
}

// All rows share this height, which is what lets the code turn a Y position into a row by plain
// division. A font height of 13 gives 16 pixels; a 32-pixel image list raises that to 32.
int TCustomTreeView::ItemHeight() const {
  int H = FontHeight(Font()) + 3;
  if (FImages) H = std::max(H, FImages->Height());
  if (FStateImages) H = std::max(H, FStateImages->Height());
  return H;
}

int TCustomTreeView::VisibleCount() { return std::max(1, ClientHeight() / ItemHeight()); }

// The cast is needed because Rows may have to refill its cache. The result is null when there is
// no row at the top index, as in an empty tree.
TTreeNode* TCustomTreeView::TopItem() const {
  auto& R = const_cast<TCustomTreeView*>(this)->Rows();
  return FTopRow < int(R.size()) ? R[size_t(FTopRow)] : nullptr;
}

void TCustomTreeView::SetTopItem(TTreeNode* Value) {
  const int Row = RowOf(Value);
  if (Row >= 0) SetTopRow(Row);
}

void TCustomTreeView::SetTopRow(int Row) {
  // The last top row that still leaves a full page: with 10 rows and a client height of 97 at 16
  // pixels each, 6 rows fit and the top row goes no further than 4.
  const int Last = std::max(0, int(Rows().size()) - ClientHeight() / ItemHeight());
  Row = std::clamp(Row, 0, Last);
  if (Row == FTopRow) return;
  FTopRow = Row;
  FScrollBars->SetPosition(sbVertical, Row);
  Invalidate();
  PlaceEditor();
}

// Value is in pixels. The limit rests on FMaxRowWidth from the last UpdateScrollBars: rows 200
// wide in a client area of 121 can move by 0 to 79.
void TCustomTreeView::SetScrollX(int Value) {
  Value = std::clamp(Value, 0, std::max(0, FMaxRowWidth - ClientWidth()));
  if (Value == FScrollX) return;
  FScrollX = Value;
  FScrollBars->SetPosition(sbHorizontal, Value);
  Invalidate();
  PlaceEditor();
}

// Scrolls no further than needed. With top row 0 and 6 rows fitting, row 8 makes row 3 the top
// one, so that row 8 becomes the last whole row. A row above the top becomes the top row itself.
void TCustomTreeView::MakeRowVisible(int Row) {
  if (Row < 0) return;
  const int Fit = std::max(1, ClientHeight() / ItemHeight());
  if (Row < FTopRow) SetTopRow(Row);
  else if (Row >= FTopRow + Fit) SetTopRow(Row - Fit + 1);
}

void TCustomTreeView::FullExpand() {
  // Within the update NodesChanged just marks the rows stale, so the bars and layout are not
  // worked out again for every node.
  FItems->BeginUpdate();
  for (TTreeNode* N = FItems->GetFirstNode(); N; N = N->GetNextSibling()) N->Expand(true);
  FItems->EndUpdate();
}

void TCustomTreeView::FullCollapse() {
  FItems->BeginUpdate();
  for (TTreeNode* N = FItems->GetFirstNode(); N; N = N->GetNextSibling()) N->Collapse(true);
  FItems->EndUpdate();
}

bool TCustomTreeView::AlphaSort() {
  FItems->FRoot->AlphaSort(true);
  return true;
}

// ---- Settings ---------------------------------------------------------------------------------

void TCustomTreeView::SetIndent(int Value) {
  Value = std::max(0, Value);
  if (FIndent == Value) return;
  FIndent = Value;
  // The indent moves every label and changes the row widths, so the scroll bars must follow.
  // ShowButtons and ShowLines leave LayoutOf's result alone and need a repaint at most.
  NodesChanged();
}

void TCustomTreeView::SetShowButtons(bool Value) {
  if (FShowButtons == Value) return;
  FShowButtons = Value;
  Invalidate();
}

void TCustomTreeView::SetShowLines(bool Value) {
  if (FShowLines == Value) return;
  FShowLines = Value;
  Invalidate();
}

void TCustomTreeView::SetShowRoot(bool Value) {
  if (FShowRoot == Value) return;
  FShowRoot = Value;
  NodesChanged();
}

void TCustomTreeView::SetHideSelection(bool Value) {
  if (FHideSelection == Value) return;
  FHideSelection = Value;
  Invalidate();
}

void TCustomTreeView::SetSortType(TSortType Value) {
  if (FSortType == Value) return;
  FSortType = Value;
  // Sorts once, at the moment the type changes; going back to stNone leaves the nodes in their
  // present order.
  if (Value != stNone) AlphaSort();
}

void TCustomTreeView::SetBorderStyle(TBorderStyle Value) {
  if (FBorderStyle == Value) return;
  FBorderStyle = Value;
  // The border is a window style set in CreateParams, so it takes effect when the window is made
  // anew.
  RecreateWnd();
}

// ---- Image lists ------------------------------------------------------------------------------

void TCustomTreeView::SetImageListRef(TCustomImageList*& Field, TCustomImageList* Value) {
  if (Field == Value) return;
  // The link is chosen by the address of Field, so callers must pass the member FImages or
  // FStateImages itself; a copy of the pointer would pick the state link.
  TChangeLink* Link = &Field == &FImages ? FImageLink.get() : FStateLink.get();
  if (Field) {
    Field->UnRegisterChanges(Link);
    Field->RemoveFreeNotification(this);
  }
  Field = Value;
  if (Value) {
    Value->RegisterChanges(Link);
    // Asks to be told when the list is freed, so that Notification can clear the pointer.
    Value->FreeNotification(this);
  }
  NodesChanged();
}

void TCustomTreeView::SetImages(TCustomImageList* Value) { SetImageListRef(FImages, Value); }

void TCustomTreeView::SetStateImages(TCustomImageList* Value) { SetImageListRef(FStateImages, Value); }

void TCustomTreeView::ImagesChanged(TObject*) { NodesChanged(); }

// A list freed elsewhere is replaced by null here, after which ItemHeight and LayoutOf work
// without it.
void TCustomTreeView::Notification(TComponent* AComponent, TOperation Operation) {
  TCustomControl::Notification(AComponent, Operation);
  if (Operation != opRemove) return;
  if (AComponent == FImages) FImages = nullptr;
  if (AComponent == FStateImages) FStateImages = nullptr;
  if (AComponent == FImages || AComponent == FStateImages || !IsDestroying()) NodesChanged();
}

// ---- Layout -----------------------------------------------------------------------------------

// How many indent columns come before the node's own content.
int TCustomTreeView::LevelColumn(const TTreeNode* Node) const { return Node->Level() + (FShowRoot ? 1 : 0); }

// Gives horizontal positions in client coordinates, with the scroll offset already taken off.
// Painting and hit testing both use it, so what is drawn and what is clicked agree. Example: level
// 1 with the root column, indent 19, unscrolled, 16-pixel images and no state image. Content
// starts at 2 + 2 * 19 = 40, the button column at 21, the image at 40 and the text at 57; a text
// of 30 pixels ends the label at 57 + 30 + 4 = 91.
TCustomTreeView::TRowLayout TCustomTreeView::LayoutOf(TTreeNode* Node) {
  TRowLayout L{};
  const int Content = LeftMargin - FScrollX + LevelColumn(Node) * FIndent;
  L.ButtonLeft = Content - FIndent;
  int X = Content;
  L.StateLeft = FStateImages && Node->StateIndex() >= 0 ? X : -1;
  if (L.StateLeft >= 0) X += FStateImages->Width();
  L.ImageLeft = FImages ? X : -1;
  if (FImages) X += FImages->Width() + 1;
  L.TextLeft = X;
  // Measuring is costly, so the width is kept in the node; a negative value means it has to be
  // measured. A font change resets it in WndProc.
  if (Node->FTextWidth < 0) Node->FTextWidth = TFontMetrics(Font()).TextWidth(Node->Text());
  L.TextRight = X + Node->FTextWidth + 2 * LabelPadding;
  return L;
}

// Counts the whole width of a row as its node, indent and the space right of the label included.
// Outside the client area or below the last row the result is null.
TTreeNode* TCustomTreeView::GetNodeAt(int X, int Y) {
  const THitTests Hit = GetHitTestInfoAt(X, Y);
  if (!(Hit * THitTests{htOnItem, htOnButton, htOnIndent, htOnRight}).Empty() || Hit.Contains(htOnLabel)) {
    // The index is in range because the hit test has already ruled out negative Y and rows past
    // the end.
    const int Row = FTopRow + Y / ItemHeight();
    return Rows()[size_t(Row)];
  }
  return nullptr;
}

// Outside the client area the result names the side or sides; inside it names the part of the row.
// Parts of the node's own content carry htOnItem as well, which is what MouseDown and DblClick ask
// for before they act on a node.
THitTests TCustomTreeView::GetHitTestInfoAt(int X, int Y) {
  THitTests Hit;
  if (Y < 0) return {htAbove};
  if (Y >= ClientHeight()) Hit.Include(htBelow);
  if (X < 0) Hit.Include(htToLeft);
  if (X >= ClientWidth()) Hit.Include(htToRight);
  if (!Hit.Empty()) return Hit;
  // With top row 3 and 16-pixel rows, Y = 40 gives 3 + 2 = row 5.
  const int Row = FTopRow + Y / ItemHeight();
  if (Row >= int(Rows().size())) return {htNowhere};
  // FRows can be read directly because the call to Rows in the check above has just brought it up
  // to date.
  TTreeNode* Node = FRows[size_t(Row)];
  const TRowLayout L = LayoutOf(Node);
  if (L.StateLeft >= 0 && X >= L.StateLeft && X < L.StateLeft + FStateImages->Width()) return {htOnStateIcon, htOnItem};
  if (L.ImageLeft >= 0 && X >= L.ImageLeft && X < L.TextLeft) return {htOnIcon, htOnItem};
  if (X >= L.TextLeft && X < L.TextRight) return {htOnLabel, htOnItem};
  if (X >= L.TextRight) return {htOnRight};
  // Without the root column, top-level nodes have no button, just as in PaintRow. Where there is
  // one, the full indent column at full row height reacts, not merely the small box drawn in it.
  const bool HasButtonColumn = FShowRoot || Node->Level() > 0;
  if (HasButtonColumn && FShowButtons && Node->HasChildren() && X >= L.ButtonLeft && X < L.ButtonLeft + FIndent)
    return {htOnButton};
  return {htOnIndent};
}

// ---- Scrolling --------------------------------------------------------------------------------

void TCustomTreeView::UpdateScrollBars() {
  // Showing or hiding a bar changes the client size, which can lead through Resize back into this
  // method; the flag stops that recursion.
  if (FUpdatingBars) return;
  FUpdatingBars = true;
  const int Count = int(Rows().size());
  int Widest = 0;
  // TextRight has the scroll offset taken off, so it is added back to get the width of the
  // unscrolled row.
  for (TTreeNode* Node : FRows) Widest = std::max(Widest, LayoutOf(Node).TextRight + FScrollX);
  FMaxRowWidth = Widest + LeftMargin;
  // Two rounds, because one bar takes room from the other: a horizontal bar lowers the client
  // height, so a list that just fitted may now need the vertical bar as well.
  for (int Round = 0; Round < 2; ++Round) {
    const int Fit = std::max(1, ClientHeight() / ItemHeight());
    FScrollBars->SetRange(sbVertical, 0, std::max(0, Count - 1), Fit);
    FScrollBars->SetVisible(sbVertical, Count > Fit);
    FScrollBars->SetRange(sbHorizontal, 0, FMaxRowWidth, std::max(1, ClientWidth()));
    FScrollBars->SetVisible(sbHorizontal, FMaxRowWidth > ClientWidth());
  }
  FUpdatingBars = false;
  // Rows may have gone or the client area may have changed, so both offsets are brought back into
  // range once the bars have settled.
  FTopRow = std::clamp(FTopRow, 0, std::max(0, Count - std::max(1, ClientHeight() / ItemHeight())));
  FScrollX = std::clamp(FScrollX, 0, std::max(0, FMaxRowWidth - ClientWidth()));
  FScrollBars->SetPosition(sbVertical, FTopRow);
  FScrollBars->SetPosition(sbHorizontal, FScrollX);
}

// Counts in rows vertically and in pixels horizontally. Target may run past either end here, since
// SetTopRow and SetScrollX clamp it.
void TCustomTreeView::Scroll(TScrollBarKind Kind, TScrollCode Code, int Pos) {
  const bool Vertical = Kind == sbVertical;
  const int Line = Vertical ? 1 : std::max(1, FIndent);
  // A vertical page is one row less than fits, so one row stays in sight: 6 fitting rows give a
  // page of 5. Sideways a page is three quarters of the width, 90 pixels out of 121.
  const int Page = Vertical ? std::max(1, ClientHeight() / ItemHeight() - 1) : std::max(1, ClientWidth() * 3 / 4);
  int Target = Vertical ? FTopRow : FScrollX;
  switch (Code) {
    case TScrollCode::LineUp: Target -= Line; break;
    case TScrollCode::LineDown: Target += Line; break;
    case TScrollCode::PageUp: Target -= Page; break;
    case TScrollCode::PageDown: Target += Page; break;
    case TScrollCode::Track:
    case TScrollCode::Position: Target = Pos; break;
    case TScrollCode::EndScroll: return;
  }
  if (Vertical) SetTopRow(Target);
  else SetScrollX(Target);
}

void TCustomTreeView::Resize() {
  TCustomControl::Resize();
  UpdateScrollBars();
}

// ---- Messages ---------------------------------------------------------------------------------

void TCustomTreeView::CreateParams(TCreateParams& Params) {
  TCustomControl::CreateParams(Params);
  if (FBorderStyle == bsSingle) Params.ExStyle |= WS_EX_CLIENTEDGE;
}

void TCustomTreeView::CreateWnd() {
  TCustomControl::CreateWnd();
  // The client size the bars depend on is known for certain once the window exists.
  UpdateScrollBars();
}

void TCustomTreeView::WndProc(TMessage& Message) {
  // The scroll bars see each message first and get the inherited handler as a callback; what they
  // report as handled goes no further.
  if (FScrollBars->HandleMessage(Message, [this](TMessage& M) { TCustomControl::WndProc(M); })) return;
  switch (Message.Msg) {
    case WM_GETDLGCODE:
      // Keeps a dialog from using the arrow keys to move between controls.
      Message.Result = DLGC_WANTARROWS | DLGC_WANTCHARS;
      return;
    case WM_MOUSEWHEEL: {
      TWMMouseWheel M(Message);
      // Three rows for each wheel notch. Turning the wheel away from the user gives a positive
      // delta and so a smaller top row; SetTopRow clamps the result.
      SetTopRow(FTopRow - M.WheelDelta / WHEEL_DELTA * 3);
      Message.Result = 1;
      return;
    }
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      TCustomControl::WndProc(Message);
      // The selection's colours and the focus rectangle depend on the focus. The inherited
      // handling runs first so that the repaint finds the new state.
      Invalidate();
      return;
    case CM_FONTCHANGED:
      TCustomControl::WndProc(Message);
      // Every node is reset, those in collapsed branches too, because they keep their measured
      // width until they are shown again. This has to precede NodesChanged, which measures the
      // rows.
      for (int I = 0; I < FItems->Count(); ++I) FItems->Item(I)->FTextWidth = -1;
      NodesChanged();
      return;
    case WM_TIMER:
      if (Message.WParam == EditTimer) {
        // Windows timers repeat, so this one is stopped at its first tick. Selection and focus are
        // checked now because either may have changed during the wait.
        KillTimer(Handle(), EditTimer);
        if (FSelected && Focused()) EditLabel(FSelected);
        return;
      }
      break;
    default:
      break;
  }
  TCustomControl::WndProc(Message);
}

// ---- Keyboard and mouse -----------------------------------------------------------------------

void TCustomTreeView::KeyDown(WORD& Key, TShiftState Shift) {
  // The program's key handler goes first; a Key of 0 afterwards means it has dealt with the key.
  TCustomControl::KeyDown(Key, Shift);
  if (Key == 0) return;
  const auto& R = Rows();
  if (R.empty()) return;
  TTreeNode* Node = FSelected;
  // Stays -1 without a selection. Up and Down then go to the first row, while Page Down simply
  // counts on from -1: with a page of 5 it lands on row 4, if there are that many.
  const int Row = Node ? RowOf(Node) : -1;
  const int Page = std::max(1, ClientHeight() / ItemHeight() - 1);
  TTreeNode* Target = nullptr;
  switch (Key) {
    case VK_F2:
      Key = 0;
      EditLabel(Node);
      return;
    case VK_UP: Target = Row < 0 ? R.front() : R[size_t(std::max(0, Row - 1))]; break;
    case VK_DOWN: Target = Row < 0 ? R.front() : R[size_t(std::min(int(R.size()) - 1, Row + 1))]; break;
    case VK_PRIOR: Target = R[size_t(std::max(0, Row - Page))]; break;
    case VK_NEXT: Target = R[size_t(std::clamp(Row + Page, 0, int(R.size()) - 1))]; break;
    case VK_HOME: Target = R.front(); break;
    case VK_END: Target = R.back(); break;
    // Closes an open node first; pressed on a closed one or a leaf it moves to the parent. Right
    // does the reverse: it opens the node, then moves to its first child.
    case VK_LEFT:
      if (!Node) return;
      Key = 0;
      if (Node->Expanded()) Node->Collapse(false);
      else if (Node->Parent()) SelectByUser(Node->Parent());
      return;
    case VK_RIGHT:
      if (!Node) return;
      Key = 0;
      if (!Node->Expanded() && Node->HasChildren()) Node->Expand(false);
      else if (Node->GetFirstChild()) SelectByUser(Node->GetFirstChild());
      return;
    case VK_ADD:
      if (Node) Node->Expand(false);
      Key = 0;
      return;
    case VK_SUBTRACT:
      if (Node) Node->Collapse(false);
      Key = 0;
      return;
    case VK_MULTIPLY:
      if (Node) Node->Expand(true);
      Key = 0;
      return;
    default:
      return;
  }
  // The key counts as handled even if the target is already selected, as with Up on the first row.
  Key = 0;
  SelectByUser(Target);
}

// '+' and '-' from the main keyboard expand and collapse as the keypad's do.
void TCustomTreeView::KeyPress(char& Key) {
  TCustomControl::KeyPress(Key);
  // Without a selection the character is left as it is for whatever handles it next.
  if ((Key == '+' || Key == '-') && FSelected) {
    if (Key == '+') FSelected->Expand(false);
    else FSelected->Collapse(false);
    Key = '\0';
  }
}

// The left button takes the focus, toggles a node at its button and selects at the node's content.
// The right button at most selects, and just with RightClickSelect. The inherited call comes last,
// so OnMouseDown sees the new selection, and it is skipped if a handler destroyed the view.
void TCustomTreeView::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  TComponentGuard Guard(this);
  if (Button == mbLeft || (Button == mbRight && FRightClickSelect)) {
    if (Button == mbLeft && CanFocus() && !Focused()) {
      SetFocus();
      if (!Guard.Alive()) return;
    }
    // The hit test follows SetFocus because taking the focus can end a label edit, which may
    // change a label or run handlers that alter the rows. FClickOnSelected is worked out before
    // SelectByUser, so the click that first selects a node does not count as a click on a selected
    // one.
    const THitTests Hit = GetHitTestInfoAt(X, Y);
    TTreeNode* Node = Hit.Contains(htNowhere) ? nullptr : GetNodeAt(X, Y);
    // A second click on the selected label edits it, once no double click follows.
    FClickOnSelected = Button == mbLeft && Node && Node == FSelected && Hit.Contains(htOnLabel) &&
                       !Shift.Contains(ssDouble) && !FReadOnly;
    if (Node && Hit.Contains(htOnButton) && Button == mbLeft) Node->SetExpanded(!Node->Expanded());
    else if (Node && Hit.Contains(htOnItem)) SelectByUser(Node);
    if (!Guard.Alive()) return;
  }
  TCustomControl::MouseDown(Button, Shift, X, Y);
}

void TCustomTreeView::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  // The edit waits for the system's double-click time; a second click within it reaches DblClick,
  // which stops the timer.
  if (Button == mbLeft && FClickOnSelected && HandleAllocated()) SetTimer(Handle(), EditTimer, GetDoubleClickTime(), nullptr);
  FClickOnSelected = false;
  TCustomControl::MouseUp(Button, Shift, X, Y);
}

// A double click on a node opens or closes it, as the classic tree does, before OnDblClick.
void TCustomTreeView::DblClick() {
  if (HandleAllocated()) KillTimer(Handle(), EditTimer);
  // The event carries no position, so the cursor is read in screen coordinates and converted to
  // the client's.
  TPoint P;
  GetCursorPos(&P);
  P = ScreenToClient(P);
  if (GetHitTestInfoAt(P.X, P.Y).Contains(htOnItem))
    if (TTreeNode* Node = GetNodeAt(P.X, P.Y)) Node->SetExpanded(!Node->Expanded());
  TCustomControl::DblClick();
}

// ---- Painting ---------------------------------------------------------------------------------

namespace {

// The classic dotted lines: every other pixel, aligned to the client area.
void DottedHorz(TCanvas* C, int X0, int X1, int Y, TColor Color) {
  // X1 is excluded. Testing the sum of X and Y makes the dots depend on position alone, so pieces
  // drawn for separate rows, and lines that meet at a corner, continue one pattern.
  for (int X = X0; X < X1; ++X)
    if (((X + Y) & 1) == 0) C->SetPixels(X, Y, Color);
}

void DottedVert(TCanvas* C, int X, int Y0, int Y1, TColor Color) {
  for (int Y = Y0; Y < Y1; ++Y)
    if (((X + Y) & 1) == 0) C->SetPixels(X, Y, Color);
}

}  // namespace

// Draws one row's share of the lines; neighbouring rows join up because each piece runs to the
// row's edge wherever the line goes on.
void TCustomTreeView::PaintLines(TCanvas* C, TTreeNode* Node, int Y, const TRowLayout& L) {
  const int H = ItemHeight();
  const int Mid = Y + H / 2;
  const int Column = L.ButtonLeft + FIndent / 2;
  const bool HasColumn = FShowRoot || Node->Level() > 0;
  if (HasColumn) {
    const bool Above = Node->GetPrevSibling() || Node->Parent();
    // The first top-level node starts at the middle, since nothing lies above it, and a last
    // sibling ends there. For a last child at Y 32 with height 16, the line covers 32 to 40.
    DottedVert(C, Column, Above ? Y : Mid, Node->GetNextSibling() ? Y + H : Mid + 1, clGray);
    DottedHorz(C, Column, L.ButtonLeft + FIndent, Mid, clGray);
  }
  // The lines of the ancestors that go on below this row.
  int AncestorColumn = L.ButtonLeft - FIndent;
  // Each step up the parents moves one indent to the left. An ancestor without a next sibling
  // leaves its column blank, as its line has already ended above.
  for (TTreeNode* A = Node->Parent(); A; A = A->Parent(), AncestorColumn -= FIndent) {
    // With the root column hidden, top-level nodes have no column of their own to draw in.
    if (!FShowRoot && !A->Parent()) break;
    if (A->GetNextSibling()) DottedVert(C, AncestorColumn + FIndent / 2, Y, Y + H, clGray);
  }
}

void TCustomTreeView::PaintButton(TCanvas* C, TTreeNode* Node, int Y, const TRowLayout& L) {
  // With the button column at 21, indent 19, Y 32 and row height 16, the centre is (30, 40). The
  // box then covers 26 to 34 across and 36 to 44 down.
  const int CX = L.ButtonLeft + FIndent / 2, CY = Y + ItemHeight() / 2;
  const TRect Box = Bounds(CX - ButtonSize / 2, CY - ButtonSize / 2, ButtonSize, ButtonSize);
  C->Brush()->SetColor(clWindow);
  C->FillRect(Box);
  C->Brush()->SetColor(clGray);
  C->FrameRect(Box);
  C->Brush()->SetColor(clBlack);
  C->FillRect({CX - 2, CY, CX + 3, CY + 1});
  // The upright stroke turns the minus into a plus for a closed node.
  if (!Node->Expanded()) C->FillRect({CX, CY - 2, CX + 1, CY + 3});
}

// The order matters: the background wipes the row, the lines come next, and the button's filled
// box then covers the lines that cross beneath it.
void TCustomTreeView::PaintRow(TCanvas* C, TTreeNode* Node, int Y, bool HasFocus) {
  const int H = ItemHeight();
  const TRowLayout L = LayoutOf(Node);
  C->Brush()->SetColor(Color());
  C->FillRect({0, Y, ClientWidth(), Y + H});
  if (FShowLines) PaintLines(C, Node, Y, L);
  if (FShowButtons && Node->HasChildren() && (FShowRoot || Node->Level() > 0)) PaintButton(C, Node, Y, L);
  // Centred in the row: a 16-pixel image in a 32-pixel row is drawn 8 pixels down.
  if (L.StateLeft >= 0) FStateImages->Draw(C, L.StateLeft, Y + (H - FStateImages->Height()) / 2, Node->StateIndex());
  const bool IsSelected = Node == FSelected;
  if (L.ImageLeft >= 0) {
    const int Index = IsSelected ? Node->SelectedIndex() : Node->ImageIndex();
    FImages->Draw(C, L.ImageLeft, Y + (H - FImages->Height()) / 2, Index, Enabled());
  }
  const TRect Label{L.TextLeft, Y, L.TextRight, Y + H};
  // Without the focus the selection disappears if HideSelection is set, and otherwise stays in
  // grey. The image chosen above remains the selected one in both cases.
  const bool ShowSelection = IsSelected && (HasFocus || !FHideSelection);
  // Set anew for each row, because the row before may have changed the canvas font's colour.
  C->SetFont(Font());
  if (ShowSelection) {
    C->Brush()->SetColor(HasFocus ? clHighlight : clBtnFace);
    C->Font()->SetColor(HasFocus ? clHighlightText : clWindowText);
    C->FillRect(Label);
  } else if (!Enabled()) {
    C->Font()->SetColor(clGrayText);
  }
  TRect TextBox{Label.Left + LabelPadding, Label.Top, Label.Right, Label.Bottom};
  DrawCaptionText(C, Node->Text(), TextBox, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX, true);
  if (IsSelected && HasFocus) {
    C->Brush()->SetColor(clWindow);
    C->Font()->SetColor(clWindowText);
    C->DrawFocusRect(Label);
  }
}

void TCustomTreeView::Paint() {
  TCanvas* C = Canvas();
  const TRect Client = ClientRect();
  const int H = ItemHeight();
  const bool HasFocus = Focused();
  const auto& R = Rows();
  int Y = 0;
  // Starts at the top row and runs until the client area is full, so a row cut off at the bottom
  // is painted too.
  for (size_t Row = size_t(FTopRow); Row < R.size() && Y < Client.Bottom; ++Row, Y += H) {
    const TRect RowRect{0, Y, Client.Right, Y + H};
    // Rows outside the area to be repainted are skipped, but Y still advances past them.
    if (RectVisible(C->Handle(), &RowRect)) PaintRow(C, R[Row], Y, HasFocus);
  }
  // Clears the space below the last row, which no PaintRow call covers.
  if (Y < Client.Bottom) {
    C->Brush()->SetColor(Color());
    C->FillRect({0, Y, Client.Right, Client.Bottom});
  }
}

}  // namespace fw
