// The sort state of a grid (which cells of the first table are sort keys, in which order and
// how their texts compare) and the comparison of sort keys.
#pragma once

#include "TVQRecord.h"
#include "TVQSortField.h"

#include <QString>
#include <QVector>

struct TVQSortEntry
{
    QString name;
    bool descending = false;
};

// One column's sort within a sort by several columns: its keys' sort fields in key order, and
// where their values start in a row's keys.
struct TVQSortLevel
{
    QVector<TVQSortField> keys;
    int offset = 0;
};

// The running or last sort: its keys, positions of cells of the first table setting whose sort
// fields say how they sort, and the keys of every column it sorted by, in turn.
struct TVQGridSortState
{
    QVector<int> keys;
    QVector<TVQSortLevel> levels;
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
// -1, 0 or 1 in ascending order of the kind; integer kinds compare whole numbers as 64-bit
// integers, and other numbers in double precision.
int compareSortKeys(int kind, const TVQSortKeyValue &x, const TVQSortKeyValue &y);
