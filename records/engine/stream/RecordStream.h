// The record stream: field values, record images, table schemas and table data as bytes on a
// QIODevice, the form in which the engine's commands carry records. Written against the engine
// interfaces, so that the engine and the facade (records/core) both use it from below. Numbers
// are little-endian, texts GBK. Version arguments are version numbers (versionToNumber) of the
// writer that produced the data, or -1 for the current form. Every read is checked: a device
// that ends early, a length beyond the data or a value a field cannot take raises an exception.
// Interface arguments are lent for the call.
#pragma once

#include "TVQEngineInterfaces.h"

class QIODevice;

namespace tvq {

int saveRecordToStream(QIODevice *device, ITVQRecord *record, bool withCalculatedValues);
void saveFieldAtToStream(QIODevice *device, ITVQRecord *record, int index,
                         bool withCalculatedValues);
void saveFieldToStream(QIODevice *device, ITVQField *field, bool withCalculatedValues);
void loadRecordFromStream(QIODevice *device, ITVQRecord *record, bool withCalculatedValues,
                          int version, bool extensionFields);
void loadFieldFromStream(QIODevice *device, ITVQField *field, bool withCalculatedValues,
                         int version, bool extensionFields, bool headerSeen);

void saveTableSchemaToStream(QIODevice *device, ITVQTable *table);
// The table must be at status level 0.
void loadTableSchemaFromStream(QIODevice *device, ITVQTable *table);
void saveTableToStream(QIODevice *device, ITVQTable *table, bool withCalculatedValues);
// The table must be at status level 1.
void loadTableRecordsFromStream(QIODevice *device, ITVQTable *table, int version,
                                bool extensionFields);
void loadTableFromStream(QIODevice *device, ITVQTable *table, int version, bool extensionFields);
void loadNestedTableFromStream(QIODevice *device, ITVQField *field, int version,
                               bool extensionFields);

} // namespace tvq
