// Streams of bytes: the abstract TStream and its handle, file, memory and string forms, and the
// resources compiled into the program with the stream that reads them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "framework/core/SysUtils.h"
#include "framework/core/System.h"

namespace fw {

FW_DECLARE_EXCEPTION(EResNotFound, Exception)

enum TSeekOrigin : uint8_t { soFromBeginning, soFromCurrent, soFromEnd };

// The base of every stream. Positions and sizes are 64-bit byte counts.
class TStream : public TObject {
  FW_OBJECT(TStream, TObject)
public:
  // Reading and writing: Read and Write move what they can and return the number of bytes;
  // ReadBuffer and WriteBuffer move all or raise EReadError ("Stream read error") or
  // EWriteError ("Stream write error").
  virtual int64_t Read(void* Buffer, int64_t Count) = 0;
  virtual int64_t Write(const void* Buffer, int64_t Count) = 0;
  void ReadBuffer(void* Buffer, int64_t Count);
  void WriteBuffer(const void* Buffer, int64_t Count);
  // Copies Count bytes from Source's position to this one's; Count 0 copies all of Source from
  // its start. Returns the number of bytes copied.
  int64_t CopyFrom(TStream* Source, int64_t Count);

  // Position and size. Seek returns the new position. SetSize keeps the position unless it
  // lies beyond the new end, where it moves to the end.
  virtual int64_t Seek(int64_t Offset, TSeekOrigin Origin) = 0;
  int64_t Position() { return Seek(0, soFromCurrent); }
  void SetPosition(int64_t Pos) { Seek(Pos, soFromBeginning); }
  virtual int64_t Size();
  // EStreamError for a stream whose size cannot be set.
  virtual void SetSize(int64_t NewSize);
};

// A stream over a POSIX file descriptor that someone else opened and closes.
class THandleStream : public TStream {
  FW_OBJECT(THandleStream, TStream)
public:
  explicit THandleStream(int AHandle) : FHandle(AHandle) {}

  int64_t Read(void* Buffer, int64_t Count) override;
  int64_t Write(const void* Buffer, int64_t Count) override;
  // EStreamError when the descriptor cannot seek (a pipe) or the position would be negative.
  int64_t Seek(int64_t Offset, TSeekOrigin Origin) override;
  int64_t Size() override;
  void SetSize(int64_t NewSize) override;
  int Handle() const { return FHandle; }

protected:
  int FHandle;
};

// Open modes of TFileStream: one access mode, optionally or-ed with a share mode. fmCreate
// creates the file or empties an existing one, open for reading and writing. The share modes
// are accepted for compatibility; POSIX has no mandatory sharing locks, so they do not keep
// other openers out.
inline constexpr unsigned fmCreate = 0xFFFF;
inline constexpr unsigned fmOpenRead = 0x0000;
inline constexpr unsigned fmOpenWrite = 0x0001;
inline constexpr unsigned fmOpenReadWrite = 0x0002;
inline constexpr unsigned fmShareCompat = 0x0000;
inline constexpr unsigned fmShareExclusive = 0x0010;
inline constexpr unsigned fmShareDenyWrite = 0x0020;
inline constexpr unsigned fmShareDenyRead = 0x0030;
inline constexpr unsigned fmShareDenyNone = 0x0040;

// A stream over a named file, which it opens and closes. It writes in place: to replace a file
// whole, write a memory stream and SaveToFile it (atomic).
class TFileStream : public THandleStream {
  FW_OBJECT(TFileStream, THandleStream)
public:
  // EFOpenError ("Cannot open file "x". <reason>") or, with fmCreate, EFCreateError
  // ("Cannot create file "x". <reason>").
  TFileStream(const std::string& AFileName, unsigned Mode);
  ~TFileStream() override;

  const std::string& FileName() const { return FFileName; }

private:
  std::string FFileName;
};

// A stream over a block of memory.
class TCustomMemoryStream : public TStream {
  FW_OBJECT(TCustomMemoryStream, TStream)
public:
  int64_t Read(void* Buffer, int64_t Count) override;
  int64_t Seek(int64_t Offset, TSeekOrigin Origin) override;
  int64_t Size() override { return FSize; }
  const void* Memory() const { return FMemory; }

