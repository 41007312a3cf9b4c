#include "tray/TrayCallback.h"

namespace quorvel {

namespace {

constexpr std::uint32_t kMouseMove = 0x0200, kLeftButtonDown = 0x0201, kLeftButtonUp = 0x0202,
                        kRightButtonDown = 0x0204, kRightButtonUp = 0x0205;
constexpr std::uint32_t kContextMenu = 0x007B;
constexpr std::uint32_t kSelect = 0x0400, kKeySelect = 0x0401;  // NIN_SELECT, NIN_KEYSELECT
constexpr std::uint32_t kPopupOpen = 0x0406, kPopupClose = 0x0407;

std::uint32_t Low32(std::int64_t lParam) {
  return static_cast<std::uint32_t>(static_cast<std::uint64_t>(lParam));
}

// The anchor's coordinates are signed: a screen left of or above the primary one.
int Signed16(std::uint64_t v) {
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(v & 0xFFFF));
}

}  // namespace

TrayAction TrayActionFor(unsigned message, std::uint64_t wParam, std::int64_t lParam) {
  if (message != TRAY_CALLBACK || wParam != kTrayIconId)
    return TrayAction::None;
  switch (Low32(lParam)) {
    case kLeftButtonDown:
      return TrayAction::ToggleStrip;
    case kRightButtonDown:
      return TrayAction::OpenMenu;
    default:
      return TrayAction::None;
  }
}

TrayDecision TrayCallbacks::Take(unsigned message, std::uint64_t wParam, std::int64_t lParam) {
  if (message != TRAY_CALLBACK)
    return {};
  const std::uint32_t low = Low32(lParam);
  // A mouse message is below 0x10000, so the form without a version has 0 in the high word.
  if ((low >> 16) != kTrayIconId)
    return {TrayActionFor(message, wParam, lParam)};
  const std::uint32_t event = low & 0xFFFF;
  const bool leftPressed = leftPressed_, rightPressed = rightPressed_;
  if (event != kMouseMove && event != kPopupOpen && event != kPopupClose &&
      event != kLeftButtonUp && event != kRightButtonUp) {
    leftPressed_ = rightPressed_ = false;
  }
  switch (event) {
    case kLeftButtonDown:
      leftPressed_ = true;
      return {TrayAction::ToggleStrip};
    case kRightButtonDown:
      rightPressed_ = true;
      return {TrayAction::OpenMenu};
    case kSelect:
      return leftPressed ? TrayDecision{} : TrayDecision{TrayAction::ToggleForKeys};
    case kKeySelect:
      return {TrayAction::ToggleForKeys};
    case kContextMenu:
      if (rightPressed)
        return {};
      return {TrayAction::MenuAtAnchor, Signed16(wParam), Signed16(wParam >> 16)};
    default:
      return {};
  }
}

}  // namespace quorvel
