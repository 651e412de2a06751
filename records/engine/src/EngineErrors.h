// The engine's failure texts, thrown as the framework's exceptions.
#pragma once

#include <QString>

namespace tvqe {

[[noreturn]] void throwIndexError(int index, int count);
[[noreturn]] void throwNoField(const QString &fieldName);
[[noreturn]] void throwFieldValue(const QString &fieldName, const QString &text);
// A nested-table field asked for a value: its table is written, streamed and compared as a table.
[[noreturn]] void throwHoldsTable(const QString &fieldName);
[[noreturn]] void throwNoTable(const QString &tableName);
[[noreturn]] void throwSchemaLocked(const QString &tableName);
[[noreturn]] void throwEngineError(const QString &message);

} // namespace tvqe
