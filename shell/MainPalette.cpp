// The component palette of the main window: pages and buttons built from the IDE's palettes,
// docked and floating; detaching a docked page into a toolbar and putting it back; the floating
// palette's flow of buttons and its scrolling.
#include "shell/Main.h"

#include "components/PageControl98.h"
#include "framework/controls/ComCtrls.h"
#include "framework/controls/ExtCtrls.h"
#include "framework/controls/ImgList.h"
#include "framework/controls/StdCtrls.h"
#include "framework/core/Streams.h"
#include "framework/toolbars/TB97.h"
#include "shell/CtrInt.h"
#include "shell/MainConsts.h"
#include "shell/OmPref.h"

namespace ombrix {

using namespace fw;

namespace {

constexpr int ButtonSize = 28;
constexpr int ScrollStep = 24;

TTabSheet* MakePage(TComponent* Owner, TPageControl* Pages, const std::string& Caption, int Index) {
  auto* Page = Create<TTabSheet>(Owner);
  Page->SetPageControl(Pages);
  Page->SetShowHint(false);
  Page->SetCaption(Caption);
  Page->SetVisible(true);
  Page->SetAlign(TAlign::alClient);
  Page->SetPageIndex(Index);
  return Page;
}

std::string GlyphResourceName(const TControlRef* Ref) {
  return Ref->ClassRef() ? UpperCase(Ref->ClassRef()->Name) : std::string();
}

}  // namespace

// Palette buttons: 28 x 28, a group of their own in which none need be down, hint shown.
TToolbarButton97* TMainFrm::MakePaletteButton(TComponent* Owner, TWinControl* Parent, TControlRef* Ref,
                                              bool Opaque) {
  auto* Button = Create<TToolbarButton97>(Owner);
  Button->SetParent(Parent);
  Button->SetGroupIndex(1);
  Button->SetAllowAllUp(true);
  Button->SetBounds(0, 0, ButtonSize, ButtonSize);
  Button->SetHint(Ref->Caption);
  Button->SetTag(NativeInt(reinterpret_cast<intptr_t>(Ref)));
  Button->SetOpaque(Opaque);
  Button->SetShowHint(true);
  Button->OnClick = Bind<&TMainFrm::XButtonClick>(this);
  return Button;
}

// The class's compiled-in glyph, or the default component glyph; false for the default.
bool TMainFrm::LoadClassGlyph(TToolbarButton97* Button, const TControlRef* Ref) {
  const std::string Name = GlyphResourceName(Ref);
  if (Name.empty() || !FindResourceData(Name)) {
    Button->SetGlyph(SPDef->Glyph());
    return false;
  }
  TBitmap Glyph;
  Glyph.LoadFromResourceName(0, Name);
  Button->SetGlyph(&Glyph);
  return true;
}

void TMainFrm::CreatePalette() {
  if (!IDE) return;
  for (int I = 0; I < IDE->GetPaletteCount(); ++I) {
    TControlGroup* Palette = IDE->GetPalette(I);
    TTabSheet* FloatPage = MakePage(this, PageControlsNew, Palette->Name, I);
    TTabSheet* DockedPage = MakePage(this, PageControls, Palette->Name, I);
    DockedPage->SetName(SDockedPagePrefix + IntToStr(I));
    Palette->AddComponents({FloatPage, DockedPage});
    for (int J = 0; J < Palette->GetControlsRefCount(); ++J) {
      TControlRef* Ref = Palette->GetControlRef(J);
      TToolbarButton97* Floating = MakePaletteButton(this, FloatPage, Ref, true);
      Floating->SetLeft(J * ButtonSize);
      LoadClassGlyph(Floating, Ref);
      TToolbarButton97* Docked = MakePaletteButton(this, DockedPage, Ref, true);
      Docked->SetName("Button" + IntToStr(I) + "_" + IntToStr(J));
      Docked->SetLeft(J * ButtonSize);
      Docked->SetGlyph(Floating->Glyph());
      Ref->ImageIndex = Images()->AddMasked(Docked->Glyph(), Docked->Glyph()->TransparentColor());
      Ref->AddComponents({Floating, Docked});
    }
  }
  PageControls->OnMouseDown = Bind<&TMainFrm::PageControlsMouseDown>(this);
  PageControlsNewChange(this);   // the grip names the page shown from the start
}

void TMainFrm::XButtonClick(TObject* Sender) {
  auto* Button = dyn_cast<TComponent>(Sender);
  if (!Button || !IDE) return;
  IDE->CmdManager->Execute(OmPref::ID_BAR_TOOLSELECTED,
                           {Sender, reinterpret_cast<void*>(intptr_t(Button->Tag()))});
}

void TMainFrm::PageControlsChange(TObject*) {
  if (IDE) IDE->CmdManager->Execute(OmPref::ID_BAR_TOOLSELECTED, {nullptr, nullptr});
}

void TMainFrm::PageControlsNewChange(TObject*) {
  if (TTabSheet* Page = PageControlsNew->ActivePage()) Label1->SetCaption(Page->Caption());
}

void TMainFrm::PageControlsMouseDown(TObject*, TMouseButton Button, TShiftState, int, int) {
  if (Button == mbRight && PageControls->ActivePage()) DetachActivePage();
}

// Toolbar positions are stored by name, so every detached toolbar and its dock need a name of
// their own: a page detached for the second time, or a re-attached page (which has none), is
// numbered.
std::string TMainFrm::UniqueBarName(const std::string& PageName) const {
  std::string Name = PageName;
  for (int N = 1; Name.empty() || FindComponent(SDetachedBarPrefix + Name) ||
                  FindComponent(SDetachedDockPrefix + Name);
       ++N)
    Name = PageName + IntToStr(N);
  return Name;
}

void TMainFrm::DetachActivePage() {
  TTabSheet* Page = PageControls->ActivePage();
  auto* Bar = Create<TToolbar97>(this);
  TControlGroup* Palette = IDE ? IDE->FindPalette(Page->Caption()) : nullptr;
  if (Palette) {
    Palette->RemoveComponent(Page);
    Palette->AddComponent(Bar);
  }
  const std::string Name = UniqueBarName(Page->Name());
  Bar->SetName(SDetachedBarPrefix + Name);
  Bar->SetCaption(Page->Caption());
  auto* Dock = Create<TDock97>(this);
  Dock->SetName(SDetachedDockPrefix + Name);
  Dock->SetPosition(dpRight);
  Dock->SetParent(this);
  Bar->SetDockedTo(Dock);
  while (Page->ControlCount() > 0) {
    TControl* Old = Page->Controls(0);
    auto* Ref = reinterpret_cast<TControlRef*>(intptr_t(Old->Tag()));
    auto* Button = MakePaletteButton(Bar, Bar, Ref, false);
    const std::string OldName = Old->Name();
    Button->SetBoundsRect(Old->BoundsRect());
    Button->SetHint(Old->Hint());
    Button->SetVisible(Old->Visible());
    Button->SetEnabled(Old->Enabled());
    Ref->RemoveComponent(Old);
    Ref->AddComponent(Button);
    LoadClassGlyph(Button, Ref);
    Free(Old);
    Button->SetName(OldName);
  }
  Free(Page);
  if (PageControls->PageCount() > 0)
    PageControls->SelectNextPage(true);
  else
    PageControls->SetVisible(false);
  if (MdiMode) {
    Bar->SetDefaultDock(Dock);
  } else {
    Bar->SetDockedTo(nullptr);
    Bar->SetDefaultDock(D4);
    Bar->SetFloatingPosition({Left() + Width() / 2, Top() + Height()});
  }
  Bar->OnClose = Bind<&TMainFrm::DetachedBarClose>(this);
  Bar->OnDockChanged = Bind<&TMainFrm::ToolbarComponentDockChanged>(this);
  Dock->SetVisible(true);
  Bar->SetVisible(true);
  if (MdiMode) {
    SetWindowState(wsNormal);
    SetWindowState(wsMaximized);
  }
  Refresh();
  if (IDE) IDE->FitToolWindows();   // the new dock at the right narrows the work area
}

// The closed toolbar and its dock stay, hidden, with buttons no reference lists any more.
void TMainFrm::DetachedBarClose(TObject* Sender) {
  auto* Bar = dyn_cast<TToolbar97>(Sender);
  if (!Bar) return;
  TTabSheet* Page = MakePage(this, PageControls, Bar->Caption(), 0);
  if (TControlGroup* Palette = IDE ? IDE->FindPalette(Bar->Caption()) : nullptr) {
    Palette->RemoveComponent(Bar);
    Palette->AddComponent(Page);
  }
  for (int K = 0; K < Bar->ControlCount(); ++K) {
    TControl* Old = Bar->Controls(K);
    auto* Ref = reinterpret_cast<TControlRef*>(intptr_t(Old->Tag()));
    if (!Ref) continue;
    auto* Button = MakePaletteButton(this, Page, Ref, true);
    Button->SetLeft(K * ButtonSize);
    Button->SetHint(Old->Hint());
    Button->SetEnabled(Old->Enabled());
    Button->SetVisible(Old->Visible());
    Ref->RemoveComponent(Old);
    Ref->AddComponent(Button);
    LoadClassGlyph(Button, Ref);
  }
  if (!PageControls->Visible()) PageControls->SetVisible(true);
  PageControls->SetActivePage(Page);
  Refresh();
}

// The floating palette flows the visible buttons of every page in rows as wide as its page.
void TMainFrm::Panel2Resize(TObject*) {
  if (!PageControlsNew || !PageControlsNew->ActivePage()) return;
  const int Columns = std::max(1, PageControlsNew->ActivePage()->Width() / ButtonSize);
  for (int P = 0; P < PageControlsNew->PageCount(); ++P) {
    TTabSheet* Page = PageControlsNew->Pages(P);
    int C = 0, R = 0;
    for (int I = 0; I < Page->ControlCount(); ++I) {
      TControl* Button = Page->Controls(I);
      if (!Button->Visible()) continue;
      Button->SetBounds(C * ButtonSize, R * ButtonSize, ButtonSize, ButtonSize);
      if (++C == Columns) {
        C = 0;
        ++R;
      }
    }
  }
}

void TMainFrm::UPDNClick(TObject*, TUDBtnType) { PageControlsNew->SetTop(UPDN->Position() * ScrollStep); }

}  // namespace ombrix
