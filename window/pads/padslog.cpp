// Where the pads say why one cannot be read.
#include "padslog.h"

namespace grevo {

// Off below warnings, so that nothing is said unless a user asks.
Q_LOGGING_CATEGORY(padsLog, "grevo.pads", QtWarningMsg)

}  // namespace grevo
