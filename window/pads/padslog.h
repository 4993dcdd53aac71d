// Where the pads say why one cannot be read: silent unless asked for, as by
// QT_LOGGING_RULES="grevo.pads.info=true", since most players have no pad and want no line.
#pragma once

#include <QLoggingCategory>

namespace grevo {

Q_DECLARE_LOGGING_CATEGORY(padsLog)

}  // namespace grevo
