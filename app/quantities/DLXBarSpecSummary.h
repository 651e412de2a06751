// What the rebar quantity window shows: the rebar details of the rebar specialty's EDOs in a
// detail map, one row per rebar type, classification, grade level, diameter and joint type, in
// the order each combination first occurs, with the weights and joint counts added up. The
// rows live in the table "BarSpecTemp" of a private model.
#pragma once

#include "DLXEdoDetailMap.h"
#include "TVQModel.h"
#include "TVQTable.h"

class DLXModelDataManager;
class DLXQuantitySheet;

class DLXBarSpecSummary
{
public:
    DLXBarSpecSummary();

    TVQModel model() const { return m_model; }
    TVQTable table() const { return m_table; }

    // Replaces the rows. Weights are added in double precision per row and written once (the
    // table keeps three decimals). On a failure the previous rows stay and the exception goes
    // on to the caller.
    void fill(const EdoDetailMap &details, const DLXModelDataManager *manager);
    void clear();

    // The filter of a search text: rows whose classification, grade or joint type contains the
    // text, or whose diameter is the text. The text is matched as typed, quotes and "%" or "_"
    // included.
    static QString searchFilter(const QString &text);

    // The rows that match the filter (all for an empty one), in table order.
    void writeSheet(DLXQuantitySheet &sheet, const QString &filter) const;

private:
    TVQModel m_model;
    TVQTable m_table;
};
