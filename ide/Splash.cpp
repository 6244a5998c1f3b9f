// The start-up window and its shape.
#include "ide/Splash.h"

#include "framework/controls/ComCtrls.h"
#include "framework/controls/ExtCtrls.h"
#include "framework/win/Windows.h"

namespace ombrix {

using namespace fw;

TFrmSplash* FrmSplash = nullptr;

// The strings repeat the object and handler names in SplashLayout, which is how the stream ties
// the layout to these members, so a rename has to be made in both places.
FW_PUBLISHED(TFrmSplash) {
  p.Field("P1", &TFrmSplash::P1);
  p.Field("Animate1", &TFrmSplash::Animate1);
  p.Field("Animate2", &TFrmSplash::Animate2);
  p.Field("Animate3", &TFrmSplash::Animate3);
  p.Field("Animate4", &TFrmSplash::Animate4);
  p.Field("Animate5", &TFrmSplash::Animate5);
  p.Field("Animate6", &TFrmSplash::Animate6);
  p.Field("Timer1", &TFrmSplash::Timer1);
  p.Method<&TFrmSplash::FormCreate>("FormCreate");
  p.Method<&TFrmSplash::Timer1Timer>("Timer1Timer");
}

namespace {

const char* const SplashLayout = R"(object FrmSplash: TFrmSplash
  Left = 0
  Top = 0
  BorderIcons = []
  BorderStyle = bsNone
  ClientHeight = 159
  ClientWidth = 416
  Color = $FF8000
  FormStyle = fsStayOnTop
  Position = poScreenCenter
  OnCreate = FormCreate
  object P1: TProgressBar
    Left = 0
    Top = 142
    Width = 416
    Height = 17
    Align = alBottom
    Min = 0
    Max = 100
    Position = 1
  end
  object Animate1: TAnimate
    Left = 8
    Top = 55
    Width = 80
    Height = 50
    Active = True
    CommonAVI = aviFindFolder
    StopFrame = 29
  end
  object Animate2: TAnimate
    Left = 92
    Top = 55
    Width = 48
    Height = 50
    Active = True
    CommonAVI = aviFindFile
    StopFrame = 23
  end
  object Animate3: TAnimate
    Left = 137
    Top = 58
    Width = 48
    Height = 45
    Active = True
    CommonAVI = aviFindComputer
    StopFrame = 8
  end
  object Animate4: TAnimate
    Left = 202
    Top = 58
    Width = 48
    Height = 45
    Active = True
    CommonAVI = aviFindComputer
    StopFrame = 8
  end
  object Animate5: TAnimate
    Left = 331
    Top = 55
    Width = 80
    Height = 50
    Active = True
    CommonAVI = aviFindFolder
    StopFrame = 29
  end
  object Animate6: TAnimate
    Left = 266
    Top = 55
    Width = 48
    Height = 50
    Active = True
    CommonAVI = aviFindFile
    StopFrame = 23
  end
  object Timer1: TTimer
    Interval = 200
    OnTimer = Timer1Timer
  end
end)";

}  // namespace

TFrmSplash::TFrmSplash(TComponent* AOwner) : TForm(AOwner) {}

TFrmSplash::~TFrmSplash() {
  // The global is cleared only when it points at this window, so a pointer to another instance
  // stays.
  if (FrmSplash == this) FrmSplash = nullptr;
}

void TFrmSplash::FormCreate(TObject*) { CutToShape(); }

// Records the letters and the bar's rectangle as a GDI path, turns the path into a region and
// gives it to the window. The animations are clipped by it too, so they show only through the
// letters.
void TFrmSplash::CutToShape() {
  TCanvas* C = Canvas();
  HDC Dc = C->Handle();
  BeginPath(Dc);
  // With an opaque background the path would take in the character cells around the glyphs, and
  // the letters would not stand alone.
  C->Brush()->SetStyle(bsClear);  // a transparent background
  C->Font()->SetName("Times New Roman");
  C->Font()->SetSize(90);
  C->Font()->SetStyle(TFontStyles{fsBold});
  C->TextOut(0, 0, "Ombrix");
  // P1's bounds count from the client area and a window region from the window's corner. The two
  // agree because the layout has BorderStyle = bsNone.
  const TRect Strip = P1->BoundsRect();
  Rectangle(Dc, Strip.Left, Strip.Top, Strip.Right, Strip.Bottom);
  // PathToRegion accepts only a closed path, so the bracket has to end before it.
  EndPath(Dc);
  // The window owns the region from here on.
  SetWindowRgn(Handle(), PathToRegion(Dc), TRUE);
}

// From the layout's starting position of 1, the first tick gives 6 and the nineteenth 96, about
// 3.8 seconds at 200 ms each. The bar follows the clock, not the work done.
void TFrmSplash::Timer1Timer(TObject*) { P1->SetPosition(P1->Position() + 5); }

void RegisterSplash() {
  if (!FindLayout(TFrmSplash::StaticClass())) RegisterLayout(TFrmSplash::StaticClass(), SplashLayout);
  RegisterClass(TFrmSplash::StaticClass());
}

}  // namespace ombrix
