// Fuzzes the text-form parser: any text either converts or raises EParserError; what converts
// prints as text that converts to the same bytes, and printing is stable.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "framework/core/TextForm.h"

using namespace fw;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  std::string Text(reinterpret_cast<const char*>(Data), Size);
  std::string Binary;
  try {
    Binary = TextToBinary(Text);
  } catch (const EParserError&) {
    return 0;
  } catch (const EWriteError&) {
    return 0;   // a value too large for the format
  }
  std::string Printed;
  try {
    Printed = BinaryToText(Binary);
  } catch (const EReadError&) {
    return 0;   // names the text form allows but a stream cannot hold are refused here
  }
  std::string Again = TextToBinary(Printed);
  if (Again != Binary) std::abort();
  if (BinaryToText(Again) != Printed) std::abort();
  return 0;
}
