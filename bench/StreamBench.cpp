// Component streams at scale: writing and reading a root that owns N components with nine
// published properties each, and the cost of a property access through type information
// against a direct call.
#include <benchmark/benchmark.h>

#include <memory>

#include "framework/core/Filer.h"
#include "framework/core/Streams.h"

namespace stream_bench {
using namespace fw;

enum TBenchKind : uint8_t { bkOne, bkTwo, bkThree };
FW_ENUM(TBenchKind, bkOne, bkTwo, bkThree)
using TBenchKinds = TSet<TBenchKind>;
FW_SET(TBenchKinds, TBenchKind)

class TBenchItem : public TComponent {
  FW_COMPONENT(TBenchItem, TComponent)
public:
  using TComponent::TComponent;
  int32_t Left() const { return FLeft; }
  [[gnu::noinline]] void SetLeft(int32_t Value) { FLeft = Value; }
  int32_t FLeft = 0, FTop = 0, FWidth = 0, FHeight = 0;
  std::string FCaption;
  bool FFlag = false;
  TBenchKind FKind = bkOne;
  TBenchKinds FOptions;
  double FRatio = 0;
};
FW_PUBLISHED(TBenchItem) {
  p.Property("Left", &TBenchItem::Left, &TBenchItem::SetLeft);
  p.Property("Top", &TBenchItem::FTop);
  p.Property("Width", &TBenchItem::FWidth);
  p.Property("Height", &TBenchItem::FHeight);
  p.Property("Caption", &TBenchItem::FCaption);
  p.Property("Flag", &TBenchItem::FFlag).Default(false);
  p.Property("Kind", &TBenchItem::FKind).Default(bkOne);
  p.Property("Options", &TBenchItem::FOptions).Default(TBenchKinds{});
  p.Property("Ratio", &TBenchItem::FRatio);
}

std::unique_ptr<TComponent> BuildRoot(int N) {
  auto Root = std::make_unique<TComponent>(nullptr);
  for (int I = 0; I < N; ++I) {
    auto* Item = Create<TBenchItem>(Root.get());
    Item->SetName("Item" + std::to_string(I + 1));
    Item->FLeft = I % 1000;
    Item->FTop = I;
    Item->FWidth = 75;
    Item->FHeight = -25;
    Item->FCaption = "Caption " + std::to_string(I);
    Item->FFlag = true;
    Item->FKind = bkThree;
    Item->FOptions = {bkOne, bkThree};
    Item->FRatio = I * 0.5;
  }
  return Root;
}

void BM_WriteComponents(benchmark::State& State) {
  std::unique_ptr<TComponent> Root = BuildRoot(int(State.range(0)));
  TMemoryStream Stream;
  for (auto _ : State) {
    Stream.SetPosition(0);
    WriteComponentToStream(&Stream, Root.get());
    benchmark::DoNotOptimize(Stream.Memory());
  }
  State.SetItemsProcessed(State.iterations() * State.range(0));
  State.counters["bytes"] = double(Stream.Size());
}
BENCHMARK(BM_WriteComponents)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_ReadComponents(benchmark::State& State) {
  RegisterClass(TBenchItem::StaticClass());
  std::unique_ptr<TComponent> Source = BuildRoot(int(State.range(0)));
  TMemoryStream Stream;
  WriteComponentToStream(&Stream, Source.get());
  Source.reset();
  for (auto _ : State) {
    auto Root = std::make_unique<TComponent>(nullptr);
    Stream.SetPosition(0);
    ReadComponentFromStream(&Stream, Root.get());
    benchmark::DoNotOptimize(Root->ComponentCount());
    State.PauseTiming();   // freeing the tree is not reading it
    Root.reset();
    State.ResumeTiming();
  }
  State.SetItemsProcessed(State.iterations() * State.range(0));
}
BENCHMARK(BM_ReadComponents)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// Property access: through type information and directly.

void BM_GetOrdProp(benchmark::State& State) {
  TBenchItem Item(nullptr);
  const TPropInfo* Prop = GetPropInfo(&Item, "Left");
  for (auto _ : State) benchmark::DoNotOptimize(GetOrdProp(&Item, Prop));
}
BENCHMARK(BM_GetOrdProp);

void BM_DirectGet(benchmark::State& State) {
  TBenchItem Item(nullptr);
  TBenchItem* Target = &Item;
  for (auto _ : State) {
    benchmark::DoNotOptimize(Target);
    benchmark::DoNotOptimize(Target->Left());
  }
}
BENCHMARK(BM_DirectGet);

void BM_SetOrdProp(benchmark::State& State) {
  TBenchItem Item(nullptr);
  const TPropInfo* Prop = GetPropInfo(&Item, "Left");
  int64_t Value = 0;
  for (auto _ : State) {
    SetOrdProp(&Item, Prop, ++Value);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_SetOrdProp);

void BM_DirectSet(benchmark::State& State) {
  TBenchItem Item(nullptr);
  TBenchItem* Target = &Item;
  int32_t Value = 0;
  for (auto _ : State) {
    benchmark::DoNotOptimize(Target);
    Target->SetLeft(++Value);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_DirectSet);

}  // namespace stream_bench
