// The geometry part of a grid's stored text: the axis entries in their four phases (one per
// row), matched to the rows' names and positions, and the grid's insertion point and angle.
#pragma once

#include "DLXAxisRecord.h"

class DLXAxisGeometryReader
{
public:
    explicit DLXAxisGeometryReader(DLXAxisRecord &record);
    void read(const QString &text);

private:
    struct Entry
    {
        QString label;
        int side = -1;
        DLXAxisRecord::Curve line;
    };
    static Entry readEntry(const QString &text);
    // Phases 1 and 3: the i-th axis of an upper or left row.
    void takeLeadingAxis(int row, const Entry &entry);
    // Phases 2 and 4: an axis of a lower or right row, placed by its name; true when the row
    // is complete.
    bool takeTrailingAxis(int row, const Entry &entry);

    DLXAxisRecord &m_record;
    int m_index = 0;
    double m_leadingPos = 0.0;
    double m_trailingPos = 0.0;
    int m_searchFrom = 0;
    std::map<double, DLXAxisRecord::Curve> m_lineAt;
    std::map<double, int> m_sideAt;
};
