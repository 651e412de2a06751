#pragma once

#include <QLoggingCategory>

// Diagnostics about the RTF input: debug messages, which logging rules can switch off
// ("loftwise.rtf.debug=false").
Q_DECLARE_LOGGING_CATEGORY(lcRtf)
