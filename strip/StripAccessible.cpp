#include "strip/StripAccessible.h"

#include "core/Decimal.h"
#include "core/Shortcuts.h"
#include "core/Texts.h"

namespace quorvel::win {

namespace {

constexpr char16_t kStripName[] = u"Quorvel";

}  // namespace

StripAccessible::StripAccessible(const SlotGrid& grid, const StripGeometry& geometry,
                                 const Hit& focus, Actions actions)
    : grid_(grid), geometry_(geometry), focus_(focus), actions_(std::move(actions)) {}

int StripAccessible::PartOf(const Hit& hit) {
  if (hit.kind == Hit::Kind::Header)
    return hit.index;
  if (hit.kind == Hit::Kind::Slot)
    return kTabCount + hit.index;
  return -1;
}

int StripAccessible::Filled() const {
  return grid_.LastSlot[grid_.CurrentTab] + 1;
}

AccessiblePart StripAccessible::Whole() const {
  AccessiblePart whole;
  whole.role = ROLE_SYSTEM_PAGETABLIST;
  whole.name = kStripName;
  whole.state = STATE_SYSTEM_FOCUSABLE;
  whole.area = geometry_.TabControl();
  return whole;
}

int StripAccessible::PartCount() const {
  return kTabCount + Filled();
}

AccessiblePart StripAccessible::Part(int index) const {
  AccessiblePart part;
  if (index < kTabCount) {
    const TabItem& tab = grid_.TabItems[index];
    part.role = ROLE_SYSTEM_PAGETAB;
    part.name = tab.Text;
    part.description = tab.Hint;
    part.defaultAction = texts::kShowTabAction;
    part.shortcut = Decimal(index + 1);  // the number key that shows it
    part.state = STATE_SYSTEM_FOCUSABLE | STATE_SYSTEM_SELECTABLE |
                 (index == grid_.CurrentTab ? STATE_SYSTEM_SELECTED : 0);
    part.area = geometry_.Header(index);
    return part;
  }
  const int slot = index - kTabCount;
  const std::u16string& path = grid_.SlotImages[grid_.CurrentTab][slot].SlotPath;
  part.role = ROLE_SYSTEM_PUSHBUTTON;
  part.name = ProgramName(path);
  part.description = path;
  part.defaultAction = texts::kStartAction;
  part.state = STATE_SYSTEM_FOCUSABLE;
  part.area = geometry_.VisibleSlot(slot).value_or(Rect{});
  return part;
}

int StripAccessible::FocusedPart() const {
  return PartOf(focus_);
}

int StripAccessible::SelectedPart() const {
  return grid_.CurrentTab;
}

bool StripAccessible::DoDefaultAction(int part) {
  if (part < 0 || part >= PartCount())
    return false;
  actions_.act(part < kTabCount ? Hit{Hit::Kind::Header, part}
                                : Hit{Hit::Kind::Slot, part - kTabCount});
  return true;
}

// A tab is selected by showing it; a slot takes the focus.
bool StripAccessible::Select(int part, long flags) {
  if (part < 0 || part >= PartCount())
    return false;
  if (part < kTabCount) {
    if (!(flags & (SELFLAG_TAKESELECTION | SELFLAG_TAKEFOCUS)))
      return false;
    actions_.act({Hit::Kind::Header, part});
    return true;
  }
  if (!(flags & SELFLAG_TAKEFOCUS))
    return false;
  actions_.focus(part - kTabCount);
  return true;
}

}  // namespace quorvel::win
