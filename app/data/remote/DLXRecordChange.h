// The entry of one record in a table entry: insert, delete or update, its place in the replay
// order, and its field changes (one per field name, in the order they were added).
#pragma once

#include "DLXFieldChange.h"

#include <QHash>

#include <memory>
#include <vector>

class DLXTableChange;

class DLXRecordChange
{
public:
    enum Kind { Insert = 0, Delete = 1, Update = 2 };

    explicit DLXRecordChange(DLXTableChange *owner);
    DLXRecordChange(const DLXRecordChange &other, DLXTableChange *owner);
    ~DLXRecordChange();

    DLXTableChange *owner() const { return m_owner; }
    quint64 objectId() const { return m_objectId; }
    void setObjectId(quint64 id) { m_objectId = id; }
    int order() const { return m_order; }
    void setOrder(int order) { m_order = order; }
    int kind() const { return m_kind; }
    void setKind(int kind) { m_kind = kind; }

    // Takes ownership; throws XKQException (and keeps nothing) when the field name is present.
    void addFieldChange(std::unique_ptr<DLXFieldChange> change);
    // Removes and destroys the change when its field name is mapped; otherwise nothing.
    void removeFieldChange(DLXFieldChange *change);
    DLXFieldChange *findFieldChange(const QString &fieldName) const;
    int fieldChangeCount() const { return int(m_fieldChanges.size()); }
    DLXFieldChange *fieldChange(int index) const
    {
        return m_fieldChanges[std::size_t(index)].get();
    }

    // Throws XKQException on a short device, an unknown kind or a field index outside the
    // table entry's names.
    void loadFromStream(QIODevice *device);
    void saveToStream(QIODevice *device) const;

private:
    DLXTableChange *m_owner;
    quint64 m_objectId = 0;
    int m_order = 0;
    int m_kind = Insert;
    std::vector<std::unique_ptr<DLXFieldChange>> m_fieldChanges;
    QHash<QString, DLXFieldChange *> m_byName;
};
