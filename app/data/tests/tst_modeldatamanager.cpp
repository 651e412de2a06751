/*
 * Builds small geometry chunk files and the project records that describe them, has the model data
 * manager load them, and checks the EDOs, bodies and transforms that come out. The fixture sets up
 * a project with one building and two floors. A typical test then fills a chunk builder, writes it
 * with its revision record, adds EDO records that point into the file by offset and count, and
 * loads. Loading goes either straight to one chunk for one floor or through the model-file floor
 * records of the floors asked for. Records and files must be in place before the load that reads
 * them.
 */
#include "ChunkBuilder.h"
#include "DLXEdoData.h"
#include "DLXLocalDataProxy.h"
#include "DLXModelDataManager.h"
#include "DLXProgressBar.h"
#include "DLXProjectDamage.h"
#include "DataTestEnvironment.h"
#include "SampleProjectFiles.h"

#include <QApplication>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QtEndian>

#include <bodies/CTinyPolyhedronBody.h>
#include <objects/GeometryType.h>

#include <gtest/gtest.h>

#include <algorithm>

using namespace datatest;

namespace {

constexpr quint64 kProject = 3;
// The value is 2^63 + 99, so a step that passed the id through a signed 64-bit integer would make
// it negative and miss the file name or the record.
constexpr quint64 kChunk = 9223372036854775907ull; // above 2^63
constexpr quint64 kBuilding = 501, kFloor = 601, kOtherFloor = 602;

class ModelDataManagerTest : public ::testing::Test
{
protected:
    // The order matters: the environment is reset before the project is created, the records need
    // the project's model, and the floors name a building added before them. A failed ASSERT here
    // keeps the test body from running on a half-made project.
    void SetUp() override
    {
        resetEnvironment();
        ASSERT_TRUE(m_proxy.createProject(kProject, QStringLiteral("P")));
        m_model = m_proxy.getProjectData(kProject, QStringLiteral("P"), true);
        m_records = std::make_unique<ProjectRecords>(m_model);
        m_records->addBuilding(kBuilding, QString());
        m_records->addFloor(kFloor, kBuilding);
        m_records->addFloor(kOtherFloor, kBuilding);
        m_geoFolder = m_proxy.geoFolderPath(kProject);
        QDir().mkpath(m_geoFolder);
    }

    // The name is the unsigned decimal id with the ending .geo, for example 12.geo. The manager
    // has to find chunks under this same name, so a change here must match the one it looks for.
    QString chunkPath(quint64 chunkId) const
    {
        return m_geoFolder + "/" + QString::number(chunkId) + ".geo";
    }

    // Writes the chunk and its revision record with the chunk's body pool.
    void writeChunk(const ChunkBuilder &chunk, quint64 chunkId = kChunk)
    {
        chunk.write(chunkPath(chunkId));
        // The revision record carries the offset at which the bodies start, because placement
        // records give body offsets relative to it. Call this once the chunk is complete: bodies
        // or records added later are not in the file.
        m_records->addRevision(chunkId, chunk.poolOffset());
    }

    // Loads the chunk for one floor directly, so tests that use this need revision and EDO records
    // but no model-file floor records.
    std::unique_ptr<DLXModelDataManager> load(quint64 floorId = kFloor, quint64 chunkId = kChunk)
    {
        auto manager = std::make_unique<DLXModelDataManager>(m_geoFolder, m_model);
        manager->loadFloorChunk(floorId, chunkId, nullptr);
        return manager;
    }

    DLXLocalDataProxy m_proxy;
    TVQModel m_model;
    // Held by pointer because it is built on the model, which is not there until SetUp has created
    // the project.
    std::unique_ptr<ProjectRecords> m_records;
    QString m_geoFolder;
};

} // namespace

