// The text box's look: a rounded dark frame, the text with its orange-lit selection, the two
// scroll bars and the size grip between them. Drawn whole into a bitmap, then shown at once.
#include <algorithm>

#include "about/AboutLayout.h"
#include "about/ReadOnlyMemo.h"
#include "about/ScrollBarPainter.h"
#include "win/ColorRef.h"
#include "win/PaintGuards.h"
#include "win/Utf16.h"

namespace quorvel::win {

void ReadOnlyMemo::Paint(HDC target) {
  RECT client{};
  GetClientRect(Handle(), &client);
  LayeredCanvas canvas(client.right, client.bottom);
  if (!canvas.Pixels())
    return;
  Raster raster = canvas.Surface();
  // The window's background shows at the rounded corners.
  raster.Fill({0, 0, raster.Width(), raster.Height()}, look_.aboutBackground);
  const RectF frame{0, 0, double(client.right), double(client.bottom)};
  const double radius = Scale(2), stroke = DpiFactor(dpi_);
  raster.FillRoundRect(frame.Inset(stroke), CornerRadii::All(std::max(radius - stroke, 0.0)),
                       look_.memoFill);
  raster.StrokeRoundRect(frame, CornerRadii::All(radius), look_.memoStroke, stroke);

  PaintText(canvas, raster);
  GdiFlush();  // the text is in the pixels before they are drawn on directly again

  if (layout_.vertical)
    PaintScrollBar(raster, vertical_, VerticalMetrics(), verticalInput_.Hot(), dpi_, look_);
  if (layout_.horizontal)
    PaintScrollBar(raster, horizontal_, HorizontalMetrics(), horizontalInput_.Hot(), dpi_, look_);
  if (layout_.corner) {
    // The bars' background runs on into the corner, under the grip.
    const Rect& c = *layout_.corner;
    raster.Fill(c, look_.scrollBarBackground);
    if (grip_ && grip_->Width() > 0 && grip_->Height() > 0) {
      // At its own size, on whole pixels, so that its dots stay sharp.
      const int left = c.Left + (c.Right - c.Left - grip_->Width()) / 2;
      const int top = c.Top + (c.Bottom - c.Top - grip_->Height()) / 2;
      raster.SetClip(c);
      raster.DrawPicture(
          {double(left), double(top), double(left + grip_->Width()), double(top + grip_->Height())},
          grip_->View(), Sampling::Average);
      raster.ResetClip();
    }
  }

  if (target) {
    BitBlt(target, 0, 0, canvas.Width(), canvas.Height(), canvas.Dc(), 0, 0, SRCCOPY);
    return;
  }
  const PaintGuard paint(Handle());
  BitBlt(paint.Dc(), 0, 0, canvas.Width(), canvas.Height(), canvas.Dc(), 0, 0, SRCCOPY);
}

void ReadOnlyMemo::SetLook(const Look& look) {
  if (look == look_)
    return;
  look_ = look;
  if (Handle())
    InvalidateRect(Handle(), nullptr, FALSE);
}

void ReadOnlyMemo::PaintText(LayeredCanvas& canvas, Raster& raster) const {
  const Rect& v = layout_.view;
  if (v.Right <= v.Left || v.Bottom <= v.Top)
    return;
  const int left = v.Left + Scale(kMarginX) - scrollX_;
  const int top = v.Top + Scale(kMarginY) - scrollY_;
  const int first = std::max((v.Top - top) / lineHeight_, 0);
  const int last = std::min((v.Bottom - top) / lineHeight_, lines_.Count() - 1);

  // The selection under the text; a selected line break shows as a little more.
  raster.SetClip(v);
  const TextPos from = selection_.Start(), to = selection_.End();
  const int lineBreak = std::max(lineHeight_ / 3, 1);
  for (int line = std::max(first, from.line);
       !selection_.Empty() && line <= std::min(last, to.line); ++line) {
    const std::vector<int>& x = extents_[line];
    const int begin = line == from.line ? from.column : 0;
    const int end = line == to.line ? to.column : static_cast<int>(x.size()) - 1;
    const int extra = line < to.line ? lineBreak : 0;
    const int y = top + line * lineHeight_;
    raster.Blend({left + x[begin], y, left + x[end] + extra, y + lineHeight_}, look_.selection);
  }
  raster.ResetClip();

  const HDC dc = canvas.Dc();
  const SelectGuard f(dc, font_.get());
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, ToColorRef(look_.memoText));
  const RECT clip{v.Left, v.Top, v.Right, v.Bottom};
  for (int line = first; line <= last; ++line) {
    const std::wstring text = ToWide(lines_.Line(line));
    if (text.empty())
      continue;
    // Each character where it was measured, so that selection and caret line up with it.
    const std::vector<int>& x = extents_[line];
    std::vector<INT> advances(text.size());
    for (size_t i = 0; i < text.size(); ++i)
      advances[i] = x[i + 1] - x[i];
    ExtTextOutW(dc, left, top + line * lineHeight_, ETO_CLIPPED, &clip, text.c_str(),
                static_cast<UINT>(text.size()), advances.data());
  }
}

}  // namespace quorvel::win
