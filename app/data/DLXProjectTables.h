// The project's tables live in its database "DB".
#pragma once

#include "TVQModel.h"
#include "TVQRecord.h"
#include "TVQRecordList.h"
#include "TVQTable.h"

#include <QList>

#include <functional>

// The table of database "DB"; a null table when the model, the database or the table is
// missing (the model's own look-up throws for a missing table).
TVQTable findProjectTable(const TVQModel &model, const QString &tableName);

// The table's records that the filter selects, in table order; none for a null table.
QList<TVQRecord> selectFromTable(const TVQTable &table, const QString &filter);

// The table's records that the filter selects, in table order, chosen a slice of the table at a
// time (a slice filters in a few hundredths of a second) so that afterSlice, hearing how many
// records have been read, can move a bar over a large table; none for a null table.
TVQRecordList selectInSlices(const TVQTable &table, const QString &filter,
                             const std::function<void(int)> &afterSlice,
                             int sliceSize = 131072);

// Deletes the records of one table in the open edit bracket, a batch at a time from the end of
// the list (records in table order then move once at most, not once per record or batch);
// afterBatch hears how many are gone.
void deleteTableRecords(const TVQTable &table, const QList<TVQRecord> &records,
                        const std::function<void(int)> &afterBatch = {});
// The same for records a selection found, without copying them into a list first.
void deleteTableRecords(const TVQTable &table, const TVQRecordList &records,
                        const std::function<void(int)> &afterBatch = {});