TEST_F(ModelDataManagerTest, SharedBodiesAreDecodedOnceWithTheirOwnMatrices)
{
    ChunkBuilder chunk;
    // addBody returns an offset within the body pool, while addRecords returns an offset from the
    // start of the file. That is why later checks add the pool offset to a body's offset but use a
    // record's as it is.
    const qint64 shared = chunk.addBody(triangleBody(1));
    const qint64 own = chunk.addBody(triangleBody(2));
    const qint64 first =
        chunk.addRecords({{shared, translation(1, 0, 0)}, {own, translation(0, 0, 0)}});
    const qint64 second = chunk.addRecords({{shared, translation(5, 0, 0)}});
    writeChunk(chunk);
    // The last two arguments are the file offset of the first placement record and the number of
    // records. EDO 11 takes two records, while EDOs 12 and 13 both read the single one at the
    // second offset.
    m_records->addEdo(11, kFloor, kChunk, first, 2);
    m_records->addEdo(12, kFloor, kChunk, second, 1);
    m_records->addEdo(13, kOtherFloor, kChunk, second, 1);

    auto manager = load();
    // The loaded EDOs hold three placements of two distinct bodies, so two are decoded.
    EXPECT_EQ(manager->decodedBodyCount(), 2);
    const DLXEdoData *a = manager->edo(11);
    const DLXEdoData *b = manager->edo(12);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(manager->edo(13), nullptr);
    ASSERT_EQ(a->m_bodies.size(), 2u);
    ASSERT_EQ(b->m_bodies.size(), 1u);
    ASSERT_EQ(a->m_bodies[0].m_geometries.size(), 1u);
    ASSERT_NE(a->m_bodies[0].m_geometries[0].get(), nullptr);
    // Equal pointers show that the geometry is shared and not merely equal. What differs between
    // the two placements is kept in the body's own matrix, where element 12 is the shift along x:
    // 1 in EDO 11 and 5 in EDO 12.
    EXPECT_EQ(a->m_bodies[0].m_geometries[0].get(), b->m_bodies[0].m_geometries[0].get());
    EXPECT_EQ(a->m_bodies[0].m_matrix[12], 1.0f);
    EXPECT_EQ(b->m_bodies[0].m_matrix[12], 5.0f);
    EXPECT_EQ(a->m_bodies[0].m_dataOffset, chunk.poolOffset() + shared);
    EXPECT_EQ(manager->floorEdoIds(kFloor), (QSet<quint64>{11, 12}));

    // The other floor shares the body already decoded.
    manager->loadFloorChunk(kOtherFloor, kChunk, nullptr);
    // Decoded bodies outlive a single load call: EDO 13 gets its geometry from the one decoded for
    // the first floor, so the count stays at 2.
    EXPECT_EQ(manager->decodedBodyCount(), 2);
    EXPECT_EQ(manager->edo(13)->m_bodies[0].m_geometries[0].get(),
              b->m_bodies[0].m_geometries[0].get());
    // Loading again changes nothing.
    manager->loadFloorChunk(kFloor, kChunk, nullptr);
    // The same address means the second load kept the existing object, so pointers taken before it
    // still hold.
    EXPECT_EQ(manager->edo(11), a);
    EXPECT_EQ(manager->floorEdoIds(kFloor).size(), 2);
}

TEST_F(ModelDataManagerTest, EmptyAndNaNRecordsKeepTheRecordStep)
{
    ChunkBuilder chunk;
    const qint64 body = chunk.addBody(triangleBody(1));
    Matrix nanMatrix = translation(9, 9, 9);
    nanMatrix[0] = kNaN;
    // Three records give two bodies. The record with body offset -1 yields none, but the reader
    // must still step over its full length, or the two after it would be read from the wrong
    // place. The record with a NaN keeps its body and loses its whole matrix, including the shift
    // of 9.
    const qint64 records = chunk.addRecords(
        {{-1, translation(7, 0, 0)}, {body, nanMatrix}, {body, translation(3, 0, 0)}});
    writeChunk(chunk);
    m_records->addEdo(21, kFloor, kChunk, records, 3);
    // A count of 0 gives an EDO without bodies even though its offset points at readable records.
    m_records->addEdo(22, kFloor, kChunk, records, 0);

    auto manager = load();
    const DLXEdoData *edo = manager->edo(21);
    ASSERT_EQ(edo->m_bodies.size(), 2u);
    EXPECT_EQ(edo->m_bodies[0].m_matrix, identityMatrix());
    EXPECT_EQ(edo->m_bodies[1].m_matrix[12], 3.0f);
    EXPECT_TRUE(manager->edo(22)->m_bodies.empty());
}

