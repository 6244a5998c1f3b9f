// The SDL2 presenter: the screen uploaded into a streaming texture (dirty part only), SDL's
// mouse, key and text events injected into the input queue, system cursors, resizing, closing.
#include "framework/backend/SdlPresenter.h"

#include <SDL.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>

#include "framework/backend/BackendConsts.h"
#include "framework/backend/SdlKeys.h"
#include "framework/core/SysUtils.h"
#include "framework/win/FontEngine.h"
#include "framework/win/Screen.h"
#include "framework/win/WinUser.h"

namespace fw {

// Carries the program's in-memory screen to one desktop window and brings that window's input
// back. Present goes outward: it first brings texture size, cursor, mouse capture and title into
// line with the program's state, then uploads the changed pixels and shows them. PumpEvents goes
// inward: it waits for an event and passes it and those queued behind it to Handle, which injects
// input but draws nothing; an expose or resize takes effect at the next Present. Start has to
// succeed first, since until then Present and PumpEvents return at once and Wake finds no event
// type to push.
struct TSdlPresenter::TImpl {
  SDL_Window* Window = nullptr;
  SDL_Renderer* Renderer = nullptr;
  SDL_Texture* Texture = nullptr;
  int TextureWidth = 0, TextureHeight = 0;
  bool WholeDirty = true;
  int CursorId = -1;
  SDL_Cursor* Cursor = nullptr;
  bool MouseCaptured = false;
  std::string Title;
  Uint32 WakeEvent = 0;               // pushed by other threads to end a wait
  std::string Error;

  // The texture belongs to the renderer and the renderer to the window, so they go in that order.
  // SDL_Quit hangs on Window because Start itself quits SDL when it fails before a window exists.
  ~TImpl() {
    if (Cursor) SDL_FreeCursor(Cursor);
    if (Texture) SDL_DestroyTexture(Texture);
    if (Renderer) SDL_DestroyRenderer(Renderer);
    if (Window) {
      SDL_DestroyWindow(Window);
      SDL_Quit();   // the presenter is the process's only SDL user
    }
  }

  bool MakeTexture(int Width, int Height) {
    if (Texture) SDL_DestroyTexture(Texture);
    Texture = SDL_CreateTexture(Renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, Width, Height);
    TextureWidth = Width;
    TextureHeight = Height;
    // A new streaming texture has undefined contents, so the next Present must upload the whole
    // screen, whatever the dirty rectangle says.
    WholeDirty = true;
    return Texture != nullptr;
  }

  // The screen may have been resized by the program rather than by the window.
  void FollowScreenSize(const TSurface& S) {
    // The texture size tells whether the screen changed since the last upload. If the user resized
    // the window, it already matches the screen and only the texture is remade; if the program
    // went from 800x600 to 1024x768, the window is resized too.
    if (S.Width == TextureWidth && S.Height == TextureHeight) return;
    int W = 0, H = 0;
    SDL_GetWindowSize(Window, &W, &H);
    if (W != S.Width || H != S.Height) SDL_SetWindowSize(Window, S.Width, S.Height);
    MakeTexture(S.Width, S.Height);
  }

  void FollowCursor() {
    const HCURSOR Current = GetCursor();
    const int Id = Current ? GetCursorResourceId(Current) : 0;
    // CursorId starts at -1, which differs from the 0 of a null cursor, so even a first call
    // without a cursor reaches SDL_ShowCursor and hides the pointer.
    if (Id == CursorId) return;
    CursorId = Id;
    SDL_ShowCursor(Current ? SDL_ENABLE : SDL_DISABLE);
    if (!Current) return;
    SDL_SystemCursor Kind = SDL_SYSTEM_CURSOR_ARROW;
    switch (Id) {
      case 32513: Kind = SDL_SYSTEM_CURSOR_IBEAM; break;
      case 32514: Kind = SDL_SYSTEM_CURSOR_WAIT; break;
      case 32515: Kind = SDL_SYSTEM_CURSOR_CROSSHAIR; break;
      case 32642: Kind = SDL_SYSTEM_CURSOR_SIZENWSE; break;
      case 32643: Kind = SDL_SYSTEM_CURSOR_SIZENESW; break;
      case 32644: Kind = SDL_SYSTEM_CURSOR_SIZEWE; break;
      case 32645: Kind = SDL_SYSTEM_CURSOR_SIZENS; break;
      case 32640:
      case 32646: Kind = SDL_SYSTEM_CURSOR_SIZEALL; break;
      case 32648: Kind = SDL_SYSTEM_CURSOR_NO; break;
      case 32649: Kind = SDL_SYSTEM_CURSOR_HAND; break;
      case 32650: Kind = SDL_SYSTEM_CURSOR_WAITARROW; break;
      default: break;
    }
    // Freeing the active cursor makes SDL fall back to its default one, which also stays in place
    // if the new cursor cannot be created.
    if (Cursor) SDL_FreeCursor(Cursor);
    Cursor = SDL_CreateSystemCursor(Kind);
    if (Cursor) SDL_SetCursor(Cursor);
  }

