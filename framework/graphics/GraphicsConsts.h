// The message texts of the graphics layer, in one place so that they read alike; each is a
// Format pattern.
#pragma once

namespace fw {

// Conversions
inline constexpr const char SInvalidCursor[] = "'%s' is not a valid cursor value";

// Canvases
inline constexpr const char SNoCanvasHandle[] = "Canvas does not allow drawing";
inline constexpr const char SOutOfResources[] = "Out of system resources";

// Images
inline constexpr const char SInvalidBitmap[] = "Bitmap image is not valid";
inline constexpr const char SInvalidIcon[] = "Icon image is not valid";
inline constexpr const char SChangeIconSize[] = "Cannot change the size of an icon";
inline constexpr const char SScanLine[] = "Scan line index out of range (%d)";
inline constexpr const char SInvalidImageSize[] = "Invalid image size %d x %d";
inline constexpr const char SInvalidPixelFormat[] = "Invalid pixel format";
inline constexpr const char SUnknownExtension[] = "Unknown picture file extension (%s)";
inline constexpr const char SUnknownGraphicClass[] = "Unknown picture class %s in picture data";
inline constexpr const char SResourceNotBitmap[] = "Resource %s is not a bitmap: %s";

}  // namespace fw
