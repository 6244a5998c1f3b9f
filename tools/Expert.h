// The source generator: a text file written from a component tree by writer procedures the
// caller supplies, the component walk it uses, and the line break writers call.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "framework/core/Classes.h"

namespace fw {
class TFileStream;
}

namespace ombrix {

// An output text file as writer procedures see it: every line ends with CR LF.
class TTextFile {
public:
  // Creates the file or empties an existing one; EFCreateError when it cannot.
  explicit TTextFile(const std::string& FileName);
  ~TTextFile();
  TTextFile(const TTextFile&) = delete;
  TTextFile& operator=(const TTextFile&) = delete;

  void Write(std::string_view Text);
  // Text, then the line break.
  void WriteLn(std::string_view Text = {});

private:
  std::unique_ptr<fw::TFileStream> FStream;
};

// What the walk calls for each component, with the caller's data.
using TIterateProc = void (*)(fw::TComponent* Component, void* Data);
// Writer procedures; the component writer's Data is the address of the open TTextFile.
using TComponentWriter = TIterateProc;
using TFileWriter = void (*)(TTextFile& File);
// May write to File and may hand back one line in Line (written when not empty).
using TSectionWriter = void (*)(int Index, TTextFile& File, std::string& Line);

// Calls Proc for every component Root owns, in ownership order, each one before the components
// it owns in turn when it is a windowed control (depth first). Ownership decides, not
// parentage: the controls a form owns are visited once each, at the first level.
void IterateComponent(fw::TComponent* Root, TIterateProc Proc, void* Data);

// Writes Path + FileName: the header, a component pass, then per section 0..LastSection its
// line (when not empty) and another component pass, then the footer. Header and footer writers
// may be null. File errors and a writer's errors end the call; the file is closed either way.
void GenerateOutpuFile(const std::string& Path, const std::string& FileName, int LastSection,
                       fw::TComponent* Root, TComponentWriter ComponentWriter,
                       TFileWriter HeaderWriter, TFileWriter FooterWriter,
                       TSectionWriter SectionWriter);

// An empty line: a bare line break.
void AddReturn(TTextFile& File);

}  // namespace ombrix
