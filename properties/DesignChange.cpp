/*
 * Holds the single process-wide callback through which editors report changes to a designed form.
 */
#include "properties/DesignChange.h"

#include <utility>

namespace ombrix {

namespace {
TDesignChangedProc Handler = nullptr;
}

TDesignChangedProc SetDesignChangedProc(TDesignChangedProc Proc) { return std::exchange(Handler, Proc); }

void DesignChanged() {
  if (Handler) Handler();
}

}  // namespace ombrix