TEST_F(ModelDataManagerTest, ChildrenAreLinkedWhateverTheRecordOrder)
{
    ChunkBuilder chunk;
    writeChunk(chunk);
    TVQRecord child = m_records->addEdo(31, kFloor, kChunk, 0, 0);
    m_records->addEdo(30, kFloor, kChunk, 0, 0);
    // The parent is set through the record handle after the record was added, which works because
    // nothing is read until load. The child's record comes first, so the link can't depend on the
    // parent having been met already.
    child.setAsUInt64(QStringLiteral("ParentID"), 30);
    auto manager = load();
    ASSERT_EQ(manager->edo(30)->m_children.size(), 1u);
    EXPECT_EQ(manager->edo(30)->m_children[0], manager->edo(31));
    EXPECT_EQ(manager->edo(31)->parentId(), 30u);
    EXPECT_EQ(manager->edo(30)->parentId(), 0u);
}

TEST_F(ModelDataManagerTest, MalformedStoredDataEmptiesOnlyWhatItTouches)
{
    ChunkBuilder chunk;
    const qint64 good = chunk.addBody(triangleBody(1));
    // Three ways to be malformed: 65536 vertices, one more than the largest 16-bit number; a loop
    // entry naming vertex 7 where there are three vertices; and a face reaching to loop 2 where
    // there is one loop.
    const qint64 tooMany = chunk.addBody(polyhedronBody(65536, {}, {3}, {1}));
    const qint64 badLoopEntry = chunk.addBody(polyhedronBody(3, {0, 1, 7}, {3}, {1}));
    const qint64 badLoopCursor = chunk.addBody(polyhedronBody(3, {}, {3}, {2}));
    const qint64 records = chunk.addRecords({{tooMany, translation(0, 0, 0)},
                                             {badLoopEntry, translation(0, 0, 0)},
                                             {badLoopCursor, translation(0, 0, 0)},
                                             {good, translation(0, 0, 0)}});
    writeChunk(chunk);
    const qint64 size = chunk.bytes().size();
    m_records->addEdo(41, kFloor, kChunk, records, 4);
    m_records->addEdo(42, kFloor, kChunk, size - 100, 1);       // record cut by the end
    m_records->addEdo(43, kFloor, kChunk, size + 1000, 1);      // records beyond the end
    // The first four records at this offset are readable, yet the EDO is expected to have no
    // bodies: an impossible count voids the whole run instead of being cut down to what fits.
    m_records->addEdo(44, kFloor, kChunk, records, 2000000000); // a count beyond the file

    auto manager = load();
    const DLXEdoData *edo = manager->edo(41);
    // A body that can't be decoded keeps its place with an empty geometry list, so the good one is
    // still at index 3. This differs from a record with offset -1, which adds no body at all.
    ASSERT_EQ(edo->m_bodies.size(), 4u);
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(edo->m_bodies[size_t(i)].m_geometries.empty()) << i;
    ASSERT_EQ(edo->m_bodies[3].m_geometries.size(), 1u);
    EXPECT_NE(edo->m_bodies[3].m_geometries[0].get(), nullptr);
    for (quint64 id : {42u, 43u, 44u})
        EXPECT_TRUE(manager->edo(id)->m_bodies.empty()) << id;
}

// A polyhedron is kept as a tiny body with its loops as stored: vertices that coincide are one,
// vertices a hair apart stay two.
TEST_F(ModelDataManagerTest, APolyhedronIsATinyBodyWithItsStoredLoops)
{
    QByteArray blob;
    {
        QDataStream out(&blob, QIODevice::WriteOnly);
        // QDataStream writes big-endian by default, so the byte order has to be set to match the
        // stored form, and the precision is set so that coordinates go out as 8-byte doubles.
        out.setByteOrder(QDataStream::LittleEndian);
        out.setFloatingPointPrecision(QDataStream::DoublePrecision);
        // Corner 4 repeats corner 1 exactly, so five corners become four vertices and the loop 0,
        // 1, 2, 3, 4 becomes 0, 1, 2, 3, 1. Corner 3 lies 1e-9 from corner 0 and must stay apart,
        // so a merge within a tolerance would fail here.
        const double corners[5][3] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1e-9, 0, 0}, {1, 0, 0}};
        out << qint32(0) << qint32(5);
        for (const auto &corner : corners)
            out << corner[0] << corner[1] << corner[2];
        // No loop-vertex list: one face of one loop over the five in order.
        out << qint32(0) << qint32(1) << quint16(5) << qint32(1) << quint16(1);
    }
    ChunkBuilder chunk;
    const qint64 records = chunk.addRecords({{chunk.addBody(blob), translation(0, 0, 0)}});
    writeChunk(chunk);
    m_records->addEdo(45, kFloor, kChunk, records, 1);

    auto manager = load();
    const DLXEdoData *edo = manager->edo(45);
    ASSERT_EQ(edo->m_bodies.size(), 1u);
    ASSERT_EQ(edo->m_bodies[0].m_geometries.size(), 1u);
    const vmk::CGeometry *geometry = edo->m_bodies[0].m_geometries[0].get();
    ASSERT_NE(geometry, nullptr);
    // The static_cast below checks nothing at run time, so the type has to be asserted first.
    ASSERT_EQ(geometry->Type(), vmk::kTinyPolyhedronBodyType);
    const auto &body = static_cast<const vmk::CTinyPolyhedronBody &>(*geometry);
    EXPECT_EQ(body.VertexCount(), 4);
    ASSERT_EQ(body.FaceCount(), 1);
    const vmk::CTinyPolyhedralLoop *loop = body.GetFace(0)->GetLoop(0);
    std::vector<int> corners;
    for (int i = 0; i < loop->VertexCount(); ++i)
        corners.push_back(loop->GetVertex(i));
    EXPECT_EQ(corners, (std::vector<int>{0, 1, 2, 3, 1}));
}

