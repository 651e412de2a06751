/*
 * Looks up texts with QCoreApplication::translate, one function per context; a text without a
 * translation comes back unchanged.
 */
#include "XKQTr.h"

#include <QCoreApplication>

QString xkqTr(const char *text)
{
    return QCoreApplication::translate("XKQ", text);
}

QString tvqTr(const char *text)
{
    return QCoreApplication::translate("TVQ", text);
}

QString jxpTr(const char *text)
{
    return QCoreApplication::translate("JXPEngine", text);
}
