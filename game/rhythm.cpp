// The rhythm of a periodic timer held against a clock.
#include "rhythm.h"

namespace grevo {

bool Rhythm::take(double nowMs) {
    if (nowMs < dueMs_ && dueMs_ - nowMs >= slackMs_) {
        return false;
    }
    dueMs_ += intervalMs_;
    if (dueMs_ <= nowMs) {
        dueMs_ = nowMs + intervalMs_;
    }
    return true;
}

}  // namespace grevo
