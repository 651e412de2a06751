// Inserts new records into the views of a data source at the current row: next to it, under
// it, above it (a new parent), into a brother, detail or master view of its view, or appended.
// Keys that tie the record to the rows around it are filled, configured field values applied
// and order numbers given. Every insert is one undoable edit.
#pragma once

#include "TVQDataSourceEvents.h"
#include "TVQDataSourceOperator.h"
#include "TVQFieldSchema.h"
#include "TVQTable.h"

#include <QHash>
#include <QPair>
#include <QString>
#include <QVector>
#include <functional>

class TVQInsertOperator : public TVQDataSourceOperator
{
public:
    void setBeforeInsertEvent(ITVQDataSourceBeforeInsertEvent *sink) { m_beforeInsert = sink; }
    void setAfterInsertEvent(ITVQDataSourceAfterInsertEvent *sink) { m_afterInsert = sink; }
    void setCanInsertEvent(ITVQDataSourceCanInsertEvent *sink) { m_canInsert = sink; }
    void setCanInsertChildEvent(ITVQDataSourceCanInsertChildEvent *sink)
    {
        m_canInsertChild = sink;
    }
    void setCanInsertParentEvent(ITVQDataSourceCanInsertParentEvent *sink)
    {
        m_canInsertParent = sink;
    }

    // Every inserted record gets the field the value of the expression, in the order added.
    void addFieldValue(const QString &fieldName, const QString &expression);
    bool hasFieldValues() const { return !m_fieldValues.isEmpty(); }

    // Check texts: empty when the insert is allowed. level -1 is the row's own level.
    QString insertError(const TVQView &view, TVQCustomRowNode *row, int level, bool before,
                        bool option) const;
    bool canInsert(const TVQView &view, TVQCustomRowNode *row, int level, bool before,
                   bool option) const;
    void checkInsert(const TVQView &view, TVQCustomRowNode *row, int level, bool before,
                     bool option) const;
    QString insertChildError(const TVQView &view, TVQCustomRowNode *row) const;
    bool canInsertChild(const TVQView &view, TVQCustomRowNode *row, bool before, bool option) const;
    void checkInsertChild(const TVQView &view, TVQCustomRowNode *row) const;
    QString insertParentError(TVQCustomRowNode *row) const;
    bool canInsertParent(TVQCustomRowNode *row, bool before) const;
    void checkInsertParent(TVQCustomRowNode *row) const;
    // Raises for a property table or a view the data source does not show.
    void checkInsertView(const TVQView &view) const;

    // The entries: each answers the new record, which becomes current. option and level are
    // taken for the callers' sake where no step reads them.
    TVQRecord insert(const TVQView &view, TVQCustomRowNode *row, bool before, bool option,
                     int level, const QString &orderFieldName = QString());
    TVQRecord insertUnder(const TVQView &view, TVQCustomRowNode *row, bool before, bool option,
                          int level, const QString &orderFieldName = QString());
    TVQRecord insertChildRow(TVQCustomRowNode *row, bool before, bool option, int level,
                             const QString &orderFieldName = QString());
    TVQRecord insertParentRow(TVQCustomRowNode *row, bool before, bool option,
                              const QString &orderFieldName = QString());
    // Inserts a record the caller created for the view.
    TVQRecord insertRecord(const TVQView &view, TVQCustomRowNode *row, const TVQRecord &record,
                           bool before, bool option, const QString &orderFieldName, int level);

    // The steps: they fill the keys that tie the new record to the rows around the row, choose
    // its position, apply the field values, insert it and number it. They run inside an edit's
    // brackets.
    void insertAppend(const TVQView &view, TVQCustomRowNode *row, const TVQRecord &record,
                      const QString &orderFieldName);
    // Next to the row at a level: -1 or the row's own (a brother), one deeper (its first
    // child), higher (a brother of the row's ancestor at that level).
    void insertAtRow(const TVQView &view, TVQCustomRowNode *row, int level, bool before,
                     bool option, const TVQRecord &record, const QString &orderFieldName);
    void insertIntoBrotherView(const TVQView &view, TVQCustomRowNode *row, int level, bool before,
                               bool option, const TVQRecord &record, const QString &orderFieldName);
    void insertDetail(const TVQView &view, TVQCustomRowNode *row, int level, bool before,
                      bool option, const TVQRecord &record, const QString &orderFieldName);
    // The new master record takes over the row (with before) and its later brothers.
    void insertIntoMasterView(const TVQView &view, TVQCustomRowNode *row, int level, bool before,
                              bool option, const TVQRecord &record, const QString &orderFieldName);
    void insertChild(TVQCustomRowNode *row, bool before, const TVQRecord &record,
                     const QString &orderFieldName);
    void insertParent(TVQCustomRowNode *row, bool includeRow, const TVQRecord &record,
                      const QString &orderFieldName);
    // A detail record takes over its master's links to third tables.
    void inheritForeignKeys(const TVQView &view, const TVQRecord &record) const;
    void applyFieldValues(const TVQRecord &record, TVQCustomRowNode *row) const;
    void assignOrderNumber(const TVQView &view, const TVQRecord &record, int index,
                           const QString &orderFieldName) const;

protected:
    // insertRecord's checks, and its insert without the brackets and the after-insert event.
    void checkInsertRecord(const TVQView &view, TVQCustomRowNode *row, int level, bool before,
                           bool option) const;
    void placeAtRow(const TVQView &view, TVQCustomRowNode *row, const TVQRecord &record,
                    bool before, bool option, int level, const QString &orderFieldName);
    void sendAfterInsert(const TVQRecord &record) const;
    // As insertAtRow next to the current record, which may not have a row yet; the row is the
    // one the before-insert event names.
    void insertNextTo(const TVQView &view, TVQCustomRowNode *row, const TVQRecord &current,
                      int level, bool before, const TVQRecord &record,
                      const QString &orderFieldName);
    // Runs the step with the brothers of tree records it inserts numbered once at its end, not
    // again at every insert (which is quadratic in a paste of many brothers).
    void runWithOrdersDeferred(const std::function<void()> &step);

private:
    struct BrotherGroup
    {
        TVQTable table;
        TVQFieldSchema order;
        QString filter;
    };
    static void numberBrothers(const BrotherGroup &group);

    // Before the row's first child of the view or after its last; -1 (append) without one.
    int childPosition(const TVQView &view, const TVQCustomRowNode *row, bool first) const;
    // The common tail: foreign keys from the master, field values, the insert, the order number.
    // afterInsert runs between the insert and the order number.
    void finishInsert(const TVQView &view, TVQCustomRowNode *row, int index,
                      const TVQRecord &record, const QString &orderFieldName,
                      const std::function<void()> &afterInsert = {});
    // Foreign keys from the master, field values, the insert into the view at the index.
    void placeRecord(const TVQView &view, TVQCustomRowNode *row, int index,
                     const TVQRecord &record) const;
    TVQRecord finishEntry(const TVQRecord &record);

    ITVQDataSourceBeforeInsertEvent *m_beforeInsert = nullptr;
    ITVQDataSourceAfterInsertEvent *m_afterInsert = nullptr;
    ITVQDataSourceCanInsertEvent *m_canInsert = nullptr;
    ITVQDataSourceCanInsertChildEvent *m_canInsertChild = nullptr;
    ITVQDataSourceCanInsertParentEvent *m_canInsertParent = nullptr;
    QVector<QPair<QString, QString>> m_fieldValues;
    QHash<QString, BrotherGroup> *m_deferredOrders = nullptr;
};
