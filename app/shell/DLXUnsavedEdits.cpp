#include "DLXUnsavedEdits.h"

#include "DLXChangelog.h"
#include "TVQStreamCommandLog.h"

#include <QCoreApplication>
#include <QStringList>

namespace {

QString tr(const char *text, int n)
{
    return QCoreApplication::translate("DLXUnsavedEdits", text, nullptr, n);
}

} // namespace

QString DLXUnsavedEdits::describe(TVQStreamCommandLog *commandLog)
{
    if (!commandLog || commandLog->isEmpty())
        return QString();
    DLXChangelog changes;
    changes.buildFrom(commandLog);
    QStringList lines;
    for (int t = 0; t < changes.tableCount(); ++t) {
        const DLXTableChange *table = changes.table(t);
        int counts[3] = {0, 0, 0};
        for (int r = 0; r < table->recordCount(); ++r)
            ++counts[table->record(r)->kind()];
        QStringList parts;
        if (counts[DLXRecordChange::Insert] > 0)
            parts << tr("%n added", counts[DLXRecordChange::Insert]);
        if (counts[DLXRecordChange::Update] > 0)
            parts << tr("%n changed", counts[DLXRecordChange::Update]);
        if (counts[DLXRecordChange::Delete] > 0)
            parts << tr("%n deleted", counts[DLXRecordChange::Delete]);
        if (!parts.isEmpty())
            lines << table->tableName() + QStringLiteral(": ") + parts.join(QStringLiteral(", "));
    }
    return lines.join(QLatin1Char('\n'));
}
