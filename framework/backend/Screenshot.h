// Reading the screen back: the whole screen or one window's rectangle as pixels or PNG files,
// for tests, golden images and people who want to see what a headless run drew.
#pragma once

#include <string>

#include "framework/win/ImageCodec.h"
#include "framework/win/WinTypes.h"

namespace fw {

TPixelImage CaptureScreen();
// The part of the screen under the window's outer rectangle, as it shows now (what covers
// the window included); empty for an unknown window or one entirely off screen.
TPixelImage CaptureWindow(HWND Wnd);
TPixelImage CaptureRect(const TRect& ScreenRect);

bool SaveScreenPng(const std::string& Path, std::string& Error);
bool SaveWindowPng(HWND Wnd, const std::string& Path, std::string& Error);

}  // namespace fw
