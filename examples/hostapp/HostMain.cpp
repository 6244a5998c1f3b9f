// The demo host's program: makes its forms from their saved layouts when there are some, then
// runs on the desktop, or, without a display, a short scripted session that says what it did.
//
//   hostapp            run (headless: the scripted session, exit code 0 when all went as planned)
//   hostapp --reset    forget the saved layouts first
//   hostapp --help     the usage
#include <cstdio>
#include <string>

#include "ContactsForm.h"
#include "OrdersForm.h"
#include "framework/backend/Backend.h"
#include "framework/core/SysUtils.h"
#include "framework/win/Presenter.h"
#include "framework/win/Windows.h"
#include "host/FormsLst.h"

namespace hostapp {
namespace {

using namespace fw;
using namespace ombrix;

// The form of class T: built from its saved layout when there is one, else from the class's
// own. Origin says which.
template <class T> T* MakeForm(std::string& Origin) {
  T* Built = Create<T>(Application);
  const std::string Name = Built->Name();
  Origin = "its built-in layout";
  if (!Built->FormEdit1 || !Built->FormEdit1->FormSavedAvailable()) return Built;
  TForm* Loaded = nullptr;
  try {
    Loaded = Built->FormEdit1->LoadForm(smHide);
  } catch (const Exception& E) {
    Origin += " (the saved one cannot be read: " + E.Message() + ")";
    return Built;
  }
  Free(Built);
  Loaded->SetName(Name);   // the built-in form held the name while the file was read
  Origin = SavedFormFileName(Name);
  return static_cast<T*>(Loaded);
}

// ---- The scripted session ---------------------------------------------------------------------

class TScript {
public:
  int Run();

private:
  void Say(const std::string& Text) { std::printf("hostapp: %s\n", Text.c_str()); }
  void Check(bool Holds, const std::string& What) {
    if (Holds) return;
    std::printf("hostapp: FAILED: %s\n", What.c_str());
    FFailures++;
  }
  // A left click in the middle of Control, through the input queue as a person's would come.
  void ClickOn(const TControl* Control);
  int ContactCount() const { return ContactsForm->ContactList ? ContactsForm->ContactList->Count() : 0; }
  void AddAndRemoveContact();
  void Redesign();
  void SaveAndLoad();
  void TakeAnOrder();

