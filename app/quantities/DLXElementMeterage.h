// What the element meterage widget computes: one detail row per quantity of the EDOs of every
// specialty but the rebar one (table "Meterage"), labelled with the EDO's specialty, element
// type, building-floor, segment and key properties, and those rows summed by a sum type into the
// display table "Summary".
#pragma once

#include "DLXEdoDetailMap.h"
#include "TVQModel.h"
#include "TVQTable.h"

#include <QMultiHash>
#include <QString>

#include <functional>

class DLXProject;

class DLXElementMeterage
{
public:
    enum SumType { SumByElementType, SumBySegment, SumByFloor, SumByProperty, SumTypeCount };
    // Called before each map entry (done, count) and once more after the last.
    using Progress = std::function<void(int done, int count)>;

    DLXElementMeterage();

    TVQModel model() const { return m_model; }
    TVQTable detailTable() const { return table(QStringLiteral("Meterage")); }
    TVQTable displayTable() const { return table(QStringLiteral("Summary")); }

    // Replaces the detail rows and re-sums the display rows by the sum type, in one transaction:
    // on a failure both keep their rows and the exception goes on to the caller. Without a
    // project both end up empty.
    void rebuild(const EdoDetailMap &details, const EdoDetailFilter &filter,
                 const DLXProject *project, int sumType, const Progress &progress = {});
    // Empties the detail rows, re-sums, and forgets the key properties of the last project.
    void projectChanged(int sumType);
    // Replaces the display rows by the sums of the sum type; none for a number that is no sum
    // type.
    void sum(int sumType);

    // Data columns of the grid (0 Specialty ... 7 Quantity) that a sum type leaves out.
    static QList<int> hiddenColumns(int sumType);

private:
    TVQTable table(const QString &name) const;
    void writeDetailRows(const EdoDetailMap &details, const EdoDetailFilter &filter,
                         const DLXProject *project, const Progress &progress);
    // The EDO's key properties as "Name:value" items separated by three blanks; no fetch for
    // an element type without key properties.
    QString keyPropertyText(const DLXProject *project, quint64 edoId, int elementTypeId);

    TVQModel m_model;
    QMultiHash<int, QString> m_keyProperties; // element type -> names; loaded on first need
    bool m_keyPropertiesLoaded = false;
};
