// The record stream: field values, record images, table schemas and table data as bytes on a
// QIODevice, the form in which the engine's commands carry records. Numbers are little-endian,
// texts GBK. Version arguments are version numbers (versionToNumber) of the writer that produced
// the data, or -1 for the current form. Every read is checked: a device that ends early, a
// length beyond the data or a value a field cannot take raises an exception.
#pragma once

#include "TVQField.h"
#include "TVQRecord.h"
#include "TVQTable.h"

class QIODevice;

namespace tvq {

int saveRecordToStream(QIODevice *device, const TVQRecord &record, bool withCalculatedValues);
void saveFieldAtToStream(QIODevice *device, const TVQRecord &record, int index,
                         bool withCalculatedValues);
void saveFieldToStream(QIODevice *device, const TVQField &field, bool withCalculatedValues);
void loadRecordFromStream(QIODevice *device, const TVQRecord &record, bool withCalculatedValues,
                          int version, bool extensionFields);
void loadFieldFromStream(QIODevice *device, const TVQField &field, bool withCalculatedValues,
                         int version, bool extensionFields, bool headerSeen);

void saveTableSchemaToStream(QIODevice *device, const TVQTable &table);
// The table must be at status level 0.
void loadTableSchemaFromStream(QIODevice *device, const TVQTable &table);
void saveTableToStream(QIODevice *device, const TVQTable &table, bool withCalculatedValues);
// The table must be at status level 1.
void loadTableRecordsFromStream(QIODevice *device, const TVQTable &table, int version,
                                bool extensionFields);
void loadTableFromStream(QIODevice *device, const TVQTable &table, int version,
                         bool extensionFields);
void loadNestedTableFromStream(QIODevice *device, const TVQField &field, int version,
                               bool extensionFields);

} // namespace tvq
