// The gallery of the list, grid and common controls: a form read from its layout with lists,
// combo boxes, a grid under a header, a tree with images, pages with a rich edit, progress,
// up-down, an animation and a status bar, kept as docs/gallery-lists.png for people to look at.
#include <gtest/gtest.h>

#include "framework/controls/ComCtrls.h"
#include "framework/controls/Grids.h"
#include "framework/controls/ImgList.h"
#include "framework/controls/ListBoxes.h"
#include "framework/controls/StdCtrls.h"
#include "support/UiTestSupport.h"

namespace fw {
namespace {

// A 16 x 16 picture for the tree: a folder, or a page with lines.
void DrawIcon(TBitmap* B, bool Folder) {
  // The picture gets its 16 by 16 size before any drawing, and the rectangles below are laid out
  // for that size.
  B->SetSize(16, 16);
  TCanvas* C = B->Canvas();
  // Fuchsia first covers the whole picture. FormCreate passes the same colour to AddMasked, so the
  // parts left fuchsia become transparent in the tree; changing one colour without the other would
  // leave a coloured square around the icon.
  C->Brush()->SetColor(clFuchsia);
  C->FillRect({0, 0, 16, 16});
  if (Folder) {
    // Colour numbers hold blue, green and red from the high byte down, so 0x0080C0 is red 192,
    // green 128, blue 0: a dark amber.
    C->Brush()->SetColor(TColor(0x0080C0));
    // The folder's tab ends at row 5, where the body begins, so no gap shows between them.
    C->FillRect({1, 3, 7, 5});
    C->Brush()->SetColor(TColor(0x00C0FF));
    C->FillRect({1, 5, 15, 14});
    // FrameRect draws its border with the brush, not the pen, so the brush goes back to the darker
    // colour before the outline. The frame comes after the fill, which would otherwise cover it.
    C->Brush()->SetColor(TColor(0x0080C0));
    C->FrameRect({1, 5, 15, 14});
  } else {
    C->Brush()->SetColor(clWhite);
    C->FillRect({3, 1, 13, 15});
    C->Brush()->SetColor(clGray);
    C->FrameRect({3, 1, 13, 15});
    C->Brush()->SetColor(clNavy);
    // Y takes 4, 6, 8, 10 and 12, giving five lines one pixel high with one pixel between them,
    // all inside the page's frame.
    for (int Y = 4; Y < 13; Y += 2) C->FillRect({5, Y, 11, Y + 1});
  }
}

// The layout text below creates the child controls, the published names tie them to the fields
// here, and FormCreate then adds what the layout does not hold: tree nodes, cell texts, rich text
// and the list's selection.
class TListsGalleryForm : public TForm {
  FW_COMPONENT(TListsGalleryForm, TForm)
public:
  explicit TListsGalleryForm(TComponent* AOwner) : TForm(AOwner) {}

  // The fields start as null and are filled by name when the layout is read. The handlers use them
  // without checking, so a field renamed here must be renamed in the published list and in the
  // layout too.
  TListBox* ListBox1 = nullptr;
  TComboBox* ColorCombo = nullptr;
  TStringGrid* Grid1 = nullptr;
  THeaderControl* Header1 = nullptr;
  TTreeView* Tree1 = nullptr;
  TImageList* Images1 = nullptr;
  TRichEdit* Rich1 = nullptr;
  TPageControl* Pages1 = nullptr;

