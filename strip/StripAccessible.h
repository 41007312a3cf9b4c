// The strip as a screen reader finds it: a list of five page tabs, the visible one selected,
// and the visible tab's filled slots as buttons named by their programs, each where it is drawn.
#pragma once

#include <windows.h>

#include <functional>

#include "core/SlotGrid.h"
#include "strip/StripGeometry.h"
#include "win/Accessible.h"

namespace quorvel::win {

class StripAccessible final : public AccessibleSource {
 public:
  struct Actions {
    // A part's default action: shows a tab, starts a slot's program. Called while a reader
    // waits, so it only asks for the work to be done.
    std::function<void(const Hit&)> act;
    // Takes the keyboard focus to a filled slot of the visible tab.
    std::function<void(int slot)> focus;
  };

  // `focus` is the strip's keyboard focus, read at every question.
  StripAccessible(const SlotGrid& grid, const StripGeometry& geometry, const Hit& focus,
                  Actions actions);
  void SetWindow(HWND window) { window_ = window; }

  // The part of a tab's header (Hit::Kind::Header) or of a slot; -1 for anything else.
  static int PartOf(const Hit& hit);

  HWND Window() const override { return window_; }
  AccessiblePart Whole() const override;
  int PartCount() const override;
  AccessiblePart Part(int index) const override;
  int FocusedPart() const override;
  int SelectedPart() const override;
  bool DoDefaultAction(int part) override;
  bool Select(int part, long flags) override;

 private:
  int Filled() const;

  const SlotGrid& grid_;
  const StripGeometry& geometry_;
  const Hit& focus_;
  Actions actions_;
  HWND window_ = nullptr;
};

}  // namespace quorvel::win
