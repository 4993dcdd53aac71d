// Where the pads say why one cannot be read: silent unless asked for, as by
// QT_LOGGING_RULES="grevo.pads.info=true", since most players have no pad and want no line.
// Defined beside the libraries' loading (padlibraries.cpp), the first to speak.
#pragma once

#include <QLoggingCategory>

namespace grevo {

Q_DECLARE_LOGGING_CATEGORY(padsLog)

}  // namespace grevo
