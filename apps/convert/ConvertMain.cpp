// ombrix-convert: converts component streams between component resource files, bare binary
// streams and the text form, without knowing any component class.
#include <cstdio>
#include <cstring>
#include <string>

#include "framework/core/AtomicFile.h"
#include "framework/core/Streams.h"
#include "framework/core/TextForm.h"

namespace {
using namespace fw;

const char Usage[] =
    "usage: ombrix-convert to-text IN [OUT]    resource file or binary stream to text (stdout without OUT)\n"
    "       ombrix-convert to-res IN OUT       text form to component resource file\n"
    "       ombrix-convert to-binary IN OUT    text form to bare binary stream\n";

// Both converters build the whole result in memory before calling this, so a conversion that
// throws leaves an existing output file untouched. An empty FileName selects standard output.
void Store(const std::string& FileName, const TStringStream& Output) {
  if (FileName.empty()) {
    // The length is passed explicitly, so a zero byte in the data doesn't cut the output short.
    std::fwrite(Output.DataString().data(), 1, Output.DataString().size(), stdout);
    std::fflush(stdout);
  } else {
    WriteFileAtomic(FileName, Output.DataString());
  }
}

// A resource file starts with FF (a numbered resource type); a bare stream with its signature.
void ToText(const std::string& In, const std::string& Out) {
  TMemoryStream Input;
  Input.LoadFromFile(In);
  TStringStream Output;
  // The size is tested first because an empty file has no first byte to read; such input goes to
  // the binary converter.
  bool IsResource = Input.Size() > 0 && static_cast<const uint8_t*>(Input.Memory())[0] == 0xFF;
  if (IsResource) ObjectResourceToText(&Input, &Output);
  else ObjectBinaryToText(&Input, &Output);
  Store(Out, Output);
}

void FromText(const std::string& In, const std::string& Out, bool Resource) {
  TMemoryStream Input;
  Input.LoadFromFile(In);
  TStringStream Output;
  if (Resource) ObjectTextToResource(&Input, &Output);
  else ObjectTextToBinary(&Input, &Output);
  Store(Out, Output);
}

}  // namespace

int main(int argc, char** argv) {
  std::string Command = argc > 1 ? argv[1] : "";
  // argc counts the program name too: "to-text IN" gives 3 and "to-text IN OUT" gives 4.
  bool ToTextCommand = Command == "to-text" && (argc == 3 || argc == 4);
  bool FromTextCommand = (Command == "to-res" || Command == "to-binary") && argc == 4;
  if (!ToTextCommand && !FromTextCommand) {
    std::fputs(Usage, stderr);
    // Exit code 2 means wrong usage, 1 a conversion that threw.
    return 2;
  }
  try {
    // With argc 3, argv[3] is the null pointer ending the array, which std::string can't be built
    // from, so an empty string stands for standard output.
    if (ToTextCommand) ToText(argv[2], argc == 4 ? argv[3] : "");
    else FromText(argv[2], argv[3], Command == "to-res");
  } catch (const std::exception& E) {
    std::fprintf(stderr, "ombrix-convert: %s: %s\n", argv[2], E.what());
    return 1;
  }
  return 0;
}
