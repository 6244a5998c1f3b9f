// Forward declarations of framework/backend, so headers that only pass these along include little.
// The presenter interface itself lives in framework/win/Presenter.h.
#pragma once

namespace fw {

class TSdlPresenter;
enum class TBackendKind;
struct TBackendRequest;

}  // namespace fw
