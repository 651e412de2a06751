/*
 * Builds a package in a temporary folder and moves it to the target only when it is complete. The
 * selected EDOs are written first, and that pass also collects the elements, chunks, EDO ids by
 * type and chunk-floor-specialty triples which the later steps read, so model.db has to come
 * before info.db and the geometry files. Each database is filled inside one transaction over a
 * connection that is closed before packing. Failures leave as exceptions through failExport, and
 * local objects do the cleaning up on the way out.
 */
#include "DLXModelPackageExport.h"

#include "DLXEdoProperty.h"
#include "DLXEdoQuantity.h"
#include "DLXPreparedInsert.h"
#include "DLXProject.h"
#include "IDLXDataProxy.h"
#include "TVQRecord.h"
#include "TVQRecordList.h"
#include "TVQTable.h"
#include "XKQException.h"
#include "XKQZipFunctions.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QVariant>

#include <algorithm>
#include <memory>

namespace {

// Gives the free functions and helper classes of this file a tr() whose texts share the
// translation context of DLXModelPackageExport.
struct PackageExportTexts
{
    Q_DECLARE_TR_FUNCTIONS(DLXModelPackageExport)
};

[[noreturn]] void failExport(const QString &step, const QString &reason)
{
    // Both texts go into one arg() call, which fills the places in a single pass: a "%1" inside a
    // path or a database message stays as it is.
    throw XKQException(PackageExportTexts::tr("Export iKAT failed while %1: %2").arg(step, reason));
}

// A prepared insert of the package schema whose failure ends the export, naming its step.
class PackageInsert
{
public:
    PackageInsert(QSqlDatabase &db, const QString &statement, const QString &step)
        : m_insert(db, statement)
        , m_step(step)
    {
        // A statement that does not fit the template's schema is found here, while preparing, and
        // not at the first row.
        if (!m_insert.ok())
            failExport(m_step, m_insert.lastError());
    }
    void insert(const QVariantList &values)
    {
        if (!m_insert.insert(values))
            failExport(m_step, m_insert.lastError());
    }

private:
    DLXPreparedInsert m_insert;
    QString m_step;
};

// The connection is closed however its part of the export ends, so that the database file is
// released before it is packed; the name stays registered until the next export replaces it.
class ExportConnection
{
public:
    ExportConnection(const QString &path, const QString &step)
    {
        // Both databases of an export use this one name, so the connection object of model.db must
        // be gone before the one for info.db is made; exportTo ensures it by filling them in two
        // separate calls.
        const QString name = DLXModelPackageExport::connectionName();
        // Removed here rather than replaced by addDatabase, which warns of a duplicate name.
        if (QSqlDatabase::contains(name))
            QSqlDatabase::removeDatabase(name);
        m_db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        m_db.setDatabaseName(path);
        if (!m_db.open())
            failExport(step, m_db.lastError().text());
        // One transaction around the inserts spares SQLite a disk sync per row. A connection
        // closed without commit() loses its rows, which is what happens when an insert throws.
        QSqlQuery begin(m_db);
        if (!begin.exec(QStringLiteral("BEGIN TRANSACTION"))) {
            const QString reason = begin.lastError().text();
            begin.finish();
            m_db.close(); // no destructor runs for a constructor that throws
            failExport(step, reason);
        }
    }
    ~ExportConnection() { m_db.close(); }
    QSqlDatabase &db() { return m_db; }
    void commit(const QString &step)
    {
        QSqlQuery end(m_db);
        // END TRANSACTION is SQLite's other spelling of COMMIT.
        if (!end.exec(QStringLiteral("END TRANSACTION")))
            failExport(step, end.lastError().text());
    }

private:
    QSqlDatabase m_db;
};

void copyTemplate(const QString &from, const QString &to)
{
    if (!QFile::exists(from))
        failExport(PackageExportTexts::tr("copying the package templates"),
                   PackageExportTexts::tr("%1 is missing").arg(QDir::toNativeSeparators(from)));
    // QFile::copy takes the permissions over as well, so a template installed read-only would give
    // a database that cannot be written; the owner's write permission is therefore set on the
    // copy.
    if (!QFile::copy(from, to) || !QFile::setPermissions(to, QFile::ReadOwner | QFile::WriteOwner))
        failExport(
            PackageExportTexts::tr("copying the package templates"),
            PackageExportTexts::tr("%1 cannot be copied").arg(QDir::toNativeSeparators(from)));
}

// The ZIP goes to a file beside the parts and then replaces the target in one step.
void publishPackage(const QString &packed, const QString &target)
{
    const QString step = PackageExportTexts::tr("writing the package");
    QFile source(packed);
    if (!source.open(QIODevice::ReadOnly))
        failExport(step, source.errorString());
    // QSaveFile writes to a temporary file and renames it in commit(). Leaving through failExport
    // before that discards the temporary file and keeps an older package at the target.
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly))
        failExport(step, out.errorString());
    while (!source.atEnd()) {
        // Blocks of 1 << 20 = 1048576 bytes keep a large package out of memory. An empty block
        // before the end of the file ends the export too, as the loop would otherwise not advance.
        const QByteArray block = source.read(1 << 20);
        if (block.isEmpty() || out.write(block) != block.size())
            failExport(step, out.errorString());
    }
    if (!out.commit())
        failExport(step, out.errorString());
}

