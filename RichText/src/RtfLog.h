#pragma once

#include <QLoggingCategory>

// Diagnostics about the RTF input; off unless enabled through the logging rules
// ("loftwise.rtf.debug=true"), so painting many rich-text cells costs nothing for them.
Q_DECLARE_LOGGING_CATEGORY(lcRtf)
