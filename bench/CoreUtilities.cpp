// Benchmarks of the core utilities the designer leans on: conversions and Format, memory
// streams, string lists (sorted adds and lookups), and settings reads and writes.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "framework/core/IniFiles.h"
#include "framework/core/Lists.h"
#include "framework/core/Registry.h"
#include "framework/core/Streams.h"
#include "framework/core/SysUtils.h"

namespace {

using namespace fw;

// A settings folder of its own for the benchmarks, removed at exit.
struct TBenchFolder {
  TBenchFolder() {
    std::string T = (std::filesystem::temp_directory_path() / "ombrix-bench-XXXXXX").string();
    // mkdtemp fills in the X characters inside the string's own buffer; the length doesn't change,
    // so T stays valid.
    if (::mkdtemp(T.data())) Path = T;
    ::setenv("OMBRIX_REGISTRY_DIR", (Path + "/registry").c_str(), 1);
    ::setenv("OMBRIX_PROFILE_DIR", Path.c_str(), 1);
  }
  ~TBenchFolder() {
    // The error_code overload reports a failed removal here instead of throwing out of a
    // destructor.
    std::error_code Ec;
    std::filesystem::remove_all(Path, Ec);
  }
  std::string Path;
};
// The folder is made on the first call and shared by later ones. Each settings benchmark calls
// this before it creates a settings object, so the environment variables are already in place.
TBenchFolder& BenchFolder() {
  static TBenchFolder Folder;
  return Folder;
}

void BM_FloatToStr(benchmark::State& State) {
  Extended V = 0.1L;
  for (auto _ : State) {
    benchmark::DoNotOptimize(FloatToStr(V));
    // A new value each pass keeps the conversion from working on one constant.
    V += 1.37L;
  }
}
BENCHMARK(BM_FloatToStr);

void BM_StrToFloat(benchmark::State& State) {
  for (auto _ : State) benchmark::DoNotOptimize(StrToFloat("1234.5678e-3"));
}
BENCHMARK(BM_StrToFloat);

void BM_Format(benchmark::State& State) {
  int Line = 0;
  for (auto _ : State) benchmark::DoNotOptimize(Format("Line: %3d   Col: %3d %s", ++Line, 7, "text"));
}
BENCHMARK(BM_Format);

// Writing a stream in small pieces, as the filer does.
void BM_MemoryStreamSmallWrites(benchmark::State& State) {
  // Seven bytes: six letters and the terminating zero. One pass therefore writes 700,000 bytes.
  const char Piece[7] = "abcdef";
  for (auto _ : State) {
    // A new stream each pass, so growing the memory from empty is part of the measured time.
    TMemoryStream M;
    for (int I = 0; I < 100000; ++I) M.WriteBuffer(Piece, sizeof Piece);
    benchmark::DoNotOptimize(M.Memory());
  }
  State.SetBytesProcessed(State.iterations() * 100000 * int64_t(sizeof Piece));
}
BENCHMARK(BM_MemoryStreamSmallWrites);

// A sorted list filled one string at a time, then searched for each.
void BM_SortedStringListAddAndFind(benchmark::State& State) {
  const int N = int(State.range(0));
  for (auto _ : State) {
    TStringList L;
    L.SetSorted(true);
    // N is a power of two here and 7919 is odd, so the remainders run through all of 0 to N-1
    // without a repeat, in scattered order. With N = 256 the first ones are 0, 239 and 222. A
    // range with multiples of 7919 would bring duplicates.
    for (int I = 0; I < N; ++I) L.Add("Component" + IntToStr((I * 7919) % N));
    int Found = 0;
    // The prefix is in upper case, unlike the stored strings, so a match depends on a comparison
    // that ignores case.
    for (int I = 0; I < N; ++I) Found += L.IndexOf("COMPONENT" + IntToStr(I)) >= 0;
    benchmark::DoNotOptimize(Found);
  }
  // Complexity() fits its growth curve to the N given here.
  State.SetComplexityN(N);
}
BENCHMARK(BM_SortedStringListAddAndFind)->Range(1 << 8, 1 << 14)->Complexity();

// Building a sorted list one Add at a time against adding unsorted and sorting once: the
// sorted adds may cost at most 20 times the single sort.
std::vector<std::string> ShuffledNames(int N) {
  std::vector<std::string> Names;
  for (int I = 0; I < N; ++I) Names.push_back("Component" + IntToStr(int((int64_t(I) * 7919) % N)));
  return Names;
}

void BM_SortedStringListAdds(benchmark::State& State) {
  const std::vector<std::string> Names = ShuffledNames(int(State.range(0)));
  for (auto _ : State) {
    TStringList L;
    L.SetSorted(true);
    for (const std::string& S : Names) L.Add(S);
    benchmark::DoNotOptimize(L.Count());
  }
}
BENCHMARK(BM_SortedStringListAdds)->Arg(1 << 10)->Arg(1 << 14)->Unit(benchmark::kMillisecond);

void BM_StringListAddsThenSort(benchmark::State& State) {
  const std::vector<std::string> Names = ShuffledNames(int(State.range(0)));
  for (auto _ : State) {
    TStringList L;
    for (const std::string& S : Names) L.Add(S);
    L.Sort();
    benchmark::DoNotOptimize(L.Count());
  }
}
BENCHMARK(BM_StringListAddsThenSort)->Arg(1 << 10)->Arg(1 << 14)->Unit(benchmark::kMillisecond);

void BM_CommaTextRoundTrip(benchmark::State& State) {
  TStringList L;
  // Every third string, 334 of the 1000, contains spaces and so needs quotes in comma text; the
  // others can go in plain.
  for (int I = 0; I < 1000; ++I) L.Add(I % 3 ? "plain" + IntToStr(I) : "with space " + IntToStr(I));
  for (auto _ : State) {
    TStringList Back;
    Back.SetCommaText(L.CommaText());
    benchmark::DoNotOptimize(Back.Count());
  }
}
BENCHMARK(BM_CommaTextRoundTrip);

// The IDE's settings: five Booleans read at start, written at the end.
void BM_RegIniFileReadFiveBools(benchmark::State& State) {
  BenchFolder();
  // Only ShowGrid is stored, so the other four reads below fall back to the default passed in. The
  // temporary object is gone before timing starts.
  TRegIniFile(R"(\Software\Ketro\Ombrix)").WriteBool("IDE", "ShowGrid", true);
  for (auto _ : State) {
    // Made anew each pass, so opening the settings counts along with the five reads.
    TRegIniFile Ini(R"(\Software\Ketro\Ombrix)");
    for (const char* Name : {"ShowGrid", "SnapToGrid", "FillRect", "ShowRulerX", "ShowRulerY"})
      benchmark::DoNotOptimize(Ini.ReadBool("IDE", Name, true));
  }
}
BENCHMARK(BM_RegIniFileReadFiveBools);

void BM_RegistryWriteInteger(benchmark::State& State) {
  BenchFolder();
  TRegistry Reg;
  // The key is opened, and created if absent, once outside the loop; only the writes are timed.
  Reg.OpenKey(R"(\Software\Ketro\Ombrix\ToolBars\Palette)", true);
  int V = 0;
  for (auto _ : State) Reg.WriteInteger("DockPos", ++V);
}
BENCHMARK(BM_RegistryWriteInteger);

void BM_IniFileReadString(benchmark::State& State) {
  BenchFolder();
  TIniFile Ini("Ombrix");
  // Stored beforehand so that the timed reads find an entry.
  Ini.WriteString("Evironment", "MDI", "YES");
  for (auto _ : State) benchmark::DoNotOptimize(Ini.ReadString("Evironment", "MDI", "YES"));
}
BENCHMARK(BM_IniFileReadString);

void BM_IniFileWriteString(benchmark::State& State) {
  BenchFolder();
  TIniFile Ini("Ombrix");
  bool Mdi = false;
  // The flag flips before it is used, so the passes write YES, NO, YES and so on, and each write
  // changes the stored value.
  for (auto _ : State) Ini.WriteString("Evironment", "MDI", (Mdi = !Mdi) ? "YES" : "NO");
}
BENCHMARK(BM_IniFileWriteString);

}  // namespace