  void SaveToStream(TStream* Stream);
  // Replaces the file atomically: it is either the old file or all of this stream.
  void SaveToFile(const std::string& FileName);

protected:
  void SetPointer(void* Ptr, int64_t ASize);

  uint8_t* FMemory = nullptr;
  int64_t FSize = 0;
  int64_t FPosition = 0;
};

// Reads bytes its caller keeps alive, in place: no copy however large. Writing raises
// EStreamError.
class TReadOnlyMemoryStream : public TCustomMemoryStream {
  FW_OBJECT(TReadOnlyMemoryStream, TCustomMemoryStream)
public:
  TReadOnlyMemoryStream(const void* Data, size_t Size) {
    SetPointer(const_cast<void*>(Data), int64_t(Size));
  }
  explicit TReadOnlyMemoryStream(std::string_view Bytes)
      : TReadOnlyMemoryStream(Bytes.data(), Bytes.size()) {}
  int64_t Write(const void* Buffer, int64_t Count) override;
};

// A stream in memory it owns, growing as it is written.
class TMemoryStream : public TCustomMemoryStream {
  FW_OBJECT(TMemoryStream, TCustomMemoryStream)
public:
  TMemoryStream() = default;
  ~TMemoryStream() override;

  int64_t Write(const void* Buffer, int64_t Count) override;
  // New bytes read as zero. EStreamError ("Out of memory while expanding memory stream").
  void SetSize(int64_t NewSize) override;
  void Clear();
  using TCustomMemoryStream::Memory;
  void* Memory() { return FMemory; }
  int64_t Capacity() const { return FCapacity; }

  // Replace the content by all of Stream (from its start) or of a file; the position is 0.
  void LoadFromStream(TStream* Stream);
  void LoadFromFile(const std::string& FileName);

private:
  void SetCapacity(int64_t NewCapacity);
  void Grow(int64_t Needed);

  int64_t FCapacity = 0;
};

// A stream over a string, which DataString gives back whole.
class TStringStream : public TStream {
  FW_OBJECT(TStringStream, TStream)
public:
  explicit TStringStream(std::string AString = {}) : FDataString(std::move(AString)) {}

  int64_t Read(void* Buffer, int64_t Count) override;
  // Overwrites from the position and extends the string; what lies beyond stays.
  int64_t Write(const void* Buffer, int64_t Count) override;
  int64_t Seek(int64_t Offset, TSeekOrigin Origin) override;
  int64_t Size() override { return int64_t(FDataString.size()); }
  void SetSize(int64_t NewSize) override;

  const std::string& DataString() const { return FDataString; }
  std::string ReadString(int64_t Count);   // at most Count bytes from the position
  void WriteString(std::string_view S);

private:
  std::string FDataString;
  int64_t FPosition = 0;
};

// Resources compiled into the program: named blocks of bytes (images, layouts) that stay
// where the program keeps them. Names compare without case.
struct TResourceData {
  const void* Data = nullptr;
  size_t Size = 0;
};
// Registering the same data again does nothing; other data under a registered name raises
// EInvalidOperation, since one of the two would silently be lost.
void RegisterResource(const char* Name, const void* Data, size_t Size);
// nullptr when no resource of that name is registered.
const TResourceData* FindResourceData(std::string_view Name);

// Registers a resource at program start: static const TResourceRegistration R("GLYPH", Data, N);
struct TResourceRegistration {
  TResourceRegistration(const char* Name, const void* Data, size_t Size) {
    RegisterResource(Name, Data, Size);
  }
};

// Reads a registered resource in place. EResNotFound ("Resource X not found") when there is
// none; writing raises EStreamError.
class TResourceStream : public TReadOnlyMemoryStream {
  FW_OBJECT(TResourceStream, TReadOnlyMemoryStream)
public:
  explicit TResourceStream(std::string_view ResName);
  int64_t Write(const void* Buffer, int64_t Count) override;

private:
  explicit TResourceStream(const TResourceData& Res) : TReadOnlyMemoryStream(Res.Data, Res.Size) {}
};

}  // namespace fw
