// How a cell of a grid setting's first table takes part in sorting the grid. It belongs to the
// setting, so the last sort outlives the data source that made it.
#pragma once

// Value categories of sort keys, as field data types map to them.
enum TVQSortKind {
    skNone = 0,
    skInteger = 1,
    skFloat = 2,
    skText = 3,
    skBoolean = 4,
    skDateTime = 5,
    skTable = 6,
    skInt64 = 7,
    skObject = 8,
    skGuid = 9,
};

struct TVQSortField
{
    // -1 not a key, 0 the sorted column, 1, 2, ... the keys after it.
    int priority = -1;
    bool ascending = true;
    int kind = skText;
    // The cell's position in its table setting, stored when it becomes a key after the first.
    int position = -1;
};
