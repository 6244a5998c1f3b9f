// The message texts of the core layer (conversions, streams, lists, settings), in one place
// so that they read alike; each is a Format pattern.
#pragma once

namespace fw {

// Conversions and Format
inline constexpr const char SInvalidInteger[] = "'%s' is not a valid integer value";
inline constexpr const char SInvalidFloat[] = "'%s' is not a valid floating point value";
inline constexpr const char SInvalidFormat[] = "Format '%s' invalid or incompatible with argument";
inline constexpr const char SArgumentMissing[] = "No argument for format '%s'";
inline constexpr const char SStringTooLong[] = "A string of %d bytes does not fit %s";
inline constexpr const char SInvalidDate[] = "Invalid date %d-%d-%d";
inline constexpr const char SInvalidTime[] = "Invalid time %d:%d:%d.%d";
inline constexpr const char SCannotCreateDir[] = "Unable to create directory";

// Files and streams
inline constexpr const char SReadError[] = "Stream read error";
inline constexpr const char SWriteError[] = "Stream write error";
inline constexpr const char SFOpenErrorEx[] = "Cannot open file \"%s\". %s";
inline constexpr const char SFCreateErrorEx[] = "Cannot create file \"%s\". %s";
inline constexpr const char SFWriteErrorEx[] = "Cannot write file \"%s\". %s";
inline constexpr const char SNotRegularFile[] = "It is no regular file, so it is not replaced";
inline constexpr const char SSeekError[] = "Stream seek error. %s";
inline constexpr const char SSetSizeError[] = "Stream size cannot be changed. %s";
inline constexpr const char SCantWriteResource[] = "Cannot write to a read-only resource stream";
inline constexpr const char SMemoryStreamError[] = "Out of memory while expanding memory stream";
inline constexpr const char SResNotFound[] = "Resource %s not found";
inline constexpr const char SResDuplicate[] = "Resource %s is already registered with other data";

// Components
inline constexpr const char SInvalidName[] = "'%s' is not a valid component name";

// Lists and collections
inline constexpr const char SListIndexError[] = "List index out of bounds (%d)";
inline constexpr const char SListCapacityError[] = "List capacity out of bounds (%d)";
inline constexpr const char SSortedListError[] = "Operation not allowed on sorted string list";
inline constexpr const char SDuplicateString[] = "String list does not allow duplicates";
inline constexpr const char SInvalidItemClass[] = "%s is not a %s: a collection holds items of its item class";

// Settings
inline constexpr const char SInvalidRegType[] = "Invalid data type for '%s'";
inline constexpr const char SInvalidRegKey[] = "Invalid registry key name '%s'";
inline constexpr const char SRegCreateFailed[] = "Failed to create key %s. %s";
inline constexpr const char SRegSetDataFailed[] = "Failed to set data for '%s'. %s";
inline constexpr const char SRegKeyReadOnly[] = "the key is open for reading only";
inline constexpr const char SRegDamaged[] = "Registry data damaged in \"%s\" line %d: %s";
inline constexpr const char SIniLineBreak[] = "Ini file %s: %s may not contain a line break";
inline constexpr const char SIniBadName[] = "Ini file %s: invalid %s '%s'";
inline constexpr const char SIniNotRegular[] = "Ini file %s is no regular file (a device or a pipe): it is neither read nor replaced";

}  // namespace fw
