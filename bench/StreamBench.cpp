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
  // Kept out of line so that BM_DirectSet pays for a real call, the fair counterpart of a call
  // made through type information.
  [[gnu::noinline]] void SetLeft(int32_t Value) { FLeft = Value; }
  int32_t FLeft = 0, FTop = 0, FWidth = 0, FHeight = 0;
  std::string FCaption;
  bool FFlag = false;
  TBenchKind FKind = bkOne;
  TBenchKinds FOptions;
  double FRatio = 0;
};
FW_PUBLISHED(TBenchItem) {
  // Left alone goes through accessor methods, and the access benchmarks use it for that reason;
  // the other properties address their fields directly.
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

// Flag, Kind and Options get values other than their declared defaults, so that none of them is
// left out of the stream as a default. The index varies the rest: I = 1234 gives Item1235 with
// Left 234, Top 1234 and Ratio 617.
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
    // Each pass overwrites the one before, so the bytes counter below is the size of one tree and
    // not the sum of all passes.
    Stream.SetPosition(0);
    WriteComponentToStream(&Stream, Root.get());
    benchmark::DoNotOptimize(Stream.Memory());
  }
  State.SetItemsProcessed(State.iterations() * State.range(0));
  State.counters["bytes"] = double(Stream.Size());
}
BENCHMARK(BM_WriteComponents)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_ReadComponents(benchmark::State& State) {
  // The reader has to find TBenchItem by the class name in the stream.
  RegisterClass(TBenchItem::StaticClass());
  std::unique_ptr<TComponent> Source = BuildRoot(int(State.range(0)));
  TMemoryStream Stream;
  WriteComponentToStream(&Stream, Source.get());
  Source.reset();
  for (auto _ : State) {
    // A fresh root for each pass keeps the item names from meeting those of the pass before.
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

// The baseline of reading: one pass over the same bytes that parses the grammar (record
// prefixes, class names and names, every property name and value of every kind, nested lists,
// sets, collections, children) and makes nothing. It checks every length against the end, as a
// reader must, and counts the values so that the pass cannot be optimised away.
class TGrammarWalk {
public:
  // The walk borrows the bytes, so the buffer must outlive it and stay unchanged.
  TGrammarWalk(const uint8_t* Data, size_t Size) : P(Data), End(Data + Size) {}

  size_t Stream() {
    Take(4);   // the signature
    Component();
    return Values;
  }

private:
  void Component() {
    // The prefix byte is optional and is stepped over only when its high four bits are all set. F2
    // is consumed and a position value follows; F1 is consumed alone; 0A is left in place, being
    // the length of the name "TBenchItem".
    if (More() && (*P & 0xF0) == 0xF0 && (*P++ & 0x02)) Value();   // flags, child position
    ShortString();   // class
    ShortString();   // name
    Properties();
    while (Peek() != vaNull) Component();
    // Peek has just found the terminator, so this step cannot pass the end.
    ++P;
  }
  void Properties() {
    while (Peek() != vaNull) {
      ShortString();
      Value();
    }
    ++P;
  }
  // One tag byte decides how much follows, and lists and collections recurse. Each nested value
  // counts as well: a list of three integers adds 4 to Values.
  void Value() {
    ++Values;
    switch (TValueType(Take(1)[0])) {
      case vaNull: case vaFalse: case vaTrue: case vaNil: return;
      case vaList:
        while (Peek() != vaNull) Value();
        ++P;
        return;
      case vaInt8: Take(1); return;
      case vaInt16: Take(2); return;
      case vaInt32: case vaSingle: Take(4); return;
      case vaInt64: case vaQWord: case vaCurrency: case vaDate: Take(8); return;
      case vaExtended: Take(10); return;
      case vaString: case vaIdent: ShortString(); return;
      case vaBinary: case vaLString: case vaUTF8String: Take(Length()); return;
      // The length counts two-byte units. It is widened before doubling, because 80000000 hex
      // doubled in 32 bits would wrap to 0 and pass the end check.
      case vaWString: case vaUString: Take(size_t(Length()) * 2); return;
      case vaSet:
        // An empty name ends the set: one of bkOne and bkThree is read as lengths 5, 7 and 0. The
        // whole set counts as one value.
        while (ShortString() != 0) {
        }
        return;
      case vaCollection:
        while (Peek() != vaNull) {
          // The order number may be absent, and its integer tag tells it apart from the vaList
          // that opens the item.
          if (Peek() == vaInt8 || Peek() == vaInt16 || Peek() == vaInt32) Value();   // order
          if (Take(1)[0] != vaList) throw EReadError("a collection item expected");
          Properties();
        }
        ++P;
        return;
    }
    // Without knowing the tag there is no way to tell the value's length, so the walk cannot skip
    // it and go on.
    throw EReadError("an unknown value tag");
  }
  bool More() const { return P < End; }
  uint8_t Peek() const {
    if (!More()) throw EReadError("the stream ends too soon");
    return *P;
  }
  const uint8_t* Take(size_t N) {
    // The request is compared with what is left, not P + N with End, so a huge length cannot form
    // a pointer outside the buffer. P never passes End, which keeps the difference from going
    // negative.
    if (size_t(End - P) < N) throw EReadError("the stream ends too soon");
    const uint8_t* At = P;
    P += N;
    return At;
  }
  // The returned length lets the set loop in Value see the empty name that ends it.
  uint8_t ShortString() {
    uint8_t N = Take(1)[0];
    Take(N);
    return N;
  }
  uint32_t Length() {
    const uint8_t* B = Take(4);
    // Built byte by byte, low byte first, so neither the alignment of P nor the machine's byte
    // order matters: 2C 01 00 00 gives 300.
    return uint32_t(B[0]) | uint32_t(B[1]) << 8 | uint32_t(B[2]) << 16 | uint32_t(B[3]) << 24;
  }

  const uint8_t* P;
  const uint8_t* End;
  size_t Values = 0;
};

void BM_WalkStreamGrammar(benchmark::State& State) {
  std::unique_ptr<TComponent> Source = BuildRoot(int(State.range(0)));
  TMemoryStream Stream;
  WriteComponentToStream(&Stream, Source.get());
  Source.reset();
  for (auto _ : State) {
    TGrammarWalk Walk(static_cast<const uint8_t*>(Stream.Memory()), size_t(Stream.Size()));
    benchmark::DoNotOptimize(Walk.Stream());
  }
  State.SetItemsProcessed(State.iterations() * State.range(0));
}
BENCHMARK(BM_WalkStreamGrammar)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// Property access: through type information and directly.

void BM_GetOrdProp(benchmark::State& State) {
  TBenchItem Item(nullptr);
  // The lookup by name stays outside the loop, so only the access itself is timed.
  const TPropInfo* Prop = GetPropInfo(&Item, "Left");
  for (auto _ : State) benchmark::DoNotOptimize(GetOrdProp(&Item, Prop));
}
BENCHMARK(BM_GetOrdProp);

void BM_DirectGet(benchmark::State& State) {
  TBenchItem Item(nullptr);
  TBenchItem* Target = &Item;
  for (auto _ : State) {
    // The compiler must assume that the pointer may have changed, so it cannot read Left once and
    // reuse the result for every pass.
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
    // Makes each store count as observed; otherwise all but the last could be dropped.
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_DirectSet);

}  // namespace stream_bench
