// The source generator and the component walk.
#include "tools/Expert.h"

#include "framework/core/Streams.h"
#include "framework/ui/Controls.h"

namespace ombrix {

using namespace fw;

namespace {
// Writes a text file by running caller-supplied writer procedures over a component tree.
// GenerateOutpuFile opens a local TTextFile and hands it to the header, section and footer writers
// by reference, and to the component writer through the walk's untyped Data pointer.
constexpr std::string_view LineBreak = "\r\n";
}

TTextFile::TTextFile(const std::string& FileName)
    : FStream(std::make_unique<TFileStream>(FileName, fmCreate)) {}

TTextFile::~TTextFile() = default;

void TTextFile::Write(std::string_view Text) {
  if (!Text.empty()) FStream->WriteBuffer(Text.data(), int64_t(Text.size()));
}

void TTextFile::WriteLn(std::string_view Text) {
  Write(Text);
  Write(LineBreak);
}

void IterateComponent(TComponent* Root, TIterateProc Proc, void* Data) {
  // A null Proc makes the walk do nothing, so a null component writer still gives a file with
  // header, section lines and footer.
  if (!Root || !Proc) return;
  for (int I = 0; I < Root->ComponentCount(); ++I) {
    TComponent* Component = Root->Components(I);
    Proc(Component, Data);
    if (dyn_cast<TWinControl>(Component)) IterateComponent(Component, Proc, Data);
  }
}

void GenerateOutpuFile(const std::string& Path, const std::string& FileName, int LastSection,
                       TComponent* Root, TComponentWriter ComponentWriter,
                       TFileWriter HeaderWriter, TFileWriter FooterWriter,
                       TSectionWriter SectionWriter) {
  TTextFile File(Path + FileName);
  if (HeaderWriter) HeaderWriter(File);
  IterateComponent(Root, ComponentWriter, &File);
  // LastSection is inclusive: 2 runs sections 0, 1 and 2, four component passes with the one
  // above; -1 leaves just that first pass.
  for (int Index = 0; Index <= LastSection; ++Index) {
    std::string Line;
    if (SectionWriter) SectionWriter(Index, File, Line);
    if (!Line.empty()) File.WriteLn(Line);
    IterateComponent(Root, ComponentWriter, &File);
  }
  if (FooterWriter) FooterWriter(File);
}

void AddReturn(TTextFile& File) { File.WriteLn(); }

}  // namespace ombrix
