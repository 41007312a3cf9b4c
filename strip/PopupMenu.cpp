#include "strip/PopupMenu.h"

#include "strip/MenuPainter.h"
#include "win/Utf16.h"

namespace quorvel::win {

PopupMenu::PopupMenu() : menu_(CreatePopupMenu()) {
  for (std::size_t i = 0; i < captions_.size(); ++i)
    captions_[i] = kMenuItems[i].caption;
  // Ordinary items, the dashed one included: choosing it closes the menu and does nothing. The
  // id is the command; the caption is read when the item is drawn.
  for (UINT id = 1; id <= captions_.size(); ++id) {
    Describe(id - 1);
    AppendMenuW(menu_.get(), MF_OWNERDRAW, id,
                reinterpret_cast<LPCWSTR>(ItemData(MenuCommand(id))));
  }
  SetLook(look_);
}

void PopupMenu::SetLook(const Look& look) {
  if (background_ && look == look_)
    return;
  look_ = look;
  // What shows round the items (the system's frame) is the menu's background.
  UniqueBrush background(CreateSolidBrush(ToColorRef(look_.menuBackground)));
  MENUINFO info{};
  info.cbSize = sizeof info;
  info.fMask = MIM_BACKGROUND;
  info.hbrBack = background.get();
  SetMenuInfo(menu_.get(), &info);
  background_ = std::move(background);  // the old brush goes once the menu no longer has it
}

void PopupMenu::SetCaptions(const MenuCaptions& captions) {
  captions_ = captions;
  // Renewed so that the system measures the items again with their new captions.
  for (UINT id = 1; id <= captions_.size(); ++id) {
    Describe(id - 1);
    ModifyMenuW(menu_.get(), id, MF_BYCOMMAND | MF_OWNERDRAW, id,
                reinterpret_cast<LPCWSTR>(ItemData(MenuCommand(id))));
  }
}

ULONG_PTR PopupMenu::ItemData(MenuCommand item) const {
  return reinterpret_cast<ULONG_PTR>(&items_[static_cast<std::size_t>(item) - 1]);
}

void PopupMenu::Describe(std::size_t index) {
  Item& item = items_[index];
  item.text = ToWide(captions_[index]);
  item.msaa.dwMSAASignature = static_cast<DWORD>(MSAA_MENU_SIG);
  item.msaa.cchWText = static_cast<DWORD>(item.text.size());
  item.msaa.pszWText = item.text.data();
}

const std::u16string& PopupMenu::Caption(MenuCommand item) const {
  return captions_[static_cast<std::size_t>(item) - 1];
}

// Menus open to the left of their point where the user's system says so (right-handed pen use,
// right-to-left habits).
UINT PopupMenu::Alignment() {
  return GetSystemMetrics(SM_MENUDROPALIGNMENT) ? TPM_RIGHTALIGN : TPM_LEFTALIGN;
}

std::optional<MenuCommand> PopupMenu::Track(HWND owner, POINT at) {
  // A menu closes on a click elsewhere only while its owner is the foreground window.
  SetForegroundWindow(owner);
  const UINT chosen = static_cast<UINT>(TrackPopupMenuEx(
      menu_.get(), TPM_RETURNCMD | TPM_NONOTIFY | Alignment(), at.x, at.y, owner, nullptr));
  // The system's advice for menus of notification-area icons: a message makes the owner
  // process the menu's end before the next press.
  PostMessageW(owner, WM_NULL, 0, 0);
  if (chosen < 1 || chosen > captions_.size())
    return std::nullopt;
  return static_cast<MenuCommand>(chosen);
}

int PopupMenu::IndexOf(ULONG_PTR itemData) const {
  for (std::size_t i = 0; i < items_.size(); ++i) {
    if (itemData == reinterpret_cast<ULONG_PTR>(&items_[i]))
      return static_cast<int>(i);
  }
  return -1;
}

std::optional<LRESULT> PopupMenu::HandleMessage(HWND owner, UINT msg, LPARAM lp, HFONT font,
                                                int dpi) {
  if (msg == WM_MEASUREITEM && Measure(*reinterpret_cast<MEASUREITEMSTRUCT*>(lp), owner, font, dpi))
    return TRUE;
  if (msg == WM_DRAWITEM && Draw(*reinterpret_cast<const DRAWITEMSTRUCT*>(lp), font, dpi))
    return TRUE;
  return std::nullopt;
}

bool PopupMenu::Measure(MEASUREITEMSTRUCT& m, HWND owner, HFONT font, int dpi) const {
  const int index = m.CtlType == ODT_MENU ? IndexOf(m.itemData) : -1;
  if (index < 0)
    return false;
  const ScreenDc screen(owner);
  const SIZE size = MeasureMenuItem(screen.get(), font, items_[index].text, dpi);
  m.itemWidth = static_cast<UINT>(size.cx);
  m.itemHeight = static_cast<UINT>(size.cy);
  return true;
}

bool PopupMenu::Draw(const DRAWITEMSTRUCT& d, HFONT font, int dpi) {
  const int index = d.CtlType == ODT_MENU ? IndexOf(d.itemData) : -1;
  if (index < 0)
    return false;
  const HBITMAP glyph =
      glyphs_.At(kMenuItems[static_cast<std::size_t>(index)].imageIndex, MenuGlyphSide(dpi));
  DrawMenuItem(d, font, items_[index].text, dpi, glyph, look_);
  return true;
}

}  // namespace quorvel::win