TEST_F(ModelDataManagerTest, MissingChunkLoadsEdosWithoutBodies)
{
    // The revision record is added without writing a file. The EDO still loads, just without
    // bodies, and an absent file does not count as damage in either list.
    m_records->addRevision(kChunk, 36);
    m_records->addEdo(51, kFloor, kChunk, 36, 1);
    auto manager = load();
    ASSERT_NE(manager->edo(51), nullptr);
    EXPECT_TRUE(manager->edo(51)->m_bodies.empty());
    EXPECT_TRUE(manager->checkChunkFiles().isEmpty());
    EXPECT_TRUE(manager->damagedChunks().isEmpty());
}

// A chunk file cut short, overwritten or holding bytes that are no body is damaged. The check
// finds what the layout and the records show without decoding a body, a load what the bodies
// show; what the file holds loads all the same, and a load tells the damage it found once, by
// the model file's name.
TEST_F(ModelDataManagerTest, DamagedChunkFilesAreFoundAndWhatTheyHoldLoads)
{
    ChunkBuilder chunk;
    QVector<qint64> bodies, records;
    for (int i = 0; i < 4; ++i)
        bodies << chunk.addBody(triangleBody(i + 1));
    for (int i = 0; i < 4; ++i)
        records << chunk.addRecords({{bodies[i], translation(i, 0, 0)}});
    writeChunk(chunk);
    const QByteArray whole = chunk.bytes();
    const qint64 pool = chunk.poolOffset();
    for (int i = 0; i < 4; ++i)
        m_records->addEdo(81 + quint64(i), kFloor, kChunk, records[i], 1);
    const TVQTable modelFiles =
        m_model.findTable(QStringLiteral("ModelFile"), QStringLiteral("DB"));
    TVQRecord modelFile = modelFiles.newRecord();
    modelFile.setAsUInt64(QStringLiteral("ModelFileID"), 91);
    modelFile.setAsString(QStringLiteral("Name"), QStringLiteral("Tower"));
    modelFiles.appendRecord(modelFile);
    // The revision is tied to the model file so that a damage message can name it as "Tower"
    // rather than by a chunk id.
    m_model.findTable(QStringLiteral("ModelFileRevision"), QStringLiteral("DB"))
        .recordByUniqueId(kChunk)
        .setAsUInt64(QStringLiteral("ModelFileID"), 91);

    QByteArray markOverwritten = whole;
    markOverwritten.replace(0, 4, "ZIP!");
    QByteArray placedBeyond = whole;
    // The record starts with its body offset as a little-endian 64-bit integer. Writing 2^40 there
    // points far past the end of this small file.
    qToLittleEndian<qint64>(qint64(1) << 40, placedBeyond.data() + records[2]);
    const struct
    {
        const char *name;
        QByteArray bytes;
        bool foundByCheck;
        bool damaged;
        int edosWithBodies;
    } cases[] = {
        {"whole", whole, false, false, 4},
        {"cut after the second body", datatest::cutTo(whole, pool + bodies[2]), true, true, 2},
        {"mark overwritten", markOverwritten, true, true, 4},
        {"a record zeroed", datatest::zeroed(whole, records[1], 140), true, true, 3},
        {"a record placing its body beyond the file", placedBeyond, true, true, 3},
        {"a body zeroed", datatest::zeroed(whole, pool + bodies[3], 200), false, true, 3},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QFile file(chunkPath(kChunk));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(c.bytes);
        // Closing writes out what is buffered, so the manager built below sees the complete bytes
        // of this case.
        file.close();
        QStringList heard;
        // The listener is shared by the whole program and this one refers to a local list. It must
        // be put back before the list goes out of scope, so no ASSERT, which would return early,
        // may stand between here and the restoring call.
        const DLXProjectDamage::Listener previous =
            DLXProjectDamage::setListener([&heard](const QStringList &parts) { heard += parts; });
        DLXModelDataManager manager(m_geoFolder, m_model);
        EXPECT_EQ(manager.checkChunkFiles(),
                  c.foundByCheck ? QList<quint64>{kChunk} : QList<quint64>());
        manager.loadFloorChunk(kFloor, kChunk, nullptr);
        // The second load finds the same damage again, and the list of messages must not grow.
        manager.loadFloorChunk(kFloor, kChunk, nullptr);
        DLXProjectDamage::setListener(previous);

        EXPECT_EQ(manager.damagedChunks().contains(kChunk), c.damaged);
        // Damage that the check has already returned is not told again by the load, so the
        // listener hears something just in the case where the check found nothing and the load
        // did.
        const QStringList toldByLoad = c.damaged && !c.foundByCheck
                                           ? QStringList{"The geometry of the model file \"Tower\""}
                                           : QStringList();
        EXPECT_EQ(heard, toldByLoad);
        int built = 0;
        for (quint64 id = 81; id <= 84; ++id) {
            const DLXEdoData *edo = manager.edo(id);
            ASSERT_NE(edo, nullptr);
            // An EDO counts as built when its first body has geometry. A missing body and a body
            // left empty both count as 0.
            built += !edo->m_bodies.empty() && !edo->m_bodies[0].m_geometries.empty() ? 1 : 0;
        }
        EXPECT_EQ(built, c.edosWithBodies);
    }
}

