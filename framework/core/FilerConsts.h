// The message texts of the component streams (reader, writer, resource files, text form), in
// one place so that they read alike; each is a Format pattern.
#pragma once

namespace fw {

// Where a reader error happened: the message, then the property, the component, the offset.
inline constexpr const char SReadWhere[] = "%s (property '%s' of %s, offset %d)";
// For an error outside any property: message, component, offset. Arguments fill these patterns by
// position, so reordering placeholders here means changing the callers too.
inline constexpr const char SReadWhereComponent[] = "%s (%s, offset %d)";
inline constexpr const char SReadWhereOffset[] = "%s (offset %d)";

// The binary stream
inline constexpr const char SInvalidSignature[] = "Invalid stream format: no component stream signature";
inline constexpr const char SStreamEnds[] = "The stream ends too soon";
inline constexpr const char SUnknownValueType[] = "Unknown value tag %d";
// The first argument says what was being measured, the second its length in bytes, as in "A string
// of 5000 bytes reaches past the end of the stream".
inline constexpr const char SLengthPastEnd[] = "%s of %d bytes reaches past the end of the stream";
// The argument is a limit such as MaxStreamNesting, so with 256 the message reads "Nesting deeper
// than 256 levels".
inline constexpr const char STooDeep[] = "Nesting deeper than %d levels";
// The expected kind comes first, then the one found. ValueTypeName supplies its own article ("an
// Int8"), so the pattern has none.
inline constexpr const char SValueExpected[] = "%s expected, found %s";
inline constexpr const char SUnknownProperty[] = "The class %s has no property '%s'";
inline constexpr const char SReadOnlyProperty[] = "Property '%s' cannot be written";
inline constexpr const char SUnstreamableProperty[] = "Property '%s' is of a kind streams do not hold";
inline constexpr const char SNotEnumValue[] = "'%s' is not a value of %s";
inline constexpr const char SNotIntConst[] = "'%s' is not a constant of %s";
inline constexpr const char SOutOfRange[] = "The value %d is out of the range of %s";
inline constexpr const char SFloatOutOfRange[] = "The value %g is out of the range of %s";
inline constexpr const char SNotSubObject[] = "'%s' is no object whose properties a stream holds";
inline constexpr const char SMethodNotFound[] = "The root %s has no published method %s";
inline constexpr const char SMethodMismatch[] = "The method %s does not fit the event type %s";
inline constexpr const char SUnresolvedReference[] = "No component named %s";
inline constexpr const char SReferenceClass[] = "%s is a %s, not a %s";
// Five names in order: the component, its class, the field, the field's owner and the class the
// field holds. All are %s, so a swapped pair would still format and only read wrongly.
inline constexpr const char SFieldClass[] = "%s is a %s, but the field %s of %s holds a %s";
inline constexpr const char SNoInheritedComponent[] = "The inherited component %s does not exist";
// Carries the component and the offset itself. Wrapping it in one of the SReadWhere patterns would
// give the offset twice.
inline constexpr const char SClassNotFoundAt[] = "Class %s not found (component '%s', offset %d)";
inline constexpr const char SNotAComponentClass[] = "Class %s cannot be made by a stream";
inline constexpr const char SNoCollection[] = "Property '%s' holds no collection";
inline constexpr const char SBadName[] = "Invalid component name: %s";

// Writing
inline constexpr const char SShortStringTooLong[] = "A name of %d bytes cannot be written (255 at most)";
inline constexpr const char SStreamTooLarge[] = "A value of %d bytes cannot be written (4 GB at most)";

// Resource files
inline constexpr const char SInvalidResource[] = "Invalid component resource: %s";
// Starts in lower case, like the next one, to fit the %s of SInvalidResource: "Invalid component
// resource: 3 bytes follow the component stream".
inline constexpr const char SResourceShort[] = "the component stream is shorter than its size %d";
inline constexpr const char SResourceTrailing[] = "%d bytes follow the component stream";

// The text form
inline constexpr const char SParseError[] = "Line %d, column %d: %s";
inline constexpr const char SParseExpected[] = "%s expected but %s found";
inline constexpr const char SParseBadNumber[] = "Invalid number '%s'";
inline constexpr const char SParseBadChar[] = "Invalid character code %s";
inline constexpr const char SParseBadCharacter[] = "Invalid character #%d";
inline constexpr const char SParseByteInWide[] = "The byte %s cannot stand in a wide string (one with character codes of 128 or more)";
inline constexpr const char SParseOddBinary[] = "Binary data with an odd number of hexadecimal digits";
inline constexpr const char SParseLongName[] = "A name longer than 255 characters";
inline constexpr const char SParseUnterminated[] = "Unterminated string";
inline constexpr const char SParseTooDeep[] = "Nesting deeper than %d levels";
inline constexpr const char STextNoFloat[] = "The float %s has no text form";

}  // namespace fw