  int FFailures = 0;
};

void TScript::ClickOn(const TControl* Control) {
  const TPoint P = Control->ClientToScreen({Control->Width() / 2, Control->Height() / 2});
  InjectMouseMove(P.X, P.Y);
  InjectMouseButton(TMouseButtonId::Left, true);
  InjectMouseButton(TMouseButtonId::Left, false);
  Application->ProcessMessages();
}

// Through the buttons, as a user would; the list ends as it was.
void TScript::AddAndRemoveContact() {
  const int Before = ContactCount();
  if (!ContactsForm->NameEdit || !ContactsForm->AddButton || !ContactsForm->RemoveButton)
    return Say("this layout has no way to add and remove contacts");
  ContactsForm->NameEdit->SetText("Alan Turing");
  if (ContactsForm->PhoneEdit) ContactsForm->PhoneEdit->SetText("555-0104");
  ClickOn(ContactsForm->AddButton);
  Check(ContactCount() == Before + 1, "the Add button adds a contact");
  Say("clicked Add: " + std::to_string(ContactCount()) + " contacts, selected '" +
      ContactsForm->SelectedContact() + "'");
  ClickOn(ContactsForm->RemoveButton);
  Check(ContactCount() == Before, "the Remove button removes the selected contact");
  Say("clicked Remove: " + std::to_string(ContactCount()) + " contacts");
}

// What an end user does in the designer: the Add and Remove buttons trade places.
void TScript::Redesign() {
  TButton* Add = ContactsForm->AddButton;
  TButton* Remove = ContactsForm->RemoveButton;
  if (!Add || !Remove) return Say("nothing to redesign in this layout");
  const TRect A = Add->BoundsRect();
  Add->SetBoundsRect(Remove->BoundsRect());
  Remove->SetBoundsRect(A);
  Say("redesigned: Add now at (" + std::to_string(Add->Left()) + ", " + std::to_string(Add->Top()) + ")");
}

void TScript::SaveAndLoad() {
  ContactsForm->FormEdit1->SaveForm();
  OrdersForm->FormEdit1->SaveForm();
  Say("saved " + SavedFormFileName(ContactsForm->Name()) + " and " + SavedFormFileName(OrdersForm->Name()));
  OmbrixManager->SetProgramMode(pmRun);
  Say("run mode: " + std::to_string(FormInfoList->Count()) + " windows hooked");
  TForm* Loaded = ContactsForm->FormEdit1->LoadForm(smHide);
  auto* L = dyn_cast<TContactsForm>(Loaded);
  Check(L != nullptr, "the saved layout loads");
  if (!L) return;
  const TButton* Saved = ContactsForm->AddButton;
  Check(L->AddButton && Saved && L->AddButton->BoundsRect() == Saved->BoundsRect(),
        "the loaded layout has the Add button where it was saved");
  Check(L->ContactList && L->ContactList->Count() == ContactCount(), "the loaded layout lists the same contacts");
  Say("loaded the saved layout into a new form: " + std::to_string(L->ComponentCount()) + " components, " +
      std::to_string(L->ContactList ? L->ContactList->Count() : 0) + " contacts");
  Free(L);
}

void TScript::TakeAnOrder() {
  if (!ContactsForm->OrdersButton) return Say("this layout has no orders button");
  if (ContactsForm->ContactList) ContactsForm->ContactList->SetItemIndex(0);
  ClickOn(ContactsForm->OrdersButton);
  Check(OrdersForm->Visible(), "the Orders button shows the orders form");
  if (OrdersForm->ItemEdit && OrdersForm->AddOrderButton) {
    OrdersForm->ItemEdit->SetText("Analytical engine");
    ClickOn(OrdersForm->AddOrderButton);
  }
  const int Orders = OrdersForm->OrderList ? OrdersForm->OrderList->Count() : 0;
  Say("orders form: '" + (OrdersForm->ContactLabel ? OrdersForm->ContactLabel->Caption() : std::string()) +
      "', orders taken: " + std::to_string(Orders));
  if (OrdersForm->CloseButton) ClickOn(OrdersForm->CloseButton);
  Check(!OrdersForm->Visible(), "the Close button hides the orders form");
}

int TScript::Run() {
  ContactsForm->Show();
  Application->ProcessMessages();
  Say("contacts screen shows " + std::to_string(ContactCount()) + " contacts");
  AddAndRemoveContact();
  OmbrixManager->SetProgramMode(pmDesign);
  Check(FormInfoList && FormInfoList->Hooked(), "design mode installs the mouse hook");
  Say("design mode: " + std::to_string(FormInfoList ? FormInfoList->Count() : 0) + " forms hooked");
  Redesign();
  SaveAndLoad();
  TakeAnOrder();
  Say(FFailures == 0 ? "done" : std::to_string(FFailures) + " checks failed");
  return FFailures == 0 ? 0 : 1;
}

// ---- The desktop --------------------------------------------------------------------------------

int RunOnDesktop() {
  SetPresenterMainWindow(ContactsForm->Handle());
  ContactsForm->Show();
  while (!Application->Terminated()) Application->HandleMessage();
  return 0;
}

const char Usage[] =
    "usage: hostapp [--reset | --help]\n"
    "  Runs the contacts demo: in a desktop window when there is a display, else (or with\n"
    "  OMBRIX_BACKEND=headless) a scripted session that exits 0 when every check held.\n"
    "  --reset   forget the saved layouts beside the executable first\n"
    "  --help    this text\n";

void ForgetSavedLayouts() {
  for (const char* Name : {"ContactsForm", "OrdersForm"}) DeleteFile(SavedFormFileName(Name));
}

}  // namespace
}  // namespace hostapp

int main(int argc, char** argv) {
  using namespace hostapp;
  const std::string Option = argc > 1 ? argv[1] : "";
  if (Option == "--help" || Option == "-h") {
    std::fputs(Usage, stdout);
    return std::fflush(stdout) == 0 ? 0 : 1;
  }
  try {
    fw::InitApplication();
    fw::Application->SetTitle("Ombrix Contacts");
    if (Option == "--reset") ForgetSavedLayouts();
    std::string ContactsOrigin, OrdersOrigin;
    ContactsForm = MakeForm<TContactsForm>(ContactsOrigin);
    OrdersForm = MakeForm<TOrdersForm>(OrdersOrigin);
    std::printf("hostapp: contacts screen from %s\nhostapp: orders form from %s\n", ContactsOrigin.c_str(),
                OrdersOrigin.c_str());
    const int Result = fw::ActiveBackend() == fw::TBackendKind::Headless ? TScript().Run() : RunOnDesktop();
    fw::DoneApplication();
    return Result;
  } catch (const fw::Exception& E) {
    std::fprintf(stderr, "hostapp: %s\n", E.Message().c_str());
    return 1;
  }
}
