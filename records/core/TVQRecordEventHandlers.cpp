/*
 * Attaches event sinks to a table and detaches them again, always through the event lists of the
 * table's schema. Each public function looks up one list, for the record events or for the field
 * named by the caller, and hands it with the sink to addSink or removeSink, where the optional
 * membership test is made. Nothing is kept here between calls, so a removal has to name the same
 * table, field and sink as the addition it undoes.
 */
#include "TVQRecordEventHandlers.h"

#include "TVQEventList.h"
#include "TVQFieldSchema.h"
#include "TVQTable.h"
#include "TVQTableSchema.h"

namespace {

TVQRecordEventLists recordEvents(const TVQTable &table)
{
    return table.tableSchema().recordEvents();
}

TVQAfterUpdateFieldEvents afterUpdateFieldEvents(const TVQTable &table, const QString &fieldName)
{
    return table.tableSchema().fieldSchemaByName(fieldName).fieldEvents().afterUpdateField();
}

// One template serves the four sink types; the list and the sink must agree on Sink, so a sink
// cannot land in the list of another event.
template<class Sink>
void addSink(const TVQEventList<Sink> &list, Sink *sink, bool flag, bool unique)
{
    // The list is searched only when unique is set. Without it, adding one sink twice passes it to
    // the list twice.
    if (!unique || !list.contains(sink))
        list.add(sink, QLatin1String(""), flag);
}

template<class Sink>
void removeSink(const TVQEventList<Sink> &list, Sink *sink, bool checkRegistered)
{
    // Without checkRegistered the removal goes to the list unconditionally, and the list decides
    // what an unknown sink means.
    if (!checkRegistered || list.contains(sink))
        list.remove(sink);
}

} // namespace

void addAfterInsertRecordEventSink(const TVQTable &table, ITVQAfterInsertRecordEvent *sink,
                                   bool flag, bool unique)
{
    addSink(recordEvents(table).afterInsertRecord(), sink, flag, unique);
}

void addBeforeDeleteRecordEventSink(const TVQTable &table, ITVQBeforeDeleteRecordEvent *sink,
                                    bool flag, bool unique)
{
    addSink(recordEvents(table).beforeDeleteRecord(), sink, flag, unique);
}

void addAfterDeleteRecordEventSink(const TVQTable &table, ITVQAfterDeleteRecordEvent *sink,
                                   bool flag, bool unique)
{
    addSink(recordEvents(table).afterDeleteRecord(), sink, flag, unique);
}

void removeAfterInsertRecordEventSink(const TVQTable &table, ITVQAfterInsertRecordEvent *sink,
                                      bool checkRegistered)
{
    removeSink(recordEvents(table).afterInsertRecord(), sink, checkRegistered);
}

void removeBeforeDeleteRecordEventSink(const TVQTable &table, ITVQBeforeDeleteRecordEvent *sink,
                                       bool checkRegistered)
{
    removeSink(recordEvents(table).beforeDeleteRecord(), sink, checkRegistered);
}

void removeAfterDeleteRecordEventSink(const TVQTable &table, ITVQAfterDeleteRecordEvent *sink,
                                      bool checkRegistered)
{
    removeSink(recordEvents(table).afterDeleteRecord(), sink, checkRegistered);
}

void addAfterUpdateFieldEventSink(const TVQTable &table, const QString &fieldName,
                                  ITVQAfterUpdateFieldEvent *sink, bool flag, bool unique)
{
    addSink(afterUpdateFieldEvents(table, fieldName), sink, flag, unique);
}

void removeAfterUpdateFieldEventSink(const TVQTable &table, const QString &fieldName,
                                     ITVQAfterUpdateFieldEvent *sink, bool checkRegistered)
{
    removeSink(afterUpdateFieldEvents(table, fieldName), sink, checkRegistered);
}
