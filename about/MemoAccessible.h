// The guide's text box as a screen reader finds it: a read-only text whose value is the whole
// guide, with its two scroll bars.
#pragma once

#include "win/Accessible.h"

namespace quorvel::win {

class ReadOnlyMemo;

class MemoAccessible final : public AccessibleSource {
 public:
  explicit MemoAccessible(const ReadOnlyMemo& memo) : memo_(memo) {}

  HWND Window() const override;
  AccessiblePart Whole() const override;
  int PartCount() const override { return 2; }  // the vertical bar, the horizontal bar
  AccessiblePart Part(int index) const override;

 private:
  const ReadOnlyMemo& memo_;
};

}  // namespace quorvel::win
