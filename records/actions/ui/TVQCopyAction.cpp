/*
 * Runs the copy of the current row through an operator the action owns, whose questions and log
 * calls come back to the action as signals, with a clipboard rule read from a file or from XML
 * text.
 */
#include "TVQCopyAction.h"

#include "TVQDataSource.h"
#include "TVQException.h"
#include "XKQTr.h"

#include <QFile>

std::unique_ptr<TVQCopyOperator> TVQCopyAction::createOperator()
{
    return std::make_unique<TVQCopyOperator>();
}

std::unique_ptr<TVQCopyOperator> TVQCopyAction::connectedOperator()
{
    // During this class's own construction the virtual call cannot reach a subclass, so a plain
    // copy operator is made; replaceOperator repeats the step later.
    auto op = createOperator();
    connectCopySinks(*op, this);
    setEnabledByRecordRows(true);
    return op;
}

TVQCopyOperator *TVQCopyAction::replaceOperator()
{
    // Destroys the previous operator, so earlier pointers to it become invalid.
    m_operator = connectedOperator();
    return m_operator.get();
}

void TVQCopyAction::setClipbrdRule(const QString &text)
{
    // Stored first because ruleFileName reads it; it stays stored even if loading raises.
    m_ruleSource = text;
    if (ruleIsFile != 0) {
        const QString name = ruleFileName();
        if (name.isEmpty())
            raiseTVQException(TVQ::tr("Error property, file name is not specified"));
        if (!QFile::exists(name))
            raiseTVQException(
                TVQ::tr("Property setting error, the file [%1] does not exist").arg(name));
        m_rule.loadFromFile(name);
    } else if (!text.isEmpty()) {
        // Parsed as XML, never taken as a path; text that does not parse raises.
        m_rule.loadFromText(text);
    }
}

void TVQCopyAction::executeTarget()
{
    runOperatorEdit([this] { m_operator->copyRow(dataSource()->currentRowNode(), &m_rule); });
}

bool TVQCopyAction::calcEnabled()
{
    // The base check runs first, and the data source is used only once it passes.
    if (!TVQDataSourceOperatorAction::calcEnabled() || dataSource()->currentRecord().isEmpty())
        return false;
    return m_operator->canCopyRow(dataSource()->currentRowNode(), &m_rule);
}