TEST_F(ModelDataManagerTest, NegativeBodyPoolSkipsTheChunk)
{
    m_records->addRevision(kChunk, -1);
    m_records->addEdo(61, kFloor, kChunk, 36, 1);
    // Here the EDO itself is absent, unlike with a missing chunk file, where it exists without
    // bodies.
    EXPECT_EQ(load()->edo(61), nullptr);
}

// Sixteen numbers set the transform, a part that is no number reading as 0; fewer parts or a
// number that is not finite keep the identity rather than half a matrix.
TEST_F(ModelDataManagerTest, BuildingTransformReadsSixteenFiniteNumbers)
{
    const DLXMatrix moved = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 5, 6, 7, 1};
    struct Case
    {
        const char *text;
        DLXMatrix matrix;
    } cases[] = {
        {"1,0,0,0,0,1,0,0,0,0,1,0,5,6,7,1", moved},
        {"1,0,0,0,0,1,0,0,0,0,1,0,5.5,6,7,1", {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 5.5f, 6, 7, 1}},
        {"1,0,0,0,0,1,0,0,0,0,1,0,5,6,7,1,9", moved}, // parts after the sixteenth unread
        {"1,0,0,0,0,1,0,0,0,0,1,0,5,6,x,1", {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 5, 6, 0, 1}},
        {"1,0,0,0,0,1,0,0,0,0,1,0,5;5,6,7,1", {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 6, 7, 1}},
        {"1,0,0,0,0,1,0,0,0,0,1,0,5", identityMatrix()}, // fewer than sixteen
        {"1,0,0,0,0,1,0,0,0,0,1,0,5,nan,7,1", identityMatrix()},
        {"1,0,0,0,0,1,0,0,0,0,1,0,5,6,-inf,1", identityMatrix()},
        {"1,0,0,0,0,1,0,0,0,0,1,0,5,6,1e39,1", identityMatrix()}, // beyond a float
        {"", identityMatrix()},
    };
    quint64 id = 700;
    for (const Case &c : cases) {
        // The ids run from 701 upwards, clear of the fixture's building and of the id 999 used
        // below as an unknown one.
        m_records->addBuilding(++id, QLatin1String(c.text));
        DLXModelDataManager manager(m_geoFolder, m_model);
        EXPECT_EQ(manager.buildingTransform(id), c.matrix) << c.text;
    }
    DLXModelDataManager manager(m_geoFolder, m_model);
    EXPECT_EQ(manager.buildingTransform(999), identityMatrix()); // no such building
    EXPECT_EQ(manager.floorTransform(999), identityMatrix());    // no such floor
    EXPECT_EQ(manager.floorTransform(kFloor), identityMatrix());
}

