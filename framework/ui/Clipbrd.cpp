// The clipboard of the program: one process-wide store of text that edits and memos cut to,
// copy to and paste from.
#include "framework/ui/Clipbrd.h"

namespace fw {

FW_PUBLISHED(TClipboard) {}

void TClipboard::SetAsText(const std::string& Value) {
  FText = Value;
  FHasText = true;
}

void TClipboard::Clear() {
  FText.clear();
  FHasText = false;
}

TClipboard* Clipboard() {
  static TClipboard Instance;
  return &Instance;
}

}  // namespace fw
