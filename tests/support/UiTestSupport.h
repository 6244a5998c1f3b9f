// What tests of windows need: a fresh application on the headless screen with its own settings
// folders, input through the real path (injection, then the queue), modal windows driven from
// idle steps, pixels and PNG screenshots.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/ui/Forms.h"

namespace fw::test {

class TTempDir;
class TEnvVar;

// ---- The environment --------------------------------------------------------------------------

// One test's world: the window system reset to a default screen, the manual clock (time moves
// only through AdvanceTime), the headless presenter, OMBRIX_REGISTRY_DIR and OMBRIX_PROFILE_DIR
// in a fresh temporary folder, and a new Application. All of it goes at the end.
class TUiEnvironment {
public:
  TUiEnvironment();
  ~TUiEnvironment();
  TUiEnvironment(const TUiEnvironment&) = delete;
  TUiEnvironment& operator=(const TUiEnvironment&) = delete;

  const std::string& TempDir() const;

private:
  std::unique_ptr<TTempDir> FTemp;
  std::vector<std::unique_ptr<TEnvVar>> FVars;
};

// A GoogleTest fixture holding a TUiEnvironment.
class TUiTest : public ::testing::Test {
protected:
  void SetUp() override;
  void TearDown() override;
  const std::string& TempDir() const { return FEnv->TempDir(); }

private:
  std::unique_ptr<TUiEnvironment> FEnv;
};

// ---- Messages and time --------------------------------------------------------------------------

// Handles everything waiting, painting included, as the loop does when the program is idle.
void PumpMessages();
// Moves the manual clock on (timers come due) and handles what that brings.
void AdvanceTime(DWORD Ms);

// ---- Input through the real path ------------------------------------------------------------------
// Each helper injects input as a person's would arrive and pumps until the queue is empty.
// Positions are in the control's client coordinates; without one, its centre.

TPoint CenterOf(const TControl* Control);
TPoint ScreenPointOf(const TControl* Control, TPoint ClientPos);
void MoveMouse(TPoint ScreenPos);
void MoveMouseTo(const TControl* Control);
void MoveMouseTo(const TControl* Control, TPoint ClientPos);
void MouseDown(TMouseButtonId Button = TMouseButtonId::Left);
void MouseUp(TMouseButtonId Button = TMouseButtonId::Left);
void Click(const TControl* Control, TMouseButtonId Button = TMouseButtonId::Left);
void Click(const TControl* Control, TPoint ClientPos, TMouseButtonId Button = TMouseButtonId::Left);
void DoubleClick(const TControl* Control);
void DoubleClick(const TControl* Control, TPoint ClientPos);
// Presses at From, moves to To in Steps moves, releases there (both in Control's coordinates).
void Drag(const TControl* Control, TPoint From, TPoint To, int Steps = 4);
// A key down and up, with Shift, Ctrl and Alt held around it as Shift says.
void PressKey(WORD VirtualKey, TShiftState Shift = {});
// Text as typed: each character's key with its text, then the key up.
void TypeText(const std::string& Text);

// ---- Modal windows ------------------------------------------------------------------------------

using TStep = std::function<void()>;

// Runs one step each time the application goes idle (the queue is empty), so a modal loop can
// be driven without sleeping. When the steps are done and a modal form is still up after a few
// more idle turns, the test fails and every modal form is ended with mrAbort, so that no test
// hangs. The previous OnIdle comes back when the script goes.
class TIdleScript {
public:
  explicit TIdleScript(std::vector<TStep> Steps);
  ~TIdleScript();
  TIdleScript(const TIdleScript&) = delete;
  TIdleScript& operator=(const TIdleScript&) = delete;
  bool Finished() const { return FNext >= FSteps.size(); }

private:
  void OnIdle(TObject* Sender, bool& Done);

  std::vector<TStep> FSteps;
  size_t FNext = 0;
  int FIdleAfterSteps = 0;
  TIdleEvent FSavedOnIdle;
};

// ShowModal with the steps run from the modal loop; returns its result.
TModalResult RunModalWith(TCustomForm* Form, std::vector<TStep> Steps);
// Any call that opens a modal window (a message box), with the steps driving it.
template <class F> auto RunWithSteps(std::vector<TStep> Steps, F&& Call) {
  TIdleScript Script(std::move(Steps));
  return Call();
}
// The modal form on top (the one the steps talk to); nullptr when none is up.
TCustomForm* ActiveModalForm();

// ---- Pixels and screenshots -----------------------------------------------------------------------

// A screen pixel as 0x00RRGGBB.
uint32_t ScreenPixelAt(TPoint ScreenPos);
uint32_t PixelOf(const TControl* Control, TPoint ClientPos);
// The screen value of a colour (system colours through the current palette).
uint32_t PixelOfColor(TColor Color);
// The whole screen, or one window's rectangle, as a PNG file; false (and a message for the test
// log) when the file cannot be written.
bool SaveScreenshot(const std::string& Path);
bool SaveWindowScreenshot(HWND Wnd, const std::string& Path);
// Where tests keep screenshots for people: <build>/screenshots/<Name>.png.
std::string ScreenshotPath(const std::string& Name);
// Where tests write the pictures docs/ shows: $OMBRIX_DOCS_PICTURES/<Name>.png when that is set
// (scripts/docs-pictures points it at docs/), else <build>/docs-pictures/<Name>.png. Tests never
// write into the source tree unless asked to that way.
std::string DocsPicturePath(const std::string& Name);

}  // namespace fw::test
