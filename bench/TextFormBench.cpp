// The text form converters on a large form (50,000 controls with captions, hints, string lists
// and binary data, about 5 MB of text), both directions, against the Free Pascal Classes
// unit's converters on the same file: a small Pascal program (TextFormConvert.pas) compiled
// with fpc into the build folder when the benchmark first needs it. Without fpc the Pascal
// side is not registered. The "fpc/ours" counter of a Pascal run is how many times faster
// ours was in the same run.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "framework/core/Streams.h"
#include "framework/core/TextForm.h"

namespace textform_bench {
using namespace fw;

constexpr int ControlCount = 50000;
constexpr int ControlsPerPanel = 100;
constexpr int PascalRuns = 10;

// Captions in several scripts, raw UTF-8 and in the classic #n spelling.
const char* const Captions[] = {"'Customer'", "'Grüße aus Köln'", "'Pr'#233'f'#233'rences'",
                                "'Общий итог'", "'Σύνολο'", "'订单日期'", "'Line one'#13#10'Line two'"};

// Lines of 32 bytes in hex, as the printer writes binary data.
std::string HexLines(int Seed, int Lines) {
  static const char Digits[] = "0123456789ABCDEF";
  std::string S;
  for (int I = 0; I < Lines * 32; ++I) {
    if (I % 32 == 0) S += "\n        ";
    int B = (Seed * 31 + I * 17) & 0xFF;
    S += Digits[B >> 4];
    S += Digits[B & 15];
  }
  return S;
}

void AppendControl(std::string& T, int I) {
  T += "    object Label" + std::to_string(I) + ": TLabel\n";
  T += "      Caption = " + std::string(Captions[I % 7]) + "\n";
  if (I % 2 == 0) T += "      Hint = 'Hint " + std::to_string(I) + "'\n";
  if (I % 10 == 0)
    T += "      Items.Strings = (\n        'first item'\n        'second item'\n        'third')\n";
  if (I % 50 == 0) T += "      Glyph.Data = {" + HexLines(I, 8) + "}\n";
  T += "    end\n";
}

const std::string& BenchText() {
  static const std::string Text = [] {
    std::string T = "object BenchForm: TBenchForm\n  Left = 0\n  Top = 0\n  Caption = 'Bench'\n";
    for (int P = 0; P < ControlCount / ControlsPerPanel; ++P) {
      T += "  object Panel" + std::to_string(P) + ": TPanel\n    Align = alTop\n";
      for (int I = 0; I < ControlsPerPanel; ++I) AppendControl(T, P * ControlsPerPanel + I);
      T += "  end\n";
    }
    return T + "end\n";
  }();
  return Text;
}

const std::string& BenchBinary() {
  static const std::string Binary = TextToBinary(BenchText());
  return Binary;
}

// Our mean time per conversion, seconds, for the ratio the Pascal runs report (the last run
// of each of ours, which are registered before the Pascal ones, wins).
double OursToBinary = 0, OursToText = 0;

struct TStopwatch {
  std::chrono::steady_clock::time_point Start = std::chrono::steady_clock::now();
  double Seconds() const { return std::chrono::duration<double>(std::chrono::steady_clock::now() - Start).count(); }
};

void BM_TextToBinary(benchmark::State& State) {
  const std::string& Text = BenchText();
  TReadOnlyMemoryStream Input(Text.data(), Text.size());
  TMemoryStream Output;
  TStopwatch Watch;
  for (auto _ : State) {
    Input.SetPosition(0);
    Output.SetPosition(0);
    ObjectTextToBinary(&Input, &Output);
    benchmark::DoNotOptimize(Output.Memory());
  }
  OursToBinary = Watch.Seconds() / double(State.iterations());
  State.SetBytesProcessed(State.iterations() * int64_t(Text.size()));
  State.counters["text_bytes"] = double(Text.size());
}
BENCHMARK(BM_TextToBinary)->Unit(benchmark::kMillisecond)->MinTime(2);

void BM_BinaryToText(benchmark::State& State) {
  const std::string& Binary = BenchBinary();
  TReadOnlyMemoryStream Input(Binary.data(), Binary.size());
  TMemoryStream Output;
  TStopwatch Watch;
  for (auto _ : State) {
    Input.SetPosition(0);
    Output.SetPosition(0);
    ObjectBinaryToText(&Input, &Output);
    benchmark::DoNotOptimize(Output.Memory());
  }
  OursToText = Watch.Seconds() / double(State.iterations());
  State.SetBytesProcessed(State.iterations() * int64_t(Binary.size()));
  State.counters["binary_bytes"] = double(Binary.size());
}
BENCHMARK(BM_BinaryToText)->Unit(benchmark::kMillisecond)->MinTime(2);

// ---------------------------------------------------------------------------------------------
// The Pascal side

std::filesystem::path PascalFolder() { return std::filesystem::path(OMBRIX_BENCH_DIR) / "textform-fpc"; }

bool FpcInstalled() { return std::system("command -v fpc > /dev/null 2>&1") == 0; }

// Microseconds of each Pascal conversion, by direction; empty after a failure (Error says why).
struct TPascalTimes {
  std::vector<double> ToBinary, ToText;
  std::string Error;
};

TPascalTimes RunPascal() {
  TPascalTimes Times;
  std::filesystem::path Folder = PascalFolder();
  std::filesystem::create_directories(Folder);
  std::string Source = std::string(OMBRIX_SOURCE_DIR) + "/bench/TextFormConvert.pas";
  std::string Compile = "fpc -O2 -v0 -FE" + Folder.string() + " -o" + (Folder / "textformconvert").string() +
                        " " + Source + " > " + (Folder / "fpc.log").string() + " 2>&1";
  if (std::system(Compile.c_str()) != 0) {
    Times.Error = "fpc failed, see " + (Folder / "fpc.log").string();
    return Times;
  }
  std::filesystem::path TextFile = Folder / "bench-form.txt";
  std::ofstream(TextFile, std::ios::binary) << BenchText();
  std::string Run = (Folder / "textformconvert").string() + " " + TextFile.string() + " " +
                    std::to_string(PascalRuns);
  FILE* Pipe = popen(Run.c_str(), "r");
  std::string Output;
  char Buf[4096];
  for (size_t N; Pipe && (N = fread(Buf, 1, sizeof(Buf), Pipe)) > 0;) Output.append(Buf, N);
  if (!Pipe || pclose(Pipe) != 0) {
    Times.Error = "the Pascal program failed: " + Run;
    return Times;
  }
  std::istringstream Lines(Output);
  for (std::string Line; std::getline(Lines, Line);) {
    std::istringstream Words(Line);
    std::string Direction;
    Words >> Direction;
    std::vector<double>& Into = Direction == "to-binary" ? Times.ToBinary : Times.ToText;
    for (double Micro; Words >> Micro;) Into.push_back(Micro);
  }
  if (Times.ToBinary.size() != PascalRuns || Times.ToText.size() != PascalRuns)
    Times.Error = "unexpected output of the Pascal program: " + Output;
  return Times;
}

const TPascalTimes& PascalTimes() {
  static const TPascalTimes Times = RunPascal();
  return Times;
}

void ReportPascal(benchmark::State& State, const std::vector<double>& Micros, double Ours) {
  if (!PascalTimes().Error.empty()) {
    State.SkipWithError(PascalTimes().Error.c_str());
    return;
  }
  size_t I = 0;
  double Sum = 0;
  for (auto _ : State) {
    State.SetIterationTime(Micros[I] / 1e6);
    Sum += Micros[I++];
  }
  if (Ours > 0) State.counters["fpc/ours"] = Sum / double(I) / 1e6 / Ours;
}

void BM_FpcTextToBinary(benchmark::State& State) { ReportPascal(State, PascalTimes().ToBinary, OursToBinary); }
void BM_FpcBinaryToText(benchmark::State& State) { ReportPascal(State, PascalTimes().ToText, OursToText); }

const bool PascalRegistered = [] {
  if (!FpcInstalled()) {
    std::fprintf(stderr, "fpc is not installed: the Pascal side of the text form benchmark is skipped\n");
    return false;
  }
  for (auto [Name, Fn] : {std::pair{"BM_FpcTextToBinary", &BM_FpcTextToBinary},
                          std::pair{"BM_FpcBinaryToText", &BM_FpcBinaryToText}})
    benchmark::RegisterBenchmark(Name, Fn)->UseManualTime()->Iterations(PascalRuns)->Unit(benchmark::kMillisecond);
  return true;
}();

}  // namespace textform_bench