  void FollowTitle() {
    const std::string& Wanted = TitleOrDefault();
    if (Wanted == Title) return;
    Title = Wanted;
    SDL_SetWindowTitle(Window, Title.c_str());
  }

  static const std::string& TitleOrDefault() {
    static const std::string Default = "Ombrix";
    return GetPresenterTitle().empty() ? Default : GetPresenterTitle();
  }

  // A captured mouse keeps reporting motion outside the desktop window.
  void FollowCapture() {
    const bool Wanted = GetCapture() != nullptr;
    if (Wanted == MouseCaptured) return;
    MouseCaptured = Wanted;
    SDL_CaptureMouse(Wanted ? SDL_TRUE : SDL_FALSE);
  }

  static void CloseRequested() {
    const HWND Main = GetPresenterMainWindow();
    // The close is only posted, so the main window decides in its own message handling; without a
    // valid main window the message loop is told to quit.
    if (IsWindow(Main))
      PostMessage(Main, WM_CLOSE, 0, 0);
    else
      PostQuitMessage(0);
  }

  static bool InjectButton(const SDL_MouseButtonEvent& B, bool Down) {
    TMouseButtonId Id;
    switch (B.button) {
      case SDL_BUTTON_LEFT: Id = TMouseButtonId::Left; break;
      case SDL_BUTTON_RIGHT: Id = TMouseButtonId::Right; break;
      case SDL_BUTTON_MIDDLE: Id = TMouseButtonId::Middle; break;
      default: return false;
    }
    // The position goes in before the button, so the click lands where SDL saw it even if no
    // motion event came first.
    InjectMouseMove(B.x, B.y);
    InjectMouseButton(Id, Down);
    return true;
  }

  // True when the event brought input into the queue.
  bool Handle(const SDL_Event& E) {
    switch (E.type) {
      case SDL_MOUSEMOTION: InjectMouseMove(E.motion.x, E.motion.y); return true;
      case SDL_MOUSEBUTTONDOWN: return InjectButton(E.button, true);
      case SDL_MOUSEBUTTONUP: return InjectButton(E.button, false);
      case SDL_MOUSEWHEEL: {
        // A flipped wheel reports the opposite sign: y = -1 becomes 1 notch and injects
        // +WHEEL_DELTA. A purely horizontal turn has y = 0 and counts as no input.
        const int Notches = E.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -E.wheel.y : E.wheel.y;
        if (!Notches) return false;
        InjectMouseWheel(Notches * WHEEL_DELTA);
        return true;
      }
      case SDL_KEYDOWN:
      case SDL_KEYUP: {
        const int Vk = SdlKeyToVirtualKey(E.key.keysym.sym);
        if (!Vk) return false;
        // Characters arrive on their own as SDL_TEXTINPUT, so the key is injected as
        // TKeyText::Separate.
        InjectKey(Vk, E.type == SDL_KEYDOWN, TKeyText::Separate);
        return true;
      }
      case SDL_TEXTINPUT:
        for (char32_t C : DecodeUtf8(E.text.text)) InjectChar(C);
        return true;
      case SDL_WINDOWEVENT:
        switch (E.window.event) {
          case SDL_WINDOWEVENT_SIZE_CHANGED:
            SetScreenSize(E.window.data1, E.window.data2);
            return true;
          case SDL_WINDOWEVENT_EXPOSED: WholeDirty = true; return false;
          case SDL_WINDOWEVENT_CLOSE: CloseRequested(); return true;
          default: return false;
        }
      case SDL_QUIT: CloseRequested(); return true;
      // A wake-up injects nothing but still returns true, so PumpEvents reports it. The first test
      // keeps an unregistered type, 0, from matching.
      default: return WakeEvent && E.type == WakeEvent;
    }
  }
};

namespace {

// Without a display SDL falls back to drivers that show nothing; they count only when asked for
// by name, as the tests do.
bool ShowsNothingUnasked(const char* Driver) {
  if (!Driver || (std::strcmp(Driver, "offscreen") != 0 && std::strcmp(Driver, "dummy") != 0)) return false;
  const char* Asked = std::getenv("SDL_VIDEODRIVER");
  // SDL_VIDEODRIVER may list several drivers, hence the substring search: "x11,dummy" counts as
  // asking for dummy, while an unset variable asks for none.
  return !Asked || !std::strstr(Asked, Driver);
}

}  // namespace

TSdlPresenter::TSdlPresenter() : FImpl(std::make_unique<TImpl>()) {}

TSdlPresenter::~TSdlPresenter() = default;

bool TSdlPresenter::Start() {
  TImpl& I = *FImpl;
  if (I.Window) return true;
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    I.Error = SDL_GetError();
    SDL_Quit();
    return false;
  }
  if (const char* Driver = SDL_GetCurrentVideoDriver(); ShowsNothingUnasked(Driver)) {
    I.Error = Format(SSdlShowsNothing, std::string(Driver));
    SDL_Quit();
    return false;
  }
  I.Title = TImpl::TitleOrDefault();
  I.Window = SDL_CreateWindow(I.Title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, ScreenWidth(),
                              ScreenHeight(), SDL_WINDOW_RESIZABLE);
  if (I.Window) I.Renderer = SDL_CreateRenderer(I.Window, -1, 0);
  if (!I.Renderer && I.Window) I.Renderer = SDL_CreateRenderer(I.Window, -1, SDL_RENDERER_SOFTWARE);
  if (!I.Renderer || !I.MakeTexture(ScreenWidth(), ScreenHeight())) {
    const std::string Reason = SDL_GetError();
    const bool HadWindow = I.Window != nullptr;
    FImpl = std::make_unique<TImpl>();   // the old one closes what it opened
    if (!HadWindow) SDL_Quit();
    FImpl->Error = Reason;
    return false;
  }
  const Uint32 Wake = SDL_RegisterEvents(1);
  // SDL_RegisterEvents returns -1 cast to Uint32 when no type is left; 0 then turns Wake into a
  // no-op.
  I.WakeEvent = Wake == Uint32(-1) ? 0 : Wake;
  SDL_StartTextInput();
  return true;
}

