/*
 * Opens dialogs for properties that hold an object and changes that object once the dialog is
 * confirmed. Each editor fetches the object behind the property, gives up if it is missing or of
 * another type, and lets the dialog work on a copy or choose a file. The string parameter stays
 * unused here, so a caller gets no new value through it. RegisterBuiltinEditors ties the editors
 * to type names, and the inspector finds them by those names.
 */
#include "properties/BuiltinEditors.h"

#include <memory>

#include "framework/controls/Dialogs.h"
#include "framework/controls/ExtDlgs.h"
#include "framework/controls/StdCtrls.h"
#include "framework/core/SysUtils.h"
#include "framework/graphics/Graphics.h"
#include "properties/PEditConsts.h"
#include "properties/PropUni.h"
#include "properties/StEdit.h"
#include "properties/emenu.h"

namespace ombrix {

using namespace fw;

namespace {

// Callers take a null result as nothing to edit and return before a dialog is created.
template <class T> T* PropertyObject(TObject* Instance, const TPropInfo* PropInfo) {
  return dyn_cast<T>(GetObjectProp(Instance, PropInfo));
}

// The attributes the font editor carries, in the order it copies them.
void CopyFont(const TFont* From, TFont* To) {
  To->SetCharset(From->Charset());
  To->SetColor(From->Color());
  To->SetHeight(From->Height());
  To->SetName(From->Name());
  To->SetPitch(From->Pitch());
  To->SetPixelsPerInch(From->PixelsPerInch());
  To->SetSize(From->Size());
  To->SetStyle(From->Style());
}

}  // namespace

void EditStrings(TObject* Instance, const TPropInfo* PropInfo, std::string&) {
  TStrings* Strings = PropertyObject<TStrings>(Instance, PropInfo);
  if (!Strings) return;
  std::unique_ptr<TStringEditor> Dialog(Create<TStringEditor>(Application));
  Dialog->Editor->Lines()->Assign(Strings);
  // Result 1 is the OK button; closing the dialog in another way drops the edited copy.
  if (Dialog->ShowModal() == TModalResult(1)) Strings->Assign(Dialog->Editor->Lines());
}

void EditFont(TObject* Instance, const TPropInfo* PropInfo, std::string&) {
  TFont* Font = PropertyObject<TFont>(Instance, PropInfo);
  if (!Font) return;
  // The dialog has no owner, so the unique_ptr alone frees it, also when Execute throws.
  std::unique_ptr<TFontDialog> Dialog(new TFontDialog(nullptr));
  CopyFont(Font, Dialog->Font());
  if (Dialog->Execute()) CopyFont(Dialog->Font(), Font);
}

std::string PictureFilterFor(const std::string& TypeName) {
  if (TypeName == STypeIcon) return SIconFilter;
  if (TypeName == STypeBitmap) return SBitmapFilter;
  return {};
}

void EditPicture(TObject* Instance, const TPropInfo* PropInfo, std::string&) {
  TObject* Target = GetObjectProp(Instance, PropInfo);
  if (!Target) return;
  std::unique_ptr<TOpenPictureDialog> Dialog(new TOpenPictureDialog(nullptr));
  const std::string Filter = PictureFilterFor(UpperCase(PropInfo->PropType->Name));
  if (!Filter.empty()) Dialog->SetFilter(Filter);
  if (!Dialog->Execute()) return;
  // The graphic or picture loads the file into itself, so the property keeps its reference. For an
  // object of neither class the chosen file is ignored.
  if (auto* Graphic = dyn_cast<TGraphic>(Target)) Graphic->LoadFromFile(Dialog->FileName());
  else if (auto* Picture = dyn_cast<TPicture>(Target)) Picture->LoadFromFile(Dialog->FileName());
}

void RegisterBuiltinEditors() {
  // The first name stands for the whole set: once it is found, none of the six is added again.
  if (FindEditor(STypeStrings)) return;   // once per program: the registry keeps its records
  AddEditor(STypeStrings, &EditStrings);
  AddEditor(STypeFont, &EditFont);
  AddEditor(STypeBitMapReg, &EditPicture);
  AddEditor(STypeIconReg, &EditPicture);
  AddEditor(STypePictureReg, &EditPicture);
  AddEditor(STypeMenuItem, &EditMenuItems);
}

}  // namespace ombrix
