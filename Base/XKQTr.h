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