// Reading the record again keeps a transform set since when the record has none to give.
TEST_F(ModelDataManagerTest, ABuildingWithoutTransformationKeepsTheCachedTransform)
{
    const DLXMatrix moved = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 5, 6, 7, 1};
    DLXModelDataManager manager(m_geoFolder, m_model);
    // The fixture's building was added with a null transformation text. Falling back to the
    // identity on reading it, as happens for a building with nothing cached, would wipe out the
    // shift of 5, 6, 7 set here.
    manager.setBuildingTransform(kBuilding, moved);
    manager.loadBuildingTransform(kBuilding);
    EXPECT_EQ(manager.buildingTransform(kBuilding), moved);
}

TEST_F(ModelDataManagerTest, GeoFolderScanAndChunkRemoval)
{
    ChunkBuilder chunk;
    const qint64 records =
        chunk.addRecords({{chunk.addBody(triangleBody(1)), translation(0, 0, 0)}});
    chunk.write(chunkPath(12));
    chunk.write(chunkPath(7));
    m_records->addRevision(7, chunk.poolOffset());
    m_records->addModelFileFloor(801, 7, kFloor);
    m_records->addEdo(71, kFloor, 7, records, 1);

    // The manager is built after the files are written and finds both. Chunk 12 has no revision
    // record, so its presence comes from the folder and not from the records.
    DLXModelDataManager manager(m_geoFolder, m_model);
    EXPECT_TRUE(manager.isRevisionPresent(12));
    EXPECT_TRUE(manager.isRevisionPresent(7));
    manager.loadFloors({kFloor});
    ASSERT_NE(manager.edo(71), nullptr);

    QList<quint64> edos, sliced;
    manager.removeChunk(7, &edos, &sliced);
    EXPECT_EQ(edos, QList<quint64>{71});
    EXPECT_EQ(manager.edo(71), nullptr);
    EXPECT_TRUE(manager.floorEdoIds(kFloor).isEmpty());
    EXPECT_FALSE(QFile::exists(chunkPath(7)));
    EXPECT_TRUE(QFile::exists(chunkPath(12)));
    // The floor's model-file floor is no longer loaded: loading the floor reads it again.
    manager.registerRevision(7);
    chunk.write(chunkPath(7));
    manager.loadFloors({kFloor});
    EXPECT_NE(manager.edo(71), nullptr);
}

TEST_F(ModelDataManagerTest, FloorsLoadOnceAndFollowARevisionSwitch)
{
    ChunkBuilder chunk;
    const qint64 records =
        chunk.addRecords({{chunk.addBody(triangleBody(1)), translation(0, 0, 0)}});
    for (quint64 revision : {7u, 8u})
        chunk.write(chunkPath(revision));
    m_records->addRevision(7, chunk.poolOffset());
    m_records->addRevision(8, chunk.poolOffset());
    m_records->addModelFileFloor(901, 7, kFloor);
    m_records->addModelFileFloor(902, 7, kOtherFloor);
    m_records->addEdo(81, kFloor, 7, records, 1);
    m_records->addEdo(82, kOtherFloor, 7, records, 1);

    DLXModelDataManager manager(m_geoFolder, m_model);
    manager.loadFloors({kFloor, kOtherFloor});
    EXPECT_NE(manager.edo(81), nullptr);
    EXPECT_NE(manager.edo(82), nullptr);
    // Both floors place the same body of chunk 7, so it is decoded once.
    EXPECT_EQ(manager.decodedBodyCount(), 1);

    // A new revision of the model file: only the floors loaded for revision 7 load for it.
    m_records->addModelFileFloor(903, 8, kFloor);
    m_records->addEdo(83, kFloor, 8, records, 1);
    // The records for revision 8 were added after the manager was built, so the switch must read
    // them afresh. The second floor has none in revision 8 and gains nothing.
    manager.switchRevision(7, 8);
    EXPECT_NE(manager.edo(83), nullptr);
    EXPECT_TRUE(manager.isRevisionPresent(8));
    manager.loadFloors({kFloor});
    // The switch adds the new revision's EDOs and leaves the old ones: 81 from revision 7 stays
    // beside 83 from revision 8, and loading the floor again changes neither.
    EXPECT_EQ(manager.floorEdoIds(kFloor), (QSet<quint64>{81, 83}));
}

