// A component that publishes about what a large control does, shared by the benchmarks of the
// property engine and the inspector (each benchmark program includes it once).
#pragma once

#include <string>

#include "framework/core/Classes.h"
#include "framework/graphics/Graphics.h"

namespace bench {
using namespace fw;

enum TLevel : uint8_t { lvLow, lvMiddle, lvHigh };
FW_ENUM(TLevel, lvLow, lvMiddle, lvHigh)

// Ten properties of each of five kinds, two floats and six colours (with the inherited Name
// and Tag, sixty properties) and twenty events: about what a large control publishes.
#define WIDE_TEN(X) X(0) X(1) X(2) X(3) X(4) X(5) X(6) X(7) X(8) X(9)

class TWide : public TComponent {
  FW_COMPONENT(TWide, TComponent)
public:
  using TComponent::TComponent;
#define WIDE_FIELDS(N)  \
  int FInt##N = N;         \
  std::string FText##N = "text"; \
  bool FFlag##N = true;    \
  TLevel FLevel##N = lvHigh; \
  TFontStyles FStyle##N{fsBold}; \
  TNotifyEvent FOnEvent##N; \
  TNotifyEvent FOnOther##N;
  WIDE_TEN(WIDE_FIELDS)
#undef WIDE_FIELDS
  double FRatio0 = 1.5, FRatio1 = 2.5;
  TColor FColorA = clBtnFace, FColorB = clRed, FColorC = clWindow, FColorD = clBlack,
         FColorE = clWhite, FColorF = TColor(0x123456);
};

FW_PUBLISHED(TWide) {
#define WIDE_PUBLISH(N)                          \
  p.Property("Int" #N, &TWide::FInt##N);            \
  p.Property("Text" #N, &TWide::FText##N);          \
  p.Property("Flag" #N, &TWide::FFlag##N);          \
  p.Property("Level" #N, &TWide::FLevel##N);        \
  p.Property("Style" #N, &TWide::FStyle##N);        \
  p.Event("OnEvent" #N, &TWide::FOnEvent##N);       \
  p.Event("OnOther" #N, &TWide::FOnOther##N);
  WIDE_TEN(WIDE_PUBLISH)
#undef WIDE_PUBLISH
  p.Property("Ratio0", &TWide::FRatio0);
  p.Property("Ratio1", &TWide::FRatio1);
  p.Property("ColorA", &TWide::FColorA);
  p.Property("ColorB", &TWide::FColorB);
  p.Property("ColorC", &TWide::FColorC);
  p.Property("ColorD", &TWide::FColorD);
  p.Property("ColorE", &TWide::FColorE);
  p.Property("ColorF", &TWide::FColorF);
}

}  // namespace bench
