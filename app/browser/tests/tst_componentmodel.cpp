// The component tree over a project made in code: rows per level against the records, the
// expansion arrows, numbering and naming of EDO rows, added model files, the keys the panel
// sends and the colours of EDO rows.
#include "BrowserFixture.h"

#include "DLXComponentModel.h"
#include "DLXProject.h"
#include "TVQRecord.h"
#include "TVQTable.h"

#include <QColor>
#include <QPixmap>
#include <QSignalSpy>
#include <QStringList>

namespace browsertest {
namespace {

using Item = DLXTreeItemModel::TreeItem;
using ComponentLevel = DLXComponentModel::Level;
using Keys = QHash<quint64, QVector<quint64>>;

enum : quint64 { kLateFile = 3, kLateBuilding = 300, kEmptyFloor = 31, kLateFloor = 32,
                 kLateWall = 3001, kLateRevision = 9002 };

class ComponentModelTest : public BrowserFixture
{
protected:
    void SetUp() override
    {
        BrowserFixture::SetUp();
        m_model.bindTables(project());
    }
    quint64 elementOf(quint64 edoId) const
    {
        return project()->table(QStringLiteral("EDO"))
            .locate(QStringLiteral("EDOID"), edoId)
            .asUInt64(QStringLiteral("ElementID"));
    }
    // A model file whose elements lie on its second floor only.
    void addLateModelFile()
    {
        m_project->addModelFile(kLateFile, QStringLiteral("late.ikat"), {kLateBuilding});
        m_project->addNamedBuilding(kLateBuilding, QStringLiteral("Late"));
        m_project->addNamedFloor(kEmptyFloor, kLateBuilding, QStringLiteral("L1"));
        m_project->addNamedFloor(kLateFloor, kLateBuilding, QStringLiteral("L2"));
        m_project->addRevision(kLateFile, kLateRevision, {kLateFloor});
        m_project->addBoxEdo(kLateWall, kLateFloor, kWallType, QStringLiteral("W9"));
    }
    DLXComponentModel m_model;
};

TEST_F(ComponentModelTest, RowsPerLevelAreTheRecordsOncePerKey)
{
    // The tower is linked to the duplex twice: its floors and elements still show once. EDOs
    // are named after their element; a child EDO without element (a slab) after the type of
    // the element row above it.
    const QStringList expected = {
        QStringLiteral("duplex.ikat [0]"),
        QStringLiteral("  Structure [0]"),
        QStringLiteral("    Wall [0]"),
        QStringLiteral("      W1 [0]"),
        QStringLiteral("        W1.1"),
        QStringLiteral("          Wall.1"),
        QStringLiteral("      W2 [0]"),
        QStringLiteral("        W2.1"),
        QStringLiteral("      W3 [0]"),
        QStringLiteral("        W3.1"),
        QStringLiteral("  Architecture [0]"),
        QStringLiteral("    Door [0]"),
        QStringLiteral("      D1 [0]"),
        QStringLiteral("        D1.1"),
        QStringLiteral("annex.ikat [0]"),
    };
    EXPECT_EQ(dump(m_model, m_model.rootItem()), expected);
    Item *duplex = m_model.findItem(kDuplex, m_model.rootItem());
    EXPECT_EQ(m_model.floorIds(duplex), (QVector<quint64>{kFloor1, kFloor2}));
    EXPECT_TRUE(m_model.floorIds(duplex->child(0)).isEmpty());
}

TEST_F(ComponentModelTest, ExpansionArrowsLookAtEveryFloorOfAModelFile)
{
    addLateModelFile();
    m_model.fetchMore(m_model.rootItem());
    Item *root = m_model.rootItem();
    EXPECT_TRUE(m_model.hasChildren(m_model.findItem(kDuplex, root)));
    EXPECT_FALSE(m_model.hasChildren(m_model.findItem(kAnnex, root))) << "no elements at all";
    Item *late = m_model.findItem(kLateFile, root);
    ASSERT_TRUE(late);
    EXPECT_TRUE(m_model.hasChildren(late)) << "elements only on the second floor";
    m_model.fetchMore(late);
    EXPECT_EQ(m_model.floorIds(late), (QVector<quint64>{kEmptyFloor, kLateFloor}));
    Item *element = m_model.findItem(elementOf(kLateWall), late);
    ASSERT_TRUE(element);
    EXPECT_TRUE(m_model.hasChildren(element));
    m_model.fetchMore(element);
    ASSERT_EQ(element->childCount(), 1);
    Item *edo = element->child(0);
    EXPECT_EQ(edo->data(Qt::DisplayRole).toString(), QStringLiteral("W9.1"));
    EXPECT_FALSE(m_model.hasChildren(edo));

    // An expanded EDO row gains an unchecked check box that takes no part in checks.
    EXPECT_FALSE(edo->isCheckable());
    m_model.fetchMore(edo);
    ASSERT_TRUE(edo->isCheckable());
    edo->setCheckState(Qt::Checked);
    EXPECT_EQ(edo->checkState(), Qt::Unchecked);
    EXPECT_EQ(element->checkState(), Qt::Unchecked);
}

// An element on two floors: a view hears of each floor's EDOs as a block of their own, and
// the numbers run on across the floors.
TEST_F(ComponentModelTest, AnElementsEdosArriveAsOneBlockAFloor)
{
    addLateModelFile();
    TVQRecord lower = m_project->addBoxEdo(kLateWall + 1, kEmptyFloor, kWallType);
    lower.setAsUInt64(QStringLiteral("ElementID"), elementOf(kLateWall));
    m_model.fetchMore(m_model.rootItem());
    Item *late = m_model.findItem(kLateFile, m_model.rootItem());
    ASSERT_TRUE(late);
    m_model.fetchMore(late);
    Item *element = m_model.findItem(elementOf(kLateWall), late);
    ASSERT_TRUE(element);
    QSignalSpy inserted(&m_model, &QAbstractItemModel::rowsInserted);
    m_model.fetchMore(element);
    ASSERT_EQ(inserted.count(), 2);
    EXPECT_EQ(inserted.at(0).at(1).toInt(), 0);
    EXPECT_EQ(inserted.at(0).at(2).toInt(), 0);
    EXPECT_EQ(inserted.at(1).at(1).toInt(), 1);
    EXPECT_EQ(inserted.at(1).at(2).toInt(), 1);
    ASSERT_EQ(element->childCount(), 2);
    EXPECT_EQ(element->child(0)->data(Qt::DisplayRole).toString(), QStringLiteral("W9.1"));
    EXPECT_EQ(element->child(1)->data(Qt::DisplayRole).toString(), QStringLiteral("W9.2"));
}

TEST_F(ComponentModelTest, CheckingAnUnexpandedModelFileLoadsItsElementsButNoEdos)
{
    m_model.fetchMore(m_model.rootItem());
    Item *duplex = m_model.findItem(kDuplex, m_model.rootItem());
    duplex->setCheckState(Qt::Checked);
    const quint64 w1 = elementOf(kWall1), w2 = elementOf(kWall2), w3 = elementOf(kUpperWall),
                  d1 = elementOf(kDoor);
    Keys checked = m_model.elementKeysByModelFile(Qt::Checked, duplex);
    ASSERT_EQ(checked.keys(), QList<quint64>{kDuplex});
    EXPECT_EQ(checked[kDuplex], (QVector<quint64>{w1, w2, w3, d1}));
    Item *wall1 = m_model.findItem(w1, duplex);
    ASSERT_TRUE(wall1);
    EXPECT_EQ(wall1->childCount(), 0) << "EDOs load on expansion only";

    // An element row names itself whatever its state; other rows the elements in that state.
    wall1->setCheckState(Qt::Unchecked);
    EXPECT_EQ(m_model.elementKeysByModelFile(Qt::Checked, wall1), (Keys{{kDuplex, {w1}}}));
    Item *wallType = wall1->parent();
    EXPECT_EQ(m_model.elementKeysByModelFile(Qt::Unchecked, wallType), (Keys{{kDuplex, {w1}}}));
    EXPECT_EQ(m_model.elementKeysByModelFile(Qt::Checked, wallType->parent()),
              (Keys{{kDuplex, {w2, w3}}}));
    EXPECT_EQ(m_model.floorModelFileMap(wallType),
              (QHash<quint64, quint64>{{kFloor1, kDuplex}, {kFloor2, kDuplex}}));
    EXPECT_TRUE(m_model.floorModelFileMap(m_model.rootItem()).isEmpty());

    // Applied keys: exactly the listed elements of a listed file; other files unchecked.
    m_model.applyCheckedKeys({{kDuplex, {d1}}});
    EXPECT_EQ(m_model.elementKeysByModelFile(Qt::Checked, duplex), (Keys{{kDuplex, {d1}}}));
    EXPECT_EQ(m_model.findItem(kAnnex, m_model.rootItem())->checkState(), Qt::Unchecked);
}

TEST_F(ComponentModelTest, AddingAShownModelFileChangesNothing)
{
    m_model.fetchMore(m_model.rootItem());
    QSignalSpy inserted(&m_model, &QAbstractItemModel::rowsInserted);
    m_model.addModelFile(kDuplex);
    EXPECT_EQ(inserted.count(), 0);
    addLateModelFile();
    // The row added by id shows the file name, not the model file's own name.
    project()->table(QStringLiteral("ModelFile"))
        .locate(QStringLiteral("ModelFileID"), kLateFile)
        .setAsString(QStringLiteral("Name"), QStringLiteral("Late model"));
    m_model.addModelFile(kLateFile);
    ASSERT_EQ(inserted.count(), 1);
    Item *late = m_model.rootItem()->child(2);
    EXPECT_EQ(late->data(Qt::DisplayRole).toString(), QStringLiteral("late.ikat"));
    EXPECT_EQ(late->checkState(), Qt::Unchecked) << "the containment tree checks imports";
    m_model.removeModelFile(project()->table(QStringLiteral("ModelFile"))
                                .locate(QStringLiteral("ModelFileID"), kDuplex));
    EXPECT_FALSE(m_model.findItem(kDuplex, m_model.rootItem()));
}

TEST_F(ComponentModelTest, ColourAndTextureLiveOnEdoRowsOnly)
{
    Item *element = row(m_model, ComponentLevel::ElementLevel, elementOf(kWall1));
    Item *edo = row(m_model, ComponentLevel::EdoLevel, kWall1);
    ASSERT_TRUE(element && edo);
    m_model.setItemColor(Qt::red, element);
    EXPECT_FALSE(element->data(DLXComponentModel::ColorRole).isValid());

    // ARGB in the low bytes of SolidColor: 255, 0, 255, 0 is opaque green.
    project()->table(QStringLiteral("EDO"))
        .locate(QStringLiteral("EDOID"), kWall1)
        .setAsInteger(QStringLiteral("SolidColor"), int(0xff00ff00u));
    m_model.loadEdoAppearance(edo);
    EXPECT_EQ(edo->data(DLXComponentModel::ColorRole).value<QColor>(), QColor(0, 255, 0, 255));
    m_model.setItemTexture(4242, edo);
    EXPECT_FALSE(edo->data(DLXComponentModel::TexturePixmapRole).isValid());

    // A texture whose picture file is missing is still the EDO's: its empty picture is kept.
    const TVQTable textures = project()->table(QStringLiteral("Texture"));
    const TVQRecord texture = textures.newRecord();
    texture.setAsUInt64(QStringLiteral("TextureID"), 4343);
    texture.setAsString(QStringLiteral("ImageName"), QStringLiteral("no-such-picture.png"));
    textures.appendRecord(texture);
    m_model.setItemTexture(4343, edo);
    const QVariant picture = edo->data(DLXComponentModel::TexturePixmapRole);
    EXPECT_TRUE(picture.isValid() && picture.value<QPixmap>().isNull());

    // The picture an earlier texture left goes when the record names no texture any more (the
    // texture taken off or undone): a row that kept it would show a texture the EDO lacks.
    for (const quint64 textureId : {quint64(0), quint64(4242)}) {
        edo->setData(QPixmap(4, 4), DLXComponentModel::TexturePixmapRole);
        project()->table(QStringLiteral("EDO"))
            .locate(QStringLiteral("EDOID"), kWall1)
            .setAsUInt64(QStringLiteral("TextureID"), textureId);
        m_model.loadEdoAppearance(edo);
        EXPECT_FALSE(edo->data(DLXComponentModel::TexturePixmapRole).isValid()) << textureId;
    }
}

} // namespace
} // namespace browsertest
