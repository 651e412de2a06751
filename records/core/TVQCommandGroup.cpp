#include "TVQCommandGroup.h"

#include "TVQCommand.h"

void TVQCommandGroup::undo() const
{
    m_intf->undo();
}

void TVQCommandGroup::redo() const
{
    m_intf->redo();
}

std::uint16_t TVQCommandGroup::commandType() const
{
    return m_intf->commandType();
}

QString TVQCommandGroup::undoText() const
{
    return m_intf->undoText();
}

void TVQCommandGroup::setUndoText(const QString &text) const
{
    m_intf->setUndoText(text);
}

QString TVQCommandGroup::redoText() const
{
    return m_intf->redoText();
}

void TVQCommandGroup::setRedoText(const QString &text) const
{
    m_intf->setRedoText(text);
}

QString TVQCommandGroup::description() const
{
    return m_intf->description();
}

void TVQCommandGroup::setDescription(const QString &text) const
{
    m_intf->setDescription(text);
}

TVQCommand TVQCommandGroup::item(int index) const
{
    return TVQCommand(m_intf->item(index));
}

TVQCommand TVQCommandGroup::itemAt(int index) const
{
    return item(index);
}

int TVQCommandGroup::count() const
{
    return m_intf->count();
}

TVQCommandGroup TVQCommandGroup::from(const TVQCommand &command)
{
    return tvqQueryInterface<TVQCommandGroup>(command.intf(), iidITVQCommandGroup());
}
