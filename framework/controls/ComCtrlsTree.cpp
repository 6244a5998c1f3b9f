// Tree nodes: the node tree under a hidden root, adding in order or sorted, walking, expanding
// and collapsing, moving and deleting, and the classic stream form of the nodes.
#include <algorithm>
#include <cstring>

#include "framework/core/Filer.h"
#include "framework/core/RtlConsts.h"
#include "framework/core/Streams.h"
#include "framework/controls/ComCtrls.h"
#include "framework/controls/ComStrs.h"
#include "framework/core/Utf8.h"

namespace fw {

namespace {

// The classic node record: four image indexes, a 32-bit data pointer (not kept: pointers do not
// outlive the program), the child count and the text as a short string. Its size comes first.
constexpr int NodeRecordFixed = 4 * 4 + 4 + 4 + 1;
constexpr int MaxNodeText = 255;
// Bounds the recursion of ReadData, where top-level nodes count as depth 1.
constexpr int MaxNodeDepth = 256;

// Writes the lowest byte first whatever the machine's byte order, so 258 becomes 02 01 00 00. The
// unsigned cast keeps the shift well defined for negative values such as an index of -1.
void PutInt(std::string& Out, int32_t V) {
  for (int I = 0; I < 4; ++I) Out += char(uint8_t(uint32_t(V) >> (8 * I)));
}

int32_t GetInt(const uint8_t* P) {
  return int32_t(uint32_t(P[0]) | (uint32_t(P[1]) << 8) | (uint32_t(P[2]) << 16) | (uint32_t(P[3]) << 24));
}

// At most 255 bytes of Text, not cutting a UTF-8 sequence.
std::string ShortText(const std::string& Text) {
  if (Text.size() <= MaxNodeText) return Text;
  // Text[N] is the first byte to be dropped. If it continues a sequence, the cut moves back to
  // that sequence's lead byte: a two-byte character at 254 and 255 is left out whole and 254 bytes
  // remain.
  size_t N = MaxNodeText;
  while (N > 0 && IsUtf8Continuation(Text[N])) --N;
  return Text.substr(0, N);
}

[[noreturn]] void BadNodeData(const char* Why) {
  throw EReadError(std::string("Tree view node data is damaged: ") + Why);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// TTreeNode

FW_PUBLISHED(TTreeNode) {}

TTreeNode::TTreeNode(TTreeNodes* AOwner) : FOwner(AOwner) {}

// Deleting a node takes its whole subtree along. The node whose deletion was asked for is "Top":
// its parent is not being deleted, so it alone opens the update, reports NodeRemoving and unlinks
// itself. The nodes below it see FDeleting on their parent and skip those steps.
TTreeNode::~TTreeNode() {
  FDeleting = true;
  TCustomTreeView* View = TreeView();
  const bool Top = FParent && !FParent->FDeleting;
  if (Top) FOwner->BeginUpdate();   // one repaint for the node and all below it
  if (View && Top) View->NodeRemoving(this);
  while (!FChildren.empty()) {
    TTreeNode* Child = FChildren.back();
    // The child leaves the list before it is deleted, because its own destructor will not detach
    // it while this node is being deleted.
    FChildren.pop_back();
    delete Child;
  }
  // Called once the children are gone but before Detach, so the node still has its parent at this
  // point. The hidden root has no parent and is not reported.
  if (View && FParent) View->Delete(this);
  if (Top) Detach();
  // Detach has cleared FParent for the top node, hence the second test. The hidden root meets
  // neither condition, as it was never counted.
  if (FParent || Top) {
    --FOwner->FCount;
    FOwner->FFlatStale = true;
  }
  if (Top) FOwner->EndUpdate();
}

void TTreeNode::Assign(TPersistent* Source) {
  auto* Node = dyn_cast<TTreeNode>(Source);
  if (!Node) {
    TPersistent::Assign(Source);
    return;
  }
  FText = Node->FText;
  FData = Node->FData;
  FImageIndex = Node->FImageIndex;
  FSelectedIndex = Node->FSelectedIndex;
  FStateIndex = Node->FStateIndex;
  FOverlayIndex = Node->FOverlayIndex;
  FHasChildren = Node->FHasChildren;
  // The old children go first, then each source child is added by its text and filled by a
  // recursive Assign, which copies the whole subtree.
  DeleteChildren();
  for (TTreeNode* Child : Node->FChildren) FOwner->AddChild(this, Child->FText)->Assign(Child);
  // Comes last because DeleteChildren clears FExpanded, and a node without children must not be
  // marked expanded.
  FExpanded = Node->FExpanded && !FChildren.empty();
}

TCustomTreeView* TTreeNode::TreeView() const { return FOwner->Owner(); }

// A top-level node reports no parent, which keeps the hidden root out of callers' sight and ends
// the upward walks that use Parent().
TTreeNode* TTreeNode::Parent() const { return FParent == FOwner->FRoot.get() ? nullptr : FParent; }

// ---- Content ----------------------------------------------------------------------------------

void TTreeNode::SetText(const std::string& Value) {
  if (FText == Value) return;
  FText = Value;
  // The width kept for the old text no longer applies.
  FTextWidth = -1;
  const TCustomTreeView* View = TreeView();
  // The new text must already be stored here, since the node's place is found by comparing it with
  // its siblings.
  if (View && (View->SortType() == stText || View->SortType() == stBoth)) PlaceAmongSiblings();
  FOwner->StructureChanged();
}

void TTreeNode::SetData(void* Value) {
  if (FData == Value) return;
  FData = Value;
  const TCustomTreeView* View = TreeView();
  if (View && (View->SortType() == stData || View->SortType() == stBoth)) {
    // New data affects the structure only when the tree sorts by it, so in other modes nothing is
    // refreshed.
    PlaceAmongSiblings();
    FOwner->StructureChanged();
  }
}

void TTreeNode::SetImageIndex(int Value) {
  FImageIndex = Value;
  if (TCustomTreeView* View = TreeView()) View->Invalidate();
}

void TTreeNode::SetSelectedIndex(int Value) {
  FSelectedIndex = Value;
  if (TCustomTreeView* View = TreeView()) View->Invalidate();
}

void TTreeNode::SetStateIndex(int Value) {
  FStateIndex = Value;
  if (TCustomTreeView* View = TreeView()) View->Invalidate();
}

void TTreeNode::SetHasChildren(bool Value) {
  FHasChildren = Value;
  if (TCustomTreeView* View = TreeView()) View->Invalidate();
}

// ---- Place in the tree ------------------------------------------------------------------------

TTreeNode* TTreeNode::Item(int Index) const {
  if (Index < 0 || Index >= Count()) throw EListError(Format(SListIndexError, Index));
  return FChildren[size_t(Index)];
}

// Counts the steps up to and including the hidden root, starting from -1: a top-level node is 0,
// its child 1, and the root itself -1.
int TTreeNode::Level() const {
  int L = -1;
  for (const TTreeNode* N = FParent; N; N = N->FParent) ++L;
  return L;
}

int TTreeNode::Index() const { return FParent ? FParent->IndexOf(this) : -1; }

int TTreeNode::IndexOf(const TTreeNode* Child) const {
  auto It = std::find(FChildren.begin(), FChildren.end(), Child);
  return It == FChildren.end() ? -1 : int(It - FChildren.begin());
}

// The position in the depth-first list of the nodes, collapsed branches included; it may cause
// that list to be rebuilt.
int TTreeNode::AbsoluteIndex() const {
  const auto& Flat = FOwner->Flat();
  auto It = std::find(Flat.begin(), Flat.end(), this);
  return It == Flat.end() ? -1 : int(It - Flat.begin());
}

// True for an ancestor at any distance, not just the direct parent; the node itself does not
// count.
bool TTreeNode::HasAsParent(const TTreeNode* Value) const {
  if (!Value) return false;
  for (const TTreeNode* N = Parent(); N; N = N->Parent())
    if (N == Value) return true;
  return false;
}

// ---- Walking ------------------------------------------------------------------------------------

TTreeNode* TTreeNode::GetFirstChild() const { return FChildren.empty() ? nullptr : FChildren.front(); }

TTreeNode* TTreeNode::GetLastChild() const { return FChildren.empty() ? nullptr : FChildren.back(); }

TTreeNode* TTreeNode::GetNextSibling() const {
  if (!FParent) return nullptr;
  const int I = Index();
  return I + 1 < FParent->Count() ? FParent->FChildren[size_t(I + 1)] : nullptr;
}

TTreeNode* TTreeNode::GetPrevSibling() const {
  if (!FParent) return nullptr;
  const int I = Index();
  return I > 0 ? FParent->FChildren[size_t(I - 1)] : nullptr;
}

// Depth-first order: first the children, then the next sibling of the nearest ancestor-or-self
// that has one. In a tree A(B, C), D the walk goes A, B, C, D, and reaches D from C by way of A.
TTreeNode* TTreeNode::GetNext() const {
  if (!FChildren.empty()) return FChildren.front();
  for (const TTreeNode* N = this; N; N = N->Parent())
    if (TTreeNode* Next = N->GetNextSibling()) return Next;
  return nullptr;
}

// The reverse of GetNext: the last node deep inside the previous sibling, or the parent when there
// is none. In A(B, C), D the node before D is C, and the one before B is A.
TTreeNode* TTreeNode::GetPrev() const {
  TTreeNode* Prev = GetPrevSibling();
  if (!Prev) return Parent();
  while (!Prev->FChildren.empty()) Prev = Prev->FChildren.back();
  return Prev;
}

// Like GetNext, but it does not enter a collapsed node. It does not check whether this node is
// itself shown.
TTreeNode* TTreeNode::GetNextVisible() const {
  if (FExpanded && !FChildren.empty()) return FChildren.front();
  for (const TTreeNode* N = this; N; N = N->Parent())
    if (TTreeNode* Next = N->GetNextSibling()) return Next;
  return nullptr;
}

TTreeNode* TTreeNode::GetPrevVisible() const {
  TTreeNode* Prev = GetPrevSibling();
  if (!Prev) return Parent();
  while (Prev->FExpanded && !Prev->FChildren.empty()) Prev = Prev->FChildren.back();
  return Prev;
}

// ---- Expanding ----------------------------------------------------------------------------------

void TTreeNode::SetExpanded(bool Value) {
  if (Value) Expand(false);
  else Collapse(false);
}

void TTreeNode::Expand(bool Recurse) {
  TCustomTreeView* View = TreeView();
  // CanExpand may refuse, and since it can also add children, the list is looked at again
  // afterwards.
  if (!FExpanded && HasChildren() && (!View || View->CanExpand(this))) {
    // The handler may have filled the node; one that stayed empty has nothing to show.
    if (!FChildren.empty()) {
      FExpanded = true;
      FOwner->StructureChanged();
      if (View) View->Expand(this);
    }
  }
  if (Recurse)
    for (size_t I = 0; I < FChildren.size(); ++I) FChildren[I]->Expand(true);
}

void TTreeNode::Collapse(bool Recurse) {
  TCustomTreeView* View = TreeView();
  // A refusal by CanCollapse keeps this node open, yet with Recurse its children are still asked
  // in turn.
  if (FExpanded && (!View || View->CanCollapse(this))) {
    FExpanded = false;
    FOwner->StructureChanged();
    // A selection inside goes to the collapsed node, as the classic tree moves it.
    if (View && View->Selected() && View->Selected()->HasAsParent(this)) View->SelectByUser(this);
    if (View) View->Collapse(this);
  }
  if (Recurse)
    for (size_t I = 0; I < FChildren.size(); ++I) FChildren[I]->Collapse(true);
}

// Says whether the ancestors are all expanded; the node may still be scrolled out of the window.
bool TTreeNode::IsVisible() const {
  for (const TTreeNode* N = Parent(); N; N = N->Parent())
    if (!N->FExpanded) return false;
  return true;
}

void TTreeNode::MakeVisible() {
  std::vector<TTreeNode*> Chain;
  for (TTreeNode* N = Parent(); N; N = N->Parent()) Chain.push_back(N);
  // Chain runs from the nearest parent outwards, so it is walked backwards to open the outermost
  // node first. The row is asked for afterwards, when the node has its place among the visible
  // ones.
  for (size_t I = Chain.size(); I-- > 0;) Chain[I]->Expand(false);
  if (TCustomTreeView* View = TreeView()) View->MakeRowVisible(View->RowOf(this));
}

// ---- Selection and display ----------------------------------------------------------------------

bool TTreeNode::Selected() const {
  const TCustomTreeView* View = TreeView();
  return View && View->Selected() == this;
}

void TTreeNode::SetSelected(bool Value) {
  TCustomTreeView* View = TreeView();
  if (!View) return;
  if (Value) View->SetSelected(this);
  else if (View->Selected() == this) View->SetSelected(nullptr);
}

TRect TTreeNode::DisplayRect(bool TextOnly) const {
  TCustomTreeView* View = TreeView();
  if (!View || !IsVisible()) return {};
  const int Row = View->RowOf(this);
  if (Row < 0) return {};
  const int H = View->ItemHeight();
  // Measured from the first row shown: row 7 with top row 5 and a height of 16 gives 32. A row
  // scrolled off above gets a negative value.
  const int Y = (Row - View->FTopRow) * H;
  if (!TextOnly) return {0, Y, View->ClientWidth(), Y + H};
  const auto L = View->LayoutOf(const_cast<TTreeNode*>(this));
  return {L.TextLeft, Y, L.TextRight, Y + H};
}

// ---- Changes ------------------------------------------------------------------------------------

void TTreeNode::DeleteChildren() {
  FOwner->BeginUpdate();
  while (!FChildren.empty()) delete FChildren.back();
  FExpanded = false;
  FOwner->EndUpdate();
}

// Unlinks the node without deleting it or changing FCount or the flat list; the callers see to
// those. Its own children stay attached to it.
void TTreeNode::Detach() {
  if (!FParent) return;
  auto& Siblings = FParent->FChildren;
  Siblings.erase(std::remove(Siblings.begin(), Siblings.end(), this), Siblings.end());
  // A parent that loses its last child is no longer expanded; the hidden root keeps its state.
  if (Siblings.empty() && FParent != FOwner->FRoot.get()) FParent->FExpanded = false;
  FParent = nullptr;
}

void TTreeNode::MoveTo(TTreeNode* Destination, TNodeAttachMode Mode) {
  // Placing a node under itself or a descendant would make a cycle cut off from the root. The
  // checks come before Detach, so a refused move leaves the tree as it was.
  if (Destination && (Destination == this || Destination->HasAsParent(this)))
    throw EInvalidOperation(SNodeIntoOwnChild);
  if (Destination && Destination->FOwner != FOwner)
    throw EInvalidOperation(Format(SInvalidNode, TreeView() ? TreeView()->Name() : std::string()));
  // Attach does not remove the node from its old list, so it has to be unlinked first or it would
  // stand under two parents.
  Detach();
  TTreeNode* Root = FOwner->FRoot.get();
  // The Add and Insert modes work beside Destination, under its parent, while the AddChild modes
  // work below it. Without a Destination the node goes to the top level. In a sorted tree Attach
  // ignores the requested position and only the parent counts.
  switch (Mode) {
    case naAdd: FOwner->Attach(this, Destination ? Destination->FParent : Root, nullptr, TTreeNodes::TWhere::Last); break;
    case naAddFirst: FOwner->Attach(this, Destination ? Destination->FParent : Root, nullptr, TTreeNodes::TWhere::First); break;
    case naAddChild: FOwner->Attach(this, Destination ? Destination : Root, nullptr, TTreeNodes::TWhere::Last); break;
    case naAddChildFirst: FOwner->Attach(this, Destination ? Destination : Root, nullptr, TTreeNodes::TWhere::First); break;
    case naInsert:
      if (Destination) FOwner->Attach(this, Destination->FParent, Destination, TTreeNodes::TWhere::Before);
      else FOwner->Attach(this, Root, nullptr, TTreeNodes::TWhere::Last);
      break;
  }
  FOwner->StructureChanged();
}

void TTreeNode::SortChildren(bool Recurse) {
  TCustomTreeView* View = TreeView();
  // Stable, so nodes that compare equal keep their order. Without a view the texts are compared
  // directly.
  std::stable_sort(FChildren.begin(), FChildren.end(), [View](TTreeNode* A, TTreeNode* B) {
    return View ? View->CompareNodes(A, B) < 0 : AnsiCompareText(A->FText, B->FText) < 0;
  });
  if (Recurse)
    for (TTreeNode* Child : FChildren) Child->SortChildren(true);
}

void TTreeNode::AlphaSort(bool Recurse) {
  // SortChildren does not mark the flat list stale, so one StructureChanged follows for the whole
  // recursion.
  SortChildren(Recurse);
  FOwner->StructureChanged();
}

// Moves the node to where the tree's order puts it among its siblings.
void TTreeNode::PlaceAmongSiblings() {
  TTreeNode* P = FParent;
  if (!P) return;
  Detach();
  FOwner->Attach(this, P, nullptr, TTreeNodes::TWhere::Last);
}

// ---------------------------------------------------------------------------------------------
// TTreeNodes

FW_PUBLISHED(TTreeNodes) {}

// The root is a real node with no parent, so the top-level nodes can be handled like any other
// children. It is not included in FCount.
TTreeNodes::TTreeNodes(TCustomTreeView* AOwner) : FOwner(AOwner), FRoot(std::make_unique<TTreeNode>(this)) {
  FRoot->FExpanded = true;
}

// Clearing here, while the members are still alive, matters because node destructors write to the
// count and the stale flag of their owner.
TTreeNodes::~TTreeNodes() { Clear(); }

void TTreeNodes::Assign(TPersistent* Source) {
  auto* Other = dyn_cast<TTreeNodes>(Source);
  if (!Other) {
    TPersistent::Assign(Source);
    return;
  }
  // Without this test, Clear would empty the source before it was copied.
  if (Other == this) return;
  BeginUpdate();
  Clear();
  for (TTreeNode* Node : Other->FRoot->FChildren) AddChild(nullptr, Node->FText)->Assign(Node);
  EndUpdate();
}

// ---- Adding -----------------------------------------------------------------------------------

void TTreeNodes::Attach(TTreeNode* Node, TTreeNode* Parent, TTreeNode* Before, TWhere Where) {
  // Links the node in without updating the count or the flat list. Parent must not be null; the
  // callers pass the root for the top level.
  auto& Siblings = Parent->FChildren;
  auto At = Siblings.end();
  if (FOwner && FOwner->SortType() != stNone) {
    // After the equal ones, so that equal nodes keep the order they came in.
    At = std::upper_bound(Siblings.begin(), Siblings.end(), Node,
                          [this](TTreeNode* A, TTreeNode* B) { return FOwner->CompareNodes(A, B) < 0; });
  } else if (Where == TWhere::First) {
    At = Siblings.begin();
  } else if (Where == TWhere::Before && Before) {
    At = std::find(Siblings.begin(), Siblings.end(), Before);
  }
  Siblings.insert(At, Node);
  Node->FParent = Parent;
}

// The add and insert methods all end here. Ownership is checked before the node is created, so a
// refused call leaves nothing behind. A null Parent means the top level; a top-level sibling
// passes the hidden root as Parent, which belongs to this owner as well.
TTreeNode* TTreeNodes::InternalAdd(TTreeNode* Parent, TTreeNode* Before, TWhere Where, const std::string& S, void* Ptr) {
  for (TTreeNode* Given : {Parent, Before})
    if (Given && Given->FOwner != this)
      throw EInvalidOperation(Format(SInvalidNode, FOwner ? FOwner->Name() : std::string()));
  auto* Node = new TTreeNode(this);
  // Text and data are set before Attach, because a sorted tree compares the node to find its
  // place.
  Node->FText = S;
  Node->FData = Ptr;
  Attach(Node, Parent ? Parent : FRoot.get(), Before, Where);
  ++FCount;
  StructureChanged();
  return Node;
}

TTreeNode* TTreeNodes::Add(TTreeNode* Sibling, const std::string& S) { return AddObject(Sibling, S, nullptr); }

TTreeNode* TTreeNodes::AddObject(TTreeNode* Sibling, const std::string& S, void* Ptr) {
  return InternalAdd(Sibling ? Sibling->FParent : nullptr, nullptr, TWhere::Last, S, Ptr);
}

TTreeNode* TTreeNodes::AddFirst(TTreeNode* Sibling, const std::string& S) { return AddObjectFirst(Sibling, S, nullptr); }

TTreeNode* TTreeNodes::AddObjectFirst(TTreeNode* Sibling, const std::string& S, void* Ptr) {
  return InternalAdd(Sibling ? Sibling->FParent : nullptr, nullptr, TWhere::First, S, Ptr);
}

TTreeNode* TTreeNodes::AddChild(TTreeNode* Parent, const std::string& S) { return AddChildObject(Parent, S, nullptr); }

TTreeNode* TTreeNodes::AddChildObject(TTreeNode* Parent, const std::string& S, void* Ptr) {
  return InternalAdd(Parent, nullptr, TWhere::Last, S, Ptr);
}

TTreeNode* TTreeNodes::AddChildFirst(TTreeNode* Parent, const std::string& S) {
  return AddChildObjectFirst(Parent, S, nullptr);
}

TTreeNode* TTreeNodes::AddChildObjectFirst(TTreeNode* Parent, const std::string& S, void* Ptr) {
  return InternalAdd(Parent, nullptr, TWhere::First, S, Ptr);
}

TTreeNode* TTreeNodes::Insert(TTreeNode* Sibling, const std::string& S) { return InsertObject(Sibling, S, nullptr); }

TTreeNode* TTreeNodes::InsertObject(TTreeNode* Sibling, const std::string& S, void* Ptr) {
  // Without a sibling to stand before, the node is appended at the top level.
  if (!Sibling) return InternalAdd(nullptr, nullptr, TWhere::Last, S, Ptr);
  return InternalAdd(Sibling->FParent, Sibling, TWhere::Before, S, Ptr);
}

// ---- Removing and reading -----------------------------------------------------------------------

void TTreeNodes::Delete(TTreeNode* Node) {
  if (!Node) return;
  if (Node->FOwner != this) throw EInvalidOperation(Format(SInvalidNode, FOwner ? FOwner->Name() : std::string()));
  delete Node;
}

void TTreeNodes::Clear() {
  if (FRoot->FChildren.empty()) return;
  BeginUpdate();
  FClearing = true;
  // Dropped up front, so the view does not hold a node that is about to be deleted.
  if (FOwner) FOwner->FSelected = nullptr;
  while (!FRoot->FChildren.empty()) delete FRoot->FChildren.back();
  FClearing = false;
  EndUpdate();
}

TTreeNode* TTreeNodes::Item(int Index) const {
  const auto& List = Flat();
  if (Index < 0 || size_t(Index) >= List.size()) throw EListError(Format(SListIndexError, Index));
  return List[size_t(Index)];
}

TTreeNode* TTreeNodes::GetFirstNode() const { return FRoot->GetFirstChild(); }

// Rebuilds the depth-first list only after a change has marked it stale. The reference is to the
// cached vector, so its content changes when the list is next rebuilt.
const std::vector<TTreeNode*>& TTreeNodes::Flat() const {
  if (!FFlatStale) return FFlat;
  FFlat.clear();
  FFlat.reserve(size_t(FCount));
  for (TTreeNode* N = GetFirstNode(); N; N = N->GetNext()) FFlat.push_back(N);
  FFlatStale = false;
  return FFlat;
}

void TTreeNodes::BeginUpdate() { ++FUpdateCount; }

void TTreeNodes::EndUpdate() {
  // Updates nest, and only the outermost EndUpdate notifies the view. A call without a matching
  // BeginUpdate does nothing.
  if (FUpdateCount == 0 || --FUpdateCount > 0) return;
  if (FOwner) FOwner->NodesChanged();
}

void TTreeNodes::StructureChanged() {
  FFlatStale = true;
  if (FOwner) FOwner->NodesChanged();
}

// ---- Streaming --------------------------------------------------------------------------------

void TTreeNodes::DefineProperties(TFiler* Filer) {
  TPersistent::DefineProperties(Filer);
  // The last argument decides whether the property is written, so an empty tree stores no "Data".
  Filer->DefineBinaryProperty(
      "Data", [this](TStream* S) { ReadData(S); }, [this](TStream* S) { WriteData(S); }, FCount > 0);
}

void TTreeNodes::WriteData(TStream* Stream) {
  std::string Out;
  // Nodes are written depth first, each record directly followed by those of its children. The
  // lambda receives itself as a parameter so that it can recurse.
  const auto WriteNode = [&Out](auto&& Self, const TTreeNode* Node) -> void {
    const std::string Text = ShortText(Node->Text());
    // The size does not include its own four bytes: the text "abc" gives 25 + 3 = 28.
    PutInt(Out, NodeRecordFixed + int(Text.size()));
    PutInt(Out, Node->ImageIndex());
    PutInt(Out, Node->SelectedIndex());
    PutInt(Out, Node->StateIndex());
    PutInt(Out, Node->OverlayIndex());
    PutInt(Out, 0);
    PutInt(Out, Node->Count());
    Out += char(uint8_t(Text.size()));
    Out += Text;
    for (int I = 0; I < Node->Count(); ++I) Self(Self, Node->Item(I));
  };
  PutInt(Out, FRoot->Count());
  for (const TTreeNode* Node : FRoot->FChildren) WriteNode(WriteNode, Node);
  Stream->WriteBuffer(Out.data(), int64_t(Out.size()));
}

void TTreeNodes::ReadData(TStream* Stream) {
  const int64_t Size = Stream->Size() - Stream->Position();
  std::vector<uint8_t> Data(size_t(std::max<int64_t>(0, Size)));
  // The bytes are read before the old nodes are cleared, so a stream that fails here leaves the
  // tree untouched.
  if (!Data.empty()) Stream->ReadBuffer(Data.data(), int64_t(Data.size()));
  size_t Pos = 0;
  const auto Take = [&](size_t N) -> const uint8_t* {
    // Pos never exceeds the size, so the subtraction cannot wrap, as adding N to Pos might.
    if (Data.size() - Pos < N) BadNodeData("it ends inside a node");
    const uint8_t* P = Data.data() + Pos;
    Pos += N;
    return P;
  };
  const auto ReadNode = [&](auto&& Self, TTreeNode* Parent, int Depth) -> void {
    if (Depth > MaxNodeDepth) BadNodeData("the nodes nest too deep");
    const int32_t RecordSize = GetInt(Take(4));
    if (RecordSize < NodeRecordFixed || RecordSize > NodeRecordFixed + MaxNodeText)
      BadNodeData("a node record has an impossible size");
    const uint8_t* P = Take(size_t(RecordSize));
    // Offsets within the record: the four indexes at 0, 4, 8 and 12, the unused pointer at 16, the
    // child count at 20, the text length at 24 and the text from 25.
    const int TextLength = P[24];
    if (TextLength > RecordSize - NodeRecordFixed) BadNodeData("a node's text is longer than its record");
    TTreeNode* Node = AddChild(Parent, std::string(reinterpret_cast<const char*>(P + 25), size_t(TextLength)));
    // The fields are set directly rather than through the setters, which would invalidate the view
    // for each value.
    Node->FImageIndex = GetInt(P);
    Node->FSelectedIndex = GetInt(P + 4);
    Node->FStateIndex = GetInt(P + 8);
    Node->FOverlayIndex = GetInt(P + 12);
    const int32_t Children = GetInt(P + 20);
    // A child takes at least 29 bytes, its size field and the fixed part, so 100 remaining bytes
    // can hold no more than 3. An absurd count is thus refused before the loop starts.
    if (Children < 0 || size_t(Children) > (Data.size() - Pos) / (4 + NodeRecordFixed))
      BadNodeData("a node counts more children than the data holds");
    for (int32_t I = 0; I < Children; ++I) Self(Self, Node, Depth + 1);
  };
  BeginUpdate();
  try {
    Clear();
    const int32_t Top = GetInt(Take(4));
    if (Top < 0 || size_t(Top) > (Data.size() - Pos) / (4 + NodeRecordFixed))
      BadNodeData("it counts more nodes than it holds");
    for (int32_t I = 0; I < Top; ++I) ReadNode(ReadNode, nullptr, 1);
  } catch (...) {
    // Damaged data leaves an empty tree rather than half of one, and the update is closed before
    // the error goes on to the caller.
    Clear();
    EndUpdate();
    throw;
  }
  EndUpdate();
}

}  // namespace fw
