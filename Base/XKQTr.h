#pragma once

#include <QString>

// Translation of user-visible texts, each in its own translation context.
QString xkqTr(const char *text); // base library and grid widgets ("XKQ")
QString tvqTr(const char *text); // record framework ("TVQ")
QString jxpTr(const char *text); // expression engine ("JXPEngine")
