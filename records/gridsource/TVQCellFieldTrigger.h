// Keeps one grid column of one table current: registered on the after-update list of a field
// schema the column's cells read. A column whose cells read other records' fields (a path
// through a master) repaints every shown row of its table; otherwise only the rows of the
// changed record.
#pragma once

#include "TVQEventSinks.h"
#include "TVQFieldSchema.h"

class TVQGridDataSource;

class TVQCellFieldTrigger : public TVQAfterUpdateFieldImpl
{
public:
    TVQCellFieldTrigger(TVQGridDataSource *source, int column, int viewNodeIndex,
                        const TVQFieldSchema &fieldSchema, bool wholeColumn);
    ~TVQCellFieldTrigger() override;

    TVQCellFieldTrigger(const TVQCellFieldTrigger &) = delete;
    TVQCellFieldTrigger &operator=(const TVQCellFieldTrigger &) = delete;

    int column() const { return m_column; }
    const TVQFieldSchema &fieldSchema() const { return m_fieldSchema; }
    bool isWholeColumn() const { return m_wholeColumn; }

    void afterUpdateField(TVQField &field, bool isExprUpdate) override;

private:
    TVQGridDataSource *m_source;
    int m_column;
    int m_viewNodeIndex;
    TVQFieldSchema m_fieldSchema;
    bool m_wholeColumn;
};
