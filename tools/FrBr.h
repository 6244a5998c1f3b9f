// The project browser: a tree of the running application, the forms being designed with their
// components, and (when the IDE shows them) the data modules. A click selects the component in
// the designer and the inspector; the popup menu tests, shows or hides, deletes and refreshes.
#pragma once

#include <memory>

#include "framework/controls/Forward.h"
#include "framework/ui/Forms.h"

namespace fw {
class TTreeNode;
}

namespace ombrix {

class TMSOfficeCaption;

class TFormBrowser : public fw::TForm {
  FW_COMPONENT(TFormBrowser, fw::TForm)
public:
  explicit TFormBrowser(fw::TComponent* AOwner);
  ~TFormBrowser() override;

  // Rebuilds the whole tree from the form info list (and the screen's data modules).
  void RefreshList();

  // Handlers
  void FormCreate(fw::TObject* Sender);
  void FormClose(fw::TObject* Sender, fw::TCloseAction& Action);
  // Shows the clicked object in the inspector, selects a control on its form and sets which
  // popup commands apply.
  void ListObjectClick(fw::TObject* Sender);
  void Test1Click(fw::TObject* Sender);
  void Show1Click(fw::TObject* Sender);
  // Destroys the selected form or component. Its hook entries, those of the windowed controls
  // inside it and a form's design record go first, so nothing refers to it afterwards. The
  // application's main form and whatever holds the running IDE are never deleted: the program
  // would be left without its window or its designer.
  void Delete1Click(fw::TObject* Sender);
  void Refresh1Click(fw::TObject* Sender);

  // Components
  fw::TTreeView* ListObject = nullptr;
  fw::TStatusBar* StatusBar1 = nullptr;
  fw::TPopupMenu* PopupMenu1 = nullptr;
  fw::TMenuItem* Test1 = nullptr;
  fw::TMenuItem* Show1 = nullptr;
  fw::TMenuItem* Delete1 = nullptr;
  fw::TMenuItem* Refresh1 = nullptr;
  TMSOfficeCaption* MSOfficeCaption1 = nullptr;

private:
  fw::TTreeNode* AddNode(fw::TTreeNode* Parent, const std::string& Text, fw::TComponent* Object,
                         int Image);
  void AddComponents(fw::TComponent* Root, fw::TTreeNode* Parent);
  void AddComponentNode(fw::TComponent* Component, fw::TTreeNode* Parent);
  // The object of the selected node below the root; nullptr for the root and the group nodes.
  fw::TComponent* SelectedObject() const;
  void ObjectDestroyed(fw::TComponent* Object);
  void ForgetDeleted(fw::TComponent* Object);
  static bool CanDelete(const fw::TComponent* Object);

  // Every object a node carries; made anew by each rebuild.
  std::unique_ptr<fw::TComponentWatcher> FWatch;
};

// Registers the browser's class with the stream.
void RegisterFrBr();

}  // namespace ombrix
