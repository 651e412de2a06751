/*
 * Turns damage in a project's element details or geometry files into readable parts. A caller can
 * have the data checked afresh or ask for what is known already, while loads push their findings
 * to a listener as they end. There is one listener for the whole process, and without one such
 * notices are dropped.
 */
#include "DLXProjectDamage.h"

#include "DLXModelDataManager.h"
#include "DLXProjectTables.h"
#include "IDLXDataProxy.h"
#include "IDLXProjectData.h"

#include <QCoreApplication>

#include <algorithm>
#include <utility>

namespace {

struct DamageTexts
{
    Q_DECLARE_TR_FUNCTIONS(DLXProjectDamage)
};

// Made on first use and returned by reference, so setListener can swap it in place.
DLXProjectDamage::Listener &listener()
{
    static DLXProjectDamage::Listener current;
    return current;
}

void tell(const QStringList &parts)
{
    if (listener() && !parts.isEmpty())
        listener()(parts);
}

// Takes the ids by value in order to sort them: they often come from a QSet, whose order is
// arbitrary, and sorting gives the same list each time.
QStringList geometryParts(const DLXModelDataManager &manager, QList<quint64> chunkIds)
{
    std::sort(chunkIds.begin(), chunkIds.end());
    QStringList parts;
    for (const quint64 chunkId : qAsConst(chunkIds))
        parts << DLXProjectDamage::geometryPart(manager.modelFileName(chunkId));
    return parts;
}

QStringList partsOf(const QString &edoDetailDamage, const DLXModelDataManager &manager,
                    const QList<quint64> &chunkIds)
{
    QStringList parts;
    if (!edoDetailDamage.isEmpty())
        parts << DLXProjectDamage::edoDetailsPart(edoDetailDamage);
    return parts + geometryParts(manager, chunkIds);
}

} // namespace

QStringList DLXProjectDamage::check(const IDLXProjectData &project, DLXModelDataManager &manager)
{
    const TVQTable edos = findProjectTable(project.model(), QStringLiteral("EDO"));
    const bool hasEdos = !edos.isEmpty() && edos.recordCount() > 0;
    const QString details =
        IDLXDataProxy::instance()->checkEdoDetails(project.projectId(), hasEdos);
    // The answer is left unused because it names just the chunks newly found; damagedChunks below
    // also has those an earlier load met.
    manager.checkChunkFiles();
    return partsOf(details, manager, manager.damagedChunks().values());
}

QStringList DLXProjectDamage::known(const IDLXProjectData &project,
                                    const DLXModelDataManager &manager)
{
    return partsOf(IDLXDataProxy::instance()->edoDetailDamage(project.projectId()), manager,
                   manager.damagedChunks().values());
}

// Hands back the previous listener so that the caller can restore it later; an empty one turns the
// notices off.
DLXProjectDamage::Listener DLXProjectDamage::setListener(Listener newListener)
{
    return std::exchange(listener(), std::move(newListener));
}

void DLXProjectDamage::noticeEdoDetails(const QString &damage)
{
    tell({edoDetailsPart(damage)});
}

void DLXProjectDamage::noticeGeometry(const DLXModelDataManager &manager,
                                      const QList<quint64> &chunkIds)
{
    tell(geometryParts(manager, chunkIds));
}

QString DLXProjectDamage::edoDetailsPart(const QString &damage)
{
    return DamageTexts::tr("The element details (properties, quantities and rebar details): %1")
        .arg(damage);
}

QString DLXProjectDamage::geometryPart(const QString &modelFileName)
{
    return DamageTexts::tr("The geometry of the model file \"%1\"").arg(modelFileName);
}
