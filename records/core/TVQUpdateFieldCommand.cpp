#include "TVQUpdateFieldCommand.h"

#include "TVQCommand.h"

#include "TVQCommandItem.h"

void TVQUpdateFieldCommand::undo() const
{
    m_intf->undo();
}

void TVQUpdateFieldCommand::redo() const
{
    m_intf->redo();
}

std::uint16_t TVQUpdateFieldCommand::commandType() const
{
    return m_intf->commandType();
}

QString TVQUpdateFieldCommand::undoText() const
{
    return m_intf->undoText();
}

void TVQUpdateFieldCommand::setUndoText(const QString &text) const
{
    m_intf->setUndoText(text);
}

QString TVQUpdateFieldCommand::redoText() const
{
    return m_intf->redoText();
}

void TVQUpdateFieldCommand::setRedoText(const QString &text) const
{
    m_intf->setRedoText(text);
}

QString TVQUpdateFieldCommand::description() const
{
    return m_intf->description();
}

void TVQUpdateFieldCommand::setDescription(const QString &text) const
{
    m_intf->setDescription(text);
}

TVQCommandItem TVQUpdateFieldCommand::item() const
{
    return TVQCommandItem(m_intf->item());
}

QString TVQUpdateFieldCommand::fieldName() const
{
    return m_intf->fieldName();
}

IStream *TVQUpdateFieldCommand::oldValueStream() const
{
    return m_intf->oldValueStream();
}

IStream *TVQUpdateFieldCommand::newValueStream() const
{
    return m_intf->newValueStream();
}

TVQUpdateFieldCommand TVQUpdateFieldCommand::from(const TVQCommand &command)
{
    return tvqQueryInterface<TVQUpdateFieldCommand>(command.intf(), iidITVQUpdateFieldCommand());
}
