// A rectangle of whole pixels: left and top inside, right and bottom just outside.
#pragma once

#include <cstdint>

namespace quorvel {

struct Rect {
  std::int32_t Left = 0, Top = 0, Right = 0, Bottom = 0;
};

inline bool Contains(const Rect& r, int x, int y) {
  return x >= r.Left && x < r.Right && y >= r.Top && y < r.Bottom;
}

}  // namespace quorvel
