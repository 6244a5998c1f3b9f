// The gallery: a form with every standard control read from its layout, painted on the headless
// screen and kept as docs/gallery.png for people to look at; a few pixels that must hold.
#include <gtest/gtest.h>

#include "framework/controls/Buttons.h"
#include "framework/controls/ExtCtrls.h"
#include "framework/controls/ScrollBox.h"
#include "framework/controls/StdCtrls.h"
#include "support/UiTestSupport.h"

namespace fw {
namespace {

// The layout text below creates the controls and names the two handlers: FormCreate draws the
// image's picture once, and PaintBox1Paint draws the chart again at each paint.
class TGalleryForm : public TForm {
  FW_COMPONENT(TGalleryForm, TForm)
public:
  explicit TGalleryForm(TComponent* AOwner) : TForm(AOwner) {}

  // Only some of the layout's controls have a field. Each field starts as null and is filled when
  // the layout object with the published name is read.
  TEdit* Edit1 = nullptr;
  TMemo* Memo1 = nullptr;
  TImage* Image1 = nullptr;
  TPaintBox* PaintBox1 = nullptr;
  TSpeedButton* SpeedBold = nullptr;
  TSpeedButton* SpeedItalic = nullptr;
  TSpeedButton* SpeedLeft = nullptr;
  TSpeedButton* SpeedCenter = nullptr;
  TButton* Button1 = nullptr;
  TCheckBox* CheckBox1 = nullptr;

  // A small chart in the paint box: bars on a grid.
  void PaintBox1Paint(TObject*) {
    // The layout names this handler in OnPaint. A paint box keeps no picture of its own, so the
    // handler draws everything from the background up and relies on nothing from an earlier call.
    TCanvas* C = PaintBox1->Canvas();
    // The grid and the bars are placed from this rectangle. With the layout's size it is 72 by 72
    // pixels, which the bar sizes below are chosen to fit.
    const TRect R = PaintBox1->ClientRect();
    C->Brush()->SetColor(clWhite);
    C->Pen()->SetColor(clGray);
    // Rectangle fills with the brush and outlines with the pen, so this one call both clears the
    // old chart and draws the gray frame.
    C->Rectangle(R);
    C->Pen()->SetColor(clSilver);
    // In a box 72 high, Y runs 10, 20 and so on to 70. Stopping before R.Bottom - 1 keeps a grid
    // line from covering the bottom frame.
    for (int Y = R.Top + 10; Y < R.Bottom - 1; Y += 10) {
      C->MoveTo(R.Left + 1, Y);
      // LineTo leaves out its end point, so the line starts just inside the left frame and stops
      // just before the right one.
      C->LineTo(R.Right - 1, Y);
    }
    // The heights are in pixels, and the tallest bar of 50 reaches up to 72 - 4 - 50 = 18. Both
    // arrays need one entry for each of the five rounds below.
    const int Heights[] = {22, 38, 30, 50, 44};
    const TColor Colors[] = {clNavy, clTeal, clGreen, clMaroon, clPurple};
    // The pen is set once for all bars, after the grid lines that needed it silver; the brush
    // changes with each bar.
    C->Pen()->SetColor(clBlack);
    for (int I = 0; I < 5; ++I) {
      C->Brush()->SetColor(Colors[I]);
      // Bars are 10 wide with 3 between them, hence the step of 13. The last one starts at 6 + 4 *
      // 13 = 58 and ends at 68, inside the 72 pixel box.
      const int X = R.Left + 6 + I * 13;
      // All bars stand on the same base, 4 pixels above the bottom, and grow upwards by their
      // height.
      C->Rectangle(X, R.Bottom - 4 - Heights[I], X + 10, R.Bottom - 4);
    }
  }

