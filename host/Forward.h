// Forward declarations of the host integration (the manager, the form edit component, the form
// info list and the embedded IDE's seam), so that headers elsewhere can name them cheaply.
#pragma once

namespace ombrix {

// OmbrixMan: the manager and the per-form edit component
class TOmbrixManager;
class TOmbrixFormEdit;

// FormsLst: the form info list and its entries
class TFormInfo;
class TFormInfoList;

// IdeIntf: what the manager asks of the embedded IDE
class IOmbrixIde;

// Register: the design-time registries
struct TPalettePage;
struct TPropertyEditorReg;
struct TComponentEditorReg;

}  // namespace ombrix
