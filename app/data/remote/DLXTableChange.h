// The entries of one table in a change log: its name, key field name and flag, the names of the
// fields its entries change, and its record entries with one index hash per kind.
#pragma once

#include "DLXRecordChange.h"

#include <QHash>
#include <QStringList>

#include <memory>
#include <vector>

class DLXChangelog;

class DLXTableChange
{
public:
    explicit DLXTableChange(DLXChangelog *owner);
    DLXTableChange(const DLXTableChange &other, DLXChangelog *owner);
    ~DLXTableChange();

    DLXChangelog *owner() const { return m_owner; }
    const QString &tableName() const { return m_tableName; }
    void setTableName(const QString &name) { m_tableName = name; }
    const QString &keyFieldName() const { return m_keyFieldName; }
    void setKeyFieldName(const QString &name) { m_keyFieldName = name; }
    bool tableFlag() const { return m_tableFlag; }
    void setTableFlag(bool flag) { m_tableFlag = flag; }

    // The name's index in the field name list, appended when new.
    int fieldIndex(const QString &fieldName);
    QString fieldName(int index) const;
    int fieldNameCount() const { return m_fieldNames.size(); }

    // Index of the entry of that kind for the id, or -1.
    int findRecordChange(quint64 objectId, int kind) const;
    // Takes ownership; throws XKQException (and keeps nothing) when the kind's hash holds the id.
    void addRecordChange(std::unique_ptr<DLXRecordChange> change);
    void removeRecordChangeAt(int index);
    int recordCount() const { return int(m_records.size()); }
    DLXRecordChange *record(int index) const { return m_records[std::size_t(index)].get(); }

    void loadFromStream(QIODevice *device);
    void saveToStream(QIODevice *device) const;

private:
    QHash<quint64, int> &indexOfKind(int kind);
    const QHash<quint64, int> &indexOfKind(int kind) const;

    DLXChangelog *m_owner;
    QString m_tableName;
    QString m_keyFieldName;
    std::vector<std::unique_ptr<DLXRecordChange>> m_records;
    QHash<quint64, int> m_indexes[3];
    QHash<QString, int> m_fieldIndexByName;
    QStringList m_fieldNames;
    bool m_tableFlag = false;
};
