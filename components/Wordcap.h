// The caption painter: a non-visual component that paints its form's title bar on a colour
// gradient with a company text, an application name and the caption, each in its own font.
#pragma once

#include <memory>
#include <string>

#include "framework/graphics/Graphics.h"
#include "framework/ui/Forms.h"

namespace ombrix {

class TMSOfficeCaption;

// One part of the painted title: its font and whether it shows. The caption part's text is
// the form's caption.
class TCaptionText : public fw::TPersistent {
  FW_OBJECT(TCaptionText, fw::TPersistent)
public:
  explicit TCaptionText(TMSOfficeCaption* AOwner);
  ~TCaptionText() override;
  void Assign(fw::TPersistent* Source) override;

  // The font, in the caption's text colour unless set otherwise; a text in clCaptionText shows
  // in clInactiveCaptionText while the form is inactive.
  fw::TFont* Font() const { return FFont.get(); }
  void SetFont(fw::TFont* Value) { FFont->Assign(Value); }
  bool Visible() const { return FVisible; }
  void SetVisible(bool Value);

protected:
  // Something shown changed: the owner paints the title again.
  void Changed();

private:
  TMSOfficeCaption* FOwner;
  std::unique_ptr<fw::TFont> FFont;
  bool FVisible = true;
};

// A part of the painted title with a text of its own: the company text, the application name.
class TCompanyText : public TCaptionText {
  FW_OBJECT(TCompanyText, TCaptionText)
public:
  using TCaptionText::TCaptionText;
  void Assign(fw::TPersistent* Source) override;

  const std::string& Caption() const { return FCaption; }
  void SetCaption(const std::string& Value);

private:
  std::string FCaption;
};

// Placed on a form (its owner), paints the form's title bar: a gradient from the caption
// colour (active or inactive) towards ColorActive or ColorInactive in NumColors bands, then
// "CompanyText AppNameText - CaptionText" in their fonts, leaving the caption buttons alone.
// It subclasses the form's WindowProc and paints after the default non-client painting; when
// it goes, the form paints its plain caption again. The caption part is the form's caption
// less a leading company text and application name, so a form titled "Window Browse Objects"
// with the company text "Window" shows "Browse Objects" as its caption part.
class TMSOfficeCaption : public fw::TComponent {
  FW_COMPONENT(TMSOfficeCaption, fw::TComponent)
public:
  explicit TMSOfficeCaption(fw::TComponent* AOwner);
  ~TMSOfficeCaption() override;

  // The parts. An application name without a caption of its own shows Application's Title.
  TCompanyText* CompanyText() const { return FCompanyText.get(); }
  void SetCompanyText(TCompanyText* Value) { FCompanyText->Assign(Value); }
  TCompanyText* AppNameText() const { return FAppNameText.get(); }
  void SetAppNameText(TCompanyText* Value) { FAppNameText->Assign(Value); }
  TCaptionText* CaptionText() const { return FCaptionText.get(); }
  void SetCaptionText(TCaptionText* Value) { FCaptionText->Assign(Value); }

  // The gradient. NumColors is 1 to 256 (EInvalidOperation otherwise); 1 paints the caption
  // colour alone.
  fw::TColor ColorActive() const { return FColorActive; }
  void SetColorActive(fw::TColor Value);
  fw::TColor ColorInactive() const { return FColorInactive; }
  void SetColorInactive(fw::TColor Value);
  int NumColors() const { return FNumColors; }
  void SetNumColors(int Value);
  // Off: the form shows its plain caption.
  bool Enabled() const { return FEnabled; }
  void SetEnabled(bool Value);

  // The form painted; nullptr when the owner is no form.
  fw::TCustomForm* Form() const { return FForm; }
  // Paints the title bar again (after a change of the settings or the application's title).
  void UpdateCaption();
  // The texts painted, in order, as they show now (empty parts left out).
  std::string PaintedTitle() const;

private:
  struct THook;
  struct TPart {
    std::string Separator;   // before the text: " ", or " - " after the application name
    std::string Text;
    const TCaptionText* Style;
  };

  void HookWndProc(fw::TMessage& Message);
  void Unhook();
  std::vector<TPart> Parts() const;
  void PaintCaption();

  std::unique_ptr<TCompanyText> FCompanyText;
  std::unique_ptr<TCompanyText> FAppNameText;
  std::unique_ptr<TCaptionText> FCaptionText;
  fw::TColor FColorActive = fw::clBlue;
  fw::TColor FColorInactive = fw::clSilver;
  int FNumColors = 64;
  bool FEnabled = true;
  bool FActive = false;                // the form's caption is active, as WM_NCACTIVATE said
  fw::TCustomForm* FForm = nullptr;    // the owner, when a form
  std::shared_ptr<THook> FHook;        // shared with the procedure put into the form
};

}  // namespace ombrix
