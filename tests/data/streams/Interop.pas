{ The other implementation's side of FpcInteropTest.cpp: the same classes as the test declares,
  built and streamed by the Free Pascal Classes unit.
    interop write FILE      writes the test tree as a component resource file
    interop read IN OUT     reads IN into a root and writes it again to OUT
    interop text IN OUT     converts the resource file IN to the text form in OUT
    interop to-binary IN OUT  converts the text form IN to a bare component stream in OUT
    interop to-text IN OUT    converts the bare component stream IN to the text form in OUT }
program interop;
{$mode objfpc}{$H+}
uses Classes, SysUtils;

type
  TColour = (cRed, cGreen, cBlue);
  TColours = set of TColour;

  TInteropLine = class(TCollectionItem)
  private
    FCaption: string;
    FSize: Integer;
  published
    property Caption: string read FCaption write FCaption;
    property Size: Integer read FSize write FSize default 0;
  end;

  TInteropItem = class(TComponent)
  private
    FCount: Integer;
    FCaption: string;
    FEnabled: Boolean;
    FColour: TColour;
    FColours: TColours;
    FRatio: Double;
    FBig: Int64;
    FLetter: Char;
    FWide: WideString;
    FBuddy: TComponent;
    FOnClick: TNotifyEvent;
    FLines: TStrings;
    FRows: TCollection;
    procedure SetLines(Value: TStrings);
    procedure SetRows(Value: TCollection);
  public
    constructor Create(AOwner: TComponent); override;
    destructor Destroy; override;
  published
    property Count: Integer read FCount write FCount;
    property Caption: string read FCaption write FCaption;
    property Enabled: Boolean read FEnabled write FEnabled default True;
    property Colour: TColour read FColour write FColour default cRed;
    property Colours: TColours read FColours write FColours default [];
    property Ratio: Double read FRatio write FRatio;
    property Big: Int64 read FBig write FBig default 0;
    property Letter: Char read FLetter write FLetter default 'A';
    property Wide: WideString read FWide write FWide;
    property Buddy: TComponent read FBuddy write FBuddy;
    property OnClick: TNotifyEvent read FOnClick write FOnClick;
    property Lines: TStrings read FLines write SetLines;
    property Rows: TCollection read FRows write SetRows;
  end;

  TInteropRoot = class(TComponent)
  protected
    procedure GetChildren(Proc: TGetChildProc; Root: TComponent); override;
  published
    procedure RootClick(Sender: TObject);
  end;

constructor TInteropItem.Create(AOwner: TComponent);
begin
  inherited Create(AOwner);
  FEnabled := True;
  FLetter := 'A';
  FLines := TStringList.Create;
  FRows := TCollection.Create(TInteropLine);
end;

destructor TInteropItem.Destroy;
begin
  FRows.Free;
  FLines.Free;
  inherited Destroy;
end;

procedure TInteropItem.SetLines(Value: TStrings);
begin
  FLines.Assign(Value);
end;

procedure TInteropItem.SetRows(Value: TCollection);
begin
  FRows.Assign(Value);
end;

procedure TInteropRoot.GetChildren(Proc: TGetChildProc; Root: TComponent);
var
  I: Integer;
begin
  if Root = Self then
    for I := 0 to ComponentCount - 1 do
      Proc(Components[I]);
end;

procedure TInteropRoot.RootClick(Sender: TObject);
begin
end;

function BuildTree: TInteropRoot;
var
  A, B: TInteropItem;
  Line: TInteropLine;
begin
  Result := TInteropRoot.Create(nil);
  Result.Name := 'Root1';
  A := TInteropItem.Create(Result);
  A.Name := 'Item1';
  A.Count := -70000;
  A.Caption := 'It''s '#9'here';
  A.Enabled := False;
  A.Colour := cBlue;
  A.Colours := [cRed, cBlue];
  A.Ratio := 0.1;
  A.Big := Int64(1) shl 40;
  A.Letter := 'Z';
  A.Wide := 'Wide' + WideChar($20AC);
  A.Lines.Add('one');
  A.Lines.Add('two');
  A.OnClick := @Result.RootClick;
  Line := TInteropLine(A.Rows.Add);
  Line.Caption := 'first';
  Line.Size := 12;
  A.Rows.Add;
  B := TInteropItem.Create(Result);
  B.Name := 'Item2';
  B.Count := 5;
  B.Tag := 300;
  A.Buddy := B;
  B.Buddy := Result;
end;

var
  Root: TInteropRoot;
  Input, Output: TStream;
begin
  RegisterClasses([TInteropItem, TInteropRoot]);
  if ParamStr(1) = 'write' then
  begin
    Root := BuildTree;
    WriteComponentResFile(ParamStr(2), Root);
    Root.Free;
  end
  else if ParamStr(1) = 'read' then
  begin
    Root := TInteropRoot.Create(nil);
    ReadComponentResFile(ParamStr(2), Root);
    WriteComponentResFile(ParamStr(3), Root);
    Root.Free;
  end
  else if ParamStr(1) = 'text' then
  begin
    Input := TFileStream.Create(ParamStr(2), fmOpenRead);
    Output := TFileStream.Create(ParamStr(3), fmCreate);
    ObjectResourceToText(Input, Output);
    Output.Free;
    Input.Free;
  end
  else if (ParamStr(1) = 'to-binary') or (ParamStr(1) = 'to-text') then
  begin
    Input := TFileStream.Create(ParamStr(2), fmOpenRead);
    Output := TFileStream.Create(ParamStr(3), fmCreate);
    if ParamStr(1) = 'to-binary' then
      ObjectTextToBinary(Input, Output)
    else
      ObjectBinaryToText(Input, Output);
    Output.Free;
    Input.Free;
  end;
end.
