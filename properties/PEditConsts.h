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
inline const std::string SStatusProperty = "Property: ";
inline constexpr const char* SStatusValue = ", Value:";

}  // namespace ombrix
