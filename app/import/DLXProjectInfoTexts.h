// The texts the project information module writes into records (floor, building and system
// names), in the module's translation context.
#pragma once

#include <QCoreApplication>

class DLXProjectInfoTexts
{
    Q_DECLARE_TR_FUNCTIONS(DLXProjectInfoModule)
};
