#include "about/AboutPainter.h"

#include <algorithm>

#include "about/AboutLayout.h"
#include "about/PictureLayout.h"
#include "gfx/Raster.h"
#include "win/ColorRef.h"

namespace quorvel::win {

namespace {

// A framed view: `fill` inside a one-pixel line, corners of `radius`.
void PaintFrame(Raster& r, const Rect& box, int radius, const Paint& fill, int dpi,
                std::uint32_t stroke) {
  const RectF b = ToRectF(box);
  const double width = DpiFactor(dpi), outer = ScaleToDpi(radius, dpi);
  r.FillRoundRect(b.Inset(width), CornerRadii::All(std::max(outer - width, 0.0)), fill);
  r.StrokeRoundRect(b, CornerRadii::All(outer), stroke, width);
}

void PaintPicture(Raster& r, const SlotPicture& picture, const RectF& at, const Rect& clip) {
  r.SetClip(clip);
  r.DrawPicture(at, picture.View(), Sampling::Average);
  r.ResetClip();
}

void PaintLabel(HDC dc, const Rect& box, const std::wstring& text, HFONT font,
                std::uint32_t colour) {
  RECT r{box.Left, box.Top, box.Right, box.Bottom};
  const SelectGuard f(dc, font);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, ToColorRef(colour));
  DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &r,
            DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
}

}  // namespace

void PaintAbout(LayeredCanvas& canvas, const AboutScene& s) {
  Raster r = canvas.Surface();
  const Look& look = s.look;
  r.Fill({0, 0, r.Width(), r.Height()}, look.aboutBackground);

  const Rect emblemView = ScaleToDpi(kEmblemView, s.dpi);
  PaintFrame(r, emblemView, 2, look.emblemViewFill, s.dpi, look.viewStroke);
  if (s.emblem) {
    // Centred at its picture scale in the view's padding; the view has no scroll bars.
    const int pad = ScaleToDpi(2, s.dpi);
    const Rect inner{emblemView.Left + pad, emblemView.Top + pad, emblemView.Right - pad,
                     emblemView.Bottom - pad};
    const double scale = s.emblemScale * s.dpi / kBaseDpi;
    PaintPicture(r, *s.emblem,
                 CentredAtScale(ToRectF(inner), s.emblem->Width(), s.emblem->Height(), scale),
                 inner);
  }

  const Rect shotView = ScaleToDpi(kScreenshotView, s.dpi);
  PaintFrame(r, shotView, 3,
             Paint(Paint::Direction::Down, {{0, look.screenshotTop},
                                            {look.screenshotFlatFrom, look.screenshotBottom},
                                            {1, look.screenshotBottom}}),
             s.dpi, look.viewStroke);
  if (s.screenshot) {
    const int inset = ScaleToDpi(3, s.dpi);
    const Rect inner{shotView.Left + inset, shotView.Top + inset, shotView.Right - inset,
                     shotView.Bottom - inset};
    PaintPicture(r, *s.screenshot,
                 FitCentred(ToRectF(inner), s.screenshot->Width(), s.screenshot->Height()), inner);
  }

  PaintLabel(canvas.Dc(), ScaleToDpi(kVersionLabel, s.dpi), s.version, s.versionFont,
             look.labelText);
  PaintLabel(canvas.Dc(), ScaleToDpi(kRightsLabel, s.dpi), s.rights, s.rightsFont, look.labelText);
  GdiFlush();
}

}  // namespace quorvel::win
