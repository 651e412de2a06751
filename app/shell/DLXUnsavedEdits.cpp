/*
 * Sums up a command log as text, one line per changed table with its counts of added, changed and
 * deleted records, such as "Beam: 2 added, 1 deleted". A missing or empty log gives an empty
 * string.
 */
#include "DLXUnsavedEdits.h"

#include "DLXChangelog.h"
#include "TVQStreamCommandLog.h"

#include <QCoreApplication>
#include <QStringList>

namespace {

struct UnsavedEditTexts
{
    Q_DECLARE_TR_FUNCTIONS(DLXUnsavedEdits)
};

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
        // Indexed directly by kind(), so the record kinds must stay within 0 to 2.
        int counts[3] = {0, 0, 0};
        for (int r = 0; r < table->recordCount(); ++r)
            ++counts[table->record(r)->kind()];
        QStringList parts;
        // Qt replaces %n with the count and picks the plural form from the translation.
        if (counts[DLXRecordChange::Insert] > 0)
            parts << UnsavedEditTexts::tr("%n added", nullptr, counts[DLXRecordChange::Insert]);
        if (counts[DLXRecordChange::Update] > 0)
            parts << UnsavedEditTexts::tr("%n changed", nullptr, counts[DLXRecordChange::Update]);
        if (counts[DLXRecordChange::Delete] > 0)
            parts << UnsavedEditTexts::tr("%n deleted", nullptr, counts[DLXRecordChange::Delete]);
        if (!parts.isEmpty())
            lines << table->tableName() + QStringLiteral(": ") + parts.join(QStringLiteral(", "));
    }
    return lines.join(QLatin1Char('\n'));
}
