// The drawing half of the emulated windowing API: device contexts, pens, brushes, fonts,
// bitmaps, regions and paths, and the drawing calls (shapes, text, blits, edges, frame controls).
#pragma once

#include "framework/win/WinTypes.h"

namespace fw {

// ---- Objects ------------------------------------------------------------------------------

HPEN CreatePen(int Style, int Width, COLORREF Color);
HPEN CreatePenIndirect(const LOGPEN* Pen);
HBRUSH CreateSolidBrush(COLORREF Color);
HBRUSH CreateHatchBrush(int Hatch, COLORREF Color);
HBRUSH CreatePatternBrush(HBITMAP Bitmap);     // copies the bitmap; mono: 0 = text, 1 = back colour
HBRUSH CreateBrushIndirect(const LOGBRUSH* Brush);
HBRUSH CreateHalftoneBrush();                  // the 50% checker of focus rectangles and drags
HFONT CreateFontIndirect(const LOGFONT* Font);
HFONT CreateFont(int Height, int Width, int Escapement, int Orientation, int Weight, DWORD Italic,
                 DWORD Underline, DWORD StrikeOut, DWORD CharSet, DWORD OutPrecision,
                 DWORD ClipPrecision, DWORD Quality, DWORD PitchAndFamily, LPCSTR FaceName);
HGDIOBJ GetStockObject(int Index);
HGDIOBJ SelectObject(HDC Dc, HGDIOBJ Object);  // a region selects a copy as the clip region
BOOL DeleteObject(HGDIOBJ Object);             // stock objects are never deleted
int GetObject(HGDIOBJ Object, int Size, LPVOID Buffer);
DWORD GetObjectType(HGDIOBJ Object);
HGDIOBJ GetCurrentObject(HDC Dc, UINT Type);

// Bitmaps: 32-bit pixels 0x00RRGGBB, or monochrome (1 bit per pixel: 0 black, 1 white).
HBITMAP CreateBitmap(int Width, int Height, UINT Planes, UINT BitsPerPixel, const void* Bits);
HBITMAP CreateCompatibleBitmap(HDC Dc, int Width, int Height);
// 32 bits per pixel only; *Bits receives the pixel memory, bottom-up when biHeight > 0.
HBITMAP CreateDIBSection(HDC Dc, const BITMAPINFO* Info, UINT Usage, void** Bits, HANDLE Section,
                         DWORD Offset);
// Rows in the BITMAPINFO's layout, 24 or 32 bits per pixel (and 1 with a two-colour table).
int GetDIBits(HDC Dc, HBITMAP Bitmap, UINT StartScan, UINT Lines, void* Bits, BITMAPINFO* Info,
              UINT Usage);
int SetDIBits(HDC Dc, HBITMAP Bitmap, UINT StartScan, UINT Lines, const void* Bits,
              const BITMAPINFO* Info, UINT Usage);
int StretchDIBits(HDC Dc, int XDest, int YDest, int DestWidth, int DestHeight, int XSrc, int YSrc,
                  int SrcWidth, int SrcHeight, const void* Bits, const BITMAPINFO* Info, UINT Usage,
                  DWORD Rop);
int SetDIBitsToDevice(HDC Dc, int XDest, int YDest, DWORD Width, DWORD Height, int XSrc, int YSrc,
                      UINT StartScan, UINT Lines, const void* Bits, const BITMAPINFO* Info,
                      UINT Usage);

// ---- Device contexts ----------------------------------------------------------------------

HDC CreateCompatibleDC(HDC Dc);                // a memory DC holding a 1x1 colour bitmap
BOOL DeleteDC(HDC Dc);
int SaveDC(HDC Dc);                            // the saved level, 0 on failure
BOOL RestoreDC(HDC Dc, int SavedDc);           // a level, or -1 for the last one
HWND WindowFromDC(HDC Dc);

COLORREF SetTextColor(HDC Dc, COLORREF Color);
COLORREF GetTextColor(HDC Dc);
COLORREF SetBkColor(HDC Dc, COLORREF Color);
COLORREF GetBkColor(HDC Dc);
int SetBkMode(HDC Dc, int Mode);
int GetBkMode(HDC Dc);
int SetROP2(HDC Dc, int Rop2);
int GetROP2(HDC Dc);
UINT SetTextAlign(HDC Dc, UINT Align);
UINT GetTextAlign(HDC Dc);
int SetPolyFillMode(HDC Dc, int Mode);
int GetPolyFillMode(HDC Dc);
int SetStretchBltMode(HDC Dc, int Mode);
int SetTextCharacterExtra(HDC Dc, int Extra);
COLORREF SetDCBrushColor(HDC Dc, COLORREF Color);
COLORREF SetDCPenColor(HDC Dc, COLORREF Color);
int SetMapMode(HDC Dc, int Mode);              // MM_TEXT only

// Coordinates: device = logical - window origin + viewport origin.
BOOL SetWindowOrgEx(HDC Dc, int X, int Y, POINT* Old);
BOOL GetWindowOrgEx(HDC Dc, POINT* Org);
BOOL SetViewportOrgEx(HDC Dc, int X, int Y, POINT* Old);
BOOL GetViewportOrgEx(HDC Dc, POINT* Org);
BOOL OffsetViewportOrgEx(HDC Dc, int DX, int DY, POINT* Old);
BOOL OffsetWindowOrgEx(HDC Dc, int DX, int DY, POINT* Old);
BOOL SetBrushOrgEx(HDC Dc, int X, int Y, POINT* Old);
BOOL LPtoDP(HDC Dc, POINT* Points, int Count);
BOOL DPtoLP(HDC Dc, POINT* Points, int Count);

// Clipping. Clip regions are in device coordinates; the clip rectangles in logical ones.
int SelectClipRgn(HDC Dc, HRGN Region);        // a copy; 0 removes the clip region
int ExtSelectClipRgn(HDC Dc, HRGN Region, int Mode);
int IntersectClipRect(HDC Dc, int Left, int Top, int Right, int Bottom);
int ExcludeClipRect(HDC Dc, int Left, int Top, int Right, int Bottom);
int OffsetClipRgn(HDC Dc, int DX, int DY);
int GetClipBox(HDC Dc, RECT* Rect);            // logical bounds of what drawing can touch
int GetClipRgn(HDC Dc, HRGN Region);           // 1 and a copy when there is one, 0 when none
BOOL PtVisible(HDC Dc, int X, int Y);
BOOL RectVisible(HDC Dc, const RECT* Rect);

// ---- Regions ------------------------------------------------------------------------------

HRGN CreateRectRgn(int Left, int Top, int Right, int Bottom);
HRGN CreateRectRgnIndirect(const RECT* Rect);
HRGN CreateEllipticRgn(int Left, int Top, int Right, int Bottom);
HRGN CreateEllipticRgnIndirect(const RECT* Rect);
HRGN CreateRoundRectRgn(int Left, int Top, int Right, int Bottom, int EllipseW, int EllipseH);
HRGN CreatePolygonRgn(const POINT* Points, int Count, int FillMode);
HRGN CreatePolyPolygonRgn(const POINT* Points, const int* Counts, int Polygons, int FillMode);
int CombineRgn(HRGN Dest, HRGN Src1, HRGN Src2, int Mode);
BOOL SetRectRgn(HRGN Region, int Left, int Top, int Right, int Bottom);
int OffsetRgn(HRGN Region, int DX, int DY);
BOOL PtInRegion(HRGN Region, int X, int Y);
BOOL RectInRegion(HRGN Region, const RECT* Rect);
int GetRgnBox(HRGN Region, RECT* Rect);
BOOL EqualRgn(HRGN A, HRGN B);
BOOL FillRgn(HDC Dc, HRGN Region, HBRUSH Brush);
BOOL PaintRgn(HDC Dc, HRGN Region);
BOOL FrameRgn(HDC Dc, HRGN Region, HBRUSH Brush, int Width, int Height);
BOOL InvertRgn(HDC Dc, HRGN Region);

// ---- Paths --------------------------------------------------------------------------------
// Between BeginPath and EndPath, lines, shapes and text add figures instead of drawing.

BOOL BeginPath(HDC Dc);
BOOL EndPath(HDC Dc);
BOOL AbortPath(HDC Dc);
BOOL CloseFigure(HDC Dc);
HRGN PathToRegion(HDC Dc);                     // device coordinates; the path is used up
BOOL FillPath(HDC Dc);
BOOL StrokePath(HDC Dc);
BOOL StrokeAndFillPath(HDC Dc);
BOOL SelectClipPath(HDC Dc, int Mode);

// ---- Lines and shapes ---------------------------------------------------------------------

BOOL MoveToEx(HDC Dc, int X, int Y, POINT* Old);
BOOL LineTo(HDC Dc, int X, int Y);             // the end point itself is not drawn
BOOL GetCurrentPositionEx(HDC Dc, POINT* Pos);
BOOL Polyline(HDC Dc, const POINT* Points, int Count);
BOOL PolylineTo(HDC Dc, const POINT* Points, int Count);
BOOL Polygon(HDC Dc, const POINT* Points, int Count);
BOOL PolyPolygon(HDC Dc, const POINT* Points, const int* Counts, int Polygons);
BOOL Rectangle(HDC Dc, int Left, int Top, int Right, int Bottom);
BOOL RoundRect(HDC Dc, int Left, int Top, int Right, int Bottom, int EllipseW, int EllipseH);
BOOL Ellipse(HDC Dc, int Left, int Top, int Right, int Bottom);
BOOL Arc(HDC Dc, int Left, int Top, int Right, int Bottom, int XStart, int YStart, int XEnd,
         int YEnd);
BOOL Pie(HDC Dc, int Left, int Top, int Right, int Bottom, int XStart, int YStart, int XEnd,
         int YEnd);
BOOL Chord(HDC Dc, int Left, int Top, int Right, int Bottom, int XStart, int YStart, int XEnd,
           int YEnd);
COLORREF SetPixel(HDC Dc, int X, int Y, COLORREF Color);
BOOL SetPixelV(HDC Dc, int X, int Y, COLORREF Color);
COLORREF GetPixel(HDC Dc, int X, int Y);       // CLR_INVALID outside what the DC can see

// Rectangles drawn with a brush (no pen, the DC's raster operation ignored).
int FillRect(HDC Dc, const RECT* Rect, HBRUSH Brush);   // a brush or (HBRUSH)(COLOR_x + 1)
int FrameRect(HDC Dc, const RECT* Rect, HBRUSH Brush);
BOOL InvertRect(HDC Dc, const RECT* Rect);
BOOL DrawFocusRect(HDC Dc, const RECT* Rect);  // XOR dots: drawing it twice restores the pixels
BOOL DrawEdge(HDC Dc, RECT* Rect, UINT Edge, UINT Flags);
BOOL DrawFrameControl(HDC Dc, RECT* Rect, UINT Type, UINT State);

// ---- Blits --------------------------------------------------------------------------------

BOOL PatBlt(HDC Dc, int X, int Y, int Width, int Height, DWORD Rop);
BOOL BitBlt(HDC Dest, int X, int Y, int Width, int Height, HDC Src, int XSrc, int YSrc, DWORD Rop);
BOOL StretchBlt(HDC Dest, int X, int Y, int Width, int Height, HDC Src, int XSrc, int YSrc,
                int SrcWidth, int SrcHeight, DWORD Rop);
BOOL TransparentBlt(HDC Dest, int X, int Y, int Width, int Height, HDC Src, int XSrc, int YSrc,
                    int SrcWidth, int SrcHeight, UINT TransparentColor);
BOOL MaskBlt(HDC Dest, int X, int Y, int Width, int Height, HDC Src, int XSrc, int YSrc,
             HBITMAP Mask, int XMask, int YMask, DWORD Rop);

// ---- Text ---------------------------------------------------------------------------------
// Strings are UTF-8; a length of -1 means up to the terminating zero.

BOOL TextOut(HDC Dc, int X, int Y, LPCSTR Text, int Length);
// Dx, when given, has one advance per code point.
BOOL ExtTextOut(HDC Dc, int X, int Y, UINT Options, const RECT* Rect, LPCSTR Text, UINT Length,
                const int* Dx);
int DrawText(HDC Dc, LPCSTR Text, int Length, RECT* Rect, UINT Format);
BOOL GetTextExtentPoint32(HDC Dc, LPCSTR Text, int Length, SIZE* Size);
BOOL GetTextExtentExPoint(HDC Dc, LPCSTR Text, int Length, int MaxExtent, int* Fit, int* Dx,
                          SIZE* Size);         // Dx: cumulative widths, one per code point
BOOL GetTextMetrics(HDC Dc, TEXTMETRIC* Metrics);
int GetTextFace(HDC Dc, int Count, LPSTR FaceName);
BOOL GetCharWidth32(HDC Dc, UINT First, UINT Last, int* Widths);

}  // namespace fw
