// The texts of the common dialogs, message dialogs and the OLE container stand-in, in one
// place so that they read alike; messages are Format patterns.
#pragma once

namespace fw {

// Buttons and captions of dialogs
inline constexpr const char SOKButton[] = "OK";
// Carries no access key: the find and font dialogs mark this button with SetCancel instead.
inline constexpr const char SCancelButton[] = "Cancel";
// The ampersand marks the access key. Keys should differ among texts shown in one window; the font
// dialog already uses F, Y, S, K, U and C besides this A.
inline constexpr const char SApplyButton[] = "&Apply";

// Message dialogs (the texts message boxes share are in UiConsts.h)
inline constexpr const char SMsgDlgWarning[] = "Warning";
inline constexpr const char SMsgDlgInformation[] = "Information";
inline constexpr const char SMsgDlgConfirm[] = "Confirm";
inline constexpr const char SMsgDlgAll[] = "&All";
inline constexpr const char SMsgDlgNoToAll[] = "N&o to All";
inline constexpr const char SMsgDlgYesToAll[] = "Yes to &All";
inline constexpr const char SMsgDlgHelp[] = "&Help";
// Takes the help context as an integer.
inline constexpr const char SNoHelp[] = "No help is available for this topic (help context %d).";

// Open and save dialogs
inline constexpr const char SOpenTitle[] = "Open";
inline constexpr const char SSaveTitle[] = "Save As";
inline constexpr const char SFileNameLabel[] = "File &name:";
inline constexpr const char SFoldersLabel[] = "&Folders:";
inline constexpr const char SFilterLabel[] = "List files of &type:";
inline constexpr const char SReadOnlyLabel[] = "&Read only";
inline constexpr const char SAllFilesFilter[] = "All files (*.*)";
// The file name comes first, on a line of its own, so a long path does not break up the sentence.
inline constexpr const char SFileNotFound[] = "%s\nFile not found.\nPlease verify the correct file name was given.";
inline constexpr const char SPathNotFound[] = "%s\nPath does not exist.\nPlease verify the correct path was given.";
inline constexpr const char SCreatePrompt[] = "%s\nThis file does not exist.\nDo you want to create it?";
// Unlike the patterns above, the name begins the sentence here, with no line break after it.
inline constexpr const char SOverwritePrompt[] = "%s already exists.\nDo you want to replace it?";

// Picture dialog
inline constexpr const char SPictureSize[] = "%d x %d";
inline constexpr const char SPictureNone[] = "(None)";

// Font dialog
inline constexpr const char SFontTitle[] = "Font";
inline constexpr const char SFontFaceLabel[] = "&Font:";
inline constexpr const char SFontStyleLabel[] = "Font st&yle:";
inline constexpr const char SFontSizeLabel[] = "&Size:";
inline constexpr const char SFontEffects[] = "Effects";
inline constexpr const char SFontStrikeOut[] = "Stri&keout";
inline constexpr const char SFontUnderline[] = "&Underline";
inline constexpr const char SFontColorLabel[] = "&Color:";
inline constexpr const char SFontSample[] = "Sample";
inline constexpr const char SFontSampleText[] = "AaBbYyZz";
// This and the next three fill the style list and are also what TakeInto looks up the typed style
// by. They must differ from one another, or the lookup would find the first match and set the
// wrong style.
inline constexpr const char SFontRegular[] = "Regular";
inline constexpr const char SFontItalic[] = "Italic";
inline constexpr const char SFontBold[] = "Bold";
inline constexpr const char SFontBoldItalic[] = "Bold Italic";
// Shown only when fdForceFontExist is set and the face is not in the list.
inline constexpr const char SFontNoFace[] = "There is no font with that name.\nChoose a font from the list of fonts.";
// Minimum first, then maximum, both integers: 8 and 72 give "Size must be between 8 and 72
// points."
inline constexpr const char SFontBadSize[] = "Size must be between %d and %d points.";
// Validate also answers with this for zero and negative numbers.
inline constexpr const char SFontSizeNumber[] = "Size must be a number.";

// The OLE container stand-in
inline constexpr const char SOleFileClass[] = "File";
inline constexpr const char SOleVerbOpen[] = "Open";
inline constexpr const char SOleVerbShow[] = "Show";
inline constexpr const char SOleDamaged[] = "The object data is damaged";
inline constexpr const char SOleNoFile[] = "File %s not found";
// Two texts, what could not be read and then the reason.
inline constexpr const char SOleCannotRead[] = "Cannot read %s: %s";
inline constexpr const char SOleEmpty[] = "%s holds no object";
// The number comes before the name; a caller that swaps the two arguments no longer matches the
// pattern.
inline constexpr const char SOleBadVerb[] = "%d is not a verb of the object in %s";
inline constexpr const char SOleDataProperty[] = "The object data of %s: %s";
inline constexpr const char SInsertObjectTitle[] = "Insert Object";
inline constexpr const char SInsertFileLabel[] = "&File:";
inline constexpr const char SInsertBrowse[] = "&Browse...";
inline constexpr const char SInsertAsIcon[] = "Display as &icon";
inline constexpr const char SInsertNoFile[] = "%s\nFile not found.";
inline constexpr const char SObjectPropsTitle[] = "%s Properties";
inline constexpr const char SObjectTypeLabel[] = "Type:";
inline constexpr const char SObjectFileLabel[] = "File:";
inline constexpr const char SObjectSizeLabel[] = "Size:";
// Takes the size as text, not as a number, so the caller has to convert it first.
inline constexpr const char SObjectSize[] = "%s bytes";

// Find dialog
inline constexpr const char SFindTitle[] = "Find";
// Uses N because F belongs to Find Next in the same window.
inline constexpr const char SFindWhatLabel[] = "Fi&nd what:";
inline constexpr const char SFindWholeWord[] = "Match &whole word only";
// Uses C; with N, W, U, D and F for the others, each control of the find dialog has a key of its
// own.
inline constexpr const char SFindMatchCase[] = "Match &case";
inline constexpr const char SFindDirection[] = "Direction";
inline constexpr const char SFindUp[] = "&Up";
inline constexpr const char SFindDown[] = "&Down";
inline constexpr const char SFindNext[] = "&Find Next";

}  // namespace fw