namespace {

// Counts the progress windows shown while it lives.
class ShownProgressWindows : public QObject
{
public:
    // A filter on the application sees the events of all its widgets, so it also catches a window
    // that is created and deleted inside one call, which no look at the widgets afterwards could
    // show.
    ShownProgressWindows() { qApp->installEventFilter(this); }
    ~ShownProgressWindows() override { qApp->removeEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show && qobject_cast<DLXProgressBar *>(watched))
            ++count;
        // Returning false lets the event go on to its widget, so counting doesn't change what is
        // shown.
        return false;
    }
};

} // namespace

// Loading no model-file floor returns at once: its own window is shown and deleted, a caller's
// is untouched.
TEST_F(ModelDataManagerTest, NoModelFileFloorToLoadEndsAtOnce)
{
    DLXModelDataManager manager(m_geoFolder, m_model);
    DLXProgressBar given(nullptr, 0, 30, 450, 30);
    // The value and the text are marks: if the call reset or advanced the caller's bar, one of
    // them would differ afterwards.
    given.setValue(5);
    given.setProgressText(QStringLiteral("given"));
    manager.loadModelFileFloors({}, &given);
    EXPECT_EQ(given.value(), 5);
    EXPECT_EQ(given.format(), QStringLiteral("given"));

    // A revision switch with no loaded floor registers the new revision; its load of nothing
    // shows its window and deletes it.
    ShownProgressWindows shown;
    manager.switchRevision(7, 8);
    EXPECT_EQ(shown.count, 1);
    // No event loop runs between the switch and this look, so a window left to a deferred deletion
    // would still be listed. The caller's own bar is still alive and is therefore left out.
    const auto windows = QApplication::topLevelWidgets();
    EXPECT_TRUE(std::none_of(windows.begin(), windows.end(), [&](QWidget *window) {
        return window != &given && qobject_cast<DLXProgressBar *>(window);
    }));
    EXPECT_TRUE(manager.isRevisionPresent(8));
    // Loading floors shows its window even when it finds nothing to load; given no floor, it
    // does nothing.
    manager.loadFloors({kFloor});
    EXPECT_EQ(shown.count, 2);
    manager.loadFloors({});
    EXPECT_EQ(shown.count, 2);
}

TEST_F(ModelDataManagerTest, AManagerThatDiesWhileCurrentLeavesNoneCurrent)
{
    auto current = std::make_unique<DLXModelDataManager>(m_geoFolder, m_model);
    auto other = std::make_unique<DLXModelDataManager>(m_geoFolder, m_model);
    DLXModelDataManager::setCurrent(current.get());
    // Destroying a manager that is not the current one must leave the current one set. Destroying
    // the current one must clear the shared pointer, or it would dangle into later tests.
    other.reset();
    EXPECT_EQ(DLXModelDataManager::current(), current.get());
    current.reset();
    EXPECT_EQ(DLXModelDataManager::current(), nullptr);
}

