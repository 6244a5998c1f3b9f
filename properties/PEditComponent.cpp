// The properties component: one inspector window, the filters handed to it, the two events.
#include "framework/ui/Menus.h"
#include "framework/controls/ExtCtrls.h"
#include "framework/controls/StdCtrls.h"
#include "properties/PEdit.h"

namespace ombrix {

using namespace fw;

FW_PUBLISHED(TPropertiesComponent) {
  p.Property("AutoShow", &TPropertiesComponent::AutoShow, &TPropertiesComponent::SetAutoShow).Default(true);
  p.Property("StartComponent", &TPropertiesComponent::StartComponent, &TPropertiesComponent::SetStartComponent);
  p.Property("ShowImagePreview", &TPropertiesComponent::ShowImagePreview, &TPropertiesComponent::SetImagePreview)
      .Default(false);
  p.Property("IstantApply", &TPropertiesComponent::IstantApply, &TPropertiesComponent::SetIstantApply).Default(false);
  p.Event("OnPropertyChange", &TPropertiesComponent::OnPropertyChange);
  p.Event("OnPropertyChanged", &TPropertiesComponent::OnPropertyChanged);
}

TPropertiesComponent::TPropertiesComponent(TComponent* AOwner) : TComponent(AOwner) {
  FForm = Create<TFrmProperties>(nullptr);
  // A window that places the inspector inside itself destroys it with itself.
  FForm->FreeNotification(this);
  FForm->PropertiesComponent = this;
  FForm->Splitter1->SetVisible(false);
}

TPropertiesComponent::~TPropertiesComponent() {
  SetStartComponent(nullptr);
  if (FComponent) FComponent->RemoveFreeNotification(this);
  delete FForm;
}

void TPropertiesComponent::Loaded() {
  inherited::Loaded();
  if (!FAutoShow) return;
  FForm->SpyComp(FStartComponent ? FStartComponent : Owner());
  FForm->Show();
}

void TPropertiesComponent::Show() { FForm->Show(); }

void TPropertiesComponent::SpyComp(TComponent* AComponent) {
  FForm->SpyComp(AComponent);
  if (FComponent == AComponent) return;
  if (FComponent) FComponent->RemoveFreeNotification(this);
  FComponent = AComponent;
  if (FComponent) FComponent->FreeNotification(this);
}

void TPropertiesComponent::Refresh() {
  if (FComponent) FForm->SpyComp(FComponent);
}

void TPropertiesComponent::SetFilterProperties(TFilterPropertiesProc Value) { FForm->SetFilterProperties(Value); }

void TPropertiesComponent::SetFilterComponent(TFilterComponentProc Value) { FForm->SetFilterComponent(Value); }

void TPropertiesComponent::SetStartComponent(TComponent* Value) {
  if (FStartComponent == Value) return;
  if (FStartComponent) FStartComponent->RemoveFreeNotification(this);
  FStartComponent = Value;
  if (FStartComponent) FStartComponent->FreeNotification(this);
}

void TPropertiesComponent::SetImagePreview(bool Value) {
  if (Value == FShowImagePreview) return;
  FShowImagePreview = Value;
  FForm->Test1->SetChecked(Value);
  FForm->Splitter1->SetVisible(Value);
  FForm->GroupBox1->SetVisible(Value);
}

// A destroyed component is forgotten, so Refresh never shows it and StartComponent never names it.
void TPropertiesComponent::Notification(TComponent* AComponent, TOperation Operation) {
  inherited::Notification(AComponent, Operation);
  if (Operation != opRemove) return;
  if (AComponent == FComponent) FComponent = nullptr;
  if (AComponent == FStartComponent) FStartComponent = nullptr;
  if (AComponent == FForm) FForm = nullptr;
}

}  // namespace ombrix
