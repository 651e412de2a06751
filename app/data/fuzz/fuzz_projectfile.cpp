// Fuzz target: arbitrary bytes as a project file, opened as a local project is: the container
// unpacked into a project folder, the project database loaded, the EDO detail store and the
// geometry chunk files checked, every EDO's details read and every model-file floor's EDOs
// loaded with their bodies. Each step must end with a result or a clear error, never a crash or
// an unbounded allocation; a detail store found damaged must stay as it was when written to.
#include "DLXAppPaths.h"
#include "DLXEdoDetailInfo.h"
#include "DLXEdoPropLocalPersistence.h"
#include "DLXModelDataManager.h"
#include "DLXProjectStore.h"
#include "DLXProjectTables.h"
#include "TVQEngineUtils.h"
#include "TVQRecord.h"
#include "XKQException.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdlib>

namespace {

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void readDetails(DLXEdoPropLocalPersistence &details, const TVQTable &edos)
{
    QHash<qint64, QVector<quint64>> byType;
    for (int i = 0; i < edos.recordCount(); ++i) {
        const quint64 edoId = edos.record(i).asUInt64(QStringLiteral("EDOID"));
        byType[0].append(edoId);
        for (int kind :
             {DLXEdoPropLocalPersistence::Properties, DLXEdoPropLocalPersistence::Quantities,
              DLXEdoPropLocalPersistence::BarDetails})
            qDeleteAll(details.edoDetailList(0, edoId, nullptr, kind));
    }
    qDeleteAll(details.edoDetailLists(byType, DLXEdoPropLocalPersistence::Properties));
}

// A store found damaged takes no write: its bytes stay as they were.
void writeToDamaged(DLXEdoPropLocalPersistence &details)
{
    const QByteArray before = fileBytes(details.databasePath());
    details.deleteChunkRows(1);
    if (fileBytes(details.databasePath()) != before)
        std::abort();
}

void loadGeometry(const QString &geoFolder, const TVQModel &model)
{
    DLXModelDataManager manager(geoFolder, model);
    manager.checkChunkFiles();
    const TVQTable floors = findProjectTable(model, QStringLiteral("ModelFileFloor"));
    for (int i = 0; !floors.isEmpty() && i < floors.recordCount(); ++i) {
        const TVQRecord floor = floors.record(i);
        manager.loadFloorChunk(floor.asUInt64(QStringLiteral("FloorID")),
                               floor.asUInt64(QStringLiteral("ModelFileRevisionID")), nullptr);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    // All live to the end of the process, so that nothing they hold is torn down at exit.
    static int argc = 1;
    static char name[] = "fuzz_projectfile";
    static char *argv[] = {name, nullptr};
    static QCoreApplication *const application = new QCoreApplication(argc, argv);
    static QTemporaryDir *const scratch = new QTemporaryDir;
    static DLXProjectStore *const store = [] {
        setProgramFolderPath(QStringLiteral(LOFTWISE_PROGRAM_DIR));
        tvq::setDefaultEngineFileName(QDir(QStringLiteral(LOFTWISE_PROGRAM_DIR))
                                          .filePath(tvq::CTVQEngineUtils::libraryFileName()));
        return new DLXProjectStore(scratch->path() + QStringLiteral("/Projects/"),
                                   templateFolderPath());
    }();
    Q_UNUSED(application);

    QByteArray bytes(reinterpret_cast<const char *>(data), int(size));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QDataStream in(&buffer);
    quint64 projectId = 0;
    try {
        if (!store->importProject(&in, &projectId))
            return 0;
    } catch (const XKQException &) {
        return 0;
    }
    const QString folder = store->projectFolder(projectId);
    try {
        const TVQModel model = store->projectData(projectId, QString(), false);
        const TVQTable edos = findProjectTable(model, QStringLiteral("EDO"));
        const bool hasEdos = !edos.isEmpty() && edos.recordCount() > 0;
        const QString detailPath = store->edoDetailDatabasePath(projectId);
        const bool damaged = !DLXEdoPropLocalPersistence::verify(detailPath, hasEdos).isEmpty();
        DLXEdoPropLocalPersistence &details = *store->detailStore(projectId);
        if (hasEdos)
            readDetails(details, edos);
        if (damaged || !details.damage().isEmpty())
            writeToDamaged(details);
        loadGeometry(store->geoFolderPath(projectId), model);
    } catch (const XKQException &) {
    }
    DLXEdoPropLocalPersistence::releaseFilesIn(folder);
    QDir(folder).removeRecursively();
    return 0;
}