TEST_F(ModelDataManagerTest, ARevisionSwitchLoadsOnlyTheLoadedFloorsTheNewRevisionStillHas)
{
    constexpr quint64 kThirdFloor = 603;
    m_records->addFloor(kThirdFloor, kBuilding);
    ChunkBuilder chunk;
    const qint64 records =
        chunk.addRecords({{chunk.addBody(triangleBody(1)), translation(0, 0, 0)}});
    for (quint64 revision : {7u, 8u}) {
        chunk.write(chunkPath(revision));
        m_records->addRevision(revision, chunk.poolOffset());
    }
    m_records->addModelFileFloor(901, 7, kFloor);
    m_records->addModelFileFloor(902, 7, kOtherFloor);
    m_records->addEdo(81, kFloor, 7, records, 1);
    m_records->addEdo(82, kOtherFloor, 7, records, 1);
    // Revision 8 has the first floor twice, no longer the second, and a third one.
    m_records->addModelFileFloor(903, 8, kFloor);
    m_records->addModelFileFloor(904, 8, kFloor);
    m_records->addModelFileFloor(905, 8, kThirdFloor);
    m_records->addEdo(83, kFloor, 8, records, 1);
    m_records->addEdo(84, kOtherFloor, 8, records, 1);
    m_records->addEdo(85, kThirdFloor, 8, records, 1);

    DLXModelDataManager manager(m_geoFolder, m_model);
    manager.loadFloors({kFloor, kOtherFloor});
    manager.switchRevision(7, 8);
    EXPECT_NE(manager.edo(83), nullptr);
    // EDO 84 has a record for revision 8, but its floor has no model-file floor there. EDO 85 has
    // both, but its floor was not loaded for revision 7. A floor needs both to be loaded by the
    // switch.
    EXPECT_EQ(manager.edo(84), nullptr);
    EXPECT_EQ(manager.edo(85), nullptr);
    EXPECT_EQ(manager.floorEdoIds(kFloor), (QSet<quint64>{81, 83}));
    EXPECT_EQ(manager.floorEdoIds(kOtherFloor), (QSet<quint64>{82}));
}

// EDOs dropped with their revision, by either way of dropping, leave no element behind, and the
// EDOs that stay answer with their own data; EDOs loaded again are new objects, found by id.
// Enough EDOs that the look-up moves entries about as others leave it.
TEST_F(ModelDataManagerTest, DroppedAndReloadedEdosLeaveNoStaleElement)
{
    ChunkBuilder chunk;
    const qint64 records =
        chunk.addRecords({{chunk.addBody(triangleBody(1)), translation(0, 0, 0)}});
    for (const quint64 revision : {7u, 8u}) {
        writeChunk(chunk, revision);
        m_records->addModelFileFloor(900 + revision, revision, kFloor);
    }
    // Interleaved ids: every third EDO is in revision 8.
    const auto revisionOf = [](quint64 id) { return id % 3 == 0 ? 8u : 7u; };
    for (quint64 id = 1000; id < 1400; ++id)
        m_records->addEdo(id, kFloor, revisionOf(id), records, 1);

    DLXModelDataManager manager(m_geoFolder, m_model);
    manager.loadFloors({kFloor});
    // Checks all 400 ids against the revision expected to be gone; 0 matches neither 7 nor 8, so
    // then all must be there. An ASSERT that fails in here leaves the lambda and not the test, and
    // the trace names the step.
    const auto expectLoaded = [&](quint64 droppedRevision, const char *step) {
        SCOPED_TRACE(step);
        QSet<quint64> kept;
        for (quint64 id = 1000; id < 1400; ++id) {
            const DLXEdoData *edo = manager.edo(id);
            if (revisionOf(id) == droppedRevision) {
                ASSERT_EQ(edo, nullptr) << id;
                continue;
            }
            ASSERT_NE(edo, nullptr) << id;
            EXPECT_EQ(edo->edoId(), id);
            EXPECT_EQ(edo->chunkId(), revisionOf(id));
            kept.insert(id);
        }
        EXPECT_EQ(manager.floorEdoIds(kFloor), kept);
    };
    expectLoaded(0, "loaded");

    QList<quint64> edos, sliced;
    manager.removeChunk(7, &edos, &sliced);
    expectLoaded(7, "revision 7 removed");
    // Of the ids 1000 to 1399, the multiples of 3 run from 1002 to 1398, which makes 133 in
    // revision 8 and leaves 267 in revision 7.
    EXPECT_EQ(edos.size(), 267);

    QList<quint64> revision8;
    for (quint64 id = 1002; id < 1400; id += 3)
        revision8.append(id);
    // Here the caller hands in the ids to drop, whereas removeChunk works them out and returns
    // them. Both must clear the id look-up and the floor's set.
    manager.dropRemovedChunk(8, revision8);
    for (quint64 id = 1000; id < 1400; ++id)
        ASSERT_EQ(manager.edo(id), nullptr) << id;
    EXPECT_TRUE(manager.floorEdoIds(kFloor).isEmpty());

    chunk.write(chunkPath(7));
    manager.registerRevision(7);
    manager.loadFloors({kFloor});
    // The model-file floor record of revision 8 still exists, yet loading the floor brings back
    // revision 7 alone, the one registered again.
    expectLoaded(8, "revision 7 loaded again");
}
