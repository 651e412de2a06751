#include "DLXProjectTables.h"

#include "TVQDatabase.h"
#include "TVQEngineApi.h"
#include "TVQEngineUtils.h"
#include "TVQRecordList.h"

#include <algorithm>

TVQTable findProjectTable(const TVQModel &model, const QString &tableName)
{
    if (model.isEmpty())
        return TVQTable();
    const TVQDatabase database = model.databaseByName(QStringLiteral("DB"));
    return database.isEmpty() ? TVQTable() : database.findTable(tableName);
}

QList<TVQRecord> selectFromTable(const TVQTable &table, const QString &filter)
{
    QList<TVQRecord> records;
    if (table.isEmpty())
        return records;
    const TVQRecordList list = table.selectRecords(filter);
    for (int i = 0; i < list.count(); ++i)
        records.append(list.record(i));
    return records;
}

void deleteTableRecords(const TVQTable &table, const QList<TVQRecord> &records,
                        const std::function<void(int)> &afterBatch)
{
    constexpr int kBatch = 16384;
    if (table.isEmpty() || records.isEmpty())
        return;
    const TVQModel model = table.model();
    for (int from = 0; from < records.size(); from += kBatch) {
        const TVQRecordList batch = tvq::getEngine().createRecordList();
        const int to = std::min<int>(records.size(), from + kBatch);
        for (int i = from; i < to; ++i)
            batch.add(records.at(i));
        model.deleteRecords(batch);
        if (afterBatch)
            afterBatch(to);
    }
}
