// The graphics layer's costs over the windowing layer: canvas calls with and without tool
// changes, text, BMP files in and out, and the colour identifier conversions the inspector uses.
#include <benchmark/benchmark.h>

#include "framework/core/Streams.h"
#include "framework/graphics/Graphics.h"

namespace {
using namespace fw;

// Gives neighbouring pixels widely different colours, the same in every run. The unsigned products
// wrap by definition, and the mask keeps 24 bits: pixel (1, 0) becomes 0x3779B1. Pixels are
// written as 32-bit values, so callers change the pixel format only afterwards.
void Fill(TBitmap& Bitmap, int Size) {
  Bitmap.SetSize(Size, Size);
  for (int Y = 0; Y < Size; ++Y)
    for (int X = 0; X < Size; ++X) Bitmap.ScanLine(Y)[X] = uint32_t(X * 2654435761u + Y * 40503u) & 0xFFFFFF;
}

void BM_CanvasFillRect(benchmark::State& State) {
  TBitmap Bitmap;
  Bitmap.SetSize(256, 256);
  TCanvas* Canvas = Bitmap.Canvas();
  const bool NewColour = State.range(0) != 0;
  int I = 0;
  for (auto _ : State) {
    if (NewColour) Canvas->Brush()->SetColor(TColor(++I & 0xFFFFFF));
    Canvas->FillRect({I & 63, 0, (I & 63) + 64, 64});
  }
  State.SetLabel(NewColour ? "new brush colour each call" : "same brush");
}
BENCHMARK(BM_CanvasFillRect)->Arg(0)->Arg(1);

void BM_CanvasTextOut(benchmark::State& State) {
  TBitmap Bitmap;
  Bitmap.SetSize(400, 40);
  TCanvas* Canvas = Bitmap.Canvas();
  for (auto _ : State) Canvas->TextOut(2, 2, "The quick brown fox jumps");
}
BENCHMARK(BM_CanvasTextOut);

void BM_BitmapLoad(benchmark::State& State) {
  TBitmap Source;
  Fill(Source, 256);
  Source.SetPixelFormat(TPixelFormat(State.range(0)));
  TMemoryStream File;
  Source.SaveToStream(&File);
  TBitmap Bitmap;
  for (auto _ : State) {
    // Saving and each load leave the position past the data, so the stream is rewound before every
    // load.
    File.SetPosition(0);
    Bitmap.LoadFromStream(&File);
  }
  State.SetBytesProcessed(int64_t(State.iterations()) * File.Size());
}
BENCHMARK(BM_BitmapLoad)->Arg(pf8bit)->Arg(pf24bit)->Arg(pf32bit);

void BM_BitmapSave(benchmark::State& State) {
  TBitmap Bitmap;
  Fill(Bitmap, 256);
  Bitmap.SetPixelFormat(TPixelFormat(State.range(0)));
  for (auto _ : State) {
    // A new stream each pass, so its growth is part of the cost of saving.
    TMemoryStream File;
    Bitmap.SaveToStream(&File);
    benchmark::DoNotOptimize(File.Memory());
  }
}
BENCHMARK(BM_BitmapSave)->Arg(pf8bit)->Arg(pf24bit);

void BM_ColorIdentifiers(benchmark::State& State) {
  for (auto _ : State) {
    benchmark::DoNotOptimize(ColorToString(clGradientInactiveCaption));
    // Written in lower case, so the lookup can't rely on an exact match of the identifier's
    // spelling.
    benchmark::DoNotOptimize(StringToColor("clgradientinactivecaption"));
  }
}
BENCHMARK(BM_ColorIdentifiers);

}  // namespace
