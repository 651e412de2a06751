// The engine's binary form of a model and of a single table: versioned, little-endian, every
// table a self-delimiting block, read back with every count and length checked.
#pragma once

#include <QByteArray>

namespace tvqe {

class Model;
class Table;

namespace stream {

class ByteReader;

constexpr int formatVersion = 1;

QByteArray saveModel(Model &model, bool withRecords);
// Replaces the model's databases, tables, records and properties.
void loadModel(Model &model, const QByteArray &bytes);

// A table's schema and records as one block (32-bit length first).
QByteArray saveTable(Table &table);
// Replaces the table's schema and records with those of a block written by saveTable.
void loadTable(Table &table, const QByteArray &block);

} // namespace stream
} // namespace tvqe
