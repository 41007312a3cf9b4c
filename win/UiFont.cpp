#include "win/UiFont.h"

#include "gfx/Dpi.h"

namespace quorvel::win {

namespace {

int CALLBACK FoundFace(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM found) {
  *reinterpret_cast<bool*>(found) = true;
  return 0;
}

}  // namespace

std::wstring UiFaceName() {
  // A memory DC lists the same fonts and, unlike the screen's, costs the display nothing.
  const UniqueDc dc(CreateCompatibleDC(nullptr));
  for (const wchar_t* face : {L"Yu Gothic UI", L"Meiryo UI", L"MS UI Gothic"}) {
    LOGFONTW lf{};
    lf.lfCharSet = DEFAULT_CHARSET;
    wcsncpy_s(lf.lfFaceName, LF_FACESIZE, face, LF_FACESIZE - 1);
    bool found = false;
    EnumFontFamiliesExW(dc.get(), &lf, FoundFace, reinterpret_cast<LPARAM>(&found), 0);
    if (found)
      return face;
  }
  return L"MS UI Gothic";
}

UniqueFont CreateUiFont(int dpi, int logicalHeight) {
  return UniqueFont(CreateFontW(-ScaleToDpi(logicalHeight, dpi), 0, 0, 0, FW_NORMAL, FALSE, FALSE,
                                FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                                CLEARTYPE_QUALITY, DEFAULT_PITCH, UiFaceName().c_str()));
}

}  // namespace quorvel::win