// Floors and keys in a fixed order, so the bar moves alike on every run.
QList<quint64> sortedKeys(QList<quint64> keys)
{
    // The order of a QHash's keys can differ from run to run, so the list is sorted; it came by
    // value, and the caller's list is untouched.
    std::sort(keys.begin(), keys.end());
    return keys;
}

} // namespace

// The two sets are copied from m_selection, not from the parameter, which has been moved from by
// then. This relies on m_selection being declared before them in the class. m_elements grows
// further while EDOs are written.
DLXModelPackageExport::DLXModelPackageExport(DLXProject *project, DLXPackageSelection selection,
                                             const QString &templateFolder,
                                             const QString &geoFolder)
    : m_project(project)
    , m_selection(std::move(selection))
    , m_templateFolder(templateFolder)
    , m_geoFolder(geoFolder)
    , m_elementTypes(m_selection.elementTypes)
    , m_elements(m_selection.elements)
{}

QString DLXModelPackageExport::connectionName()
{
    return QStringLiteral("DLXiKATExporter");
}

void DLXModelPackageExport::report(int value)
{
    if (m_progress && value != m_reported)
        m_progress(value);
    // The value is remembered even without a handler, because writeEdoDetails reads it as the
    // starting point of its part of the bar.
    m_reported = value;
}

// Runs the steps in the order their data needs. The sets collected on the way are not cleared, so
// a second export needs an object of its own; otherwise m_edosByType would hold its EDOs twice.
void DLXModelPackageExport::exportTo(const QString &targetPath)
{
    // The folder and what is in it are deleted when this object goes out of scope, also when a
    // step throws.
    QTemporaryDir work;
    if (!work.isValid())
        failExport(PackageExportTexts::tr("creating the temporary folder"), work.errorString());
    // The parts get a subfolder of their own, so that the ZIP file, written one level up, does not
    // become part of what is being packed.
    const QDir parts(work.filePath(QStringLiteral("package")));
    QDir().mkpath(parts.path());
    for (const char *name : {"info.db", "model.db"})
        copyTemplate(QDir(m_templateFolder).filePath(QLatin1String(name)),
                     parts.filePath(QLatin1String(name)));
    report(0);
    // This call must stay ahead of the next one: it fills m_chunks and m_chunkFloorSpecialties,
    // from which info.db gets its file and file-floor-trade rows.
    writeModelDatabase(parts.filePath(QStringLiteral("model.db")));
    writeInfoDatabase(parts.filePath(QStringLiteral("info.db")));
    report(95);
    copyChunks(parts.path());
    const QString packed = work.filePath(QStringLiteral("package.ikat"));
    if (zipFolder(packed, parts.path(), QString()) <= 0)
        failExport(PackageExportTexts::tr("packing the package"),
                   PackageExportTexts::tr("the ZIP file was not written"));
    publishPackage(packed, targetPath);
    report(100);
}

void DLXModelPackageExport::writeModelDatabase(const QString &path)
{
    ExportConnection connection(path, PackageExportTexts::tr("opening model.db"));
    // The EDOs go first because they complete m_edosByType, which the details are fetched by, and
    // m_elements, which the element rows are written from.
    writeEdos(connection.db());
    writeEdoDetails(connection.db());
    DLXPackageRowWriter rows(m_project, connection.db());
    if (!rows.writeElements(m_elements))
        failExport(PackageExportTexts::tr("writing the elements"), rows.lastError());
    connection.commit(PackageExportTexts::tr("writing model.db"));
}

