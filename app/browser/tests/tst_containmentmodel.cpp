// The containment tree over a project made in code: rows per level against the records, the
// expansion arrows, one row per key, added model files, the keys the panel sends, and the
// colours and textures of EDO rows.
#include "BrowserFixture.h"

#include "DLXProject.h"
#include "TVQRecord.h"
#include "TVQTable.h"

#include <QColor>
#include <QStringList>

namespace browsertest {
namespace {

using Item = DLXTreeItemModel::TreeItem;
using Level = DLXContainmentModel::Level;

class ContainmentModelTest : public BrowserFixture
{
protected:
    void SetUp() override
    {
        BrowserFixture::SetUp();
        m_model.bindTables(project());
    }
    // Every row below the item, fetched whole, as "indent text [check state]".
    QStringList dump(Item *item, int depth = 0)
    {
        QStringList lines;
        if (m_model.canFetchMore(item))
            m_model.fetchMore(item);
        for (int i = 0; i < item->childCount(); ++i) {
            Item *child = item->child(i);
            QString line = QString(depth * 2, QLatin1Char(' ')) + child->data(Qt::DisplayRole).toString();
            if (child->isCheckable())
                line += QStringLiteral(" [%1]").arg(child->checkState());
            lines << line;
            lines << dump(child, depth + 1);
        }
        return lines;
    }
    DLXContainmentModel m_model;
};

TEST_F(ContainmentModelTest, RowsPerLevelAreTheRecordsOncePerKey)
{
    // The tower is linked to the duplex twice and the wall listed twice on F1: one row each.
    // The annex floor lists an element type without record: no row below it.
    const QStringList expected = {
        "duplex.ikat [0]",
        "  Tower [0]",
        "    F1 [0]",
        "      Structure [0]",
        "        Wall [0]",
        "          W1.1",
        "            Slab.1",
        "          W2.2",
        "        Slab [0]",
        "          Slab.1",
        "      Architecture [0]",
        "        Door [0]",
        "          D1.1",
        "    F2 [0]",
        "      Structure [0]",
        "        Wall [0]",
        "          W3.1",
        "        Slab [0]",
        "annex.ikat [0]",
        "  Annex [0]",
        "    A1 [0]",
    };
    EXPECT_EQ(dump(m_model.rootItem()), expected);
}

TEST_F(ContainmentModelTest, ExpansionArrowsFollowOneSelectionPerRow)
{
    struct Case
    {
        const char *what;
        int level;
        quint64 key;
        bool arrow;
        int rowsAfterFetch;
    };
    const Case cases[] = {
        {"a model file with a building", Level::ModelFileLevel, kDuplex, true, 1},
        {"a floor listing only a missing type", Level::FloorLevel, kAnnexFloor, true, 0},
        {"an element type without EDOs on the floor", Level::ElementTypeLevel, kSlabType, true, 1},
        {"an EDO with a child", Level::EdoLevel, kWall1, true, 1},
        {"an EDO without children", Level::EdoLevel, kWall2, false, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Item *item = row(m_model, c.level, c.key);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(m_model.hasChildren(item), c.arrow);
        m_model.fetchMore(item);
        EXPECT_EQ(item->childCount(), c.rowsAfterFetch);
        EXPECT_FALSE(m_model.canFetchMore(item));
    }
    // The slab type of F2 lists no EDO: no arrow.
    Item *upperFloor = row(m_model, Level::FloorLevel, kFloor2);
    Item *upperSlab = m_model.findItem(kSlabType, upperFloor);
    ASSERT_NE(upperSlab, nullptr);
    EXPECT_FALSE(m_model.hasChildren(upperSlab));
}

TEST_F(ContainmentModelTest, EdosOfAModelFileAddedLaterAreFound)
{
    // The EDOs are read in one pass when the first element type row asks; a model file that
    // comes later (an import) brings EDOs of its own, which the next rows must find.
    m_model.addModelFile(kDuplex);
    Item *upperFloor = m_model.findItem(kFloor2, m_model.rootItem());
    Item *upperSlab = m_model.findItem(kSlabType, upperFloor);
    EXPECT_FALSE(m_model.hasChildren(upperSlab));
    m_project->addBoxEdo(3001, kFloor2, kSlabType, QStringLiteral("S9"));
    m_model.addModelFile(kAnnex);
    EXPECT_TRUE(m_model.hasChildren(upperSlab));
    m_model.fetchMore(upperSlab);
    ASSERT_EQ(upperSlab->childCount(), 1);
    EXPECT_EQ(upperSlab->child(0)->data(Qt::DisplayRole).toString(), QStringLiteral("S9.1"));
}

TEST_F(ContainmentModelTest, AModelFileAddedByIdIsCheckedAndLoadedDownToElementTypes)
{
    Item *root = m_model.rootItem();
    m_model.addModelFile(kAnnex);
    m_model.addModelFile(project()->table("ModelFile").locate("ModelFileID", kDuplex));
    ASSERT_EQ(root->childCount(), 2);
    EXPECT_EQ(root->child(0)->checkState(), Qt::Checked);
    EXPECT_EQ(root->child(1)->checkState(), Qt::Unchecked);
    EXPECT_EQ(root->child(1)->childCount(), 0); // the record form loads nothing

    // The import's record event adds the row before the import is announced: announced, the
    // row is checked, which loads the structure down to the element types, never the EDOs.
    m_model.addModelFile(kDuplex);
    EXPECT_EQ(root->childCount(), 2);
    EXPECT_EQ(root->child(1)->checkState(), Qt::Checked);
    Item *floor = m_model.findItem(kFloor1, root->child(1));
    ASSERT_NE(floor, nullptr);
    const auto types = m_model.keysAtLevelWithCheckState(Level::ElementTypeLevel, Qt::Checked, floor);
    EXPECT_EQ(QVector<quint64>(types), (QVector<quint64>{kWallType, kSlabType, kDoorType}));
    for (Item *type : m_model.itemsAtLevel(Level::ElementTypeLevel, floor))
        EXPECT_EQ(type->childCount(), 0);
}

TEST_F(ContainmentModelTest, ElementTypeKeysByFloorPerLevel)
{
    m_model.addModelFile(kDuplex);
    Item *floor1 = m_model.findItem(kFloor1, m_model.rootItem());
    Item *floor2 = m_model.findItem(kFloor2, m_model.rootItem());
    Item *door = m_model.findItem(kDoorType, floor1);
    door->setCheckState(Qt::Unchecked); // F1 partially checked
    Item *file = m_model.rootItem()->child(0);

    using Keys = QHash<quint64, QVector<quint64>>;
    struct Case
    {
        const char *what;
        Item *item;
        int state;
        Keys expected;
    };
    Item *architecture = door->parent();
    Item *edo = row(m_model, Level::EdoLevel, kDoor);
    const Case cases[] = {
        {"a model file: only floors in that state", file, Qt::Checked, {{kFloor2, {kWallType, kSlabType}}}},
        {"a model file, unchecked", file, Qt::Unchecked, {}},
        {"a floor", floor1, Qt::Checked, {{kFloor1, {kWallType, kSlabType}}}},
        {"a specialty: every specialty of its floor", architecture, Qt::Unchecked, {{kFloor1, {kDoorType}}}},
        {"a specialty, checked", architecture, Qt::Checked, {{kFloor1, {kWallType, kSlabType}}}},
        {"an element type: itself whatever its state", door, Qt::Checked, {{kFloor1, {kDoorType}}}},
        {"an EDO", edo, Qt::Checked, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(m_model.elementTypeKeysByFloor(c.state, c.item), c.expected);
    }
    EXPECT_EQ(floor2->checkState(), Qt::Checked);
}

TEST_F(ContainmentModelTest, AppliedKeysCheckExactlyTheListedTypesOfListedFloors)
{
    m_model.addModelFile(kDuplex);
    m_model.addModelFile(kAnnex);
    m_model.applyCheckedKeys({{kFloor1, {kDoorType}}});
    Item *root = m_model.rootItem();
    EXPECT_EQ(m_model.keysAtLevelWithCheckState(Level::ElementTypeLevel, Qt::Checked, root),
              QVector<quint64>{kDoorType});
    EXPECT_EQ(m_model.findItem(kFloor1, root)->checkState(), Qt::PartiallyChecked);
    EXPECT_EQ(m_model.findItem(kFloor2, root)->checkState(), Qt::Unchecked);
    EXPECT_EQ(m_model.findItem(kAnnexFloor, root)->checkState(), Qt::Unchecked);
}

// A viewpoint restored over an expanded type: the type stays checked and its EDO rows, which
// have no check boxes, get no state.
TEST_F(ContainmentModelTest, AppliedKeysLeaveTheEdoRowsOfAnExpandedTypeAlone)
{
    Item *wall = row(m_model, Level::ElementTypeLevel, kWallType);
    ASSERT_NE(wall, nullptr);
    m_model.fetchMore(wall);
    ASSERT_GT(wall->childCount(), 0);
    m_model.applyCheckedKeys({{kFloor1, {kWallType}}});
    EXPECT_EQ(wall->checkState(), Qt::Checked);
    for (int i = 0; i < wall->childCount(); ++i)
        EXPECT_FALSE(wall->child(i)->data(Qt::CheckStateRole).isValid()) << i;
}

TEST_F(ContainmentModelTest, ColourAndTextureLiveOnEdoRowsOnly)
{
    Item *type = row(m_model, Level::ElementTypeLevel, kWallType);
    Item *edo = row(m_model, Level::EdoLevel, kWall1);
    Item *child = row(m_model, Level::ChildEdoLevel, kChild);
    ASSERT_TRUE(type && edo && child);
    // Loaded from the EDO record's SolidColor (the wall type's colour, opaque).
    EXPECT_EQ(edo->data(DLXContainmentModel::ColorRole).value<QColor>().rgba(), 0xff3070b0u);

    m_model.setItemColor(Qt::red, type);
    EXPECT_FALSE(type->data(DLXContainmentModel::ColorRole).isValid());
    m_model.setItemColor(Qt::red, child);
    EXPECT_EQ(child->data(DLXContainmentModel::ColorRole).value<QColor>(), QColor(Qt::red));

    // A texture id without record leaves no picture.
    m_model.setItemTexture(4242, edo);
    EXPECT_FALSE(edo->data(DLXContainmentModel::TexturePixmapRole).isValid());
}

} // namespace
} // namespace browsertest
