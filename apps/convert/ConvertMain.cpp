// ombrix-convert: converts component streams between component resource files, bare binary
// streams and the text form, without knowing any component class.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "ConvertConsts.h"
#include "framework/core/AtomicFile.h"
#include "framework/core/RtlConsts.h"
#include "framework/core/Streams.h"
#include "framework/core/SysUtils.h"
#include "framework/core/TextForm.h"

namespace {
using namespace fw;
using namespace ombrix_convert;

[[noreturn]] void FailWrite(const std::string& Target, int ErrorCode) {
  throw EWriteError(Format(SFWriteErrorEx, Target, SysErrorMessage(ErrorCode)));
}

// Every byte to an open descriptor; a short write is resumed, an error is raised.
void WriteAll(int Handle, std::string_view Data, const std::string& Target) {
  while (!Data.empty()) {
    const ssize_t Written = ::write(Handle, Data.data(), Data.size());
    if (Written < 0 && errno == EINTR) continue;
    if (Written < 0) FailWrite(Target, errno);
    Data.remove_prefix(size_t(Written));
  }
}

// A device or a pipe is written as it is: replacing it by a regular file would lose what the
// caller meant (a terminal, a consumer on the other end).
void WriteInPlace(const std::string& FileName, std::string_view Data) {
  const int Handle = ::open(FileName.c_str(), O_WRONLY | O_CLOEXEC);
  if (Handle < 0) throw EFCreateError(Format(SFCreateErrorEx, FileName, SysErrorMessage(errno)));
  try {
    WriteAll(Handle, Data, FileName);
  } catch (...) {
    ::close(Handle);
    throw;
  }
  if (::close(Handle) != 0) FailWrite(FileName, errno);
}

// The output to standard output, to a device or pipe in place, or replacing a regular file
// atomically.
void Store(const std::string& FileName, const std::string& Data) {
  if (FileName.empty()) WriteAll(STDOUT_FILENO, Data, SStandardOutput);
  else if (!IsReplaceableFile(FileName)) WriteInPlace(FileName, Data);
  else WriteFileAtomic(FileName, Data);
}

// A resource file starts with FF (a numbered resource type); a bare stream with its signature.
std::string ToText(const std::string& In) {
  TMemoryStream Input;
  Input.LoadFromFile(In);
  TStringStream Output;
  bool IsResource = Input.Size() > 0 && static_cast<const uint8_t*>(Input.Memory())[0] == 0xFF;
  if (IsResource) ObjectResourceToText(&Input, &Output);
  else ObjectBinaryToText(&Input, &Output);
  return Output.DataString();
}

std::string FromText(const std::string& In, bool Resource) {
  TMemoryStream Input;
  Input.LoadFromFile(In);
  TStringStream Output;
  if (Resource) ObjectTextToResource(&Input, &Output);
  else ObjectTextToBinary(&Input, &Output);
  return Output.DataString();
}

}  // namespace

int main(int argc, char** argv) {
  std::string Command = argc > 1 ? argv[1] : "";
  if (Command == "--help" || Command == "-h") {
    std::fputs(SUsage, stdout);
    return std::fflush(stdout) == 0 ? 0 : 1;
  }
  bool ToTextCommand = Command == "to-text" && (argc == 3 || argc == 4);
  bool FromTextCommand = (Command == "to-res" || Command == "to-binary") && argc == 4;
  if (!ToTextCommand && !FromTextCommand) {
    std::fputs(SUsage, stderr);
    return 2;
  }
  // A reader that went away is a write error with its reason, not a silent death.
  std::signal(SIGPIPE, SIG_IGN);
  std::string Output;
  try {
    Output = ToTextCommand ? ToText(argv[2]) : FromText(argv[2], Command == "to-res");
  } catch (const std::exception& E) {
    std::fprintf(stderr, "ombrix-convert: %s: %s\n", argv[2], E.what());
    return 1;
  }
  try {
    Store(argc == 4 ? argv[3] : "", Output);
  } catch (const std::exception& E) {
    std::fprintf(stderr, "ombrix-convert: %s\n", E.what());
    return 1;
  }
  return 0;
}
