// Keys of the SDL2 presenter: SDL key codes to the classic virtual-key codes.
// Compiled only with SDL; the mapping itself needs nothing of SDL's headers here.
#pragma once

#include <cstdint>

namespace fw {

// The VK_* code for an SDL key code; 0 for keys without one.
int SdlKeyToVirtualKey(int32_t SdlKeycode);

}  // namespace fw
