// Tests of the streams: read, write, seek and size on every kind, the buffer errors, copying,
// files and their open errors, and resources.
#include "framework/core/Streams.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <functional>
#include <memory>
#include <unistd.h>

#include "CoreTestSupport.h"
#include "framework/core/AtomicFile.h"

namespace fw {
namespace {

using test::TTempDir;

// Works from any position, as it rewinds first, and leaves the stream at its end. ReadBuffer
// raises if the stream delivers less than its Size promised.
std::string ReadAll(TStream& S) {
  std::string R(size_t(S.Size()), '\0');
  S.SetPosition(0);
  S.ReadBuffer(R.data(), int64_t(R.size()));
  return R;
}

// The behaviour every writable stream shares, run on each kind.
class StreamKinds : public ::testing::TestWithParam<const char*> {
protected:
  // The parameter picks the class; whatever is neither "memory" nor "string" becomes a file in the
  // test's own folder.
  std::unique_ptr<TStream> Make() {
    const std::string Kind = GetParam();
    if (Kind == "memory") return std::make_unique<TMemoryStream>();
    if (Kind == "string") return std::make_unique<TStringStream>();
    return std::make_unique<TFileStream>(FTemp / "stream.bin", fmCreate);
  }
  TTempDir FTemp;
};

TEST_P(StreamKinds, WriteSeekReadAndSize) {
  auto S = Make();
  S->WriteBuffer("hello world", 11);
  EXPECT_EQ(S->Position(), 11);
  EXPECT_EQ(S->Size(), 11);
  // Five back from the end of 11 bytes is position 6, the start of "world".
  EXPECT_EQ(S->Seek(-5, soFromEnd), 6);
  char Buf[8] = {};
  EXPECT_EQ(S->Read(Buf, 8), 5) << "a read at the end returns what is there";
  EXPECT_EQ(std::string(Buf, 5), "world");
  // At the end Read returns 0 and raises nothing; only ReadBuffer treats a short read as an error.
  EXPECT_EQ(S->Read(Buf, 8), 0);
  EXPECT_EQ(S->Seek(-11, soFromCurrent), 0);
  S->WriteBuffer("J", 1);
  EXPECT_EQ(ReadAll(*S), "Jello world") << "writing inside overwrites, the rest stays";

  // Moving past the end is allowed and does not grow the stream by itself. The write at 20 does:
  // 11 old bytes, 9 zeros and the new one make 21.
  S->SetPosition(20);
  S->WriteBuffer("!", 1);
  EXPECT_EQ(ReadAll(*S), std::string("Jello world") + std::string(9, '\0') + "!")
      << "the gap of a write past the end reads as zeros";

  // Position 8 lies beyond the size set next, so shrinking has to pull it back to 5.
  S->SetPosition(8);
  S->SetSize(5);
  EXPECT_EQ(S->Size(), 5);
  EXPECT_EQ(S->Position(), 5) << "a position past the new end moves to it";
  // Bytes 5 and 6 held " w" before the cut. Growing again must give zeros and not bring them back.
  S->SetSize(7);
  EXPECT_EQ(ReadAll(*S), std::string("Jello") + std::string(2, '\0'));
}

TEST_P(StreamKinds, BufferCallsRaiseWhenShort) {
  auto S = Make();
  S->WriteBuffer("abc", 3);
  // From position 1 only two of the three bytes are left, so asking for three must raise.
  S->SetPosition(1);
  char Buf[4];
  try {
    S->ReadBuffer(Buf, 3);
    FAIL() << "a short read passed";
  } catch (const EReadError& E) {
    EXPECT_EQ(E.Message(), "Stream read error");
  }
  // A count of zero is never short, whatever the position.
  S->ReadBuffer(Buf, 0);
  S->WriteBuffer(Buf, 0);
}

INSTANTIATE_TEST_SUITE_P(Each, StreamKinds, ::testing::Values("memory", "string", "file"));

TEST(TStream, CopyFromCopiesCountOrEverything) {
  TStringStream Source("0123456789");
  TMemoryStream Dest;
  Source.SetPosition(2);
  // Copying starts at the source's position and appends at the target's: "234" first, then all ten
  // digits, which gives the 13 characters checked below.
  EXPECT_EQ(Dest.CopyFrom(&Source, 3), 3);
  EXPECT_EQ(Source.Position(), 5);
  EXPECT_EQ(Dest.CopyFrom(&Source, 0), 10) << "0 copies all from the start";
  EXPECT_EQ(ReadAll(Dest), "2340123456789");
  // Two bytes are left and five are asked for; an explicit count that cannot be met raises.
  Source.SetPosition(8);
  EXPECT_THROW(Dest.CopyFrom(&Source, 5), EReadError);

  std::string Big(200000, 'q');
  // The marks change the run of equal letters at uneven places, so a block that is lost, doubled
  // or swapped would show.
  for (size_t I = 0; I < Big.size(); I += 997) Big[I] = char('a' + I % 26);
  TStringStream BigSource(Big);
  TMemoryStream BigDest;
  BigDest.CopyFrom(&BigSource, 0);
  EXPECT_EQ(ReadAll(BigDest), Big) << "copies beyond one buffer";
}

TEST(TMemoryStream, GrowsClearsAndSavesAtomically) {
  TTempDir Temp;
  TMemoryStream M;
  // Many small writes force the buffer to grow again and again. The last number, read straight
  // from memory, shows that each write landed at its place.
  for (int I = 0; I < 10000; ++I) M.WriteBuffer(&I, sizeof I);
  EXPECT_EQ(M.Size(), 40000);
  EXPECT_GE(M.Capacity(), M.Size());
  EXPECT_EQ(static_cast<const int*>(M.Memory())[9999], 9999);
  M.SaveToFile(Temp / "m.bin");
  TMemoryStream Loaded;
  // Loading has to replace what the stream already holds, and it leaves the position at the start,
  // ready for reading.
  Loaded.WriteBuffer("junk", 4);
  Loaded.LoadFromFile(Temp / "m.bin");
  EXPECT_EQ(Loaded.Position(), 0);
  EXPECT_EQ(ReadAll(Loaded), ReadAll(M));
  M.Clear();
  EXPECT_EQ(M.Size(), 0);
  EXPECT_EQ(M.Capacity(), 0);
  EXPECT_EQ(M.Memory(), nullptr);

  // The disk-full error is simulated while saving over an existing file. The save must raise and
  // leave the old file whole, and the hook is removed again before the file is checked.
  SetAtomicFaultHook([](TAtomicStep S) { return S == TAtomicStep::Write ? ENOSPC : 0; });
  EXPECT_THROW(Loaded.SaveToFile(Temp / "m.bin"), EWriteError);
  SetAtomicFaultHook(nullptr);
  EXPECT_EQ(TTempDir::ReadFile(Temp / "m.bin").size(), 40000u) << "the old file stays";
}

TEST(TMemoryStream, NegativePositionsAndSizesAreHarmless) {
  TMemoryStream M;
  M.WriteBuffer("abc", 3);
  // Seeking to 3 - 10 = -7 is accepted. Read and Write then do nothing and return 0, so no access
  // happens before the buffer.
  M.Seek(-10, soFromCurrent);
  char C;
  EXPECT_EQ(M.Read(&C, 1), 0);
  EXPECT_EQ(M.Write("x", 1), 0);
  EXPECT_THROW(M.SetSize(-1), EStreamError);
  // The end is 3, and adding INT64_MAX to it does not fit 64 bits. It must raise and not wrap to a
  // negative position.
  EXPECT_THROW(M.Seek(INT64_MAX, soFromEnd), EStreamError) << "overflow of the position";
  EXPECT_EQ(ReadAll(M), "abc");
}

TEST(TStringStream, DataStringAndStringHelpers) {
  TStringStream S("abcdef");
  EXPECT_EQ(S.ReadString(2), "ab");
  // Asking for more than is left gives the rest and no error.
  EXPECT_EQ(S.ReadString(100), "cdef");
  S.SetPosition(2);
  // Writing at 2 overwrites "cd" and leaves "ef" in place; text is added only when the position is
  // at the end.
  S.WriteString("XY");
  EXPECT_EQ(S.DataString(), "abXYef");
  S.Seek(0, soFromEnd);
  S.WriteString("!");
  EXPECT_EQ(S.DataString(), "abXYef!");
}

TEST(TFileStream, ModesAndOpenErrors) {
  TTempDir Temp;
  const std::string Name = Temp / "data.bin";
  try {
    TFileStream S(Name, fmOpenRead);
    FAIL() << "opened a missing file";
  } catch (const EFOpenError& E) {
    EXPECT_EQ(E.Message(), "Cannot open file \"" + Name + "\". No such file or directory");
  }
  try {
    TFileStream S(Temp / "no/such/dir.bin", fmCreate);
    FAIL() << "created in a missing folder";
  } catch (const EFCreateError& E) {
    EXPECT_EQ(E.Message(), "Cannot create file \"" + (Temp / "no/such/dir.bin") + "\". No such file or directory");
  }
  // POSIX lets a folder be opened for reading, so the stream must check for one itself.
  EXPECT_THROW(TFileStream(Temp.Path(), fmOpenRead | fmShareDenyNone), EFOpenError) << "a folder";

  {
    // Each block closes its stream before the next one opens the file, so no two share modes meet.
    TFileStream S(Name, fmCreate | fmShareExclusive);
    S.WriteBuffer("12345", 5);
    EXPECT_EQ(S.FileName(), Name);
  }
  {
    // fmOpenReadWrite keeps the contents, unlike fmCreate, so the sixth byte joins the five that
    // are there.
    TFileStream S(Name, fmOpenReadWrite | fmShareDenyWrite);
    EXPECT_EQ(S.Size(), 5);
    S.Seek(0, soFromEnd);
    S.WriteBuffer("6", 1);
  }
  {
    TFileStream S(Name, fmOpenRead);
    EXPECT_EQ(ReadAll(S), "123456");
    EXPECT_THROW(S.WriteBuffer("x", 1), EWriteError) << "opened for reading only";
  }
  {
    TFileStream S(Name, fmCreate);
    EXPECT_EQ(S.Size(), 0) << "fmCreate empties an existing file";
  }
}

TEST(THandleStream, PipesStreamButCannotSeek) {
  int Fds[2];
  ASSERT_EQ(::pipe(Fds), 0);
  {
    THandleStream Out(Fds[1]), In(Fds[0]);
    // Four bytes fit in the pipe's buffer, so writing and then reading on the same thread does not
    // block.
    Out.WriteBuffer("ping", 4);
    char Buf[4];
    In.ReadBuffer(Buf, 4);
    EXPECT_EQ(std::string(Buf, 4), "ping");
    // A pipe has no position, so asking for it raises and does not return a made-up number.
    EXPECT_THROW(In.Position(), EStreamError);
  }
  ::close(Fds[0]);
  ::close(Fds[1]);
}

TEST(Resources, FindIgnoresCaseAndStreamsReadInPlace) {
  // Static storage keeps the bytes valid for as long as the registration may point to them: the
  // found entry holds this very address, not a copy.
  static const char Glyph[] = "\x42\x4D pixels";
  // The 1 taken off drops the terminator, which is not part of the resource.
  static const TResourceRegistration Registered("TEST_GLYPH", Glyph, sizeof Glyph - 1);
  const TResourceData* R = FindResourceData("test_glyph");
  ASSERT_NE(R, nullptr);
  EXPECT_EQ(R->Data, Glyph);
  EXPECT_EQ(FindResourceData("missing"), nullptr);
  RegisterResource("Test_Glyph", Glyph, sizeof Glyph - 1);   // the same data again: fine
  static const char Other[] = "other";
  // A name can stand for one piece of data only; registering other bytes under it, whatever its
  // case, raises.
  EXPECT_THROW(RegisterResource("TEST_GLYPH", Other, 5), EInvalidOperation);

  TResourceStream S("Test_Glyph");
  EXPECT_EQ(ReadAll(S), std::string(Glyph, sizeof Glyph - 1));
  EXPECT_THROW(S.WriteBuffer("x", 1), EStreamError);
  try {
    TResourceStream Missing("NOPE");
    FAIL() << "no exception";
  } catch (const EResNotFound& E) {
    EXPECT_EQ(E.Message(), "Resource NOPE not found");
  }
}

TEST(TReadOnlyMemoryStream, ReadsTheBytesInPlaceAndRefusesWrites) {
  // The stream reads this string's own memory, so the string must outlive it and must not change
  // while the stream is in use.
  const std::string Bytes = "layout bytes";
  TReadOnlyMemoryStream S(Bytes);
  EXPECT_EQ(S.Memory(), Bytes.data());
  EXPECT_EQ(S.Size(), int64_t(Bytes.size()));
  S.SetPosition(7);
  char Tail[5];
  S.ReadBuffer(Tail, 5);
  EXPECT_EQ(std::string(Tail, 5), "bytes");
  EXPECT_THROW(S.WriteBuffer("x", 1), EStreamError);
  EXPECT_EQ(Bytes, "layout bytes");
}

TEST(TStream, ClassInformation) {
  TMemoryStream M;
  EXPECT_EQ(M.ClassName(), "TMemoryStream");
  EXPECT_TRUE(M.Is<TStream>());
  // Is follows the line of ancestors: the base class matches, a sibling class does not.
  EXPECT_FALSE(M.Is<TFileStream>());
}

}  // namespace
}  // namespace fw
