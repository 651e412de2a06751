// How a caller describes one view node: placed automatically with key names from the schema,
// or under the node at parentIndex with the key names given.
#pragma once

#include "TVQView.h"

struct TVQDataSourceNodeDef
{
    bool autoLink = true;
    bool levels = true;
    bool unused = false;
    int parentIndex = -1;
    TVQView view;
    QString detailKeyName;
    QString masterKeyName;
    QString parentKeyName;
    QString ownKeyName;
};
