// The tool-bar icons of the project information module and the import rule dialog, by their
// resource names; the ones the resources do not hold are drawn here.
#pragma once

#include <QIcon>

QIcon importToolbarIcon(const QString &name);
