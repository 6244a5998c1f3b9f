// How the lower layers' editors tell the designer that they changed a designed form (the menu
// editor adds items and renames them), so that its views, the project browser above all, list
// what is there now. The designer supplies the handler when it registers.
#pragma once

namespace ombrix {

using TDesignChangedProc = void (*)();
// Installs Proc (nullptr removes it) and returns the one installed before.
TDesignChangedProc SetDesignChangedProc(TDesignChangedProc Proc);
// Calls the installed handler; does nothing while none is installed.
void DesignChanged();

}  // namespace ombrix
