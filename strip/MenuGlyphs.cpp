#include "strip/MenuGlyphs.h"

#include <algorithm>
#include <cstring>

#include "gfx/Raster.h"
#include "resources/ResourceIds.h"
#include "win/ResourcePictures.h"
#include "win/TopDownDib.h"

namespace quorvel::win {

namespace {

constexpr int kGlyphCount = 5;

UniqueBitmap MakeBitmap(const std::vector<std::uint32_t>& pixels, int side) {
  BITMAPINFO bi = TopDown32(side, side);
  void* bits = nullptr;
  UniqueBitmap bitmap(CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &bits, nullptr, 0));
  if (!bitmap || !bits || pixels.size() != static_cast<std::size_t>(side) * side)
    return nullptr;  // the item is drawn without its glyph
  std::memcpy(bits, pixels.data(), pixels.size() * sizeof(std::uint32_t));
  return bitmap;
}

}  // namespace

std::vector<std::uint32_t> ScaledGlyph(const SlotPicture& picture, int glyph, int side) {
  std::vector<std::uint32_t> out(static_cast<std::size_t>(side) * side, 0);
  const int have = std::min({glyph, picture.Width(), picture.Height()});
  if (have <= 0 || side <= 0)
    return out;
  PictureView square = picture.View();
  square.width = square.height = have;
  Raster(out.data(), side, side)
      .DrawPicture({0, 0, double(side), double(side)}, square, Sampling::Sharp);
  return out;
}

MenuGlyphs::MenuGlyphs(std::vector<std::shared_ptr<const SlotPicture>> pictures)
    : pictures_(std::move(pictures)) {}

MenuGlyphs MenuGlyphs::FromResources() {
  return MenuGlyphs(Source([](int i) { return LoadPictureResource(IDR_GLYPH_FIRST + i); }));
}

HBITMAP MenuGlyphs::At(int index, int side) {
  if (source_) {
    for (int i = 0; i < kGlyphCount; ++i)
      pictures_.push_back(source_(i));
    source_ = nullptr;
  }
  if (index < 0 || index >= static_cast<int>(pictures_.size()) || !pictures_[index] || side <= 0)
    return nullptr;
  if (side != madeSide_) {
    made_.clear();
    made_.resize(pictures_.size());
    madeSide_ = side;
  }
  if (!made_[index])
    made_[index] = MakeBitmap(ScaledGlyph(*pictures_[index], kGlyphSize, side), side);
  return made_[index].get();
}

}  // namespace quorvel::win
