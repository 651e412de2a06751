#pragma once

#include <QCoreApplication>

// The translation contexts of the libraries' user-visible texts. Classes rather than helper
// functions, so that lupdate files each XKQ::tr("...") and TVQ::tr("...") under its context.
class XKQ // base library and grid widgets
{
    Q_DECLARE_TR_FUNCTIONS(XKQ)
};

class TVQ // record framework
{
    Q_DECLARE_TR_FUNCTIONS(TVQ)
};

// The same contexts as functions of a text, untranslated texts coming back unchanged. Texts
// meant for the translation files go through the classes, which lupdate sees.
inline QString xkqTr(const char *text)
{
    return QCoreApplication::translate("XKQ", text);
}

inline QString tvqTr(const char *text)
{
    return QCoreApplication::translate("TVQ", text);
}

// The expression engine's texts.
inline QString jxpTr(const char *text)
{
    return QCoreApplication::translate("JXPEngine", text);
}
