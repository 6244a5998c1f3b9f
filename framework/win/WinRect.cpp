// The classic rectangle helpers on RECT pointers (half-open: Right and Bottom lie outside).
// Empty results are all zero, as the classic helpers leave them; offsets and inflation saturate
// at the int range (TRect's arithmetic) rather than overflow.
#include <algorithm>

#include "framework/win/WinUser.h"

namespace fw {

BOOL SetRect(RECT* R, int Left, int Top, int Right, int Bottom) {
  if (!R) return FALSE;
  *R = {Left, Top, Right, Bottom};
  return TRUE;
}

BOOL SetRectEmpty(RECT* R) { return SetRect(R, 0, 0, 0, 0); }

BOOL CopyRect(RECT* Dst, const RECT* Src) {
  if (!Dst || !Src) return FALSE;
  *Dst = *Src;
  return TRUE;
}

BOOL InflateRect(RECT* R, int DX, int DY) {
  if (!R) return FALSE;
  *R = R->Inflate(DX, DY);
  return TRUE;
}

BOOL OffsetRect(RECT* R, int DX, int DY) {
  if (!R) return FALSE;
  *R = R->Offset(DX, DY);
  return TRUE;
}

BOOL IsRectEmpty(const RECT* R) { return !R || R->IsEmpty() ? TRUE : FALSE; }

BOOL PtInRect(const RECT* R, POINT P) { return R && R->Contains(P) ? TRUE : FALSE; }

BOOL EqualRect(const RECT* A, const RECT* B) { return A && B && *A == *B ? TRUE : FALSE; }

BOOL IntersectRect(RECT* Dst, const RECT* A, const RECT* B) {
  if (!Dst || !A || !B) return FALSE;
  *Dst = IntersectRect(*A, *B);
  return Dst->IsEmpty() ? FALSE : TRUE;
}

BOOL UnionRect(RECT* Dst, const RECT* A, const RECT* B) {
  if (!Dst || !A || !B) return FALSE;
  *Dst = UnionRect(*A, *B);
  return Dst->IsEmpty() ? FALSE : TRUE;
}

// A minus B when that is a rectangle (B covers A fully along one axis), else A.
BOOL SubtractRect(RECT* Dst, const RECT* A, const RECT* B) {
  if (!Dst || !A || !B) return FALSE;
  TRect R = *A;
  const TRect Cut = IntersectRect(*A, *B);
  if (!Cut.IsEmpty()) {
    if (Cut.Top == R.Top && Cut.Bottom == R.Bottom) {
      if (Cut.Left == R.Left) R.Left = Cut.Right;
      else if (Cut.Right == R.Right) R.Right = Cut.Left;
    } else if (Cut.Left == R.Left && Cut.Right == R.Right) {
      if (Cut.Top == R.Top) R.Top = Cut.Bottom;
      else if (Cut.Bottom == R.Bottom) R.Bottom = Cut.Top;
    }
  }
  *Dst = R.IsEmpty() ? TRect{} : R;
  return Dst->IsEmpty() ? FALSE : TRUE;
}

}  // namespace fw
