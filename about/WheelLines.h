// Wheel turns added up into whole lines, so that a finer wheel's small deltas make a line
// together; the arithmetic stays in range whatever the messages and the setting say.
#pragma once

namespace quorvel {

class WheelLines {
 public:
  // `delta` as a wheel message gives it (120 a notch, up or right positive), `linesPerNotch` the
  // system's setting. The whole lines to move now, in the delta's direction.
  int Add(int delta, long long linesPerNotch);

 private:
  long long remainder_ = 0;  // in parts of a line: 120 make one
};

}  // namespace quorvel
