// Animations: the classic shell clips as small loops drawn by us (a magnifier circling a
// folder, a file or a computer; pages flying between folders, into and out of the recycle
// bin), and playing them frame by frame on a timer.
#include <algorithm>
#include <cmath>

#include "framework/controls/ComCtrls.h"
#include "framework/ui/ControlKit.h"
#include "framework/win/WinGdi.h"

namespace fw {

namespace {

// The timer's id on this window. StartTimer, Stop, the destructor and WndProc must agree on it,
// because WndProc takes WM_TIMER messages with this id for itself and passes other ids on.
constexpr UINT_PTR FrameTimer = 1;
constexpr double Pi = 3.14159265358979323846;

// The length of a clip in frames and its size in pixels. Frames of 0 marks the entry without a
// picture, and Play refuses to start on it.
struct TClip {
  int Frames;
  int Width;
  int Height;
};

// aviNone first, then in the order of TCommonAVI.
constexpr TClip Clips[] = {
    {0, 0, 0},      {29, 80, 50}, {23, 48, 50}, {8, 48, 45}, {20, 104, 50},
    {20, 104, 50},  {16, 64, 50}, {16, 64, 50}, {16, 64, 50},
};

// Red is the low byte, so 0x00C0FF is red 255, green 192, blue 0.
constexpr TColor FolderYellow = TColor(0x00C0FF);   // 0x00BBGGRR
constexpr TColor FolderShade = TColor(0x0080C0);
constexpr TColor GlassBlue = TColor(0xFFE0C0);

// ---- The pictures ----------------------------------------------------------------------------

void Fill(TCanvas* C, const TRect& R, TColor Color) {
  C->Brush()->SetColor(Color);
  C->FillRect(R);
}

// FrameRect draws its border with the brush, so the brush takes the colour and the pen stays as it
// is.
void Outline(TCanvas* C, const TRect& R, TColor Color) {
  C->Brush()->SetColor(Color);
  C->FrameRect(R);
}

// Painted from back to front. At 30 by 22 the tab covers rows 0 to 4 and the body starts at row 4,
// so the two overlap by one row and leave no gap.
void DrawFolder(TCanvas* C, int X, int Y, int W, int H) {
  Fill(C, {X, Y, X + W / 2, Y + H / 5 + 1}, FolderShade);                 // the tab
  Fill(C, {X, Y + H / 5, X + W, Y + H}, FolderYellow);
  Outline(C, {X, Y + H / 5, X + W, Y + H}, FolderShade);
  Fill(C, {X + 1, Y + H / 5 + 1, X + W - 1, Y + H / 5 + 2}, clWhite);     // the lit edge
}

// The clips also call this with very small sizes. The fold stays at least 2 wide, and the text
// lines vanish by themselves: a 12 by 16 page gets lines at rows 5, 8 and 11, while one of 5 by 6
// gets none because the first row, 4, is already at the limit.
void DrawPage(TCanvas* C, int X, int Y, int W, int H) {
  const int Fold = std::max(2, W / 4);
  Fill(C, {X, Y, X + W, Y + H}, clWhite);
  Outline(C, {X, Y, X + W, Y + H}, clGray);
  Fill(C, {X + W - Fold, Y, X + W, Y + Fold}, clSilver);                 // the folded corner
  for (int L = Y + Fold + 2; L < Y + H - 2; L += 3) Fill(C, {X + 2, L, X + W - 3, L + 1}, clNavy);
}

void DrawMonitor(TCanvas* C, int X, int Y, int W, int H) {
  Fill(C, {X, Y, X + W, Y + H * 3 / 4}, clSilver);
  Outline(C, {X, Y, X + W, Y + H * 3 / 4}, clGray);
  Fill(C, {X + 3, Y + 3, X + W - 3, Y + H * 3 / 4 - 3}, clTeal);
  Fill(C, {X + W / 3, Y + H * 3 / 4, X + W * 2 / 3, Y + H * 3 / 4 + 3}, clGray);
  Fill(C, {X + W / 6, Y + H * 3 / 4 + 3, X + W * 5 / 6, Y + H}, clSilver);
  Outline(C, {X + W / 6, Y + H * 3 / 4 + 3, X + W * 5 / 6, Y + H}, clGray);
}

void DrawBin(TCanvas* C, int X, int Y, int W, int H) {
  Fill(C, {X, Y, X + W, Y + 3}, clGray);
  Fill(C, {X + 2, Y + 3, X + W - 2, Y + H}, clSilver);
  Outline(C, {X + 2, Y + 3, X + W - 2, Y + H}, clGray);
  for (int L = X + 5; L < X + W - 4; L += 4) Fill(C, {L, Y + 6, L + 1, Y + H - 3}, clGray);
}

// The handle goes first so that the glass covers its inner end. R * 7 / 10 is close to the point
// of the rim at 45 degrees, so the handle seems to grow out of the rim. The pen goes back to width
// 1 because Ellipse draws the rim with it.
void DrawMagnifier(TCanvas* C, int CX, int CY, int R) {
  C->Pen()->SetColor(clBlack);
  C->Pen()->SetWidth(2);
  C->MoveTo(CX + R * 7 / 10, CY + R * 7 / 10);
  C->LineTo(CX + R * 16 / 10, CY + R * 16 / 10);
  C->Pen()->SetWidth(1);
  C->Brush()->SetColor(GlassBlue);
  C->Ellipse(CX - R, CY - R, CX + R, CY + R);
}

// A point along a hop from (X0, Y0) to (X1, Y1) rising by Lift in its middle.
TPoint Arc(int X0, int Y0, int X1, int Y1, int Lift, double T) {
  // Y grows downwards, so the lift is subtracted. The sine is 0 at both ends and 1 at T = 0.5,
  // which puts the page exactly Lift pixels above the straight line halfway along.
  return {X0 + int((X1 - X0) * T), Y0 + int((Y1 - Y0) * T) - int(Lift * std::sin(Pi * T))};
}

// Draws one frame with its top left corner at (X, Y). Frame counts from 1. The clip's value is the
// index into Clips, so a change in the order of TCommonAVI has to be made in the table too.
void DrawClip(TCanvas* C, TCommonAVI Clip, int Frame, int X, int Y) {
  const TClip& Info = Clips[Clip];
  // T runs from 0 up to one step short of 1, so the last frame doesn't repeat the first when the
  // clip loops. With 20 frames, frame 1 gives 0, frame 11 gives 0.5 and frame 20 gives 0.95.
  const double T = Info.Frames > 1 ? double(Frame - 1) / Info.Frames : 0.0;
  const double Angle = 2 * Pi * T;
  const int W = Info.Width, H = Info.Height;
  switch (Clip) {
    case aviFindFolder: {
      DrawFolder(C, X + 14, Y + 16, 44, 30);
      // Cosine and sine have different radii, so the glass moves on a flat ellipse, 18 pixels to
      // the sides and 10 up and down. As Y grows downwards, it goes round clockwise.
      DrawMagnifier(C, X + 36 + int(18 * std::cos(Angle)), Y + 26 + int(10 * std::sin(Angle)), 8);
      break;
    }
    case aviFindFile:
      DrawPage(C, X + 8, Y + 8, 26, 36);
      DrawMagnifier(C, X + 21 + int(9 * std::cos(Angle)), Y + 24 + int(12 * std::sin(Angle)), 7);
      break;
    case aviFindComputer:
      DrawMonitor(C, X + 6, Y + 6, 32, 32);
      DrawMagnifier(C, X + 22 + int(8 * std::cos(Angle)), Y + 18 + int(6 * std::sin(Angle)), 7);
      break;
    case aviCopyFiles:
    case aviCopyFile: {
      DrawFolder(C, X + 4, Y + H - 26, 30, 22);
      DrawFolder(C, X + W - 34, Y + H - 26, 30, 22);
      const int Count = Clip == aviCopyFiles ? 2 : 1;
      for (int K = 0; K < Count; ++K) {
        // The second page flies half a loop apart from the first, and fmod brings it back into the
        // range: at T = 0.75 it is at 1.25 - 1 = 0.25.
        const double Tk = std::fmod(T + 0.5 * K, 1.0);
        // Both ends lie at H - 30, which is 20 in a clip 50 high. A lift of 20 therefore takes the
        // page to the top edge of the clip and no further.
        const TPoint P = Arc(X + 12, Y + H - 30, X + W - 26, Y + H - 30, 20, Tk);
        DrawPage(C, P.X, P.Y, 12, 16);
      }
      break;
    }
    case aviRecycleFile: {
      DrawBin(C, X + W - 26, Y + H - 30, 22, 28);
      const TPoint P = Arc(X + 4, Y + H - 22, X + W - 22, Y + H - 34, 18, T);
      DrawPage(C, P.X, P.Y, 12, 16);
      break;
    }
    case aviEmptyRecycle: {
      DrawBin(C, X + 4, Y + H - 30, 22, 28);
      const TPoint P = Arc(X + 9, Y + H - 34, X + W - 14, Y + 2, 10, T);
      // The page shrinks as it flies out: 12 wide at T = 0 and 6 at T = 0.5. The minimum of 2
      // keeps a speck visible in the last frames.
      const int Size = std::max(2, int(12 * (1.0 - T)));
      DrawPage(C, P.X, P.Y, Size, Size * 4 / 3);
      break;
    }
    case aviDeleteFile: {
      // The page leaves its folder and crumbles away.
      DrawFolder(C, X + 4, Y + H - 26, 30, 22);
      const int Size = std::max(2, int(14 * (1.0 - T)));
      const TPoint P = Arc(X + 12, Y + H - 30, X + W - 16, Y + 8, 12, T);
      DrawPage(C, P.X, P.Y, Size, Size * 4 / 3);
      break;
    }
    case aviNone:
      break;
  }
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// TAnimate

FW_PUBLISHED(TAnimate) {
  p.Property("Active", &TAnimate::Active, &TAnimate::SetActive).Default(false);
  p.Property("Align", &TControl::Align, &TControl::SetAlign).Default(alNone);
  p.Property("Anchors", &TControl::Anchors, &TControl::SetAnchors).Default(TAnchors{akLeft, akTop});
  p.Property("Center", &TAnimate::Center, &TAnimate::SetCenter).Default(true);
  p.Property("Color", &TControl::Color, &TControl::SetColor).Stored(&TAnimate::IsColorStored);
  p.Property("CommonAVI", &TAnimate::CommonAVI, &TAnimate::SetCommonAVI).Default(aviNone);
  p.Property("Enabled", &TControl::Enabled, &TControl::SetEnabled).Default(true);
  p.Property("ParentColor", &TControl::ParentColor, &TControl::SetParentColor).Default(true);
  p.Property("ParentShowHint", &TControl::ParentShowHint, &TControl::SetParentShowHint).Default(true);
  p.Property("Repetitions", &TAnimate::Repetitions, &TAnimate::SetRepetitions).Default(0);
  p.Property("ShowHint", &TControl::ShowHint, &TControl::SetShowHint).Stored(&TAnimate::IsShowHintStored);
  p.Property("StartFrame", &TAnimate::StartFrame, &TAnimate::SetStartFrame).Default(1);
  // 0 stands for the last frame of whatever clip is chosen; Play resolves it.
  p.Property("StopFrame", &TAnimate::StopFrame, &TAnimate::SetStopFrame).Default(0);
  p.Property("Visible", &TControl::Visible, &TControl::SetVisible).Default(true);
  p.Event("OnStart", &TAnimate::OnStart);
  p.Event("OnStop", &TAnimate::OnStop);
}

TAnimate::TAnimate(TComponent* AOwner) : TCustomControl(AOwner) {
  SetControlStyle(TControlStyle{csCaptureMouse, csOpaque, csClickEvents, csDoubleClicks});
  SetParentColor(true);
  SetBounds(Left(), Top(), 100, 80);
}

// The timer is killed directly and not through Stop, so destroying a playing control doesn't fire
// OnStop.
TAnimate::~TAnimate() {
  if (HandleAllocated()) KillTimer(Handle(), FrameTimer);
}

// ---- The clip ---------------------------------------------------------------------------------

int TAnimate::FrameCount() const { return Clips[FCommonAVI].Frames; }
int TAnimate::FrameWidth() const { return Clips[FCommonAVI].Width; }
int TAnimate::FrameHeight() const { return Clips[FCommonAVI].Height; }

// Changing the clip during play stops the old one and starts the new one from StartFrame, so
// OnStop and then OnStart fire. WasActive is read first because Stop clears FActive. During
// loading nothing starts here, and FActive stays set for Loaded.
void TAnimate::SetCommonAVI(TCommonAVI Value) {
  if (FCommonAVI == Value) return;
  const bool WasActive = FActive;
  if (FPlaying) Stop();
  FCommonAVI = Value;
  // The old frame may not exist in the new clip: frame 20 of a clip of 29 means nothing in one of
  // 8.
  FFrame = 1;
  Invalidate();
  if (WasActive && Value != aviNone && !IsLoading()) SetActive(true);
}

// Only the lower limit is applied here. The upper one depends on the clip, which may still change,
// so Play applies it. A clip already playing keeps its range until the next Play.
void TAnimate::SetStartFrame(int Value) { FStartFrame = std::max(1, Value); }

void TAnimate::SetStopFrame(int Value) { FStopFrame = std::max(0, Value); }

void TAnimate::SetCenter(bool Value) {
  if (FCenter == Value) return;
  FCenter = Value;
  Invalidate();
}

// ---- Playing ----------------------------------------------------------------------------------

void TAnimate::SetActive(bool Value) {
  if (IsLoading()) {   // the clip may come later in the stream: Loaded starts it
    FActive = Value;
    return;
  }
  // Both flags must match before the call is dropped; if they differ, Play or Stop brings them
  // together.
  if (Value == FPlaying && Value == FActive) return;
  if (Value) Play(FStartFrame, FStopFrame, FRepetitions);
  else Stop();
}

// Starts a run with its own range and count, leaving the published properties alone. A ToFrame of
// 0 or less means the last frame, and a Count of 0 means endless. The end is clamped to no less
// than the start: Play(5, 3, 0) on a clip of 8 frames plays frame 5 alone. Without a clip the call
// changes nothing.
void TAnimate::Play(int FromFrame, int ToFrame, int Count) {
  if (FCommonAVI == aviNone || FrameCount() == 0) return;
  FPlayFrom = std::clamp(FromFrame, 1, FrameCount());
  FPlayTo = ToFrame > 0 ? std::clamp(ToFrame, FPlayFrom, FrameCount()) : FrameCount();
  FPlayCount = std::max(0, Count);
  FPlayed = 0;
  FFrame = FPlayFrom;
  // Must come before StartTimer, which does nothing unless FPlaying is set.
  FPlaying = FActive = true;
  StartTimer();
  Invalidate();
  if (OnStart.Assigned()) OnStart(this);
}

// The flags are cleared and the timer killed before OnStop runs, so a handler may call Play again
// without its new run being undone here. A second Stop in a row doesn't fire the event.
void TAnimate::Stop() {
  const bool WasPlaying = FPlaying;
  FPlaying = FActive = false;
  if (HandleAllocated()) KillTimer(Handle(), FrameTimer);
  if (WasPlaying && OnStop.Assigned()) OnStop(this);
}

void TAnimate::Seek(int Frame) {
  if (FPlaying) Stop();
  // With no clip FrameCount is 0, and std::clamp needs an upper limit not below the lower one,
  // hence the inner max.
  FFrame = std::clamp(Frame, 1, std::max(1, FrameCount()));
  Invalidate();
}

void TAnimate::Reset() { Seek(1); }

// Called from both Play and CreateWnd, since playing may begin before there is a window; whichever
// comes second starts the timer. Setting a timer again under the same id replaces the old one.
void TAnimate::StartTimer() {
  if (FPlaying && HandleAllocated()) SetTimer(Handle(), FrameTimer, FrameInterval, nullptr);
}

// One timer tick. With the range 2 to 4 and a count of 2 the frames are 2, 3, 4, 2, 3, 4, and the
// next tick stops on 4, leaving the last frame on show. In endless play the first test fails
// before FPlayed is raised, so the counter doesn't grow.
void TAnimate::NextFrame() {
  if (FFrame < FPlayTo) {
    ++FFrame;
  } else if (FPlayCount > 0 && ++FPlayed >= FPlayCount) {
    Stop();
  } else {
    FFrame = FPlayFrom;
  }
  Invalidate();
}

// ---- Messages and painting ----------------------------------------------------------------------

void TAnimate::CreateWnd() {
  TCustomControl::CreateWnd();
  // A timer belongs to its window and dies with it, so a clip that is still playing needs a new
  // one whenever the window is created again.
  StartTimer();
}

void TAnimate::Loaded() {
  TCustomControl::Loaded();
  if (FActive) {
    // Until now FActive was just the value read from the stream. It is cleared first so that the
    // control doesn't stay active when Play refuses because there is no clip.
    FActive = false;
    Play(FStartFrame, FStopFrame, FRepetitions);
  }
}

void TAnimate::WndProc(TMessage& Message) {
  if (Message.Msg == WM_TIMER && Message.WParam == FrameTimer) {
    NextFrame();
    return;
  }
  TCustomControl::WndProc(Message);
}

void TAnimate::Paint() {
  TCanvas* C = Canvas();
  const TRect Client = ClientRect();
  C->Brush()->SetColor(Color());
  C->FillRect(Client);
  if (FCommonAVI == aviNone) return;
  // The offset turns negative when the control is smaller than the clip, which crops both sides
  // alike: a clip 104 wide in a control 100 wide starts at -2.
  const int X = FCenter ? (Client.Width() - FrameWidth()) / 2 : 0;
  const int Y = FCenter ? (Client.Height() - FrameHeight()) / 2 : 0;
  TCanvasSaver Saved(C);
  DrawClip(C, FCommonAVI, FFrame, X, Y);
}

}  // namespace fw
