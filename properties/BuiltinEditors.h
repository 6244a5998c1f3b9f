// The property editors the inspector opens through its "..." button: each edits the object the
// property refers to in place (a string list, a font, a graphic, a menu's item tree) and never
// writes the property's reference. Cancelling leaves the object as it was.
#pragma once

#include <string>

#include "framework/core/TypInfo.h"

namespace ombrix {

// The string list in the string list editor dialog; OK copies the lines back.
void EditStrings(fw::TObject* Instance, const fw::TPropInfo* PropInfo, std::string& Text);
// The font in the font dialog, attribute by attribute both ways.
void EditFont(fw::TObject* Instance, const fw::TPropInfo* PropInfo, std::string& Text);
// A bitmap, icon or picture loaded from the file chosen in the open-picture dialog; an icon
// property offers icon files, a bitmap property bitmap files, a picture the dialog's own list.
// A file that cannot be loaded raises the graphic's exception.
void EditPicture(fw::TObject* Instance, const fw::TPropInfo* PropInfo, std::string& Text);

// The dialog filters of the picture editor, by upper-cased type name; empty for the dialog's own.
std::string PictureFilterFor(const std::string& TypeName);

// Registers the editors in their order: "TStrings", "TFont", "TBitMap", "TIcon", "TPicture",
// then the menu items editor's "TMenuItem".
void RegisterBuiltinEditors();

}  // namespace ombrix
