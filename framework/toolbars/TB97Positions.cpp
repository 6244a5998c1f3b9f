// The store of toolbar positions: one registry subkey per toolbar of a form with where it is
// docked or floats and whether it shows, written whole and read back part by part.
#include "framework/toolbars/TB97.h"

#include <algorithm>
#include <optional>

#include "framework/core/Registry.h"
#include "framework/toolbars/ToolbarsConsts.h"
#include "framework/ui/Forms.h"

namespace fw {

namespace {

constexpr const char SNil[] = "nil";

// What a subkey holds; a value that is missing or of another kind stays empty.
struct TStoredPlace {
  std::optional<bool> Visible;
  std::optional<std::string> DockedTo;
  std::optional<int> DockRow, DockPos;
  std::optional<int> FloatLeft, FloatTop, FloatRight, FloatBottom, FloatRightX;
};

std::vector<TToolbar97*> OwnedToolbars(const TCustomForm* Form) {
  std::vector<TToolbar97*> List;
  for (int I = 0; I < Form->ComponentCount(); ++I)
    if (auto* T = dyn_cast<TToolbar97>(Form->Components(I))) List.push_back(T);
  return List;
}

std::string ToolbarKey(const std::string& Key, const std::string& Name) {
  std::string Path = Key;
  while (!Path.empty() && Path.back() == '\\') Path.pop_back();
  return Path.empty() ? Name : Path + "\\" + Name;
}

// An integer, or a string that holds one (as stores written by ini-style writers have). Every
// value is a place or a size, so it comes in within the bounds of controls: the screen
// arithmetic on a damaged store cannot overflow.
std::optional<int> ReadNumber(TRegistry& Reg, const std::string& Name) {
  switch (Reg.GetDataType(Name)) {
    case rdInteger: return ClampControlBound(Reg.ReadInteger(Name));
    case rdString:
    case rdExpandString: {
      int Value;
      if (TryStrToInt(Trim(Reg.ReadString(Name)), Value)) return ClampControlBound(Value);
      return std::nullopt;
    }
    default: return std::nullopt;
  }
}

TStoredPlace ReadPlace(TRegistry& Reg) {
  TStoredPlace P;
  if (const auto V = ReadNumber(Reg, "Visible")) P.Visible = *V != 0;
  if (Reg.GetDataType("DockedTo") == rdString) P.DockedTo = Reg.ReadString("DockedTo");
  P.DockRow = ReadNumber(Reg, "DockRow");
  P.DockPos = ReadNumber(Reg, "DockPos");
  P.FloatLeft = ReadNumber(Reg, "FloatLeft");
  P.FloatTop = ReadNumber(Reg, "FloatTop");
  P.FloatRight = ReadNumber(Reg, "FloatRight");
  P.FloatBottom = ReadNumber(Reg, "FloatBottom");
  P.FloatRightX = ReadNumber(Reg, "FloatRightX");
  return P;
}

// A floating window saved on a larger screen comes back with its corner on this one.
TPoint OnScreen(const TStoredPlace& P) {
  TPoint Corner{*P.FloatLeft, *P.FloatTop};
  if (!P.FloatRight || !P.FloatBottom) return Corner;
  const TRect Saved{Corner.X, Corner.Y, *P.FloatRight, *P.FloatBottom};
  const TRect Screen{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  if (!IntersectRect(Saved, Screen).IsEmpty()) return Corner;
  Corner.X = std::clamp(Corner.X, 0, std::max(0, Screen.Right - Saved.Width()));
  Corner.Y = std::clamp(Corner.Y, 0, std::max(0, Screen.Bottom - Saved.Height()));
  return Corner;
}

void ApplyPlace(TToolbar97* T, const TStoredPlace& P, const TCustomForm* Form) {
  if (P.FloatRightX) T->SetFloatingRightX(*P.FloatRightX);
  if (P.FloatLeft && P.FloatTop) T->SetFloatingPosition(OnScreen(P));
  if (P.DockedTo && SameText(*P.DockedTo, SNil)) {
    T->SetDockedTo(nullptr);
  } else if (P.DockedTo) {
    auto* Dock = dyn_cast<TDock97>(Form->FindComponent(*P.DockedTo));
    if (T->CanDockTo(Dock)) {
      if (P.DockRow) T->SetDockRow(*P.DockRow);
      if (P.DockPos) T->SetDockPos(*P.DockPos);
      T->SetDockedTo(Dock);
    }
  }
  if (P.Visible) T->SetVisible(*P.Visible);
}

// Keeps the form's docks from arranging their rows until every toolbar has its place, so the
// rows read are taken as they were saved.
class TDocksUpdate {
public:
  explicit TDocksUpdate(const TCustomForm* Form) {
    for (int I = 0; I < Form->ComponentCount(); ++I)
      if (auto* D = dyn_cast<TDock97>(Form->Components(I))) {
        D->BeginUpdate();
        FDocks.push_back(D);
        FGuards.push_back(std::make_unique<TComponentGuard>(D));
      }
  }
  ~TDocksUpdate() {
    for (size_t I = 0; I < FDocks.size(); ++I)
      if (FGuards[I]->Alive()) FDocks[I]->EndUpdate();
  }
  TDocksUpdate(const TDocksUpdate&) = delete;
  TDocksUpdate& operator=(const TDocksUpdate&) = delete;

private:
  std::vector<TDock97*> FDocks;
  std::vector<std::unique_ptr<TComponentGuard>> FGuards;
};

}  // namespace

void RegSaveToolbarPositions(TCustomForm* Form, const std::string& Key) {
  if (!Form) return;
  const std::vector<TToolbar97*> Toolbars = OwnedToolbars(Form);
  for (const TToolbar97* T : Toolbars) {
    if (T->Name().empty()) throw EInvalidOperation(SToolbarNameNotSet);
    if (const TDock97* Dock = T->DockedTo(); Dock && Dock->Name().empty())
      throw EInvalidOperation(SDockNameNotSet);
  }
  TRegistry Reg(HKEY_CURRENT_USER);
  for (const TToolbar97* T : Toolbars) {
    const std::string Path = ToolbarKey(Key, T->Name());
    if (!Reg.OpenKey(Path, true)) throw ERegistryException(Format(SToolbarKeyNotOpened, Path, T->Name()));
    const TPoint Corner = T->FloatingPosition();
    const TSize Size = T->FloatingSize();
    Reg.WriteBool("Visible", T->Visible());
    Reg.WriteString("DockedTo", T->DockedTo() ? T->DockedTo()->Name() : SNil);
    Reg.WriteInteger("DockRow", T->DockRow());
    Reg.WriteInteger("DockPos", T->DockPos());
    Reg.WriteInteger("FloatLeft", Corner.X);
    Reg.WriteInteger("FloatTop", Corner.Y);
    Reg.WriteInteger("FloatRight", Corner.X + Size.cx);
    Reg.WriteInteger("FloatBottom", Corner.Y + Size.cy);
    Reg.WriteInteger("FloatRightX", T->FloatingRightX());
    Reg.CloseKey();
  }
}

// A subkey that cannot be read is passed over like a missing one: the toolbar keeps its place.
void RegLoadToolbarPositions(TCustomForm* Form, const std::string& Key) {
  if (!Form) return;
  TDocksUpdate Update(Form);
  TRegistry Reg(HKEY_CURRENT_USER);
  // By index: a handler the moves fire may free components of the form.
  for (int I = 0; I < Form->ComponentCount(); ++I) {
    auto* T = dyn_cast<TToolbar97>(Form->Components(I));
    if (!T || T->Name().empty()) continue;
    TStoredPlace Place;
    try {
      if (!Reg.OpenKeyReadOnly(ToolbarKey(Key, T->Name()))) continue;
      Place = ReadPlace(Reg);
      Reg.CloseKey();
    } catch (const ERegistryException&) {
      Reg.CloseKey();
      continue;
    }
    ApplyPlace(T, Place, Form);
  }
}

}  // namespace fw
