/*
 * Gives panel tests a project on a clean data folder, a proxy that counts requests, and a
 * recursive row count.
 */
#include "PanelTestProject.h"

#include "DataTestEnvironment.h"
#include "XKQException.h"

#include <QAbstractItemModel>

namespace panelstest {

void WatchedProxy::getEdoDetailList(quint64 projectId, quint64 edoId, int elementTypeId,
                                    const Filter *filter, std::vector<DLXEdoDetailInfo *> *out,
                                    int kind)
{
    // Counted before the failure is raised, so failed requests count too.
    ++lists;
    if (failing)
        raiseXKQException(QStringLiteral("ServerDisconnetError"));
    DLXLocalDataProxy::getEdoDetailList(projectId, edoId, elementTypeId, filter, out, kind);
}

CleanDataFolder::CleanDataFolder()
{
    // Runs before TestProject is constructed, because CleanDataFolder comes first among the base
    // classes.
    datatest::resetEnvironment();
}

PanelProject::PanelProject(businesstest::ProjectLifecycle lifecycle)
    : TestProject(11, QStringLiteral("Tower"), lifecycle)
{}

PanelProject::~PanelProject() = default;

void PanelProject::watchProxy()
{
    // The holder takes ownership; m_proxy just observes, and proxy() needs this call first.
    m_proxy = new WatchedProxy;
    m_inPlace = std::make_unique<DLXDataProxyInPlace>(std::unique_ptr<IDLXDataProxy>(m_proxy));
}

namespace {
int rowsBelow(const QAbstractItemModel *model, const QModelIndex &parent)
{
    int rows = 0;
    // Two rows with three children each give 8; rows not yet fetched are not counted.
    for (int row = 0; row < model->rowCount(parent); ++row)
        rows += 1 + rowsBelow(model, model->index(row, 0, parent));
    return rows;
}
} // namespace

int modelRows(const QAbstractItemModel *model)
{
    return model ? rowsBelow(model, QModelIndex()) : 0;
}

} // namespace panelstest
