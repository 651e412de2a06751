// The engine's binary form of a model and of a single table: versioned, little-endian, every
// table a self-delimiting block, read back with every count and length checked.
#pragma once

#include <QByteArray>

#include <functional>

namespace tvqe {

class Model;
class Table;

namespace stream {

class ByteReader;

constexpr int formatVersion = 1;

// written hears the number of records (of the model's tables, not nested ones) written so far,
// after each one.
QByteArray saveModel(Model &model, bool withRecords,
                     const std::function<void(qint64 written)> &written = {});
// The records of the model's tables (not nested ones).
qint64 recordCount(Model &model);
// Replaces the model's databases, tables, records and properties.
void loadModel(Model &model, const QByteArray &bytes);

// A table's schema and records as one block (32-bit length first).
QByteArray saveTable(Table &table);
// Replaces the table's schema and records with those of a block written by saveTable.
void loadTable(Table &table, const QByteArray &block);

} // namespace stream
} // namespace tvqe
