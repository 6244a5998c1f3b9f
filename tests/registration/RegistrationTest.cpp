// A program linked the way hosts link (Ombrix::Ombrix only) that names no class in its code: it
// reads a layout holding one component of every class the libraries register, as listed by
// list_registered_classes from a build that links every library whole. A class registered only
// by something the linker may drop (an initialiser in an object nobody refers to) is missing
// here and fails the test.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "framework/core/Filer.h"
#include "framework/core/Streams.h"
#include "framework/core/TextForm.h"
#include "framework/ui/Forms.h"

namespace {

using namespace fw;

struct TListedClass {
  std::string Name;
  bool IsComponent = false;
};

std::vector<TListedClass> ListedClasses() {
  std::ifstream In(OMBRIX_REGISTERED_CLASSES);
  std::vector<TListedClass> Classes;
  for (std::string Line; std::getline(In, Line);) {
    std::istringstream Words(Line);
    TListedClass C;
    std::string Kind;
    Words >> C.Name >> Kind;
    C.IsComponent = Kind == "component";
    if (!C.Name.empty()) Classes.push_back(C);
  }
  return Classes;
}

// Where a component of a class goes: some classes live only inside a container of a given class
// (a menu item in a menu, a tab sheet in its page control).
std::string ContainerOf(TClass Class) {
  const std::pair<const char*, const char*> Containers[] = {
      {"TMenuItem", "TMainMenu"}, {"TTabSheet", "TPageControl"}, {"TTabSheet98", "TPageControl98"}};
  for (const auto& [Child, Container] : Containers)
    if (TClass ChildClass = GetClass(Child); ChildClass && Class->InheritsFrom(ChildClass)) return Container;
  return "";
}

// One component of every listed class inside a form: "object C12: TButton end", placed in a
// container of its own where it needs one.
std::string LayoutOf(const std::vector<TListedClass>& Classes) {
  std::string Text = "object Root: TForm\n";
  int Index = 0;
  for (const TListedClass& C : Classes) {
    if (!C.IsComponent) continue;
    const std::string Name = "C" + std::to_string(++Index);
    const std::string Container = ContainerOf(FindClass(C.Name));
    if (Container.empty()) {
      Text += "  object " + Name + ": " + C.Name + "\n  end\n";
      continue;
    }
    Text += "  object " + Name + "Holder: " + Container + "\n    object " + Name + ": " + C.Name + "\n    end\n  end\n";
  }
  return Text + "end\n";
}

TEST(Registration, AHostLinkedProgramKnowsEveryRegisteredClassAndReadsOneOfEach) {
  InitApplication();
  const std::vector<TListedClass> Classes = ListedClasses();
  ASSERT_FALSE(Classes.empty()) << "no class list at " << OMBRIX_REGISTERED_CLASSES;
  for (const TListedClass& C : Classes) EXPECT_NE(GetClass(C.Name), nullptr) << C.Name << " is not registered";
  if (HasFailure()) return;

  TStringStream Text(LayoutOf(Classes));
  TMemoryStream Binary;
  ObjectTextToBinary(&Text, &Binary);
  Binary.SetPosition(0);
  TComponent* Root = ReadComponentFromStream(&Binary);
  ASSERT_NE(Root, nullptr);
  int Index = 0;
  for (const TListedClass& C : Classes) {
    if (!C.IsComponent) continue;
    const std::string Name = "C" + std::to_string(++Index);
    TComponent* Read = Root->FindComponent(Name);
    ASSERT_NE(Read, nullptr) << Name << " (" << C.Name << ") was not read";
    EXPECT_EQ(Read->ClassName(), C.Name);
  }
  Free(Root);
  DoneApplication();
}

}  // namespace
