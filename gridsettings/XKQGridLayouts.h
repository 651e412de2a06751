// The grid layouts the program carries in its resources.
#pragma once

#include <QString>

// Registers the carried layouts with Qt's resource system; call once before opening one.
void registerGridLayouts();
// The resource path of a carried layout, such as ":/config/Resources/config/ProjectInfo/
// FloorSetting.TVF" for the folder ProjectInfo and the file FloorSetting.TVF.
QString gridLayoutPath(const QString &folder, const QString &fileName);
