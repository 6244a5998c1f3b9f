// Forward declarations of the docking toolbars, so that headers elsewhere can name them without
// including TB97.h.
#pragma once

namespace fw {

class TDock97;
class TToolbar97;
class TFloatingWindowParent97;
class TToolbarButton97;
class TToolbarSep97;
class TEdit97;

}  // namespace fw
