// The table list of a database.
#pragma once

#include "TVQValue.h"

class TVQTable;

class TVQTables : public TVQValue<ITVQTables>
{
public:
    using TVQValue::TVQValue;

    TVQTable createTable(int kind) const;
    void addTable(const TVQTable &table) const;
    TVQTable tableByName(const QString &name) const;
    int count() const;
    TVQTable tableAt(int index) const;
};
