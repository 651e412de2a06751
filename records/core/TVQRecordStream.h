// The record stream (records/engine/stream) over the facade value classes: field values, record
// images, table schemas and table data as bytes on a QIODevice, the form in which the engine's
// commands carry records. Version arguments are version numbers (versionToNumber) of the writer
// that produced the data, or -1 for the current form. Every read is checked: a device that ends
// early, a length beyond the data or a value a field cannot take raises an exception.
#pragma once

#include "RecordStream.h"
#include "TVQField.h"
#include "TVQRecord.h"
#include "TVQTable.h"

namespace tvq {

inline int saveRecordToStream(QIODevice *device, const TVQRecord &record, bool withCalculatedValues)
{
    return saveRecordToStream(device, record.intf(), withCalculatedValues);
}
inline void saveFieldAtToStream(QIODevice *device, const TVQRecord &record, int index,
                                bool withCalculatedValues)
{
    saveFieldAtToStream(device, record.intf(), index, withCalculatedValues);
}
inline void saveFieldToStream(QIODevice *device, const TVQField &field, bool withCalculatedValues)
{
    saveFieldToStream(device, field.intf(), withCalculatedValues);
}
inline void loadRecordFromStream(QIODevice *device, const TVQRecord &record,
                                 bool withCalculatedValues, int version, bool extensionFields)
{
    loadRecordFromStream(device, record.intf(), withCalculatedValues, version, extensionFields);
}
inline void loadFieldFromStream(QIODevice *device, const TVQField &field, bool withCalculatedValues,
                                int version, bool extensionFields, bool headerSeen)
{
    loadFieldFromStream(device, field.intf(), withCalculatedValues, version, extensionFields,
                        headerSeen);
}

inline void saveTableSchemaToStream(QIODevice *device, const TVQTable &table)
{
    saveTableSchemaToStream(device, table.intf());
}
// The table must be at status level 0.
inline void loadTableSchemaFromStream(QIODevice *device, const TVQTable &table)
{
    loadTableSchemaFromStream(device, table.intf());
}
inline void saveTableToStream(QIODevice *device, const TVQTable &table, bool withCalculatedValues)
{
    saveTableToStream(device, table.intf(), withCalculatedValues);
}
// The table must be at status level 1.
inline void loadTableRecordsFromStream(QIODevice *device, const TVQTable &table, int version,
                                       bool extensionFields)
{
    loadTableRecordsFromStream(device, table.intf(), version, extensionFields);
}
inline void loadTableFromStream(QIODevice *device, const TVQTable &table, int version,
                                bool extensionFields)
{
    loadTableFromStream(device, table.intf(), version, extensionFields);
}
inline void loadNestedTableFromStream(QIODevice *device, const TVQField &field, int version,
                                      bool extensionFields)
{
    loadNestedTableFromStream(device, field.intf(), version, extensionFields);
}

} // namespace tvq
