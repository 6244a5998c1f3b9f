// Fuzzes the stored form of the menu item bitmaps: any bytes either read (ours), are kept as they
// are (not ours), or raise EReadError and change nothing; what reads writes the same entries again.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "components/MainMenu97.h"
#include "framework/graphics/Graphics.h"

using namespace fw;
using namespace ombrix;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  const std::string Bytes(reinterpret_cast<const char*>(Data), Size);
  TMenuItemBitmaps Bitmaps;
  TBitmap Kept;
  Kept.SetSize(1, 1);
  Bitmaps.SetBitmap("Kept", &Kept);
  const std::string Before = Bitmaps.Data();
  try {
    Bitmaps.SetData(Bytes);
  } catch (const EReadError&) {
    if (Bitmaps.Data() != Before) std::abort();   // a refused blob changed the bitmaps
    return 0;
  }
  if (!Bitmaps.ForeignData().empty()) {
    if (Bitmaps.Data() != Bytes || Bitmaps.Count() != 0) std::abort();
    return 0;
  }
  // Ours: written again, the bytes read back to the same entries and the same bytes.
  const std::string Again = Bitmaps.Data();
  TMenuItemBitmaps Copy;
  Copy.SetData(Again);
  if (Copy.Data() != Again || Copy.Count() != Bitmaps.Count()) std::abort();
  return 0;
}
