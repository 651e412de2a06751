// What the rebar meterage widget computes: from the rebar details of the rebar specialty's
// EDOs, one detail row per rebar type, classification, grade, diameter, joint type, segment and
// building-floor (table "BarQuantity"), and those rows summed by a sum type into the display
// table "BarQuantitySum". Diam holds the row's diameter as a number (the six significant digits
// the row's key shows), so 6.5 and 6 stay apart.
#pragma once

#include "DLXEdoDetailMap.h"
#include "TVQModel.h"
#include "TVQTable.h"

#include <QStringList>

class DLXProject;
class DLXQuantitySheet;

class DLXBarMeterage
{
public:
    enum SumType { SumByDiam, SumByLevel, SumBySegmentDiam, SumByFloorDiam, SumTypeCount };

    DLXBarMeterage();

    TVQModel model() const { return m_model; }
    TVQTable detailTable() const { return m_details; }
    TVQTable displayTable() const { return m_display; }

    // Replaces the detail rows; weights and joint counts of one key add up in double precision.
    // On a failure the previous rows stay and the exception goes on to the caller.
    void rebuild(const EdoDetailMap &details, const EdoDetailFilter &filter,
                 const DLXProject *project);
    void clear();
    // Replaces the display rows by the sums of the sum type; false (nothing changed) for a
    // number that is no sum type.
    bool sum(int sumType);

    // Data columns of the grid (0 SegmentName ... 9 JoinInt) that a sum type leaves out, and
    // those it sorts by, in the order of the sort calls.
    static QList<int> hiddenColumns(int sumType);
    static QList<int> sortColumns(int sumType);

    // The display rows in table order, with the sheet layout of the sum type (the last layout
    // for any other number).
    void writeSheet(DLXQuantitySheet &sheet, int sumType) const;

private:
    TVQModel m_model;
    TVQTable m_details;
    TVQTable m_display;
};
