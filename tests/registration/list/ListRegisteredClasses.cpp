// Prints the name of every class registered with the stream once the application has started,
// one per line, sorted; components are marked "component". Linked with every library whole, so
// that a class registered by anything in them (an initialiser included) is listed: the
// registration test then checks that a program linked the way hosts link knows them all.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "framework/ui/Forms.h"

int main() {
  fw::InitApplication();
  std::vector<std::string> Lines;
  for (fw::TClass C : fw::RegisteredClasses())
    Lines.push_back(std::string(C->Name) + (C->InheritsFrom(fw::TComponent::StaticClass()) ? " component" : ""));
  std::sort(Lines.begin(), Lines.end());
  for (const std::string& Line : Lines) std::printf("%s\n", Line.c_str());
  fw::DoneApplication();
  return 0;
}