const char* TSdlPresenter::Error() const { return FImpl->Error.c_str(); }

void TSdlPresenter::Present() {
  TImpl& I = *FImpl;
  if (!I.Window) return;
  const TSurface S = ScreenSurface();
  I.FollowScreenSize(S);
  I.FollowCursor();
  I.FollowCapture();
  I.FollowTitle();
  TRect Dirty = TakeScreenDirtyRect();
  // Read only after FollowScreenSize, which may just have replaced the texture and set WholeDirty.
  if (I.WholeDirty) Dirty = S.Bounds();
  I.WholeDirty = false;
  if (Dirty.IsEmpty()) return;
  const SDL_Rect R{Dirty.Left, Dirty.Top, Dirty.Width(), Dirty.Height()};
  // The source starts at the dirty rectangle's first pixel, but the pitch is that of a full screen
  // row: with a stride of 800 pixels, 3200 bytes lead to the next line however narrow the
  // rectangle is.
  SDL_UpdateTexture(I.Texture, &R, S.Row(Dirty.Top) + Dirty.Left, int(S.Stride * 4));
  // The back buffer is undefined after a present, so the whole texture is drawn again even when
  // only a small part was uploaded.
  SDL_RenderCopy(I.Renderer, I.Texture, nullptr, nullptr);
  SDL_RenderPresent(I.Renderer);
}

void TSdlPresenter::Wake() {
  if (!FImpl->WakeEvent) return;
  SDL_Event E{};
  E.type = FImpl->WakeEvent;
  SDL_PushEvent(&E);
}

std::string TSdlPresenter::WindowTitle() const {
  return FImpl->Window ? SDL_GetWindowTitle(FImpl->Window) : "";
}

TPixelImage TSdlPresenter::ReadBack() const {
  const TImpl& I = *FImpl;
  TPixelImage Image;
  if (!I.Renderer) return Image;
  int W = 0, H = 0;
  if (SDL_GetRendererOutputSize(I.Renderer, &W, &H) != 0 || W <= 0 || H <= 0) return Image;
  Image.Pixels.resize(size_t(W) * size_t(H));
  if (SDL_RenderReadPixels(I.Renderer, nullptr, SDL_PIXELFORMAT_RGB888, Image.Pixels.data(), W * 4) != 0)
    return {};
  Image.Width = W;
  Image.Height = H;
  // The format leaves the top byte unused and its value open; clearing it makes pixels comparable
  // as plain 0xRRGGBB.
  for (uint32_t& P : Image.Pixels) P &= 0xFFFFFF;
  return Image;
}

bool TSdlPresenter::PumpEvents(DWORD TimeoutMs) {
  TImpl& I = *FImpl;
  if (!I.Window) return false;
  SDL_Event E;
  // The timeout is capped because SDL takes an int: 3000000000 ms would turn negative, so it
  // becomes INT_MAX.
  const int Got = TimeoutMs == INFINITE ? SDL_WaitEvent(&E)
                                        : SDL_WaitEventTimeout(&E, int(std::min<DWORD>(TimeoutMs, INT_MAX)));
  if (Got != 1) return false;
  // Only the first event is waited for; the rest are drained without blocking. Handle stands left
  // of the || so that it runs for each event even once Any is true.
  bool Any = I.Handle(E);
  while (SDL_PollEvent(&E)) Any = I.Handle(E) || Any;
  return Any;
}

}  // namespace fw
