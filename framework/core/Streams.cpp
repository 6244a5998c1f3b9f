// Streams: the TStream helpers, POSIX handle and file streams, memory and string streams, and
// the registry of resources compiled into the program.
#include "framework/core/Streams.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <map>
#include <sys/stat.h>
#include <unistd.h>

#include "framework/core/AtomicFile.h"
#include "framework/core/RtlConsts.h"
#include "framework/core/TypInfo.h"

namespace fw {

FW_PUBLISHED(TStream) {}
FW_PUBLISHED(THandleStream) {}
FW_PUBLISHED(TFileStream) {}
FW_PUBLISHED(TCustomMemoryStream) {}
FW_PUBLISHED(TMemoryStream) {}
FW_PUBLISHED(TStringStream) {}
FW_PUBLISHED(TReadOnlyMemoryStream) {}
FW_PUBLISHED(TResourceStream) {}

namespace {

// Base + Offset, or false when that overflows.
bool AddOffset(int64_t Base, int64_t Offset, int64_t& Result) {
  return !__builtin_add_overflow(Base, Offset, &Result);
}

// The position a seek in a stream of Size bytes at Position lands on.
int64_t SeekTarget(int64_t Position, int64_t Size, int64_t Offset, TSeekOrigin Origin) {
  const int64_t Base = Origin == soFromBeginning ? 0 : Origin == soFromCurrent ? Position : Size;
  int64_t Result;
  if (!AddOffset(Base, Offset, Result)) throw EStreamError(Format(SSeekError, "Offset out of range"));
  return Result;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// TStream

void TStream::ReadBuffer(void* Buffer, int64_t Count) {
  if (Count != 0 && Read(Buffer, Count) != Count) throw EReadError(SReadError);
}

void TStream::WriteBuffer(const void* Buffer, int64_t Count) {
  if (Count != 0 && Write(Buffer, Count) != Count) throw EWriteError(SWriteError);
}

int64_t TStream::CopyFrom(TStream* Source, int64_t Count) {
  if (Count == 0) {
    Source->SetPosition(0);
    Count = Source->Size();
  }
  constexpr int64_t BufSize = 64 * 1024;
  std::unique_ptr<char[]> Buf(new char[size_t(std::min(Count, BufSize)) + 1]);
  for (int64_t Left = Count; Left > 0;) {
    const int64_t N = std::min(Left, BufSize);
    Source->ReadBuffer(Buf.get(), N);
    WriteBuffer(Buf.get(), N);
    Left -= N;
  }
  return Count;
}

int64_t TStream::Size() {
  const int64_t Pos = Seek(0, soFromCurrent);
  const int64_t End = Seek(0, soFromEnd);
  Seek(Pos, soFromBeginning);
  return End;
}

void TStream::SetSize(int64_t) {
  throw EStreamError(Format(SSetSizeError, ClassName() + " has a fixed size"));
}

// ---------------------------------------------------------------------------------------------
// THandleStream

int64_t THandleStream::Read(void* Buffer, int64_t Count) {
  int64_t Done = 0;
  while (Done < Count) {
    const ssize_t N = ::read(FHandle, static_cast<char*>(Buffer) + Done,
                             size_t(std::min<int64_t>(Count - Done, SSIZE_MAX)));
    if (N < 0 && errno == EINTR) continue;
    if (N <= 0) break;
    Done += N;
  }
  return Done;
}

int64_t THandleStream::Write(const void* Buffer, int64_t Count) {
  int64_t Done = 0;
  while (Done < Count) {
    const ssize_t N = ::write(FHandle, static_cast<const char*>(Buffer) + Done,
                              size_t(std::min<int64_t>(Count - Done, SSIZE_MAX)));
    if (N < 0 && errno == EINTR) continue;
    if (N <= 0) break;
    Done += N;
  }
  return Done;
}

int64_t THandleStream::Seek(int64_t Offset, TSeekOrigin Origin) {
  const int Whence = Origin == soFromBeginning ? SEEK_SET : Origin == soFromCurrent ? SEEK_CUR : SEEK_END;
  const off_t Result = ::lseek(FHandle, off_t(Offset), Whence);
  if (Result < 0) throw EStreamError(Format(SSeekError, SysErrorMessage(errno)));
  return int64_t(Result);
}

int64_t THandleStream::Size() {
  struct stat St;
  if (::fstat(FHandle, &St) == 0 && S_ISREG(St.st_mode)) return int64_t(St.st_size);
  return TStream::Size();
}

void THandleStream::SetSize(int64_t NewSize) {
  const int64_t Pos = Position();
  if (NewSize < 0 || ::ftruncate(FHandle, off_t(NewSize)) != 0)
    throw EStreamError(Format(SSetSizeError, SysErrorMessage(NewSize < 0 ? EINVAL : errno)));
  if (Pos > NewSize) SetPosition(NewSize);
}

// ---------------------------------------------------------------------------------------------
// TFileStream

namespace {

int OpenFlags(unsigned Mode) {
  if (Mode == fmCreate) return O_RDWR | O_CREAT | O_TRUNC;
  switch (Mode & 3) {
    case fmOpenRead: return O_RDONLY;
    case fmOpenWrite: return O_WRONLY;
    case fmOpenReadWrite: return O_RDWR;
    default: return -1;
  }
}

}  // namespace

TFileStream::TFileStream(const std::string& AFileName, unsigned Mode)
    : THandleStream(-1), FFileName(AFileName) {
  const bool Creating = Mode == fmCreate;
  auto Fail = [&](int ErrorCode) {
    const std::string Reason = SysErrorMessage(ErrorCode);
    if (FHandle >= 0) ::close(FHandle);
    if (Creating) throw EFCreateError(Format(SFCreateErrorEx, AFileName, Reason));
    throw EFOpenError(Format(SFOpenErrorEx, AFileName, Reason));
  };
  const int Flags = OpenFlags(Mode);
  if (Flags < 0 || AFileName.empty()) Fail(Flags < 0 ? EINVAL : ENOENT);
  FHandle = ::open(AFileName.c_str(), Flags | O_CLOEXEC, 0666);
  if (FHandle < 0) Fail(errno);
  // A folder opens for reading on POSIX, yet it is no file to read.
  struct stat St;
  if (::fstat(FHandle, &St) == 0 && S_ISDIR(St.st_mode)) Fail(EISDIR);
}

TFileStream::~TFileStream() {
  if (FHandle >= 0) ::close(FHandle);
}

// ---------------------------------------------------------------------------------------------
// TCustomMemoryStream

int64_t TCustomMemoryStream::Read(void* Buffer, int64_t Count) {
  if (FPosition < 0 || Count <= 0 || FPosition >= FSize) return 0;
  const int64_t N = std::min(Count, FSize - FPosition);
  std::memcpy(Buffer, FMemory + FPosition, size_t(N));
  FPosition += N;
  return N;
}

int64_t TCustomMemoryStream::Seek(int64_t Offset, TSeekOrigin Origin) {
  FPosition = SeekTarget(FPosition, FSize, Offset, Origin);
  return FPosition;
}

void TCustomMemoryStream::SaveToStream(TStream* Stream) { Stream->WriteBuffer(FMemory, FSize); }

void TCustomMemoryStream::SaveToFile(const std::string& FileName) {
  WriteFileAtomic(FileName, std::string_view(reinterpret_cast<const char*>(FMemory), size_t(FSize)));
}

void TCustomMemoryStream::SetPointer(void* Ptr, int64_t ASize) {
  FMemory = static_cast<uint8_t*>(Ptr);
  FSize = ASize;
}

// ---------------------------------------------------------------------------------------------
// TMemoryStream

TMemoryStream::~TMemoryStream() { std::free(FMemory); }

void TMemoryStream::SetCapacity(int64_t NewCapacity) {
  if (NewCapacity == FCapacity) return;
  if (NewCapacity == 0) {
    std::free(FMemory);
    FMemory = nullptr;
    FCapacity = 0;
    return;
  }
  if (NewCapacity < 0 || uint64_t(NewCapacity) > std::numeric_limits<size_t>::max() / 2)
    throw EStreamError(SMemoryStreamError);
  void* P = std::realloc(FMemory, size_t(NewCapacity));
  if (!P) throw EStreamError(SMemoryStreamError);
  FMemory = static_cast<uint8_t*>(P);
  FCapacity = NewCapacity;
}

// Grows geometrically so that writing a stream byte by byte stays linear.
void TMemoryStream::Grow(int64_t Needed) {
  if (Needed <= FCapacity) return;
  int64_t NewCapacity = std::max<int64_t>(Needed, FCapacity + FCapacity / 2);
  NewCapacity = std::max<int64_t>((NewCapacity + 63) & ~int64_t(63), 256);
  SetCapacity(NewCapacity);
}

int64_t TMemoryStream::Write(const void* Buffer, int64_t Count) {
  int64_t End;
  if (FPosition < 0 || Count <= 0) return 0;
  if (!AddOffset(FPosition, Count, End)) throw EStreamError(SMemoryStreamError);
  if (End > FSize) {
    Grow(End);
    // A write beyond the end leaves a gap that reads as zeros, never as stale memory.
    if (FPosition > FSize) std::memset(FMemory + FSize, 0, size_t(FPosition - FSize));
    FSize = End;
  }
  std::memcpy(FMemory + FPosition, Buffer, size_t(Count));
  FPosition = End;
  return Count;
}

void TMemoryStream::SetSize(int64_t NewSize) {
  if (NewSize < 0) throw EStreamError(Format(SSetSizeError, SysErrorMessage(EINVAL)));
  if (NewSize > FCapacity) SetCapacity(NewSize);
  if (NewSize > FSize) std::memset(FMemory + FSize, 0, size_t(NewSize - FSize));
  FSize = NewSize;
  if (FPosition > NewSize) FPosition = NewSize;
}

void TMemoryStream::Clear() {
  SetCapacity(0);
  FSize = 0;
  FPosition = 0;
}

void TMemoryStream::LoadFromStream(TStream* Stream) {
  Stream->SetPosition(0);
  const int64_t Count = Stream->Size();
  SetSize(Count);
  FPosition = 0;
  Stream->ReadBuffer(FMemory, Count);
}

void TMemoryStream::LoadFromFile(const std::string& FileName) {
  TFileStream File(FileName, fmOpenRead | fmShareDenyWrite);
  LoadFromStream(&File);
}

// ---------------------------------------------------------------------------------------------
// TStringStream

int64_t TStringStream::Read(void* Buffer, int64_t Count) {
  if (FPosition < 0 || Count <= 0 || FPosition >= Size()) return 0;
  const int64_t N = std::min(Count, Size() - FPosition);
  std::memcpy(Buffer, FDataString.data() + FPosition, size_t(N));
  FPosition += N;
  return N;
}

int64_t TStringStream::Write(const void* Buffer, int64_t Count) {
  int64_t End;
  if (FPosition < 0 || Count <= 0) return 0;
  if (!AddOffset(FPosition, Count, End)) throw EStreamError(SMemoryStreamError);
  if (End > Size()) FDataString.resize(size_t(End), '\0');
  std::memcpy(FDataString.data() + FPosition, Buffer, size_t(Count));
  FPosition = End;
  return Count;
}

int64_t TStringStream::Seek(int64_t Offset, TSeekOrigin Origin) {
  FPosition = SeekTarget(FPosition, Size(), Offset, Origin);
  return FPosition;
}

void TStringStream::SetSize(int64_t NewSize) {
  if (NewSize < 0) throw EStreamError(Format(SSetSizeError, SysErrorMessage(EINVAL)));
  FDataString.resize(size_t(NewSize), '\0');
  if (FPosition > NewSize) FPosition = NewSize;
}

std::string TStringStream::ReadString(int64_t Count) {
  std::string S(size_t(std::clamp<int64_t>(Count, 0, std::max<int64_t>(Size() - FPosition, 0))), '\0');
  S.resize(size_t(Read(S.data(), int64_t(S.size()))));
  return S;
}

void TStringStream::WriteString(std::string_view S) { Write(S.data(), int64_t(S.size())); }

// ---------------------------------------------------------------------------------------------
// Resources

namespace {

std::map<std::string, TResourceData>& Resources() {
  static std::map<std::string, TResourceData> Map;
  return Map;
}

}  // namespace

void RegisterResource(const char* Name, const void* Data, size_t Size) {
  auto [It, Added] = Resources().try_emplace(UpperCase(Name), TResourceData{Data, Size});
  if (!Added && (It->second.Data != Data || It->second.Size != Size))
    throw EInvalidOperation(Format(SResDuplicate, Name));
}

const TResourceData* FindResourceData(std::string_view Name) {
  const auto It = Resources().find(UpperCase(Name));
  return It == Resources().end() ? nullptr : &It->second;
}

namespace {
const TResourceData& FoundResource(std::string_view ResName) {
  const TResourceData* Res = FindResourceData(ResName);
  if (!Res) throw EResNotFound(Format(SResNotFound, ResName));
  return *Res;
}
}  // namespace

int64_t TReadOnlyMemoryStream::Write(const void*, int64_t) { throw EStreamError(SWriteError); }

TResourceStream::TResourceStream(std::string_view ResName) : TResourceStream(FoundResource(ResName)) {}

int64_t TResourceStream::Write(const void*, int64_t) { throw EStreamError(SCantWriteResource); }

}  // namespace fw
