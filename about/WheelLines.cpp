#include "about/WheelLines.h"

#include <algorithm>

namespace quorvel {

namespace {

constexpr long long kNotch = 120;
// More lines than any text box shows at once: a setting beyond it scrolls no further.
constexpr long long kMostLinesPerNotch = 10000;
constexpr long long kMostLinesAtOnce = 1000000;

}  // namespace

int WheelLines::Add(int delta, long long linesPerNotch) {
  const long long lines = std::clamp(linesPerNotch, 0LL, kMostLinesPerNotch);
  remainder_ += static_cast<long long>(delta) * lines;
  const long long whole = remainder_ / kNotch;
  remainder_ -= whole * kNotch;
  return static_cast<int>(std::clamp(whole, -kMostLinesAtOnce, kMostLinesAtOnce));
}

}  // namespace quorvel
