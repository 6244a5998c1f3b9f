// The clipboard of the program: one process-wide store of text that edits and memos cut to,
// copy to and paste from.
#pragma once

#include <string>

#include "framework/core/Classes.h"

namespace fw {

class TClipboard : public TPersistent {
  FW_OBJECT(TClipboard, TPersistent)
public:
  // Text
  const std::string& AsText() const { return FText; }
  void SetAsText(const std::string& Value);
  bool HasText() const { return FHasText; }
  void Clear();

private:
  std::string FText;
  bool FHasText = false;   // an empty string copied is still something to paste
};

// The clipboard of the process, made on first use.
TClipboard* Clipboard();

}  // namespace fw
