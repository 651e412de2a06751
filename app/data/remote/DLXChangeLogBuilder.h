// Turns the pending commands of a project's command log into change log entries: record writes
// and deletes into insert and delete entries, field updates into field changes, merging
// successive edits of one record on the way.
#pragma once

#include "ITVQBaseCommandLog.h"
#include "TVQModel.h"
#include "TVQRecord.h"

#include <QHash>

class DLXChangelog;
class DLXFieldValue;
class DLXTableChange;
class QIODevice;
class TVQField;

class DLXChangeLogBuilder : public ITVQVisitCommandProc
{
public:
    DLXChangeLogBuilder(const TVQModel &model, DLXChangelog *changelog);

    void visit(const TVQModel &model, const TVQCommand &command, bool apply) override;

private:
    void visitRecords(const TVQCommand &command, bool written, bool apply);
    void visitFieldUpdate(const TVQCommand &command, bool apply);
    DLXTableChange *tableChangeFor(const QString &tableName);
    TVQRecord scratchRecord(const QString &tableName);
    void recordInserted(const QString &tableName, quint64 objectId, QIODevice *data);
    void recordDeleted(const QString &tableName, quint64 objectId);
    void fieldChanged(const QString &tableName, const QString &fieldName, quint64 objectId,
                      const QByteArray &newData, const QByteArray &oldData);
    bool readSchemaFlag(const TVQRecord &record, const QString &fieldName) const;

    TVQModel m_model;
    DLXChangelog *m_changelog;
    QHash<QString, TVQRecord> m_scratchRecords;
};

// Copies the field's value into the change log value by the field's own data type, so enum
// values keep their type and blobs their bytes.
void copyFieldValue(const TVQField &field, DLXFieldValue *value);
