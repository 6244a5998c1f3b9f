// Fuzzes the binary component reader: any bytes read into a registered root either load or
// raise EReadError/EClassNotFound, leaving nothing behind; what loads writes and reads again.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "FuzzClasses.h"

using namespace fw;
using namespace fuzz_classes;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  static const bool Registered = (RegisterFuzzClasses(), true);
  (void)Registered;
  std::string Bytes(reinterpret_cast<const char*>(Data), Size);
  // The last byte chooses between reading into a given root and making the root by class name.
  bool MakeRoot = Size > 0 && (Data[Size - 1] & 1);
  TFuzzRoot Given(nullptr);
  TComponent* Root = nullptr;
  try {
    Root = BinaryToComponent(Bytes, MakeRoot ? nullptr : &Given);
  } catch (const EFilerError&) {
    if (Given.ComponentCount() != 0 || Given.IsLoading()) std::abort();   // a failed read left state behind
    return 0;
  }
  // What was read is written again, and that stream must read back to the same bytes.
  try {
    std::string Again = ComponentToBinary(Root);
    TFuzzRoot Copy(nullptr);
    TComponent* Second = BinaryToComponent(Again, Root->Is<TFuzzRoot>() ? &Copy : nullptr);
    if (ComponentToBinary(Second) != Again) std::abort();
    if (Second != &Copy) delete Second;
  } catch (const EWriteError&) {
    // A value read but not writable (an enumeration value out of its names) is refused loudly.
  }
  if (Root != &Given) delete Root;
  return 0;
}
