// The About window as a screen reader finds it: its emblem, its two labels and its screenshot,
// which are drawn and no windows of their own, each named, and the guide's text box.
#pragma once

#include <string>

#include "about/ClientScroll.h"
#include "win/Accessible.h"

namespace quorvel::win {

class AboutAccessible final : public AccessibleSource {
 public:
  // Read at every question: the window's DPI, its scroll offset and the labels' texts.
  AboutAccessible(const int& dpi, const ClientScroll& scroll, const std::u16string& version,
                  const std::u16string& rights)
      : dpi_(dpi), scroll_(scroll), version_(version), rights_(rights) {}
  void SetWindows(HWND window, HWND guide) {
    window_ = window;
    guide_ = guide;
  }

  HWND Window() const override { return window_; }
  AccessiblePart Whole() const override;
  int PartCount() const override { return 5; }
  AccessiblePart Part(int index) const override;

 private:
  const int& dpi_;
  const ClientScroll& scroll_;
  const std::u16string& version_;
  const std::u16string& rights_;
  HWND window_ = nullptr, guide_ = nullptr;
};

}  // namespace quorvel::win
