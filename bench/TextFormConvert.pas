{ The other implementation's side of TextFormBench.cpp: times the Free Pascal Classes unit's
  text form converters on the same file as ours.
    textformconvert FILE N    converts the text form FILE to binary and the binary back to
                              text, each N times after one warm-up, and prints one line per
                              direction: "to-binary" or "to-text", then the microseconds of
                              each conversion. }
program textformconvert;
{$mode objfpc}{$H+}
uses Classes, SysUtils, BaseUnix, Unix;

function NowMicro: Int64;
var
  T: TTimeVal;
begin
  fpgettimeofday(@T, nil);
  Result := Int64(T.tv_sec) * 1000000 + T.tv_usec;
end;

var
  Text, Binary, Back: TMemoryStream;
  Count, I: Integer;
  Start: Int64;
  Line: string;
begin
  Count := StrToInt(ParamStr(2));
  Text := TMemoryStream.Create;
  Binary := TMemoryStream.Create;
  Back := TMemoryStream.Create;
  Text.LoadFromFile(ParamStr(1));

  Line := 'to-binary';
  for I := 0 to Count do
  begin
    Text.Position := 0;
    Binary.Position := 0;
    Start := NowMicro;
    ObjectTextToBinary(Text, Binary);
    if I > 0 then Line := Line + ' ' + IntToStr(NowMicro - Start);
  end;
  WriteLn(Line);

  Line := 'to-text';
  for I := 0 to Count do
  begin
    Binary.Position := 0;
    Back.Position := 0;
    Start := NowMicro;
    ObjectBinaryToText(Binary, Back);
    if I > 0 then Line := Line + ' ' + IntToStr(NowMicro - Start);
  end;
  WriteLn(Line);

  Back.Free;
  Binary.Free;
  Text.Free;
end.
