#include "XKQGridLayouts.h"

#include <QtGlobal>

// Resources of a static library are registered by hand; Q_INIT_RESOURCE must stand outside
// any namespace.
static void initGridLayoutResources()
{
    Q_INIT_RESOURCE(gridlayouts);
}

void registerGridLayouts()
{
    static const bool registered = (initGridLayoutResources(), true);
    Q_UNUSED(registered)
}

QString gridLayoutPath(const QString &folder, const QString &fileName)
{
    return QStringLiteral(":/config/Resources/config/") + folder + QLatin1Char('/') + fileName;
}
