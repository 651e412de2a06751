// The sort state of a grid (which cells of the first table are sort keys, in which order and
// how their texts compare) and the comparison of sort keys.
#pragma once

#include "TVQRecord.h"

#include <QString>
#include <QVector>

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
};

struct TVQSortEntry
{
    QString name;
    bool descending = false;
};

// One field per cell setting of the first table setting; the keys are their positions.
struct TVQGridSortState
{
    QVector<TVQSortField> fields;
    QVector<int> keys;
    bool sorting = false;
};

// Entries separated by ";", each a name optionally followed by a blank and "Asc" or "Desc";
// any other order word raises "Invalid Sequencing Field Name [%1]" with the whole text.
QVector<TVQSortEntry> parseSortFieldNames(const QString &text);
// One entry ("Name" or "Name Desc"); an invalid order word raises with the entry.
TVQSortEntry parseSortEntry(const QString &entry, const QString &errorText);

// A key's text made ready for comparing once, so that a sort reads every cell only once.
struct TVQSortKeyValue
{
    QString text;
    double number = 0;
    qint64 integer = 0;
    // An integer kind's text read as a whole number: it compares exactly, as no double can.
    bool whole = false;
    bool flag = false;
};
TVQSortKeyValue sortKeyValue(int kind, const QString &text);

// A record of the first view while it is sorted, with the tag it had before.
struct TVQSortRow
{
    TVQRecord record;
    int tag = 0;
    QVector<TVQSortKeyValue> keys;
};
// One column's sort within a sort by several columns: its keys, and where their values start
// in a row's keys.
struct TVQSortLevel
{
    QVector<TVQSortField> fields;
    QVector<int> keys;
    int offset = 0;
};
// -1, 0 or 1 in ascending order of the kind; integer kinds compare whole numbers as 64-bit
// integers, and other numbers in double precision.
int compareSortKeys(int kind, const TVQSortKeyValue &x, const TVQSortKeyValue &y);
