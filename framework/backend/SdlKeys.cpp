// SDL key codes to virtual-key codes, US layout for the punctuation keys.
// Letters and digits map to themselves in upper case, as the classic codes do.
#include "framework/backend/SdlKeys.h"

#include <SDL.h>

#include "framework/win/WinTypes.h"

namespace fw {

// Translates a key in two stages: runs of consecutive codes by arithmetic, the rest by a linear
// search of a table. SDL's letter codes are lower case, so SDLK_c gives 'A' + 2, which is 'C'. A
// result of 0 means no match, and the presenter then drops the key event.
int SdlKeyToVirtualKey(int32_t Key) {
  if (Key >= SDLK_a && Key <= SDLK_z) return 'A' + (Key - SDLK_a);
  if (Key >= SDLK_0 && Key <= SDLK_9) return '0' + (Key - SDLK_0);
  // SDL's codes for F13 and up do not follow F12 directly, so the run ends here and those keys
  // give 0.
  if (Key >= SDLK_F1 && Key <= SDLK_F12) return VK_F1 + (Key - SDLK_F1);
  // SDL puts keypad 0 after 9, so 0 is left to the table. Keypad 5 gives VK_NUMPAD0 + 1 + 4, the
  // code VK_NUMPAD5.
  if (Key >= SDLK_KP_1 && Key <= SDLK_KP_9) return VK_NUMPAD0 + 1 + (Key - SDLK_KP_1);
  struct TPair { int32_t Sdl; int Vk; };
  // Both Enter keys give VK_RETURN, while left and right Shift, Ctrl and Alt keep separate codes.
  static constexpr TPair Table[] = {
      {SDLK_RETURN, VK_RETURN},     {SDLK_ESCAPE, VK_ESCAPE},       {SDLK_BACKSPACE, VK_BACK},
      {SDLK_TAB, VK_TAB},           {SDLK_SPACE, VK_SPACE},         {SDLK_LEFT, VK_LEFT},
      {SDLK_RIGHT, VK_RIGHT},       {SDLK_UP, VK_UP},               {SDLK_DOWN, VK_DOWN},
      {SDLK_HOME, VK_HOME},         {SDLK_END, VK_END},             {SDLK_PAGEUP, VK_PRIOR},
      {SDLK_PAGEDOWN, VK_NEXT},     {SDLK_INSERT, VK_INSERT},       {SDLK_DELETE, VK_DELETE},
      {SDLK_LSHIFT, VK_LSHIFT},     {SDLK_RSHIFT, VK_RSHIFT},       {SDLK_LCTRL, VK_LCONTROL},
      {SDLK_RCTRL, VK_RCONTROL},    {SDLK_LALT, VK_LMENU},          {SDLK_RALT, VK_RMENU},
      {SDLK_LGUI, VK_LWIN},         {SDLK_RGUI, VK_RWIN},           {SDLK_APPLICATION, VK_APPS},
      {SDLK_CAPSLOCK, VK_CAPITAL},  {SDLK_NUMLOCKCLEAR, VK_NUMLOCK}, {SDLK_SCROLLLOCK, VK_SCROLL},
      {SDLK_PAUSE, VK_PAUSE},       {SDLK_PRINTSCREEN, VK_SNAPSHOT}, {SDLK_SEMICOLON, VK_OEM_1},
      {SDLK_EQUALS, VK_OEM_PLUS},   {SDLK_COMMA, VK_OEM_COMMA},     {SDLK_MINUS, VK_OEM_MINUS},
      {SDLK_PERIOD, VK_OEM_PERIOD}, {SDLK_SLASH, VK_OEM_2},         {SDLK_BACKQUOTE, VK_OEM_3},
      {SDLK_LEFTBRACKET, VK_OEM_4}, {SDLK_BACKSLASH, VK_OEM_5},     {SDLK_RIGHTBRACKET, VK_OEM_6},
      {SDLK_QUOTE, VK_OEM_7},       {SDLK_KP_0, VK_NUMPAD0},        {SDLK_KP_MULTIPLY, VK_MULTIPLY},
      {SDLK_KP_PLUS, VK_ADD},       {SDLK_KP_MINUS, VK_SUBTRACT},   {SDLK_KP_PERIOD, VK_DECIMAL},
      {SDLK_KP_DIVIDE, VK_DIVIDE},  {SDLK_KP_ENTER, VK_RETURN},     {SDLK_HELP, VK_HELP},
  };
  for (const TPair& P : Table)
    if (P.Sdl == Key) return P.Vk;
  return 0;
}

}  // namespace fw
