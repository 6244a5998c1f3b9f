// The OLE container stand-in: the object (a file's name and bytes), its state and verbs, the
// container's own file format, the form stream's "Data" and the painting of the icon.
//
// The format, little-endian: "OMBXOLE1", a 32-bit flags word (bit 0: iconic), the 32-bit
// length and UTF-8 bytes of the source file's name, the 64-bit length and the bytes of the file.
#include "framework/controls/OleCtnrs.h"

#include <cstring>

#include "framework/core/AtomicFile.h"
#include "framework/core/Filer.h"
#include "framework/core/Streams.h"
#include "framework/controls/DlgConsts.h"
#include "framework/ui/Forms.h"
#include "framework/controls/OleCtnrsDetail.h"
#include "framework/ui/ControlKit.h"
#include "framework/win/WinGdi.h"

namespace fw {

namespace {

constexpr char Signature[] = "OMBXOLE1";
constexpr size_t SignatureSize = 8;
constexpr uint32_t IconicFlag = 1;
constexpr int IconSize = 32;

template <class T> void WriteValue(TStream* Stream, T Value) {
  unsigned char Bytes[sizeof(T)];
  for (size_t I = 0; I < sizeof(T); ++I) Bytes[I] = static_cast<unsigned char>(uint64_t(Value) >> (8 * I));
  Stream->WriteBuffer(Bytes, sizeof(T));
}

template <class T> T ReadValue(TStream* Stream) {
  unsigned char Bytes[sizeof(T)];
  if (Stream->Read(Bytes, sizeof(T)) != int64_t(sizeof(T))) throw EOleError(SOleDamaged);
  uint64_t Value = 0;
  for (size_t I = 0; I < sizeof(T); ++I) Value |= uint64_t(Bytes[I]) << (8 * I);
  return T(Value);
}

// Reads Count bytes that the stream must still hold (a length beyond its end is damage, not an
// allocation to attempt).
std::vector<uint8_t> ReadBytes(TStream* Stream, uint64_t Count) {
  if (Count > uint64_t(Stream->Size() - Stream->Position())) throw EOleError(SOleDamaged);
  std::vector<uint8_t> Bytes(static_cast<size_t>(Count));
  if (Count && Stream->Read(Bytes.data(), int64_t(Count)) != int64_t(Count)) throw EOleError(SOleDamaged);
  return Bytes;
}

// A page with a folded corner and lines of text: the icon of every object.
void DrawDocumentIcon(TCanvas* C, int X, int Y) {
  C->Pen()->SetColor(clBlack);
  C->Pen()->SetWidth(1);
  C->Brush()->SetColor(clWhite);
  C->Polygon({{X + 6, Y + 1}, {X + 20, Y + 1}, {X + 27, Y + 8}, {X + 27, Y + 31}, {X + 6, Y + 31}});
  C->Brush()->SetColor(clSilver);
  C->Polygon({{X + 20, Y + 1}, {X + 20, Y + 8}, {X + 27, Y + 8}});
  C->Brush()->SetColor(clNavy);
  for (int Line = 0; Line < 5; ++Line) C->FillRect(Bounds(X + 10, Y + 12 + Line * 4, Line % 2 ? 10 : 14, 2));
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// TOleContainer

FW_PUBLISHED(TOleContainer) {
  fw::PublishControlProps(p);
  p.Property("AutoActivate", &TOleContainer::AutoActivate, &TOleContainer::SetAutoActivate).Default(aaDoubleClick);
  p.Property("BorderStyle", &TOleContainer::BorderStyle, &TOleContainer::SetBorderStyle)
      .Type(BorderStyleTypeInfo())
      .Default(bsSingle);
  p.Property("Color", &TControl::Color, &TControl::SetColor).Default(clWindow).Stored(&TOleContainer::IsColorStored);
  p.Property("Iconic", &TOleContainer::Iconic, &TOleContainer::SetIconic).Default(false);
  p.Property("ShowHint", &TControl::ShowHint, &TControl::SetShowHint).Stored(&TOleContainer::IsShowHintStored);
  fw::PublishTabProps(p, true);
  fw::PublishMouseEvents(p);
  fw::PublishKeyEvents(p);
  p.Event("OnActivate", &TOleContainer::OnActivate);
  p.Event("OnDeactivate", &TOleContainer::OnDeactivate);
}

TOleContainer::TOleContainer(TComponent* AOwner) : TCustomControl(AOwner), FVerbs(std::make_unique<TStringList>()) {
  SetBounds(Left(), Top(), 121, 121);
  SetColor(clWindow);
  SetTabStop(true);
}

TOleContainer::~TOleContainer() {
  if (FViewer) {
    TForm* Viewer = FViewer;
    FViewer = nullptr;
    RemoveFreeNotification(Viewer);
    Free(Viewer);
  }
}

// ---- The object -------------------------------------------------------------------------------------

std::string TOleContainer::OleClassName() const {
  if (Empty()) return {};
  const std::string Ext = ExtractFileExt(FSourceDoc);
  return Ext.size() > 1 ? UpperCase(Ext.substr(1)) + " " + SOleFileClass : std::string(SOleFileClass);
}

void TOleContainer::SetObject(const std::string& SourceDoc, std::vector<uint8_t> Data, bool Iconic) {
  Close();
  FSourceDoc = SourceDoc;
  FData = std::move(Data);
  FIconic = Iconic;
  FVerbs->Clear();
  FVerbs->Add(SOleVerbOpen);
  FVerbs->Add(SOleVerbShow);
  FModified = true;
  SetState(osLoaded);
}

void TOleContainer::CreateObjectFromFile(const std::string& FileName, bool Iconic) {
  const std::string Path = ExpandFileName(FileName);
  if (!FileExists(Path)) throw EOleError(Format(SOleNoFile, Path));
  std::vector<uint8_t> Data;
  try {
    TFileStream File(Path, fmOpenRead);
    Data = ReadBytes(&File, uint64_t(File.Size()));
  } catch (const EStreamError& E) {
    throw EOleError(Format(SOleCannotRead, Path, E.Message()));
  }
  SetObject(Path, std::move(Data), Iconic);
}

void TOleContainer::DestroyObject() {
  if (Empty()) return;
  Close();
  FSourceDoc.clear();
  FData.clear();
  FData.shrink_to_fit();
  FVerbs->Clear();
  FModified = true;
  SetState(osEmpty);
}

void TOleContainer::CheckObject() const {
  if (Empty()) throw EOleError(Format(SOleEmpty, Name()));
}

void TOleContainer::SetState(TObjectState Value) {
  if (FState == Value) return;
  FState = Value;
  Invalidate();
}

// ---- Verbs ------------------------------------------------------------------------------------------

void TOleContainer::DoVerb(int Verb) {
  CheckObject();
  if (Verb < 0 || Verb >= FVerbs->Count()) throw EOleError(Format(SOleBadVerb, Verb, Name()));
  if (Verb == 0) {
    if (!FViewer) {
      FViewer = olectnrs_detail::CreateViewer(this);
      FViewer->FreeNotification(this);
      FViewer->OnClose = Bind<&TOleContainer::ViewerClosed>(this);
    }
    FViewer->Show();
    if (FState != osOpen) {
      SetState(osOpen);
      DoActivate();
    }
    return;
  }
  // Show: the container comes up where it is, with the focus when it can take it.
  Show();
  BringToFront();
  if (CanFocus()) SetFocus();
}

void TOleContainer::Close() {
  if (!FViewer) return;
  TForm* Viewer = FViewer;
  FViewer = nullptr;
  RemoveFreeNotification(Viewer);
  Free(Viewer);
  if (FState == osOpen) {
    SetState(osLoaded);
    DoDeactivate();
  }
}

void TOleContainer::ViewerClosed(TObject*, TCloseAction& Action) {
  Action = caHide;
  if (FState == osOpen) {
    SetState(osLoaded);
    DoDeactivate();
  }
}

void TOleContainer::ObjectPropertiesDialog() {
  CheckObject();
  olectnrs_detail::RunPropertiesDialog(this);
}

bool TOleContainer::InsertObjectDialog() { return olectnrs_detail::RunInsertDialog(this); }

void TOleContainer::DoActivate() {
  if (OnActivate.Assigned()) OnActivate(this);
}

void TOleContainer::DoDeactivate() {
  if (OnDeactivate.Assigned()) OnDeactivate(this);
}

void TOleContainer::DblClick() {
  TCustomControl::DblClick();
  if (FAutoActivate == aaDoubleClick && !Empty() && !IsDesigning()) DoVerb(PrimaryVerb());
}

void TOleContainer::DoEnter() {
  TCustomControl::DoEnter();
  if (FAutoActivate == aaGetFocus && !Empty() && !IsDesigning() && FState != osOpen) DoVerb(PrimaryVerb());
}

void TOleContainer::Notification(TComponent* AComponent, TOperation Operation) {
  TCustomControl::Notification(AComponent, Operation);
  if (Operation == opRemove && AComponent == FViewer) {
    FViewer = nullptr;
    if (FState == osOpen) SetState(osLoaded);
  }
}

// ---- Files and the form stream ------------------------------------------------------------------------

void TOleContainer::SaveToStream(TStream* Stream) {
  Stream->WriteBuffer(Signature, SignatureSize);
  WriteValue<uint32_t>(Stream, FIconic ? IconicFlag : 0);
  WriteValue<uint32_t>(Stream, uint32_t(FSourceDoc.size()));
  Stream->WriteBuffer(FSourceDoc.data(), int64_t(FSourceDoc.size()));
  WriteValue<uint64_t>(Stream, FData.size());
  if (!FData.empty()) Stream->WriteBuffer(FData.data(), int64_t(FData.size()));
}

// Everything is read before anything changes, so a damaged stream leaves the container as it was.
void TOleContainer::LoadFromStream(TStream* Stream) {
  char Head[SignatureSize];
  if (Stream->Read(Head, SignatureSize) != int64_t(SignatureSize) || std::memcmp(Head, Signature, SignatureSize) != 0)
    throw EOleError(SOleDamaged);
  const uint32_t Flags = ReadValue<uint32_t>(Stream);
  const std::vector<uint8_t> NameBytes = ReadBytes(Stream, ReadValue<uint32_t>(Stream));
  std::vector<uint8_t> Data = ReadBytes(Stream, ReadValue<uint64_t>(Stream));
  SetObject(std::string(NameBytes.begin(), NameBytes.end()), std::move(Data), Flags & IconicFlag);
  FModified = false;
}

void TOleContainer::SaveToFile(const std::string& FileName) {
  CheckObject();
  TMemoryStream Stream;
  SaveToStream(&Stream);
  WriteFileAtomic(FileName, std::string_view(static_cast<const char*>(Stream.Memory()), size_t(Stream.Size())));
  FModified = false;
}

void TOleContainer::LoadFromFile(const std::string& FileName) {
  try {
    TFileStream File(FileName, fmOpenRead);
    LoadFromStream(&File);
  } catch (const EStreamError& E) {
    throw EOleError(Format(SOleCannotRead, FileName, E.Message()));
  } catch (const EOleError& E) {
    throw EOleError(FileName + ": " + E.Message());
  }
}

void TOleContainer::DefineProperties(TFiler* Filer) {
  TCustomControl::DefineProperties(Filer);
  Filer->DefineBinaryProperty(
      "Data", [this](TStream* Stream) { ReadData(Stream); }, [this](TStream* Stream) { WriteData(Stream); },
      !Empty());
}

void TOleContainer::ReadData(TStream* Stream) {
  try {
    LoadFromStream(Stream);
  } catch (const EOleError& E) {
    throw EReadError(Format(SOleDataProperty, Name(), E.Message()));
  }
}

void TOleContainer::WriteData(TStream* Stream) { SaveToStream(Stream); }

// ---- Settings and painting -------------------------------------------------------------------------------

void TOleContainer::SetIconic(bool Value) {
  if (FIconic == Value) return;
  FIconic = Value;
  Invalidate();
}

void TOleContainer::SetBorderStyle(TBorderStyle Value) {
  if (FBorderStyle == Value) return;
  FBorderStyle = Value;
  RecreateWnd();
}

void TOleContainer::CreateParams(TCreateParams& Params) {
  TCustomControl::CreateParams(Params);
  if (FBorderStyle == bsSingle) Params.ExStyle |= WS_EX_CLIENTEDGE;
}

// An empty container is blank; a loaded one shows the icon with the file's name below it, and
// hatched over while its Open window shows, as open objects are.
void TOleContainer::Paint() {
  TCanvas* C = Canvas();
  const TRect R = ClientRect();
  C->Brush()->SetColor(Color());
  C->FillRect(R);
  if (Empty()) return;
  C->SetFont(Font());
  const int TextHeight = C->TextHeight("Xg");
  const int Top = std::max(2, (R.Height() - IconSize - TextHeight - 4) / 2);
  DrawDocumentIcon(C, (R.Width() - IconSize) / 2, Top);
  TRect Text{2, Top + IconSize + 4, R.Width() - 2, Top + IconSize + 4 + TextHeight};
  controls_detail::DrawCanvasText(C, ExtractFileName(FSourceDoc), Text,
                                  DT_CENTER | DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX);
  if (FState == osOpen) {
    C->Brush()->SetColor(clGray);
    C->Brush()->SetStyle(bsBDiagonal);
    C->FillRect(R);
    C->Brush()->SetStyle(bsSolid);
  }
}

}  // namespace fw