  // The image holds a picture drawn here: a sunset of bands with a sun.
  void FormCreate(TObject*) {
    // Drawing on the image's canvas goes into the picture it keeps, so once at creation is enough
    // and no paint handler is needed. The layout names this method in OnCreate, and Image1 must
    // have been read by then.
    TCanvas* C = Image1->Canvas();
    // The size comes from the layout, 72 by 72, so the bands and the ground follow a change of the
    // image's size there.
    const int W = Image1->Width();
    const int H = Image1->Height();
    for (int Y = 0; Y < H; ++Y) {
      // T runs from 0 in the top row to 255 in the bottom one: with H = 72, row 36 gives 36 * 255
      // / 71 = 129. The max keeps a picture one row high from dividing by zero; with no rows the
      // loop does not run.
      const int T = Y * 255 / std::max(1, H - 1);
      // Blue sits in the high byte, then green, then red. The top row has red 255, green 120, blue
      // 0, an orange; the bottom one has red 128, green 205, blue 85. Each part stays within 0 to
      // 255 for every T, so none spills into its neighbour.
      C->Pen()->SetColor(TColor((T / 3) << 16 | (120 + T / 3) << 8 | (255 - T / 2)));
      C->MoveTo(0, Y);
      // The end point is not drawn, so going to W colours the row up to its last pixel, W - 1.
      C->LineTo(W, Y);
    }
    C->Brush()->SetColor(clYellow);
    C->Pen()->SetColor(TColor(0x0080FF));
    // The sun is 28 pixels across and a little below the middle: in a 72 pixel image it spans 22
    // to 50 across and 30 to 58 down.
    C->Ellipse(W / 2 - 14, H / 2 - 6, W / 2 + 14, H / 2 + 22);
    C->Brush()->SetColor(TColor(0x206020));
    // The pen takes the brush's colour so that the ground shows no outline.
    C->Pen()->SetColor(TColor(0x206020));
    // The ground comes last and starts at 72 - 16 = 56, so it covers the sun's lowest two rows and
    // the sun seems to sink behind it.
    C->Rectangle(0, H - 16, W, H);
  }
};

// The strings must equal the object names and event values in the layout; the compiler checks the
// members but not this match.
FW_PUBLISHED(TGalleryForm) {
  p.Field("Edit1", &TGalleryForm::Edit1);
  p.Field("Memo1", &TGalleryForm::Memo1);
  p.Field("Image1", &TGalleryForm::Image1);
  p.Field("PaintBox1", &TGalleryForm::PaintBox1);
  p.Field("SpeedBold", &TGalleryForm::SpeedBold);
  p.Field("SpeedItalic", &TGalleryForm::SpeedItalic);
  p.Field("SpeedLeft", &TGalleryForm::SpeedLeft);
  p.Field("SpeedCenter", &TGalleryForm::SpeedCenter);
  p.Field("Button1", &TGalleryForm::Button1);
  p.Field("CheckBox1", &TGalleryForm::CheckBox1);
  // The two methods are found through these names when the layout sets OnPaint and OnCreate.
  p.Method<&TGalleryForm::PaintBox1Paint>("PaintBox1Paint");
  p.Method<&TGalleryForm::FormCreate>("FormCreate");
}

// SpeedLeft and SpeedCenter share group 3, so one replaces the other; Bold and Italic have groups
// of their own and AllowAllUp, so each goes up and down alone. Panel3's children start at 4: two
// bevels of 1 and a border of 2. The left pane's 96 and the splitter's 4 then bring the client
// pane to 104. In the scroll box, Label8 runs past the right edge and Button4 lies below the
// bottom, which gives both bars something to scroll.
FW_LAYOUT(TGalleryForm, R"(object GalleryForm: TGalleryForm
  Left = 40
  Top = 30
  Width = 640
  Height = 468
  Caption = 'Standard controls'
  Position = poDesigned
  OnCreate = FormCreate
  object GroupBox1: TGroupBox
    Left = 8
    Top = 6
    Width = 250
    Height = 150
    Caption = ' Customer '
    TabOrder = 0
    object Label1: TLabel
      Left = 12
      Top = 24
      Width = 34
      Height = 13
      Caption = '&Name:'
      FocusControl = Edit1
    end
    object Label2: TLabel
      Left = 12
      Top = 52
      Width = 50
      Height = 13
      Caption = '&Password:'
      FocusControl = Edit2
    end
    object Edit1: TEdit
      Left = 80
      Top = 20
      Width = 158
      TabOrder = 0
      Text = 'Ada Lovelace'
    end
    object Edit2: TEdit
      Left = 80
      Top = 48
      Width = 158
      PasswordChar = '*'
      TabOrder = 1
      Text = 'secret'
    end
    object CheckBox1: TCheckBox
      Left = 12
      Top = 80
      Width = 120
      Height = 17
      Caption = 'Send &newsletter'
      State = cbChecked
      TabOrder = 2
    end
    object CheckBox2: TCheckBox
      Left = 12
      Top = 100
      Width = 120
      Height = 17
      AllowGrayed = True
      Caption = '&Undecided'
      State = cbGrayed
      TabOrder = 3
    end
    object CheckBox3: TCheckBox
      Left = 12
      Top = 120
      Width = 120
      Height = 17
      Caption = 'Disabled'
      Enabled = False
      State = cbChecked
      TabOrder = 4
    end
    object RadioButton1: TRadioButton
      Left = 140
      Top = 80
      Width = 100
      Height = 17
      Caption = 'By &mail'
      Checked = True
      TabOrder = 5
    end
    object RadioButton2: TRadioButton
      Left = 140
      Top = 100
      Width = 100
      Height = 17
      Caption = 'By p&hone'
      TabOrder = 6
    end
    object RadioButton3: TRadioButton
      Left = 140
      Top = 120
      Width = 100
      Height = 17
      Caption = 'By fax'
      Enabled = False
      TabOrder = 7
    end
  end
  object Memo1: TMemo
    Left = 266
    Top = 12
    Width = 180
    Height = 144
    Lines.Strings = (
      'Dear customer,'
      ''
      'thank you for your order of'
      'the collected notes on the'
      'analytical engine. It will be'
      'shipped within two days.'
      ''
      'Kind regards,'
      'the bookshop')
    ScrollBars = ssVertical
    TabOrder = 1
  end
  object RadioGroup1: TRadioGroup
    Left = 454
    Top = 6
    Width = 170
    Height = 86
    Caption = ' &Shipping '
    Columns = 2
    ItemIndex = 1
    Items.Strings = (
      'Standard'
      'Express'
      'Overnight'
      'Pick-up')
    TabOrder = 2
  end
  object Panel2: TPanel
    Left = 454
    Top = 100
    Width = 170
    Height = 56
    BevelOuter = bvLowered
    Caption = ''
    TabOrder = 3
    object SpeedBold: TSpeedButton
      Left = 6
      Top = 6
      Width = 24
      Height = 22
      AllowAllUp = True
      Caption = 'B'
      Font.Style = [fsBold]
      GroupIndex = 1
      Down = True
    end
    object SpeedItalic: TSpeedButton
      Left = 30
      Top = 6
      Width = 24
      Height = 22
      AllowAllUp = True
      Caption = 'I'
      Font.Style = [fsItalic]
      GroupIndex = 2
    end
    object SpeedLeft: TSpeedButton
      Left = 62
      Top = 6
      Width = 24
      Height = 22
      Caption = 'L'
      GroupIndex = 3
      Down = True
    end
    object SpeedCenter: TSpeedButton
      Left = 86
      Top = 6
      Width = 24
      Height = 22
      Caption = 'C'
      GroupIndex = 3
    end
    object SpeedFlat: TSpeedButton
      Left = 118
      Top = 6
      Width = 44
      Height = 22
      Caption = 'Flat'
      Flat = True
    end
    object SpeedWide: TSpeedButton
      Left = 6
      Top = 30
      Width = 156
      Height = 22
      Caption = 'Print preview'
    end
  end
  object Button1: TButton
    Left = 8
    Top = 166
    Width = 75
    Height = 25
    Caption = 'OK'
    Default = True
    ModalResult = 1
    TabOrder = 4
  end
  object Button2: TButton
    Left = 89
    Top = 166
    Width = 75
    Height = 25
    Cancel = True
    Caption = 'Cancel'
    ModalResult = 2
    TabOrder = 5
  end
  object Button3: TButton
    Left = 170
    Top = 166
    Width = 75
    Height = 25
    Caption = 'Disabled'
    Enabled = False
    TabOrder = 6
  end
  object BitBtnOK: TBitBtn
    Left = 8
    Top = 200
    Width = 75
    Height = 25
    TabOrder = 7
    Kind = bkOK
  end
  object BitBtnCancel: TBitBtn
    Left = 89
    Top = 200
    Width = 75
    Height = 25
    TabOrder = 8
    Kind = bkCancel
  end
  object BitBtnHelp: TBitBtn
    Left = 170
    Top = 200
    Width = 75
    Height = 25
    TabOrder = 9
    Kind = bkHelp
  end
  object BitBtnYes: TBitBtn
    Left = 251
    Top = 200
    Width = 75
    Height = 25
    TabOrder = 10
    Kind = bkYes
  end
  object BitBtnNo: TBitBtn
    Left = 332
    Top = 200
    Width = 75
    Height = 25
    TabOrder = 11
    Kind = bkNo
  end
  object BitBtnClose: TBitBtn
    Left = 8
    Top = 231
    Width = 75
    Height = 25
    TabOrder = 12
    Kind = bkClose
  end
  object BitBtnAbort: TBitBtn
    Left = 89
    Top = 231
    Width = 75
    Height = 25
    TabOrder = 13
    Kind = bkAbort
  end
  object BitBtnRetry: TBitBtn
    Left = 170
    Top = 231
    Width = 75
    Height = 25
    TabOrder = 14
    Kind = bkRetry
  end
  object BitBtnIgnore: TBitBtn
    Left = 251
    Top = 231
    Width = 75
    Height = 25
    TabOrder = 15
    Kind = bkIgnore
  end
  object BitBtnAll: TBitBtn
    Left = 332
    Top = 231
    Width = 75
    Height = 25
    Enabled = False
    TabOrder = 16
    Kind = bkAll
  end
  object Shape1: TShape
    Left = 420
    Top = 166
    Width = 46
    Height = 40
    Brush.Color = clSkyBlue
    Shape = stRoundRect
  end
  object Shape2: TShape
    Left = 474
    Top = 166
    Width = 46
    Height = 40
    Brush.Color = clYellow
    Shape = stCircle
  end
  object Shape3: TShape
    Left = 528
    Top = 166
    Width = 46
    Height = 40
    Brush.Color = clMoneyGreen
    Pen.Width = 2
    Shape = stEllipse
  end
  object Shape4: TShape
    Left = 580
    Top = 166
    Width = 44
    Height = 40
    Brush.Style = bsDiagCross
    Brush.Color = clMaroon
  end
  object Bevel1: TBevel
    Left = 420
    Top = 214
    Width = 204
    Height = 42
    Shape = bsFrame
  end
  object Label3: TLabel
    Left = 428
    Top = 222
    Width = 188
    Height = 26
    Alignment = taCenter
    AutoSize = False
    Caption = 'A label centred in a frame bevel, wrapped to two lines'
    WordWrap = True
  end
  object Panel3: TPanel
    Left = 8
    Top = 266
    Width = 300
    Height = 124
    BevelInner = bvLowered
    BorderWidth = 2
    Caption = ''
    TabOrder = 17
    object Panel4: TPanel
      Left = 4
      Top = 4
      Width = 96
      Height = 116
      Align = alLeft
      Caption = 'Left pane'
      TabOrder = 0
    end
    object Splitter1: TSplitter
      Left = 100
      Top = 4
      Width = 4
      Height = 116
      Beveled = True
    end
    object Panel5: TPanel
      Left = 104
      Top = 4
      Width = 192
      Height = 116
      Align = alClient
      BevelOuter = bvLowered
      Caption = 'Client pane'
      Color = clWindow
      TabOrder = 1
    end
  end
  object ScrollBox1: TScrollBox
    Left = 316
    Top = 266
    Width = 150
    Height = 124
    TabOrder = 18
    object Label4: TLabel
      Left = 8
      Top = 8
      Width = 60
      Height = 13
      Caption = 'Scrolled area'
    end
    object Label8: TLabel
      Left = 136
      Top = 8
      Width = 90
      Height = 13
      Caption = 'and to the right'
    end
    object Edit3: TEdit
      Left = 8
      Top = 28
      Width = 118
      TabOrder = 0
      Text = 'Inside a scroll box'
    end
    object CheckBox4: TCheckBox
      Left = 8
      Top = 58
      Width = 118
      Height = 17
      Caption = 'Scroll to see more'
      TabOrder = 1
    end
    object Button4: TButton
      Left = 8
      Top = 140
      Width = 75
      Height = 25
      Caption = 'Far below'
      TabOrder = 2
    end
  end
  object Image1: TImage
    Left = 474
    Top = 266
    Width = 72
    Height = 72
  end
  object PaintBox1: TPaintBox
    Left = 552
    Top = 266
    Width = 72
    Height = 72
    OnPaint = PaintBox1Paint
  end
  object Bevel2: TBevel
    Left = 474
    Top = 346
    Width = 150
    Height = 44
  end
  object Label5: TLabel
    Left = 478
    Top = 350
    Width = 142
    Height = 36
    Alignment = taRightJustify
    AutoSize = False
    Caption = 'Right and bottom'
    Layout = tlBottom
  end
  object Bevel3: TBevel
    Left = 8
    Top = 398
    Width = 616
    Height = 2
    Shape = bsTopLine
  end
  object Label6: TLabel
    Left = 8
    Top = 408
    Width = 100
    Height = 13
    Caption = 'Status: ready'
  end
  object Label7: TLabel
    Left = 200
    Top = 408
    Width = 130
    Height = 13
    Caption = 'A disabled label'
    Enabled = False
  end
  object Timer1: TTimer
    Interval = 500
  end
end
)");

class GalleryTest : public test::TUiTest {};

// The form is created from its layout, shown, focused and painted before the pictures are saved
// and the pixels read; the pixel checks rely on that order.
TEST_F(GalleryTest, EveryControlPaintsATidyForm) {
  TGalleryForm* Form = nullptr;
  Application->CreateForm(TGalleryForm::StaticClass(), &Form);
  // A missing Edit1 means the layout did not fill the fields, and the test stops before using
  // them.
  ASSERT_NE(Form->Edit1, nullptr);
  Form->Show();
  // A chosen focus gives the picture the same focused control on each run, rather than whichever
  // one the form would pick.
  Form->Edit1->SetFocus();
  // Waiting messages, paints among them, are handled here so that the picture shows finished
  // controls.
  test::PumpMessages();

  const std::string Path = test::DocsPicturePath("gallery");
  // Saving the docs picture must succeed; the second copy below, under the screenshot path, is
  // made without checking its result.
  EXPECT_TRUE(test::SaveWindowScreenshot(Form->Handle(), Path));
  test::SaveWindowScreenshot(Form->Handle(), test::ScreenshotPath("gallery"));

  // The check mark of the checked box: its middle column is drawn in the text colour.
  TControl* Box = Form->CheckBox1;
  // The box is a 13 pixel square centred in the control's height. At the layout's height of 17 it
  // starts at (17 - 13) / 2 = 2, so the sampled point is 5, 9. CheckBox1 is checked in the layout;
  // an empty box would show its background there.
  EXPECT_EQ(test::PixelOf(Box, {5, (Box->Height() - 13) / 2 + 7}), test::PixelOfColor(clWindowText))
      << "the check mark is missing";
  // The down speed button of a group shows the checker of face and highlight colours.
  const uint32_t A = test::PixelOf(Form->SpeedLeft, {4, 4});
  // The second point is one pixel to the right of the first, so in a checker of single pixels the
  // two fall on different colours. SpeedLeft is down from the layout; on a plain face both points
  // would be the same and the check would fail.
  const uint32_t B = test::PixelOf(Form->SpeedLeft, {5, 4});
  // Only the difference is tested, so it does not matter which of the two colours the pattern
  // starts with.
  EXPECT_NE(A, B) << "a held-down speed button has a checkered face";
}

}  // namespace
}  // namespace fw
