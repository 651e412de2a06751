#pragma once

#include <QLatin1String>
#include <QString>

namespace XKQGridSettingXml {

// The qualified name of an element or attribute in the grid settings' own "a:" namespace.
inline QString a(const char *name)
{
    return QStringLiteral("a:") + QLatin1String(name);
}

} // namespace XKQGridSettingXml
