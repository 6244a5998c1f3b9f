// Costs of the windowing layer's clipping and text paths: region algebra over a screen full of
// windows, span fills, and laying out text whose glyphs are already cached.
#include <benchmark/benchmark.h>

#include <random>

#include "framework/win/FontEngine.h"
#include "framework/win/Region.h"

namespace {

using fw::TRect;
using fw::TRegionData;

const TRect kScreen{0, 0, 1280, 800};

// 500 child windows of control sizes scattered over the screen, the same every run.
const std::vector<TRect>& Windows() {
  static const std::vector<TRect> Rects = [] {
    std::mt19937 Rng(500);
    std::uniform_int_distribution<int> W(30, 200), H(16, 90), X(-20, 1260), Y(-10, 790);
    std::vector<TRect> Out;
    for (int I = 0; I < 500; ++I) Out.push_back(fw::Bounds(X(Rng), Y(Rng), W(Rng), H(Rng)));
    return Out;
  }();
  return Rects;
}

// What is left of the screen once every window is taken out of it, one after another.
void BM_SubtractWindowsFromScreen(benchmark::State& State) {
  for (auto _ : State) {
    TRegionData Screen(kScreen);
    for (const TRect& R : Windows()) Screen = Screen.Subtract(TRegionData(R));
    benchmark::DoNotOptimize(Screen);
    State.counters["rects"] = double(Screen.Rects().size());
  }
  State.SetItemsProcessed(State.iterations() * int64_t(Windows().size()));
}
BENCHMARK(BM_SubtractWindowsFromScreen)->Unit(benchmark::kMicrosecond);

void BM_UnionWindowsOneByOne(benchmark::State& State) {
  for (auto _ : State) {
    TRegionData All;
    for (const TRect& R : Windows()) All = All.Union(TRegionData(R));
    benchmark::DoNotOptimize(All);
    State.counters["rects"] = double(All.Rects().size());
  }
  State.SetItemsProcessed(State.iterations() * int64_t(Windows().size()));
}
BENCHMARK(BM_UnionWindowsOneByOne)->Unit(benchmark::kMicrosecond);

void BM_UnionWindowsFromRects(benchmark::State& State) {
  for (auto _ : State) benchmark::DoNotOptimize(TRegionData::FromRects(Windows()));
  State.SetItemsProcessed(State.iterations() * int64_t(Windows().size()));
}
BENCHMARK(BM_UnionWindowsFromRects)->Unit(benchmark::kMicrosecond);

// A full repaint: from the top of the z-order down, each window's visible region is its
// rectangle on the screen minus everything above it.
void BM_VisibleRegionsOfAllWindows(benchmark::State& State) {
  for (auto _ : State) {
    TRegionData Above;
    size_t Pieces = 0;
    for (const TRect& R : Windows()) {
      const TRegionData Visible = TRegionData(R).Intersect(kScreen).Subtract(Above);
      Pieces += Visible.Rects().size();
      Above = Above.Union(TRegionData(R));
    }
    benchmark::DoNotOptimize(Pieces);
  }
  State.SetItemsProcessed(State.iterations() * int64_t(Windows().size()));
}
BENCHMARK(BM_VisibleRegionsOfAllWindows)->Unit(benchmark::kMicrosecond);

// Filling the uncovered part of the screen through ForEachSpan, as a brush fill does.
void BM_FillScreenRemainderBySpans(benchmark::State& State) {
  TRegionData Screen(kScreen);
  for (const TRect& R : Windows()) Screen = Screen.Subtract(TRegionData(R));
  std::vector<uint32_t> Pixels(size_t(kScreen.Width()) * kScreen.Height());
  for (auto _ : State) {
    Screen.ForEachSpan(kScreen, [&](int X0, int X1, int Y) {
      std::fill(Pixels.begin() + Y * kScreen.Width() + X0, Pixels.begin() + Y * kScreen.Width() + X1,
                0xC0C0C0u);
    });
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_FillScreenRemainderBySpans)->Unit(benchmark::kMicrosecond);

// Text layout once the glyphs are cached: the cost of every caption and label repaint.
void BM_LayoutCachedText(benchmark::State& State) {
  const fw::TFontFace& Face = fw::FontFaceFor(fw::TFontRequest{});
  const std::string Text = "Object Inspector - Properties of Button1: Caption, Left, Top";
  benchmark::DoNotOptimize(Face.TextWidth(Text));  // warms the glyph cache
  for (auto _ : State) {
    int Ink = 0;
    Face.Layout(Text, [&Ink](const fw::TGlyphBitmap& G, int PenX) { Ink += G.Width + PenX; });
    benchmark::DoNotOptimize(Ink);
  }
  State.SetItemsProcessed(State.iterations() * int64_t(Text.size()));
}
BENCHMARK(BM_LayoutCachedText);

void BM_LayoutCachedNonLatinText(benchmark::State& State) {
  const fw::TFontFace& Face = fw::FontFaceFor(fw::TFontRequest{});
  const std::string Text = "\xD0\x9E\xD0\xB1\xD1\x8A\xD0\xB5\xD0\xBA\xD1\x82 \xE2\x82\xAC \xCE\xA9\xCE\xB1";
  benchmark::DoNotOptimize(Face.TextWidth(Text));
  for (auto _ : State) benchmark::DoNotOptimize(Face.TextWidth(Text));
  State.SetItemsProcessed(State.iterations() * int64_t(fw::DecodeUtf8(Text).size()));
}
BENCHMARK(BM_LayoutCachedNonLatinText);

}  // namespace