  // The layout names this handler in OnCreate. It needs the controls to exist already, since it
  // goes straight to Images1, Tree1, Grid1, Rich1 and ListBox1.
  void FormCreate(TObject*) {
    // The order fixes the image numbers: the folder is added first as 0 and the page second as 1,
    // the number passed to SetImageIndex below.
    for (bool Folder : {true, false}) {
      TBitmap Icon;
      DrawIcon(&Icon, Folder);
      // Icon is destroyed at the end of each round, so the image list has to hold its own copy of
      // the pixels.
      Images1->AddMasked(&Icon, clFuchsia);
    }
    TTreeNodes* Nodes = Tree1->Items();
    // A null parent puts a node at the top level, while AddChild hangs it below the given node.
    TTreeNode* Project = Nodes->Add(nullptr, "Project");
    TTreeNode* Forms = Nodes->AddChild(Project, "Forms");
    for (const char* Name : {"MainForm", "AboutBox", "Options"}) Nodes->AddChild(Forms, Name)->SetImageIndex(1);
    TTreeNode* Modules = Nodes->AddChild(Project, "Data modules");
    Nodes->AddChild(Modules, "Tables")->SetImageIndex(1);
    Nodes->Add(nullptr, "Closed folder");
    // A node has a separate image number for when it is selected. Copying the normal one keeps
    // AboutBox a page, image 1, while it is selected. The loop has to follow the last Add and
    // SetImageIndex, or later nodes would be missed.
    for (int I = 0; I < Nodes->Count(); ++I) Nodes->Item(I)->SetSelectedIndex(Nodes->Item(I)->ImageIndex());
    // False opens this node alone and not the ones below it. Forms and Project are both opened so
    // that the selected child can be seen, while "Data modules" stays closed.
    Forms->Expand(false);
    Project->Expand(false);
    // Children count from zero, so Item(1) is AboutBox, whose highlight the test samples.
    Tree1->SetSelected(Forms->Item(1));

    const char* Rows[][2] = {{"Caption", "Orders"}, {"Color", "clBtnFace"}, {"Enabled", "True"},
                             {"Height", "240"}, {"Name", "Form1"}, {"Visible", "False"}};
    // The rows must exist before the cells are filled, because SetCells throws for a place outside
    // the grid. The count and the loop limit both have to match the six entries of Rows.
    Grid1->SetRowCount(6);
    for (int R = 0; R < 6; ++R) {
      Grid1->SetCells(0, R, Rows[R][0]);
      Grid1->SetCells(1, R, Rows[R][1]);
    }
    // Row 1 is "Color"; the test looks for the highlight in this row.
    Grid1->SetRow(1);

    // The colour table starts with an empty entry 0, so cf1 is black, cf2 navy, cf3 green and cf4
    // blue. One space after a control word only ends it, which is why two stand before TForm1: the
    // second is the one shown.
    Rich1->SetRichText(
        "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fmodern Courier New;}}\n"
        "{\\colortbl;\\red0\\green0\\blue0;\\red0\\green0\\blue128;\\red0\\green128\\blue0;\\red0\\green0\\blue255;}\n"
        "\\b\\cf2 procedure\\b0\\cf1  TForm1.Button1Click(Sender: TObject);\\par\n"
        "\\b\\cf2 begin\\b0\\cf1\\par\n"
        "  \\i\\cf3 // say hello\\i0\\cf1\\par\n"
        "  ShowMessage(\\cf4 'Hello'\\cf1 );\\par\n"
        "\\b\\cf2 end\\b0\\cf1 ;}");
    // Items 2 and 3, Cherries and Dates, can be selected together because the layout sets
    // MultiSelect. The test counts on exactly two.
    ListBox1->SetSelected(2, true);
    ListBox1->SetSelected(3, true);
  }

