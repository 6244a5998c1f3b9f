// The converter's texts: its usage and the names it gives the outputs it writes to.
#pragma once

namespace ombrix_convert {

inline constexpr const char SUsage[] =
    "usage: ombrix-convert to-text IN [OUT]    resource file or binary stream to text (stdout without OUT)\n"
    "       ombrix-convert to-res IN OUT       text form to component resource file\n"
    "       ombrix-convert to-binary IN OUT    text form to bare binary stream\n"
    "       ombrix-convert --help              this text\n"
    "OUT may be a device or a pipe, which is written as it is; a regular file is replaced whole.\n";
inline constexpr const char SStandardOutput[] = "standard output";

}  // namespace ombrix_convert
