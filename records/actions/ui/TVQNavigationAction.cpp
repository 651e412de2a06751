#include "TVQNavigationAction.h"

#include "TVQDataSource.h"

namespace {

// Fixed texts, not translated.
const char *const stepTexts[] = {"First", "Prior", "Next", "Last"};

} // namespace

TVQNavigationAction::TVQNavigationAction(Step step, QObject *parent)
    : TVQDataSourceAction(parent)
    , m_step(step)
{
    setStatusTip(QLatin1String(stepTexts[step]));
    setText(QLatin1String(stepTexts[step]));
    setEnabledByRecordRows(true);
}

void TVQNavigationAction::executeTarget()
{
    TVQDataSource *source = dataSource();
    if (!source)
        return;
    switch (m_step) {
    case First:
        source->moveFirst();
        break;
    case Prior:
        source->movePrior();
        break;
    case Next:
        source->moveNext();
        break;
    case Last:
        source->moveLast();
        break;
    }
}

bool TVQNavigationAction::calcEnabled()
{
    if (!TVQDataSourceAction::calcEnabled())
        return false;
    const TVQDataSource *source = dataSource();
    // Backwards is refused on an empty source too: the first row and the current row are then
    // both missing.
    if (m_step == First || m_step == Prior)
        return source->currentRowNode() != source->firstNode();
    return !source->isAtLast();
}
