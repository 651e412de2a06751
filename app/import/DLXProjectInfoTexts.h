// The texts the project information module writes into records (floor, building and system
// names), in the module's translation context.
#pragma once

#include <QCoreApplication>

inline QString projectInfoTr(const char *text)
{
    return QCoreApplication::translate("DLXProjectInfoModule", text);
}
