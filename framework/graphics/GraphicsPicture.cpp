// Pictures and the registered graphic file formats: which class a file extension or a class
// name in picture data stands for, the dialog filters built from them, and the picture that
// holds one graphic of any of those classes.
#include <algorithm>

#include "framework/core/Filer.h"
#include "framework/core/Streams.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/GraphicsConsts.h"
#include "framework/graphics/GraphicsDetail.h"

namespace fw {

namespace {

// One entry of the format list. The order of the list matters, because the lookups by extension,
// by class name and in GraphicExtension return the first match.
struct TFileFormat {
  std::string Extension;   // lower case, without the dot
  std::string Description;
  TClass GraphicClass;
  TGraphicFactory Factory;
};

// Built on the first call, so other files can register formats during static initialisation
// whatever the order they start in. Registering or unregistering may move the entries, so a
// pointer from the lookups below must not be kept across either.
std::vector<TFileFormat>& FileFormats() {
  static std::vector<TFileFormat> Formats = {
      {"bmp", "Bitmaps", TBitmap::StaticClass(), [] { return std::unique_ptr<TGraphic>(new TBitmap()); }},
      {"ico", "Icons", TIcon::StaticClass(), [] { return std::unique_ptr<TGraphic>(new TIcon()); }},
  };
  return Formats;
}

const TFileFormat* FormatOfExtension(std::string_view Extension) {
  for (const TFileFormat& F : FileFormats())
    if (SameText(F.Extension, Extension)) return &F;
  return nullptr;
}

// A class registered under several extensions is found at its first entry.
const TFileFormat* FormatOfClass(std::string_view ClassName) {
  for (const TFileFormat& F : FileFormats())
    if (SameText(F.GraphicClass->Name, ClassName)) return &F;
  return nullptr;
}

// A null class matches every format; otherwise the format's class must be the given one or descend
// from it.
bool FormatMatches(const TFileFormat& F, TClass GraphicClass) {
  return !GraphicClass || F.GraphicClass->InheritsFrom(GraphicClass);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Formats

void TPicture::RegisterFileFormat(const std::string& Extension, const std::string& Description,
                                  TClass GraphicClass, TGraphicFactory Factory) {
  FW_ASSERT(GraphicClass && Factory, "a file format needs a graphic class and a factory");
  std::string Ext = LowerCase(Extension);
  // The list holds extensions without the dot, since the mask and filter add "*." themselves:
  // ".PNG" is stored as "png". The exact comparison below works because both sides are lower case.
  if (!Ext.empty() && Ext[0] == '.') Ext.erase(0, 1);
  auto& Formats = FileFormats();
  auto Same = std::find_if(Formats.begin(), Formats.end(),
                           [&](const TFileFormat& F) { return F.Extension == Ext; });
  // A later registration for an extension replaces the earlier one, as the newest format
  // of a kind is the one wanted.
  if (Same != Formats.end()) *Same = {Ext, Description, GraphicClass, Factory};
  else Formats.push_back({Ext, Description, GraphicClass, Factory});
}

// Formats of descendant classes go too, and so does every extension of the class.
void TPicture::UnregisterGraphicClass(TClass GraphicClass) {
  auto& Formats = FileFormats();
  Formats.erase(std::remove_if(Formats.begin(), Formats.end(),
                               [&](const TFileFormat& F) { return F.GraphicClass->InheritsFrom(GraphicClass); }),
                Formats.end());
}

// With only the two built-in formats and a null class the result is "*.bmp;*.ico".
std::string GraphicFileMask(TClass GraphicClass) {
  std::string Mask;
  for (const TFileFormat& F : FileFormats())
    if (FormatMatches(F, GraphicClass)) Mask += (Mask.empty() ? "*." : ";*.") + F.Extension;
  return Mask;
}

// Makes pairs of description and mask, separated by bars, as the file dialogs take them. With only
// the built-in formats and a null class: "All (*.bmp;*.ico)|*.bmp;*.ico|Bitmaps
// (*.bmp)|*.bmp|Icons (*.ico)|*.ico". The result is empty when no format matches.
std::string GraphicFilter(TClass GraphicClass) {
  const std::string All = GraphicFileMask(GraphicClass);
  if (All.empty()) return {};
  std::string Filter = "All (" + All + ")|" + All;
  for (const TFileFormat& F : FileFormats())
    if (FormatMatches(F, GraphicClass))
      Filter += "|" + F.Description + " (*." + F.Extension + ")|*." + F.Extension;
  return Filter;
}

std::string GraphicExtension(TClass GraphicClass) {
  for (const TFileFormat& F : FileFormats())
    if (FormatMatches(F, GraphicClass)) return F.Extension;
  return {};
}

// An unknown name gives nullptr rather than an exception; TPicture::ReadData depends on this to
// keep data it cannot interpret.
std::unique_ptr<TGraphic> CreateGraphicByClassName(std::string_view ClassName) {
  const TFileFormat* F = FormatOfClass(ClassName);
  return F ? F->Factory() : nullptr;
}

// ---------------------------------------------------------------------------------------------
// TPicture

FW_PUBLISHED(TPicture) {}

TPicture::TPicture() = default;

TPicture::~TPicture() = default;

void TPicture::Assign(TPersistent* Source) {
  if (!Source) {
    SetGraphic(nullptr);
  } else if (auto* Other = dyn_cast<TPicture>(Source)) {
    if (Other == this) return;
    if (Other->FGraphic) {
      SetGraphic(Other->FGraphic.get());
    } else {
      // Adopt clears both unknown fields, so they can be copied only after it.
      Adopt(nullptr);
      FUnknownClass = Other->FUnknownClass;
      FUnknownData = Other->FUnknownData;
    }
  } else if (auto* G = dyn_cast<TGraphic>(Source)) {
    SetGraphic(G);
  } else {
    inherited::Assign(Source);
  }
}

// Lets a graphic be assigned from a picture by handing it the graphic held here. An empty picture,
// or any other destination, is left to the inherited method.
void TPicture::AssignTo(TPersistent* Dest) {
  if (FGraphic && dyn_cast<TGraphic>(Dest)) Dest->Assign(FGraphic.get());
  else inherited::AssignTo(Dest);
}

void TPicture::SetGraphic(TGraphic* Value) {
  // Assigning the graphic already held does nothing. A null Value goes on even when no graphic is
  // held, because kept data of an unknown class must still be cleared.
  if (Value == FGraphic.get() && Value) return;
  if (!Value) {
    Adopt(nullptr);
    return;
  }
  // The copy is made by the registered factory, so the graphic's own class name must be in the
  // format list; being derived from a registered class is not enough.
  const TFileFormat* F = FormatOfClass(Value->ClassName());
  if (!F) throw EInvalidGraphic(Format(SUnknownGraphicClass, Value->ClassName()));
  // The copy is filled before it is adopted, so an exception on the way leaves the old graphic in
  // place.
  std::unique_ptr<TGraphic> Copy = F->Factory();
  Copy->Assign(Value);
  Adopt(std::move(Copy));
}

// Asking for a class the picture does not hold discards the present graphic for a new, empty one
// and notifies. Calling Bitmap() on a picture with an icon therefore loses the icon. The pointer
// belongs to the picture and ends with the next Adopt.
template <class G> G* TPicture::GraphicAs() {
  if (auto* Existing = dyn_cast<G>(FGraphic.get())) return Existing;
  Adopt(std::make_unique<G>());
  return static_cast<G*>(FGraphic.get());
}

TBitmap* TPicture::Bitmap() { return GraphicAs<TBitmap>(); }

TIcon* TPicture::Icon() { return GraphicAs<TIcon>(); }

// Every replacement of the graphic passes through here, which keeps a graphic and unknown data
// from being held together. The new graphic is connected to GraphicChanged only now, so filling it
// beforehand tells this picture's listeners nothing, and they hear once at the end.
void TPicture::Adopt(std::unique_ptr<TGraphic> NewGraphic) {
  FGraphic = std::move(NewGraphic);
  FUnknownClass.clear();
  FUnknownData.clear();
  if (FGraphic) FGraphic->SetOnChange(Bind<&TPicture::GraphicChanged>(this));
  Changed();
}

void TPicture::GraphicChanged(TObject*) { Changed(); }

void TPicture::Changed() {
  if (FOnChange.Assigned()) FOnChange(this);
}

void TPicture::LoadFromFile(const std::string& FileName) {
  const std::string Ext = ExtractFileExt(FileName);
  const TFileFormat* F = FormatOfExtension(Ext.empty() ? Ext : Ext.substr(1));
  if (!F) throw EInvalidGraphic(Format(SUnknownExtension, Ext));
  std::unique_ptr<TGraphic> NewGraphic = F->Factory();
  NewGraphic->LoadFromFile(FileName);   // raises before anything of this picture changes
  Adopt(std::move(NewGraphic));
}

// Without a graphic no file is written, also when data of an unknown class is held.
void TPicture::SaveToFile(const std::string& FileName) {
  if (FGraphic) FGraphic->SaveToFile(FileName);
}

void TPicture::DefineProperties(TFiler* Filer) {
  Filer->DefineBinaryProperty(
      "Data", [this](TStream* S) { ReadData(S); }, [this](TStream* S) { WriteData(S); },
      FGraphic != nullptr || !FUnknownClass.empty());
}

// The class name is kept even when no registered class has it: its data is then kept as it
// is and written back unchanged, so a form saved again loses no picture.
void TPicture::ReadData(TStream* Stream) {
  // The data starts with one byte for the length of the class name, then the name, then the
  // graphic's own data. For a bitmap that is 7, "TBitmap" and the bitmap. A length of zero stands
  // for an empty picture.
  uint8_t Length = 0;
  Stream->ReadBuffer(&Length, 1);
  std::string ClassName(Length, '\0');
  if (Length) Stream->ReadBuffer(ClassName.data(), Length);
  if (ClassName.empty()) {
    Adopt(nullptr);
    return;
  }
  // The graphic is read while still separate from the picture, so a failed read leaves the present
  // content alone.
  if (std::unique_ptr<TGraphic> NewGraphic = CreateGraphicByClassName(ClassName)) {
    NewGraphic->ReadData(Stream);
    Adopt(std::move(NewGraphic));
    return;
  }
  std::vector<uint8_t> Data = graphics_detail::ReadRest(Stream);
  // The rest of the stream is read before this call, and the fields are set after it because Adopt
  // clears them.
  Adopt(nullptr);
  FUnknownClass = std::move(ClassName);
  FUnknownData = std::move(Data);
}

void TPicture::WriteData(TStream* Stream) {
  const std::string ClassName = FGraphic ? FGraphic->ClassName() : FUnknownClass;
  // The length must fit in one byte, so a name is cut at 255 characters, and the same count limits
  // the write below. An empty picture writes just the zero byte, which ReadData turns back into an
  // empty picture.
  const uint8_t Length = uint8_t(std::min<size_t>(ClassName.size(), 255));
  Stream->WriteBuffer(&Length, 1);
  Stream->WriteBuffer(ClassName.data(), Length);
  if (FGraphic) FGraphic->WriteData(Stream);
  else if (!FUnknownData.empty()) Stream->WriteBuffer(FUnknownData.data(), int64_t(FUnknownData.size()));
}

}  // namespace fw
