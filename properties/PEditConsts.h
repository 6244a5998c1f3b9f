// Texts of the inspector: the type names its editors are chosen by (upper-cased), the Boolean
// choices and the status line.
#pragma once

#include <string>

namespace ombrix {

inline constexpr const char* STypeColor = "TCOLOR";
inline constexpr const char* STypeCursor = "TCURSOR";
inline constexpr const char* STypeIcon = "TICON";
inline constexpr const char* STypeBitmap = "TBITMAP";
inline constexpr const char* STypePicture = "TPICTURE";
inline constexpr const char* STypeBoolean = "BOOLEAN";
inline constexpr const char* STypeWordBool = "WORDBOOL";
inline constexpr const char* STrue = "True";
inline constexpr const char* SFalse = "False";
// The type names the built-in editors are registered for (looked up without case).
inline constexpr const char* STypeStrings = "TStrings";
inline constexpr const char* STypeFont = "TFont";
inline constexpr const char* STypeBitMapReg = "TBitMap";
inline constexpr const char* STypeIconReg = "TIcon";
inline constexpr const char* STypePictureReg = "TPicture";
inline constexpr const char* STypeMenuItem = "TMenuItem";
inline constexpr const char* SIconFilter = "Icon files (*.ico)|*.ICO";
inline constexpr const char* SBitmapFilter = "Bitmap files (*.bmp)|*.BMP";
inline constexpr const char* SMenuBaseName = "Menu";
inline const std::string SStatusProperty = "Property: ";
inline constexpr const char* SStatusValue = ", Value:";

}  // namespace ombrix
