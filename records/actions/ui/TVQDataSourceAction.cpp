/*
 * Ties an action to one data source by pairing a reference with an observer registration.
 * setDataSource takes both on the new source and detach gives both back on the old one, so they
 * stay balanced. The destructor releases the handlers first and then detaches.
 */
#include "TVQDataSourceAction.h"

#include "TVQDataSource.h"

TVQDataSourceAction::TVQDataSourceAction(QObject *parent)
    : TVQAction(parent)
{}

TVQDataSourceAction::TVQDataSourceAction(const QString &text, QObject *parent)
    : TVQAction(text, parent)
{}

TVQDataSourceAction::TVQDataSourceAction(const QIcon &icon, const QString &text, QObject *parent)
    : TVQAction(icon, text, parent)
{}

TVQDataSourceAction::~TVQDataSourceAction()
{
    releaseHandlers();
    detach();
}

void TVQDataSourceAction::detach()
{
    if (!m_dataSource)
        return;
    // The member is cleared first, so code called back by the next two steps already finds no data
    // source. The release comes last because it may end the object's life.
    TVQDataSource *old = m_dataSource;
    m_dataSource = nullptr;
    old->removeObserver(this);
    old->release();
}

void TVQDataSourceAction::setDataSource(TVQDataSource *dataSource)
{
    if (dataSource == m_dataSource)
        return;
    if (dataSource)
        dataSource->retain();
    // The handlers observe the old data source too: it lives on until they have left it.
    TVQDataSource *old = m_dataSource;
    if (old)
        old->retain();
    detach();
    m_dataSource = dataSource;
    if (m_dataSource)
        m_dataSource->addObserver(this);
    resetHandlers(m_dataSource);
    if (old)
        old->release();
    // Taken at the moment of the change, not followed afterwards; a null data source gives false
    // and disables the action.
    if (m_enabledByRecordRows)
        setEnabled(hasRecordRows(m_dataSource));
}

bool TVQDataSourceAction::isAttachedAndActive() const
{
    return m_dataSource && m_dataSource->isActive();
}

bool TVQDataSourceAction::calcEnabled()
{
    return handlerEnabled() && isAttachedAndActive();
}

bool TVQDataSourceAction::hasRecordRows(const TVQDataSource *dataSource)
{
    if (!dataSource)
        return false;
    const TVQCustomRowNode *root = dataSource->rootNode();
    for (int i = 0; root && i < root->childCount(); ++i) {
        if (root->childAt(i)->rowKind() == 0)
            return true;
    }
    return false;
}

bool TVQDataSourceAction::hasSeveralRows() const
{
    const TVQCustomRowNode *root = m_dataSource ? m_dataSource->rootNode() : nullptr;
    if (!root || root->childCount() == 0)
        return false;
    // One top-level row without children gives false; one row with a child, or two rows, give
    // true.
    return root->childCount() > 1 || root->childAt(0)->childCount() > 0;
}
