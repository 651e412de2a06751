#include "TVQRecordsCommand.h"

#include "TVQCommand.h"

#include "TVQCommandEntry.h"

void TVQRecordsCommand::undo() const
{
    m_intf->undo();
}

void TVQRecordsCommand::redo() const
{
    m_intf->redo();
}

std::uint16_t TVQRecordsCommand::commandType() const
{
    return m_intf->commandType();
}

QString TVQRecordsCommand::undoText() const
{
    return m_intf->undoText();
}

void TVQRecordsCommand::setUndoText(const QString &text) const
{
    m_intf->setUndoText(text);
}

QString TVQRecordsCommand::redoText() const
{
    return m_intf->redoText();
}

void TVQRecordsCommand::setRedoText(const QString &text) const
{
    m_intf->setRedoText(text);
}

QString TVQRecordsCommand::description() const
{
    return m_intf->description();
}

void TVQRecordsCommand::setDescription(const QString &text) const
{
    m_intf->setDescription(text);
}

int TVQRecordsCommand::count() const
{
    return m_intf->count();
}

TVQCommandEntry TVQRecordsCommand::item(int index) const
{
    return TVQCommandEntry(m_intf->item(index));
}

TVQCommandEntry TVQRecordsCommand::itemAt(int index) const
{
    return item(index);
}

TVQRecordsCommand TVQRecordsCommand::writeRecords(const TVQCommand &command)
{
    return tvqQueryInterface<TVQRecordsCommand>(command.intf(), iidITVQWriteRecordsCommand());
}

TVQRecordsCommand TVQRecordsCommand::deleteRecords(const TVQCommand &command)
{
    return tvqQueryInterface<TVQRecordsCommand>(command.intf(), iidITVQDeleteRecordsCommand());
}