// Works in two passes: the first sorts the row numbers of the exported EDOs by chunk, floor and
// key, the second walks the selection's own keys in ascending order and writes the rows found
// under them. A key without EDOs writes nothing but still moves the bar in a selection by element
// type.
void DLXModelPackageExport::writeEdos(QSqlDatabase &db)
{
    const QString step = PackageExportTexts::tr("writing the EDOs");
    PackageInsert edoRows(db,
                          QStringLiteral("INSERT INTO [edo] ([id], [name], [model_key], "
                                         "[element_type], [source_file_id], [floor_id], [p_id]) "
                                         "VALUES (?, ?, ?, ?, ?, ?, ?)"),
                          step);
    PackageInsert links(
        db, QStringLiteral("INSERT INTO [rel_element_edo] ([element_id], [edo_id]) VALUES (?, ?)"),
        step);
    const TVQTable edos = m_project->table(QStringLiteral("EDO"));
    const TVQTable types = m_project->table(QStringLiteral("ElementType"));
    if (edos.isEmpty() || types.isEmpty())
        failExport(step, PackageExportTexts::tr("the project has no EDO or ElementType table"));
    // One pass over the table, child EDOs included, rather than one selection per floor and
    // type or element: the exported records by chunk, floor and key.
    QHash<quint64, QHash<quint64, QHash<quint64, QVector<int>>>> selected;
    // Row numbers are kept instead of records, so the EDO table must not gain or lose rows until
    // the second pass has read them.
    const int count = edos.recordCount();
    for (int i = 0; i < count; ++i) {
        const TVQRecord edo = edos.recordAt(i);
        if (m_selection.exports(edo))
            selected[edo.asUInt64(QStringLiteral("ChunkID"))][edo.asUInt64(QStringLiteral(
                "FloorID"))][edo.asUInt64(m_selection.keyField)]
                .append(i);
    }
    QHash<int, qint64> specialtyOfType; // -1: the type has no record
    const auto write = [&](const TVQRecord &edo) {
        const quint64 edoId = edo.asUInt64(QStringLiteral("EDOID"));
        const quint64 elementId = edo.asUInt64(QStringLiteral("ElementID"));
        const quint64 chunkId = edo.asUInt64(QStringLiteral("ChunkID"));
        const quint64 floorId = edo.asUInt64(QStringLiteral("FloorID"));
        const int typeId = edo.asInteger(QStringLiteral("ElementTypeID"));
        // Elements of written EDOs join those the selection named itself; being a set, it holds an
        // element with several EDOs once.
        m_elements.insert(elementId);
        m_edosByType[typeId].append(edoId);
        m_chunks.insert(chunkId);
        // Each type is looked up once, and a failed lookup is remembered as -1 as well. An EDO of
        // such a type is still written; it just adds no chunk-floor-specialty triple.
        auto specialty = specialtyOfType.constFind(typeId);
        if (specialty == specialtyOfType.constEnd()) {
            const TVQRecord type = types.locate(QStringLiteral("ElementTypeID"), typeId);
            specialty = specialtyOfType.insert(
                typeId, type.isEmpty() ? -1 : qint64(type.asUInt64(QStringLiteral("SpecialtyID"))));
        }
        if (*specialty >= 0)
            m_chunkFloorSpecialties[chunkId][floorId].insert(quint64(*specialty));
        edoRows.insert({qint64(edoId), edo.asString(QStringLiteral("Name")),
                        edo.asString(QStringLiteral("DLXKey")), typeId, qint64(chunkId),
                        qint64(floorId), qint64(edo.asUInt64(QStringLiteral("ParentID")))});
        // There is one link per EDO: an element with three exported EDOs gets three rows here.
        links.insert({qint64(elementId), qint64(edoId)});
    };
    // The bar goes to 30 in equal steps per floor, each split among the floor's element types;
    // a selection of elements leaves it where it is.
    const bool byType = m_selection.keyField == QLatin1String("ElementTypeID");
    int floorCount = 0;
    for (const auto &floors : qAsConst(m_selection.keysByChunkFloor))
        floorCount += floors.size();
    // Whole-number division: 4 floors give steps of 7 and end at 28, and more than 30 floors give
    // 0, so the bar waits for the details.
    const int floorStep = floorCount > 0 ? 30 / floorCount : 0;
    int floorsDone = 0;
    for (const quint64 chunk : sortedKeys(m_selection.keysByChunkFloor.keys())) {
        const auto floors = m_selection.keysByChunkFloor.value(chunk);
        for (const quint64 floor : sortedKeys(floors.keys())) {
            const QList<quint64> keys = sortedKeys(floors.value(floor).values());
            const QHash<quint64, QVector<int>> rows = selected.value(chunk).value(floor);
            for (int k = 0; k < keys.size(); ++k) {
                for (const int row : rows.value(keys[k]))
                    write(edos.recordAt(row));
                // With 3 floors the step is 10; after the second of five types on the second floor
                // the bar is at 1 * 10 + 2 * 10 / 5 = 14.
                if (byType)
                    report(floorsDone * floorStep + (k + 1) * floorStep / keys.size());
            }
            ++floorsDone;
        }
    }
}

