#include "about/MemoAccessible.h"

#include "about/ReadOnlyMemo.h"
#include "core/Decimal.h"
#include "core/Texts.h"

namespace quorvel::win {

namespace {

// Where a bar stands, as the system's bars tell it: 0 at the start, 100 at the end.
std::u16string Percent(const ScrollMetrics& m) {
  const int most = MaxScrollPosition(m);
  return Decimal(most > 0 ? m.position * 100 / most : 0);
}

}  // namespace

HWND MemoAccessible::Window() const {
  return memo_.Handle();
}

AccessiblePart MemoAccessible::Whole() const {
  AccessiblePart whole;
  whole.role = ROLE_SYSTEM_TEXT;
  whole.name = texts::kGuideName;
  whole.value = memo_.Lines().Text();
  whole.state = STATE_SYSTEM_READONLY | STATE_SYSTEM_FOCUSABLE;
  RECT client{};
  GetClientRect(memo_.Handle(), &client);
  whole.area = {client.left, client.top, client.right, client.bottom};
  return whole;
}

AccessiblePart MemoAccessible::Part(int index) const {
  const bool vertical = index == 0;
  const auto& place = vertical ? memo_.Layout().vertical : memo_.Layout().horizontal;
  AccessiblePart bar;
  bar.role = ROLE_SYSTEM_SCROLLBAR;
  bar.name = vertical ? texts::kVerticalBarName : texts::kHorizontalBarName;
  bar.value = Percent(vertical ? memo_.VerticalMetrics() : memo_.HorizontalMetrics());
  bar.state = place ? 0 : STATE_SYSTEM_INVISIBLE;  // shown only where the text overflows
  bar.area = place.value_or(Rect{});
  return bar;
}

}  // namespace quorvel::win
