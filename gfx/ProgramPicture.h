// A neutral picture of a program: a window with its title bar and a few lines of content, drawn
// at any size so that it stays sharp at every scale. A slot shows it while the drive of its
// program is away.
#pragma once

#include <cstdint>
#include <vector>

namespace quorvel {

inline constexpr int kLargestProgramPicture = 1024;

// side x side premultiplied pixels (0xAARRGGBB, rows top-down), transparent around the window;
// side between 1 and kLargestProgramPicture, else nothing.
std::vector<std::uint32_t> DrawProgramPicture(int side);

}  // namespace quorvel
