// The headless test world: environment set-up and tear-down, input helpers that go through the
// injection functions and the queue, idle-driven modal loops, pixels and screenshots.
#include "support/UiTestSupport.h"

#include <cctype>
#include <cstdlib>
#include <filesystem>

#include "core/CoreTestSupport.h"
#include "support/TestControls.h"
#include "framework/win/FontEngine.h"
#include "framework/backend/Screenshot.h"
#include "framework/win/Windows.h"

#ifndef OMBRIX_BINARY_DIR
// Used when the build names no output folder: pictures then go below the current directory.
#define OMBRIX_BINARY_DIR "."
#endif

namespace fw::test {

// ---- The environment --------------------------------------------------------------------------

TUiEnvironment::TUiEnvironment() : FTemp(std::make_unique<TTempDir>()) {
  // The folders and variables are set up before the application starts, so that start-up already
  // finds the temporary registry and profile and the headless backend.
  const std::string Registry = FTemp->Path() + "/registry";
  const std::string Profile = FTemp->Path() + "/profile";
  std::filesystem::create_directories(Registry);
  std::filesystem::create_directories(Profile);
  std::filesystem::create_directories(FTemp->Path() + "/bin");
  FVars.push_back(std::make_unique<TEnvVar>("OMBRIX_REGISTRY_DIR", Registry.c_str()));
  FVars.push_back(std::make_unique<TEnvVar>("OMBRIX_PROFILE_DIR", Profile.c_str()));
  FVars.push_back(std::make_unique<TEnvVar>("OMBRIX_BACKEND", "headless"));
  // An application left from earlier is ended first. The window system is then reset and the clock
  // made manual before a new one starts, so every test begins from the same state.
  if (ApplicationExists()) DoneApplication();
  ResetWindowSystem();
  SetClockMode(TClockMode::Manual);
  InitApplication();
  RegisterTestControls();
  // Files the program keeps beside its executable land in the temporary folder.
  Application->SetExeName(FTemp->Path() + "/bin/" + ExtractFileName(Application->ExeName()));
}

// Takes things down in the reverse order: the application goes while its window system still
// exists, and the real clock returns last. The temporary folder is a member, so it is still there
// while the application shuts down.
TUiEnvironment::~TUiEnvironment() {
  DoneApplication();
  ResetWindowSystem();
  SetClockMode(TClockMode::Real);
}

const std::string& TUiEnvironment::TempDir() const { return FTemp->Path(); }

void TUiTest::SetUp() { FEnv = std::make_unique<TUiEnvironment>(); }

// Ends the application here, while the test object and its members still exist, instead of leaving
// it to the fixture's destructor.
void TUiTest::TearDown() { FEnv.reset(); }

// ---- Messages and time --------------------------------------------------------------------------

void PumpMessages() { Application->ProcessMessages(); }

// Moves the manual clock and then handles the messages waiting, so anything that fell due takes
// effect before this returns.
void AdvanceTime(DWORD Ms) {
  AdvanceClock(Ms);
  PumpMessages();
}

// ---- Input ------------------------------------------------------------------------------------

TPoint CenterOf(const TControl* Control) { return {Control->Width() / 2, Control->Height() / 2}; }

TPoint ScreenPointOf(const TControl* Control, TPoint ClientPos) { return Control->ClientToScreen(ClientPos); }

void MoveMouse(TPoint ScreenPos) {
  InjectMouseMove(ScreenPos.X, ScreenPos.Y);
  PumpMessages();
}

void MoveMouseTo(const TControl* Control) { MoveMouseTo(Control, CenterOf(Control)); }

void MoveMouseTo(const TControl* Control, TPoint ClientPos) { MoveMouse(ScreenPointOf(Control, ClientPos)); }

// Presses at the pointer's present position, so the mouse has to be moved there first. Without a
// matching MouseUp the button stays down.
void MouseDown(TMouseButtonId Button) {
  InjectMouseButton(Button, true);
  PumpMessages();
}

void MouseUp(TMouseButtonId Button) {
  InjectMouseButton(Button, false);
  PumpMessages();
}

// Clicks the middle, rounded down: a control of 75 by 25 is hit at 37, 12.
void Click(const TControl* Control, TMouseButtonId Button) { Click(Control, CenterOf(Control), Button); }

// Move, press and release are each handled before the next is sent, so if the press moves or hides
// the control, the release still goes to the same screen position.
void Click(const TControl* Control, TPoint ClientPos, TMouseButtonId Button) {
  MoveMouseTo(Control, ClientPos);
  MouseDown(Button);
  MouseUp(Button);
}

void DoubleClick(const TControl* Control) { DoubleClick(Control, CenterOf(Control)); }

void DoubleClick(const TControl* Control, TPoint ClientPos) {
  MoveMouseTo(Control, ClientPos);
  // Both clicks are injected before messages are pumped, so no time is advanced and no handler is
  // run from here between them.
  for (int I = 0; I < 2; ++I) {
    InjectMouseButton(TMouseButtonId::Left, true);
    InjectMouseButton(TMouseButtonId::Left, false);
  }
  PumpMessages();
}

void Drag(const TControl* Control, TPoint From, TPoint To, int Steps) {
  MoveMouseTo(Control, From);
  MouseDown();
  // At least one move is made even when Steps is zero or negative, which also avoids dividing by
  // zero.
  const int N = std::max(Steps, 1);
  // Multiplying before dividing makes the last move land exactly on To. From 10 to 20 in four
  // steps, the pointer passes 12, 15 and 17 and ends at 20.
  for (int I = 1; I <= N; ++I)
    MoveMouseTo(Control, {From.X + (To.X - From.X) * I / N, From.Y + (To.Y - From.Y) * I / N});
  MouseUp();
}

namespace {

const std::pair<TShiftStateFlag, int> ModifierKeys[] = {
    {ssShift, VK_SHIFT}, {ssCtrl, VK_CONTROL}, {ssAlt, VK_MENU}};

// The key that types an ASCII character on a plain keyboard, and whether Shift is held for it;
// 0 for characters typed some other way.
std::pair<int, bool> KeyOfChar(char32_t C) {
  // Virtual key codes of letters are those of the capitals, so 'a' gives the code of 'A' without
  // Shift and 'A' the same code with it.
  if (C >= 'a' && C <= 'z') return {int(C - 'a' + 'A'), false};
  if (C >= 'A' && C <= 'Z') return {int(C), true};
  if (C >= '0' && C <= '9') return {int(C), false};
  if (C == ' ') return {VK_SPACE, false};
  return {0, false};
}

}  // namespace

// Holds the modifiers down around the key, as a person does, and pumps once after all of them are
// released.
void PressKey(WORD VirtualKey, TShiftState Shift) {
  for (const auto& [Flag, Key] : ModifierKeys)
    if (Shift.Contains(Flag)) InjectKey(Key, true);
  InjectKey(VirtualKey, true);
  InjectKey(VirtualKey, false);
  for (const auto& [Flag, Key] : ModifierKeys)
    if (Shift.Contains(Flag)) InjectKey(Key, false);
  PumpMessages();
}

void TypeText(const std::string& Text) {
  // Decoding first makes a character of several bytes count as one. Line breaks and tabs become
  // key presses, and a carriage return followed by a line feed presses Enter twice.
  for (char32_t C : DecodeUtf8(Text)) {
    if (C == '\n' || C == '\r') {
      PressKey(VK_RETURN);
      continue;
    }
    if (C == '\t') {
      PressKey(VK_TAB);
      continue;
    }
    const auto [Key, Shifted] = KeyOfChar(C);
    if (Key) {
      if (Shifted) InjectKey(VK_SHIFT, true);
      // The key is marked as carrying its text separately because InjectChar supplies the
      // character itself.
      InjectKey(Key, true, TKeyText::Separate);
      InjectChar(C);
      InjectKey(Key, false, TKeyText::Separate);
      if (Shifted) InjectKey(VK_SHIFT, false);
    } else {
      // Punctuation and characters outside ASCII have no key in the table above, so they arrive as
      // characters without key messages.
      InjectChar(C);
    }
    PumpMessages();
  }
}

// ---- Modal windows ------------------------------------------------------------------------------

TIdleScript::TIdleScript(std::vector<TStep> Steps) : FSteps(std::move(Steps)) {
  // The previous handler is kept and restored by the destructor, so scripts can be nested if they
  // end in reverse order. The new handler refers to this object, which must therefore outlive its
  // use.
  FSavedOnIdle = Application->OnIdle;
  Application->OnIdle = TIdleEvent([this](TObject* Sender, bool& Done) { OnIdle(Sender, Done); });
}

TIdleScript::~TIdleScript() {
  if (ApplicationExists()) Application->OnIdle = FSavedOnIdle;
}

void TIdleScript::OnIdle(TObject*, bool& Done) {
  // Tells the loop that there is more to do, so it goes idle again without waiting for a message
  // and the next step gets its turn.
  Done = false;
  if (!Finished()) {
    // The index moves on before the step runs. A step that pumps messages or opens another dialog
    // can come back here, and must then get the next step, not itself again.
    const TStep Step = FSteps[FNext++];
    Step();
    return;
  }
  if (!ActiveModalForm()) return;
  // A window that is just closing gets a few more idle passes before it is taken for stuck.
  if (++FIdleAfterSteps < 4) return;
  ADD_FAILURE() << "a modal window is still open after the test's steps ran; ending it with mrAbort";
  // Ends every modal form, not just the front one, so that nested modal loops all return and the
  // test fails instead of hanging.
  for (int I = 0; I < Screen->CustomFormCount(); ++I) {
    TCustomForm* Form = Screen->CustomForms(I);
    if (Form->FormState().Contains(fsModal)) Form->SetModalResult(mrAbort);
  }
}

TModalResult RunModalWith(TCustomForm* Form, std::vector<TStep> Steps) {
  // Installed before ShowModal, which returns only when the form closes, and removed on leaving
  // the function.
  TIdleScript Script(std::move(Steps));
  return Form->ShowModal();
}

// Returns the first form in the screen's list that is both modal and visible, or null if there is
// none.
TCustomForm* ActiveModalForm() {
  for (int I = 0; I < Screen->CustomFormCount(); ++I) {
    TCustomForm* Form = Screen->CustomForms(I);
    if (Form->FormState().Contains(fsModal) && Form->Visible()) return Form;
  }
  return nullptr;
}

// ---- Pixels and screenshots -----------------------------------------------------------------------

uint32_t ScreenPixelAt(TPoint ScreenPos) { return ScreenPixel(ScreenPos.X, ScreenPos.Y); }

uint32_t PixelOf(const TControl* Control, TPoint ClientPos) {
  return ScreenPixelAt(ScreenPointOf(Control, ClientPos));
}

// Resolves system colours to plain RGB and converts to the screen's pixel format, so the result
// can be compared with PixelOf directly.
uint32_t PixelOfColor(TColor Color) { return ColorRefToPixel(COLORREF(ColorToRGB(Color))); }

// A failed write is also recorded as a test failure, so callers may ignore the result.
bool SaveScreenshot(const std::string& Path) {
  std::string Error;
  if (SaveScreenPng(Path, Error)) return true;
  ADD_FAILURE() << "screenshot " << Path << " not written: " << Error;
  return false;
}

bool SaveWindowScreenshot(HWND Wnd, const std::string& Path) {
  std::string Error;
  if (SaveWindowPng(Wnd, Path, Error)) return true;
  ADD_FAILURE() << "screenshot " << Path << " not written: " << Error;
  return false;
}

namespace {

std::string PngIn(const std::string& Dir, const std::string& Name) {
  // Merely asking for a path creates its folder, so the picture can be written at once.
  std::filesystem::create_directories(Dir);
  return Dir + "/" + Name + ".png";
}

}  // namespace

std::string ScreenshotPath(const std::string& Name) {
  return PngIn(std::string(OMBRIX_BINARY_DIR) + "/screenshots", Name);
}

std::string DocsPicturePath(const std::string& Name) {
  // A variable that is set but empty counts as not set, and the build folder is used.
  const char* Asked = std::getenv("OMBRIX_DOCS_PICTURES");
  return PngIn(Asked && *Asked ? std::string(Asked) : std::string(OMBRIX_BINARY_DIR) + "/docs-pictures", Name);
}

}  // namespace fw::test
