// The OLE container stand-in: a windowed control that holds the contents of one file as its
// "object", with the state, verbs and dialogs a designer's context menu works with. There is no
// object linking or embedding here; docs/ui-menus-dialogs.md says what the stand-in does.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/Lists.h"
#include "framework/ui/Forms.h"

namespace fw {

// ---- Types ------------------------------------------------------------------------------------

enum TObjectState : uint8_t { osEmpty, osLoaded, osRunning, osOpen, osInPlaceActive, osUIActive };
FW_ENUM(TObjectState, osEmpty, osLoaded, osRunning, osOpen, osInPlaceActive, osUIActive)

// When the object's primary verb runs by itself: never, when the container gets the focus, or on
// a double click.
enum TAutoActivate : uint8_t { aaManual, aaGetFocus, aaDoubleClick };
FW_ENUM(TAutoActivate, aaManual, aaGetFocus, aaDoubleClick)

// ---- TOleContainer ------------------------------------------------------------------------------

// Holds a file's name and bytes once an object is inserted (InsertObjectDialog, CreateObjectFrom-
// File) and shows an icon with the file's name. Its verbs are "Open" (a read-only window with the
// file's contents: its text, or a hex dump for other bytes) and "Show" (brings the container up);
// DestroyObject empties it again. The object is stored with the form (property "Data") and in
// files of its own (LoadFromFile, SaveToFile). Errors raise EOleError.
//
// Controls of the insert dialog: FileEdit, BrowseButton, IconCheck, OKButton, CancelButton; of the
// properties dialog: TypeLabel, FileLabel, SizeLabel, OKButton; of the viewer window: ContentMemo.
class TOleContainer : public TCustomControl {
  FW_COMPONENT(TOleContainer, TCustomControl)
public:
  explicit TOleContainer(TComponent* AOwner);
  ~TOleContainer() override;

  // The object
  TObjectState State() const { return FState; }
  bool Empty() const { return FState == osEmpty; }
  // The inserted file's full name; empty when empty.
  const std::string& SourceDoc() const { return FSourceDoc; }
  // The kind of object: "<EXT> File" from the file's extension ("File" without one).
  std::string OleClassName() const;
  const std::vector<uint8_t>& ObjectData() const { return FData; }
  bool Modified() const { return FModified; }
  void SetModified(bool Value) { FModified = Value; }

  // Making and clearing. CreateObjectFromFile raises EOleError for a file it cannot read.
  void CreateObjectFromFile(const std::string& FileName, bool Iconic);
  // The modal "Insert Object" window: a file chosen (typed, or through Browse) is inserted;
  // true when one was.
  bool InsertObjectDialog();
  void DestroyObject();

  // Verbs: "Open" and "Show" while an object is held, none when empty.
  TStrings* ObjectVerbs() const { return FVerbs.get(); }
  int PrimaryVerb() const { return 0; }
  // EOleError when empty or for an index that names no verb.
  void DoVerb(int Verb);
  // Closes the window the Open verb showed (the object is loaded again).
  void Close();
  // The modal properties window of the object: its kind, file and size. EOleError when empty.
  void ObjectPropertiesDialog();

  // Files of the container's own format. LoadFromFile raises EOleError for a damaged file.
  void LoadFromFile(const std::string& FileName);
  void SaveToFile(const std::string& FileName);
  void LoadFromStream(TStream* Stream);
  void SaveToStream(TStream* Stream);

  // Settings
  TAutoActivate AutoActivate() const { return FAutoActivate; }
  void SetAutoActivate(TAutoActivate Value) { FAutoActivate = Value; }
  bool Iconic() const { return FIconic; }
  void SetIconic(bool Value);
  TBorderStyle BorderStyle() const { return FBorderStyle; }
  void SetBorderStyle(TBorderStyle Value);

  // Events: the object became open (Open verb) and closed again.
  TNotifyEvent OnActivate;
  TNotifyEvent OnDeactivate;

protected:
  virtual void DoActivate();
  virtual void DoDeactivate();
  void CreateParams(TCreateParams& Params) override;
  void Paint() override;
  void DblClick() override;
  void DoEnter() override;
  void DefineProperties(TFiler* Filer) override;
  void Notification(TComponent* AComponent, TOperation Operation) override;

private:
  void SetObject(const std::string& SourceDoc, std::vector<uint8_t> Data, bool Iconic);
  void CheckObject() const;
  void SetState(TObjectState Value);
  void ViewerClosed(TObject* Sender, TCloseAction& Action);
  void ReadData(TStream* Stream);
  void WriteData(TStream* Stream);

  TObjectState FState = osEmpty;
  std::string FSourceDoc;
  std::vector<uint8_t> FData;
  std::unique_ptr<TStringList> FVerbs;
  TForm* FViewer = nullptr;          // the Open verb's window, owned by this container
  TAutoActivate FAutoActivate = aaDoubleClick;
  TBorderStyle FBorderStyle = bsSingle;
  bool FIconic = false;
  bool FModified = false;
};

}  // namespace fw
