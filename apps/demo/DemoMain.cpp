// ombrix-demo: builds a small component tree, saves it as a component resource file, reads it
// back into a fresh root, prints its text form and checks that nothing changed on the way.
#include <cstdio>
#include <cstdlib>
#include <unistd.h>
#include <memory>
#include <string>

#include "framework/core/Filer.h"
#include "framework/core/Lists.h"
#include "framework/core/SysUtils.h"
#include "framework/core/TextForm.h"

namespace demo {
using namespace fw;

enum TShape : uint8_t { shRectangle, shRoundRect, shEllipse };
FW_ENUM(TShape, shRectangle, shRoundRect, shEllipse)
enum TEdge : uint8_t { edLeft, edTop, edRight, edBottom };
FW_ENUM(TEdge, edLeft, edTop, edRight, edBottom)
using TEdges = TSet<TEdge>;
FW_SET(TEdges, TEdge)

// A widget with published properties of several kinds.
class TDemoWidget : public TComponent {
  FW_COMPONENT(TDemoWidget, TComponent)
public:
  // The list is made here and freed in the destructor, so a widget has one to fill before any
  // property is read into it.
  explicit TDemoWidget(TComponent* AOwner) : TComponent(AOwner), FItems(new TStringList) {}
  ~TDemoWidget() override { delete FItems; }

  std::string FCaption;
  int32_t FWidth = 75;
  bool FVisible = true;
  TShape FShape = shRectangle;
  TEdges FBorders;
  double FOpacity = 0;
  TComponent* FBuddy = nullptr;
  TNotifyEvent FOnClick;
  TStringList* FItems;
  TStringList* Items() const { return FItems; }
};
FW_PUBLISHED(TDemoWidget) {
  p.Property("Caption", &TDemoWidget::FCaption);
  // This default has to match the initialiser of FWidth: a property left out of the stream because
  // it holds its default comes back as whatever the constructor set.
  p.Property("Width", &TDemoWidget::FWidth).Default(75);
  p.Property("Visible", &TDemoWidget::FVisible).Default(true);
  p.Property("Shape", &TDemoWidget::FShape).Default(shRectangle);
  p.Property("Borders", &TDemoWidget::FBorders).Default(TEdges{});
  p.Property("Opacity", &TDemoWidget::FOpacity);
  p.Property("Buddy", &TDemoWidget::FBuddy);
  // With a getter and no setter the list object cannot be swapped through the property; strings
  // read back must go into the one the constructor made.
  p.Property("Items", &TDemoWidget::Items, nullptr);
  p.Event("OnClick", &TDemoWidget::FOnClick);
}

// The root: a form-like component whose published handler the stream binds by name.
class TDemoRoot : public TComponent {
  FW_COMPONENT(TDemoRoot, TComponent)
public:
  using TComponent::TComponent;
  // Clicks is not published, so a root read back starts at 0, and a count of 1 shows that the
  // handler ran on that very root.
  void OkClick(TObject*) { ++Clicks; }
  TDemoWidget* OkButton = nullptr;
  int Clicks = 0;
};
FW_PUBLISHED(TDemoRoot) {
  // BuildTree leaves this pointer null; reading fills it from the child of the same name, which
  // Run checks.
  p.Field("OkButton", &TDemoRoot::OkButton);
  p.Method<&TDemoRoot::OkClick>("OkClick");
}

std::unique_ptr<TDemoRoot> BuildTree() {
  auto Root = std::unique_ptr<TDemoRoot>(Create<TDemoRoot>(nullptr));
  Root->SetName("DemoForm");
  auto* Label = Create<TDemoWidget>(Root.get());
  Label->SetName("TitleLabel");
  Label->FCaption = "Orders for 'today'";
  Label->FShape = shRoundRect;
  Label->FBorders = {edTop, edBottom};
  Label->FOpacity = 0.75;
  auto* Ok = Create<TDemoWidget>(Root.get());
  Ok->SetName("OkButton");
  Ok->FCaption = "OK";
  Ok->FWidth = 120;
  Ok->FVisible = false;
  Ok->FBuddy = Label;
  Ok->FItems->Add("first");
  Ok->FItems->Add("second");
  // The handler's target stays valid after the return, since moving the unique_ptr does not move
  // the root.
  Ok->FOnClick = Bind<&TDemoRoot::OkClick>(Root.get());
  return Root;
}

int Run() {
  // The reader makes components from the class names in the stream, so both classes must be
  // registered before the file is read.
  RegisterClassesOf<TDemoRoot, TDemoWidget>();
  std::unique_ptr<TDemoRoot> Original = BuildTree();
  // mkdtemp overwrites the X's in place, which takes a writable array rather than a pointer to a
  // literal.
  char Template[] = "/tmp/ombrix-demo-XXXXXX";
  if (!mkdtemp(Template)) {
    std::perror("ombrix-demo: cannot make a temporary folder");
    return 1;
  }
  std::string FileName = std::string(Template) + "/" + Original->Name() + ".QSF";
  WriteComponentResFile(FileName, Original.get());
  std::unique_ptr<TComponent> Read(ReadComponentResFile(FileName));
  // rmdir removes only an empty folder, so the file has to go first.
  DeleteFile(FileName);
  rmdir(Template);

  std::string Text = ComponentToText(Read.get());
  std::fputs(Text.c_str(), stdout);

  auto* Copy = dyn_cast<TDemoRoot>(Read.get());
  bool Same = Copy && ComponentToBinary(Copy) == ComponentToBinary(Original.get()) &&
              Text == ComponentToText(Original.get());
  bool Bound = Copy && Copy->OkButton && Copy->OkButton->FOnClick.Assigned();
  if (Bound) Copy->OkButton->FOnClick(Copy->OkButton);
  // A null Copy makes Same false, so the test stops before it reaches Copy->Clicks.
  if (!Same || !Bound || Copy->Clicks != 1) {
    std::fputs("ombrix-demo: the tree read back differs from the one saved\n", stderr);
    return 1;
  }
  // ComponentCount leaves out the root itself: two widgets and the root give 3.
  std::printf("ombrix-demo: saved, read back and compared %d components: the same\n", Copy->ComponentCount() + 1);
  return 0;
}

}  // namespace demo

int main() {
  try {
    return demo::Run();
  } catch (const std::exception& E) {
    std::fprintf(stderr, "ombrix-demo: %s\n", E.what());
    return 1;
  }
}
