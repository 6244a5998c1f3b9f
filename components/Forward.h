// Forward declarations of the extra visual components, so that headers elsewhere can name them
// without including their units.
#pragma once

namespace ombrix {

// colorcombo
class TColorCombo;

// Wordcap
class TCaptionText;
class TCompanyText;
class TMSOfficeCaption;

// PageControl98, TabControl98
class TTabSheet98;
class TPageControl98;
class TTabControl98;

// MainMenu97
class TMenuItemBitmaps;
class TMainMenu97;

// OptionBox97
class TOptionBox97;

}  // namespace ombrix
