#include "win/QuietSaves.h"

namespace quorvel::win {

QuietSaves::~QuietSaves() {
  if (writer_.joinable())
    writer_.join();  // a write under way is finished, never cut
}

void QuietSaves::Arm(UINT ms) {
  if (!due_ && window_)
    due_ = SetTimer(window_, kTimer, ms, nullptr) != 0;
}

void QuietSaves::Start() {
  if (writer_.joinable()) {
    Arm(kDelayMs);  // one write at a time: this one comes once the last is done
    return;
  }
  Write write = handlers_.take ? handlers_.take() : Write();
  if (!write)
    return;
  const HWND window = window_;
  writer_ = std::thread([this, window, write = std::move(write)] {
    outcome_ = write();
    // Only the message: the window's thread takes the outcome once the writer has ended.
    PostMessageW(window, kWriteDone, 0, 0);
  });
}

void QuietSaves::Finish() {
  if (!writer_.joinable())
    return;
  writer_.join();
  Done(outcome_);
}

void QuietSaves::Done(const FileWrite& outcome) {
  if (handlers_.written)
    handlers_.written(outcome);
  Count(outcome);
  if (!outcome.done)
    Arm(kRetryMs);
}

void QuietSaves::Count(const FileWrite& outcome) {
  if (outcome.done) {
    if (failures_ >= kFailuresToTell && handlers_.failing)
      handlers_.failing(std::nullopt);
    failures_ = 0;
    return;
  }
  if (++failures_ == kFailuresToTell && handlers_.failing)
    handlers_.failing(outcome.reason);
}

std::optional<LRESULT> QuietSaves::HandleMessage(UINT msg, WPARAM wp) {
  if (msg == WM_TIMER && wp == kTimer) {
    KillTimer(window_, kTimer);
    due_ = false;
    Start();
    return 0;
  }
  if (msg == kWriteDone) {
    Finish();  // nothing when a save that could not wait took the outcome already
    return 0;
  }
  return std::nullopt;
}

}  // namespace quorvel::win
