// The window base: a window goes while its object is whole, no message reaches an object that is
// gone, and a failure in creation fails the creation and says why.
#include <windows.h>

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "strip/Tooltips.h"
#include "win/Window.h"

namespace quorvel::win {
namespace {

constexpr wchar_t kClass[] = L"QuorvelWindowTestProbe";

// What the probe saw: messages that came after its members were gone, and whether its
// WM_DESTROY found it whole.
struct Life {
  int lateMessages = 0;
  bool destroyedWhole = false;
};

class Probe : public Window<Probe> {
 public:
  enum class Teardown { ByTheBase, Explicit };

  Probe(Life& life, Teardown teardown, UINT failAt = ~0u)
      : member_(life), teardown_(teardown), failAt_(failAt) {
    Register(GetModuleHandleW(nullptr), kClass, 0);
    Create(0, kClass, L"probe", WS_POPUP, 0, 0, 10, 10, GetModuleHandleW(nullptr));
  }
  ~Probe() {
    if (teardown_ == Teardown::Explicit)
      Destroy();
  }

  LRESULT HandleMessage(UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == failAt_)
      throw std::runtime_error("the probe failed on purpose");
    if (member_.gone)
      ++member_.life.lateMessages;
    else if (msg == WM_DESTROY)
      member_.life.destroyedWhole = true;
    return Default(msg, wp, lp);
  }

 private:
  // Says when it has been destroyed, as a std::function or a canvas would by going away.
  struct Member {
    explicit Member(Life& l) : life(l) {}
    ~Member() { gone = true; }
    Life& life;
    bool gone = false;
  };
  Member member_;
  Teardown teardown_;
  UINT failAt_;
};

TEST(Window, NoMessageReachesAnObjectWhoseMembersAreGone) {
  for (const auto teardown : {Probe::Teardown::ByTheBase, Probe::Teardown::Explicit}) {
    Life life;
    HWND hwnd = nullptr;
    {
      Probe probe(life, teardown);
      hwnd = probe.Handle();
      ASSERT_NE(hwnd, nullptr);
    }
    EXPECT_FALSE(IsWindow(hwnd));
    EXPECT_EQ(life.lateMessages, 0);
    // The explicit teardown runs while the object is whole; the base's runs without it.
    EXPECT_EQ(life.destroyedWhole, teardown == Probe::Teardown::Explicit);
  }
}

TEST(Window, AFailureInCreationFailsItAndSaysWhy) {
  for (const UINT failAt : {WM_NCCREATE, WM_CREATE}) {
    SCOPED_TRACE(failAt);
    Life life;
    const Probe probe(life, Probe::Teardown::Explicit, failAt);
    EXPECT_EQ(probe.Handle(), nullptr);
    EXPECT_NE(probe.CreationFailure().find(L"the probe failed on purpose"), std::wstring::npos);
    EXPECT_EQ(FindWindowW(kClass, nullptr), nullptr) << "no half-made window is left";
  }
}

// The system destroys the tooltip control with its owner; the tooltips know, and never destroy
// it again.
TEST(Window, TooltipsGoWithTheirOwnerOnce) {
  const HWND owner = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr,
                                     GetModuleHandleW(nullptr), nullptr);
  ASSERT_NE(owner, nullptr);
  Tooltips tips(owner);
  const HWND control = tips.Handle();
  ASSERT_NE(control, nullptr);
  tips.Set({{{0, 0, 10, 10}, u"a tip"}});
  EXPECT_EQ(tips.Count(), 1);
  DestroyWindow(owner);
  EXPECT_FALSE(IsWindow(control));
  EXPECT_EQ(tips.Handle(), nullptr) << "a stale handle would be destroyed a second time";
  tips.Set({{{0, 0, 10, 10}, u"after"}});
  EXPECT_EQ(tips.Count(), 0);
}

}  // namespace
}  // namespace quorvel::win
