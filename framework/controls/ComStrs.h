// The message texts of the standard, list, grid and common controls (ExtCtrls, ImgList,
// ListBoxes, Grids, ComCtrls), in one place so that they read alike; each is a Format pattern.
#pragma once

namespace fw {

// Standard controls
inline constexpr const char SImageCanvasNeedsBitmap[] = "Can only modify an image of '%s' if it contains a bitmap";

// Image lists
inline constexpr const char SInvalidImageSize[] = "Invalid image size %d x %d";
inline constexpr const char SImageIndexError[] = "Invalid ImageList Index %d";
inline constexpr const char SImageReadFail[] = "Failed to read ImageList data from stream: %s";

// Grids
inline constexpr const char SGridIndexError[] = "Grid index out of range (%d)";
inline constexpr const char STooManyCells[] = "Grid of %d x %d cells is too large";
inline constexpr const char SFixedColTooBig[] = "Fixed column count must be less than column count";
inline constexpr const char SFixedRowTooBig[] = "Fixed row count must be less than row count";

// Tree views
inline constexpr const char SInvalidNode[] = "The node does not belong to %s";
inline constexpr const char SNodeIntoOwnChild[] = "A node cannot be moved below itself";

// Page controls, progress bars
inline constexpr const char SPageIndexError[] = "%d is an invalid PageIndex value. PageIndex must be between 0 and %d";
inline constexpr const char SNotPageOf[] = "Tab sheet '%s' does not belong to page control '%s'";
inline constexpr const char SProgressRange[] = "Max (%d) of %s must not be less than Min (%d)";

// Rich edits
inline constexpr const char SRichTextError[] = "Rich text is damaged at byte %d: %s";

}  // namespace fw
