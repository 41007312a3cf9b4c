#include "about/AboutAccessible.h"

#include "about/AboutLayout.h"
#include "core/Texts.h"

namespace quorvel::win {

AccessiblePart AboutAccessible::Whole() const {
  AccessiblePart whole;
  whole.name = u"About Quorvel";
  RECT client{};
  GetClientRect(window_, &client);
  whole.area = {client.left, client.top, client.right, client.bottom};
  return whole;
}

AccessiblePart AboutAccessible::Part(int index) const {
  struct Drawn {
    long role;
    const Rect& place;
    std::u16string name;
  };
  AccessiblePart part;
  if (index == 4) {
    part.role = ROLE_SYSTEM_TEXT;
    part.window = guide_;
    return part;
  }
  const Drawn drawn[] = {
      {ROLE_SYSTEM_GRAPHIC, kEmblemView, texts::kEmblemName},
      {ROLE_SYSTEM_STATICTEXT, kVersionLabel, version_},
      {ROLE_SYSTEM_STATICTEXT, kRightsLabel, rights_},
      {ROLE_SYSTEM_GRAPHIC, kScreenshotView, texts::kScreenshotName},
  };
  const Drawn& d = drawn[index];
  part.role = d.role;
  part.name = d.name;
  part.state = STATE_SYSTEM_READONLY;
  const Rect r = ScaleToDpi(d.place, dpi_);
  const POINT offset = scroll_.Offset();
  part.area = {r.Left - offset.x, r.Top - offset.y, r.Right - offset.x, r.Bottom - offset.y};
  return part;
}

}  // namespace quorvel::win
