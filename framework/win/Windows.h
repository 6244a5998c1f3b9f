// Everything of the emulated windowing API in one include: types and constants, window
// manager, GDI, the screen and the presenter hook.
#pragma once

#include "framework/win/Presenter.h"
#include "framework/win/Screen.h"
#include "framework/win/WinGdi.h"
#include "framework/win/WinProc.h"
#include "framework/win/WinTypes.h"
#include "framework/win/WinUser.h"
