// What the sources of the OLE container stand-in share (details, not API): its windows.
#pragma once

#include "framework/controls/OleCtnrs.h"

namespace fw::olectnrs_detail {

// The Open verb's window: the object's contents read-only, owned by the caller.
TForm* CreateViewer(TOleContainer* Container);
// The insert-object window; true when a file was inserted.
bool RunInsertDialog(TOleContainer* Container);
// The properties window of the container's object.
void RunPropertiesDialog(TOleContainer* Container);
// The object's bytes as a viewer shows them: the text itself, or a hex dump of bytes that are
// not text (at most MaxBytes of them).
std::string ContentText(const std::vector<uint8_t>& Data, size_t MaxBytes);

}  // namespace fw::olectnrs_detail