void DLXModelPackageExport::writeEdoDetails(QSqlDatabase &db)
{
    IDLXDataProxy *proxy = IDLXDataProxy::instance();
    // Without a data proxy or without exported EDOs the detail tables stay as the template has
    // them; this does not count as a failure.
    if (!proxy || m_edosByType.isEmpty())
        return;
    const QString step = PackageExportTexts::tr("writing the EDO details");
    PackageInsert properties(
        db,
        QStringLiteral("INSERT INTO [edo_property] ([edo_id], [name], [display_name], "
                       "[display_category], [value_type], [value], [is_display], [order_num]) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
        step);
    PackageInsert quantities(
        db,
        QStringLiteral("INSERT INTO [edo_quantity] ([edo_id], [code], [description], [quantity], "
                       "[unit], [expression], [quantity_type]) VALUES (?, ?, ?, ?, ?, ?, ?)"),
        step);
    for (const int kind : {1, 2}) {
        const QVector<DLXEdoDetailInfo *> details =
            proxy->getEdoDetailLists(m_project->projectId(), m_edosByType, kind);
        // The pointers are taken into ownership before the first insert, so the details are freed
        // even when an insert throws.
        std::vector<std::unique_ptr<DLXEdoDetailInfo>> owned(details.begin(), details.end());
        const int start = m_reported; // each kind moves the bar by 25 over its values
        for (std::size_t i = 0; i < owned.size(); ++i) {
            const auto &detail = owned[i];
            // The object's class decides the table, not the kind it was asked for with. An object
            // of neither class writes no row but counts for the bar.
            if (const auto *p = dynamic_cast<const DLXEdoProperty *>(detail.get()))
                properties.insert({qint64(p->m_edoId), p->m_name, p->m_displayName,
                                   p->m_displayCatalog, p->m_valueType, p->m_value, p->m_displayed,
                                   p->m_orderNumber});
            else if (const auto *q = dynamic_cast<const DLXEdoQuantity *>(detail.get()))
                quantities.insert({qint64(q->m_edoId), q->m_code, q->m_description, q->m_quantity,
                                   q->m_unit, q->m_expression, q->m_isBillOfQuantities});
            // From a start of 30, the 50th of 200 values gives 30 + 25 * 50 / 200 = 36.
            report(start + int(25 * (i + 1) / owned.size()));
        }
    }
}

void DLXModelPackageExport::writeInfoDatabase(const QString &path)
{
    ExportConnection connection(path, PackageExportTexts::tr("opening info.db"));
    QSqlDatabase &db = connection.db();
    const QString step = PackageExportTexts::tr("writing info.db");
    PackageInsert(db, QStringLiteral("INSERT INTO [kat_info] ([current_version]) VALUES (?)"), step)
        .insert({3});
    DLXPackageRowWriter rows(m_project, db);
    // The chain stops at the first writer that fails, so lastError() still belongs to that one.
    // Files and triples come from the EDOs written before; buildings, floors and specialties come
    // straight from the selection.
    if (!rows.writeFiles(m_chunks, m_project->name()) ||
        !rows.writeFloorGroups(m_selection.buildings) || !rows.writeFloors(m_selection.floors) ||
        !rows.writeTrades(m_selection.specialties) || !rows.writeElementTypes(m_elementTypes) ||
        !rows.writeFileFloorTrades(m_chunkFloorSpecialties))
        failExport(step, rows.lastError());
    connection.commit(step);
}

// A chunk an exported EDO points into must travel with it: a missing one stops the export.
void DLXModelPackageExport::copyChunks(const QString &folder) const
{
    // Missing files are gathered over the whole loop so that one message names them all, while a
    // failed copy ends the export at once. Chunk 12 is looked for as "12.geo".
    QStringList missing;
    for (const quint64 chunk : qAsConst(m_chunks)) {
        const QString name = QString::number(chunk) + QStringLiteral(".geo");
        const QString source = QDir(m_geoFolder).filePath(name);
        if (!QFile::exists(source)) {
            missing << QDir::toNativeSeparators(source);
            continue;
        }
        if (!QFile::copy(source, QDir(folder).filePath(name)))
            failExport(PackageExportTexts::tr("copying the geometry files"),
                       PackageExportTexts::tr("%1 cannot be copied")
                           .arg(QDir::toNativeSeparators(source)));
    }
    if (!missing.isEmpty()) {
        // The set has no fixed order; sorting makes the message the same each time.
        missing.sort();
        failExport(PackageExportTexts::tr("copying the geometry files"),
                   PackageExportTexts::tr("missing %1").arg(missing.join(QStringLiteral(", "))));
    }
}