  // The colour combo's items as samples with their names.
  void ColorComboDrawItem(TWinControl*, int Index, TRect Rect, TOwnerDrawState State) {
    TCanvas* C = ColorCombo->Canvas();
    // The background is painted with the brush as it arrives, before the sample changes its
    // colour.
    C->FillRect(Rect);
    // The colour is kept because TextOut fills behind the letters with the brush. Without putting
    // it back, the name would stand on the black left from the sample's frame.
    const TColor Saved = C->Brush()->Color();
    int32_t Color = 0;
    IdentToColor(ColorCombo->Items()->Strings(Index), Color);
    C->Brush()->SetColor(TColor(Color));
    // The sample is 14 pixels wide, from 3 to 17, and the name starts at 22, so 5 pixels lie
    // between them. In a 16 pixel item the sample is 10 high.
    const TRect Sample{Rect.Left + 3, Rect.Top + 3, Rect.Left + 17, Rect.Bottom - 3};
    C->FillRect(Sample);
    C->Brush()->SetColor(clBlack);
    C->FrameRect(Sample);
    C->Brush()->SetColor(Saved);
    C->Font()->SetColor(State.Contains(odSelected) ? clHighlightText : clWindowText);
    // The name is centred by the height of "Wg", which has a tall letter and a descender, so every
    // name sits at the same height. A 13 pixel text in a 16 pixel item starts (16 - 13) / 2 = 1
    // pixel down.
    C->TextOut(Rect.Left + 22, Rect.Top + (Rect.Height() - C->TextHeight("Wg")) / 2, ColorCombo->Items()->Strings(Index));
  }
};

// These strings are what the layout's object names and event values are matched with. The two
// animations have no field here, so the test finds them by name.
FW_PUBLISHED(TListsGalleryForm) {
  p.Field("ListBox1", &TListsGalleryForm::ListBox1);
  p.Field("ColorCombo", &TListsGalleryForm::ColorCombo);
  p.Field("Grid1", &TListsGalleryForm::Grid1);
  p.Field("Header1", &TListsGalleryForm::Header1);
  p.Field("Tree1", &TListsGalleryForm::Tree1);
  p.Field("Images1", &TListsGalleryForm::Images1);
  p.Field("Rich1", &TListsGalleryForm::Rich1);
  p.Field("Pages1", &TListsGalleryForm::Pages1);
  p.Method<&TListsGalleryForm::FormCreate>("FormCreate");
  p.Method<&TListsGalleryForm::ColorComboDrawItem>("ColorComboDrawItem");
}

// Tree1 names Images1, which comes last in the text, so such references can be settled only after
// the later objects are read. The header ends at 8 + 19 = 27, where the grid begins, and the first
// column's 89 pixels plus its line make the 90 of the first header section. With no fixed rows or
// columns, cell 0, 0 is an ordinary cell.
FW_LAYOUT(TListsGalleryForm, R"(object ListsGalleryForm: TListsGalleryForm
  Left = 40
  Top = 30
  Width = 648
  Height = 470
  Caption = 'Lists, grids and common controls'
  Color = clBtnFace
  OnCreate = FormCreate
  object Label1: TLabel
    Left = 8
    Top = 8
    Width = 60
    Height = 13
    Caption = '&Fruit:'
  end
  object ListBox1: TListBox
    Left = 8
    Top = 24
    Width = 140
    Height = 97
    MultiSelect = True
    Items.Strings = (
      'Apples'
      'Bananas'
      'Cherries'
      'Dates'
      'Elderberries'
      'Figs'
      'Grapes'
      'Kiwis')
  end
  object ComboBox1: TComboBox
    Left = 8
    Top = 130
    Width = 140
    Style = csDropDownList
    ItemIndex = 1
    Items.Strings = (
      'Small'
      'Medium'
      'Large')
  end
  object ComboBox2: TComboBox
    Left = 8
    Top = 158
    Width = 140
    Text = 'Edit me'
    Items.Strings = (
      'One'
      'Two')
  end
  object ColorCombo: TComboBox
    Left = 8
    Top = 186
    Width = 140
    Style = csOwnerDrawFixed
    ItemHeight = 16
    ItemIndex = 4
    OnDrawItem = ColorComboDrawItem
    Items.Strings = (
      'clBlack'
      'clMaroon'
      'clGreen'
      'clOlive'
      'clNavy'
      'clPurple'
      'clTeal')
  end
  object Header1: THeaderControl
    Left = 156
    Top = 8
    Width = 220
    Height = 19
    Align = alNone
    Sections = <
      item
        Text = 'Name'
        Width = 90
      end
      item
        Text = 'Value'
        Width = 130
      end>
  end
  object Grid1: TStringGrid
    Left = 156
    Top = 27
    Width = 220
    Height = 178
    Color = clBtnFace
    ColCount = 2
    DefaultRowHeight = 18
    FixedCols = 0
    FixedRows = 0
    Options = [goFixedVertLine, goFixedHorzLine, goVertLine, goHorzLine, goRowSelect]
    ScrollBars = ssVertical
    ColWidths = (
      89
      127)
  end
  object Tree1: TTreeView
    Left = 384
    Top = 8
    Width = 248
    Height = 197
    HideSelection = False
    Images = Images1
    Indent = 19
  end
  object Pages1: TPageControl
    Left = 8
    Top = 214
    Width = 368
    Height = 180
    ActivePage = SheetCode
    object SheetCode: TTabSheet
      Caption = 'Source'
      object Rich1: TRichEdit
        Left = 0
        Top = 0
        Width = 360
        Height = 152
        Align = alClient
        Font.Height = -13
        Font.Name = 'Courier New'
        ScrollBars = ssBoth
        WordWrap = False
      end
    end
    object SheetEvents: TTabSheet
      Caption = 'Events'
    end
    object SheetNotes: TTabSheet
      Caption = 'Notes'
    end
  end
  object Label2: TLabel
    Left = 384
    Top = 218
    Width = 120
    Height = 13
    Caption = 'Copying files...'
  end
  object Progress1: TProgressBar
    Left = 384
    Top = 236
    Width = 248
    Height = 16
    Position = 60
  end
  object Progress2: TProgressBar
    Left = 384
    Top = 258
    Width = 248
    Height = 16
    Position = 35
    Smooth = True
  end
  object Label3: TLabel
    Left = 384
    Top = 286
    Width = 60
    Height = 13
    Caption = 'Copies:'
  end
  object Edit1: TEdit
    Left = 440
    Top = 282
    Width = 64
    Height = 21
  end
  object UpDown1: TUpDown
    Left = 504
    Top = 282
    Width = 16
    Height = 21
    Associate = Edit1
    Position = 3
  end
  object Animate1: TAnimate
    Left = 384
    Top = 312
    Width = 80
    Height = 50
    CommonAVI = aviFindFolder
  end
  object Animate2: TAnimate
    Left = 472
    Top = 312
    Width = 104
    Height = 50
    CommonAVI = aviCopyFiles
  end
  object Status1: TStatusBar
    Left = 0
    Top = 424
    Width = 640
    Height = 19
    Panels = <
      item
        Text = 'Line:   1   Col:   1'
        Width = 150
      end
      item
        Text = 'Modified'
        Width = 80
      end
      item
        Text = 'Ready'
        Width = 50
      end>
  end
  object Images1: TImageList
  end
end
)")

class Gallery2Test : public test::TUiTest {};

TEST_F(Gallery2Test, TheListAndCommonControlsPaintATidyForm) {
  TListsGalleryForm* Form = nullptr;
  Application->CreateForm(TListsGalleryForm::StaticClass(), &Form);
  // A null field means the layout did not reach the form. ASSERT stops here, as the lines below
  // would use the pointer.
  ASSERT_NE(Form->Tree1, nullptr);
  Form->Show();
  // The focus goes to the tree because the test expects the selection in the colour of a focused
  // control.
  Form->Tree1->SetFocus();
  // Both animations are put on frame 5, so the picture shows the same moment in each. The cast is
  // unchecked and relies on the layout giving these names to TAnimate objects.
  for (TComponent* C : {Form->FindComponent("Animate1"), Form->FindComponent("Animate2")})
    static_cast<TAnimate*>(C)->Seek(5);
  test::PumpMessages();

  const std::string Path = test::DocsPicturePath("gallery-lists");
  // The picture is saved twice, and only the copy for the docs is required to succeed.
  EXPECT_TRUE(test::SaveWindowScreenshot(Form->Handle(), Path));
  test::SaveWindowScreenshot(Form->Handle(), test::ScreenshotPath("gallery-lists"));

  // What was read from the layout is there and drawn.
  EXPECT_EQ(Form->Pages1->ActivePage()->Caption(), "Source");
  EXPECT_EQ(Form->ListBox1->SelCount(), 2);
  EXPECT_EQ(Form->Tree1->Images(), Form->Images1);
  // True asks for the rectangle of the text rather than the whole line. The sampled point lies 2
  // pixels from its right end at half height, to meet the highlight and not a letter.
  const TRect Selected = Form->Tree1->Selected()->DisplayRect(true);
  EXPECT_EQ(test::PixelOf(Form->Tree1, {Selected.Right - 2, (Selected.Top + Selected.Bottom) / 2}),
            test::PixelOfColor(clHighlight))
      << "the focused tree shows its selection";
  // Cell 1, 1 is in the value column while the current column is 0, so a highlight here shows that
  // goRowSelect covers the row. The point near the top right corner keeps clear of the short text
  // at the left.
  const TRect Row = Form->Grid1->CellRect(1, 1);
  EXPECT_EQ(test::PixelOf(Form->Grid1, {Row.Right - 3, Row.Top + 3}), test::PixelOfColor(clHighlight))
      << "the grid's current row is selected whole";
}

}  // namespace
}  // namespace fw
