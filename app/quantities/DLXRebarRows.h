// What the rebar window and the rebar tab share: the walk over the rebar details of a detail map
// and rows keyed by text that add up the weights and joint counts of their details.
#pragma once

#include "DLXEdoBarDetail.h"
#include "DLXEdoDetailMap.h"

#include <QHash>
#include <QString>
#include <QVector>

#include <functional>

class DLXModelDataManager;

// Every rebar detail of the map's top-level EDOs of the rebar specialty, element type by
// element type (ascending), each EDO's own list before its children's.
void forEachRebarDetail(const EdoDetailMap &details, const DLXModelDataManager *manager,
                        const std::function<void(const DLXEdoBarDetail &)> &visit);

// Rows in the order their keys first come; a detail of a known key adds its weight (in double
// precision) and joints to the row.
template<typename Texts>
class DLXRebarRows
{
public:
    struct Row
    {
        Texts texts;
        double weight = 0;
        int joints = 0;
    };

    void add(const QString &key, const Texts &texts, const DLXEdoBarDetail &bar)
    {
        auto found = m_rowOfKey.find(key);
        if (found == m_rowOfKey.end()) {
            found = m_rowOfKey.insert(key, m_rows.size());
            m_rows.append(Row{texts});
        }
        Row &row = m_rows[*found];
        row.weight += bar.m_totalWeight;
        row.joints += bar.m_joint;
    }

    const QVector<Row> &rows() const { return m_rows; }

private:
    QVector<Row> m_rows;
    QHash<QString, int> m_rowOfKey;
};
