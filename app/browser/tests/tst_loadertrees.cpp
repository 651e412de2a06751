// The floor and specialty loader and the specialty and element type tree on a recording
// dispatcher: rows against the records and the catalogue, tri-state roots, what load, clicks
// and the build commands send, and commands with short or null parameters.
#include "BrowserFixture.h"

#include "DLXAppContext.h"
#include "DLXBrowserBusIds.h"
#include "DLXCustomUIEvent.h"
#include "DLXElementTypeCache.h"
#include "DLXFloorSpecLoaderWnd.h"
#include "DLXFloorsTreeWidget.h"
#include "DLXModelBrowserModule.h"
#include "DLXModelLoaderWindow.h"
#include "DLXModuleRegistry.h"
#include "DLXProjectModuleFactory.h"
#include "DLXProject.h"
#include "DLXSimpleSpecWnd.h"
#include "DLXSpecialtyElementTreeView.h"
#include "DLXUIEventDispatcher.h"
#include "DLXUIFactory.h"
#include "TVQRecord.h"
#include "TVQTable.h"
#include "XKQMessageBoxRecorder.h"

#include <QCoreApplication>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTabWidget>

namespace browsertest {
namespace {

using IdList = std::vector<quint64>;

// Shared ground for the loader windows and the specialty tree: one dispatcher whose commands end
// in a recorder, and lists copied out of the commands that pass their ids by address. SetUp
// connects the two; TearDown detaches the process-wide element type cache from the project.
class LoaderTreesTest : public BrowserFixture
{
protected:
    void SetUp() override
    {
        BrowserFixture::SetUp();
        registerModelBrowserModule(); // UI kinds 1 to 3
        // The recorder sees only ids registered here, so a command outside these six would not
        // show up in m_bus.commands. 275 is among them although the loader window is expected not
        // to send it.
        for (const int id : {257, 768, 512, 292, 266, 275})
            m_dispatcher.registerEvent(id, &m_bus);
        // Commands 257 and 768 carry addresses of id lists, not the ids, and the recorder's own
        // copy holds just those addresses. The lists are therefore copied here, while the sender
        // still has them alive. The size check guards the read of the second block.
        m_bus.onCommand = [this](int id, const std::vector<quint64> &params) {
            if ((id == 257 || id == 768) && params.size() >= 2) {
                m_floorLists.push_back(*busObject<IdList>(params[0]));
                m_specialtyLists.push_back(*busObject<IdList>(params[1]));
            }
        };
    }
    void TearDown() override
    {
        // The cache is a singleton and outlives the fixture, so it gets an empty model before the
        // base class takes the project down. Otherwise the next test would start with this
        // project's catalogue.
        DLXElementTypeCache::instance()->setModel(TVQModel());
        BrowserFixture::TearDown();
    }
    // Types 11 and 12 in category 900 and 30 without category, specialty 1; 40 not shown.
    void addCatalogue()
    {
        const TVQTable types = project()->table("ElementType");
        // Node type 1 is a category and 2 an element type. A type points to its category through
        // PID, which matches the category's ID, not its ElementTypeID: Beam has PID 900 and so
        // lands under Frames. ModelUsedFlag is true throughout, so NModelUsedFlag alone separates
        // the hidden type from the others.
        auto add = [&types](quint64 recordId, int nodeType, int typeId, quint64 parent,
                            const QString &name, bool shown) {
            TVQRecord type = types.newRecord();
            type.setAsUInt64("ID", recordId);
            type.setAsInteger("NodeType", nodeType);
            type.setAsInteger("ElementTypeID", typeId);
            type.setAsUInt64("PID", parent);
            type.setAsUInt64("SpecialtyID", kStructure);
            type.setAsString("Name", name);
            type.setAsBoolean("ModelUsedFlag", true);
            type.setAsBoolean("NModelUsedFlag", shown);
            types.appendRecord(type);
        };
        add(900, 1, 0, 0, "Frames", true);
        add(9011, 2, 11, 900, "Beam", true);
        add(9012, 2, 12, 900, "Column", true);
        add(9030, 2, 30, 0, "Footing", true);
        add(9040, 2, 40, 0, "Hidden", false);
        // Type 40 is listed on the floor as well, so that its absence from the tree comes from its
        // flag and not from the floor. 12 is listed before 11, yet the tree is expected to show 11
        // first: the order of listing does not decide the order of rows.
        for (const int type : {12, 11, 30, 40})
            m_project->listOnFloor(kFloor2, type);
        DLXElementTypeCache::instance()->setModel(project()->model());
    }
    // Gives the rows below the parent depth first, two blanks per level, with the check state as a
    // number: 0 unchecked, 1 partly, 2 checked. Beam at depth 2, checked, reads "    Beam:2".
    QStringList rows(QStandardItem *parent, int depth = 0) const
    {
        QStringList lines;
        for (int r = 0; r < parent->rowCount(); ++r) {
            QStandardItem *item = parent->child(r);
            lines << QString(depth * 2, ' ') + item->text() +
                         QStringLiteral(":%1").arg(item->checkState());
            lines << rows(item, depth + 1);
        }
        return lines;
    }

    DLXUIEventDispatcher m_dispatcher;
    BusRecorder m_bus;
    // One entry in each for every 257 or 768 command, in the order sent; equal indexes belong to
    // the same command.
    std::vector<IdList> m_floorLists, m_specialtyLists;
};

TEST_F(LoaderTreesTest, SpecialtyListShowsEveryRecordUnderATriStateRoot)
{
    DLXSimpleSpecWnd list(nullptr, false);
    list.setProject(project());
    list.loadSpecialties();
    QStandardItem *root = list.rootItem();
    ASSERT_EQ(root->rowCount(), 2); // the last record has its row too
    EXPECT_EQ(root->child(1)->text(), QStringLiteral("Architecture"));
    // Only the specialty rows are fixed; the root keeps an item's default edit flag.
    EXPECT_TRUE(root->isEditable());
    EXPECT_FALSE(root->child(0)->isEditable());

    struct Case
    {
        const char *what;
        std::function<void()> act;
        Qt::CheckState root;
        IdList checked;
    };
    // The cases run on one list and build on each other, so their order matters: the second adds
    // Architecture to the Structure row checked by the first. Setting the root partly checked by
    // hand must not reach the rows, which is why that case follows the one that clears them and
    // expects no specialty.
    const Case cases[] = {
        {"one row checked",
         [&] { root->child(0)->setCheckState(Qt::Checked); },
         Qt::PartiallyChecked,
         {kStructure}},
        {"both rows checked",
         [&] { root->child(1)->setCheckState(Qt::Checked); },
         Qt::Checked,
         {kStructure, kArchitecture}},
        {"the root unchecked", [&] { root->setCheckState(Qt::Unchecked); }, Qt::Unchecked, {}},
        {"the root partly checked",
         [&] { root->setCheckState(Qt::PartiallyChecked); },
         Qt::PartiallyChecked,
         {}},
        {"the root checked", [&] { root->setCheckState(Qt::Checked); }, Qt::Checked,
         {kStructure, kArchitecture}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        c.act();
        EXPECT_EQ(root->checkState(), c.root);
        EXPECT_EQ(list.checkedSpecialties(), c.checked);
    }
}

TEST_F(LoaderTreesTest, LoaderWindowMadeByTheFactoryLoadsTheChoice)
{
    auto *window = qobject_cast<DLXModelLoaderWindow *>(
        DLXUIFactory::createByKind(nullptr, &m_dispatcher, browserbus::LoaderWindowKind));
    ASSERT_NE(window, nullptr);
    // The window was made without a parent, so the test has to delete it.
    std::unique_ptr<DLXModelLoaderWindow> owned(window);
    QSignalSpy hidden(window, &DLXModelLoaderWindow::hideLoaderWnd);
    QSignalSpy kinds(window, &DLXModelLoaderWindow::sigLoaderType);
    // Each spy knows only its own signal. This shared list also shows their order: hiding comes
    // before the loader type.
    QStringList emitted;
    QObject::connect(window, &DLXModelLoaderWindow::hideLoaderWnd, [&emitted](bool shown) {
        emitted << QStringLiteral("hide %1").arg(int(shown));
    });
    QObject::connect(window, &DLXModelLoaderWindow::sigLoaderType, [&emitted](LoaderType kind) {
        emitted << QStringLiteral("type %1").arg(int(kind));
    });

    // OK at least 130 wide, so that its caption is never clipped; Cancel 80.
    const struct
    {
        const char *text;
        int minimum, maximum;
    } buttons[] = {{"Loading the selected floors", 130, QWIDGETSIZE_MAX}, {"Cancel", 80, 80}};
    for (const auto &b : buttons) {
        SCOPED_TRACE(b.text);
        QPushButton *button = nullptr;
        for (QPushButton *candidate : window->findChildren<QPushButton *>())
            if (candidate->text() == QLatin1String(b.text))
                button = candidate;
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->minimumWidth(), b.minimum);
        EXPECT_EQ(button->maximumWidth(), b.maximum);
    }

    // OK on a window without pages loads nothing, hides it and reports that no loader ran.
    window->ResponseOK();
    EXPECT_EQ(hidden.count(), 1);
    EXPECT_EQ(kinds.count(), 1);
    EXPECT_EQ(emitted, (QStringList{"hide 0", "type -1"}));
    EXPECT_TRUE(m_bus.commands.empty());
    emitted.clear();

    // Three requests end in two tabs, the first of them the floor and specialty page.
    window->addLoaders({FloorSpecLoader, LoaderType(1), FloorSpecLoader});
    ASSERT_EQ(window->tabs()->count(), 2);
    window->setProject(project());
    window->refresh();
    auto *page = dynamic_cast<DLXFloorSpecLoaderWnd *>(window->tabs()->widget(0));
    ASSERT_NE(page, nullptr);
    ASSERT_NE(page->floorsTree(), nullptr);
    page->floorsTree()->checkFloors({kFloor2});
    page->specialties()->checkSpecialties({kArchitecture});
    window->resize(520, 320);
    // The picture is for looking at. The result of the save is not checked, so a missing folder
    // does not fail the test.
    window->grab().save(QCoreApplication::applicationDirPath() + "/../pictures/browser/loader.png");

    window->ResponseOK();
    EXPECT_EQ(m_bus.ids(), (std::vector<int>{257, 768, 512, 292, 266}));
    // Two entries each, from 257 and 768, which both pass the floors and specialties by address.
    EXPECT_EQ(m_floorLists, (std::vector<IdList>{{kFloor2}, {kFloor2}}));
    EXPECT_EQ(m_specialtyLists, (std::vector<IdList>{{kArchitecture}, {kArchitecture}}));
    // Index 1 is command 768, whose third parameter is the restore flag, here off. Index 2 is 512,
    // which carries the floor ids themselves, so its block is just {12}.
    EXPECT_EQ(m_bus.commands[1].params.at(2), 0u);
    EXPECT_EQ(m_bus.commands[2].params, IdList{kFloor2});
    // The count includes the earlier OK on the empty window, so this run is entry 1; the emitted
    // list was cleared in between.
    ASSERT_EQ(kinds.count(), 2);
    EXPECT_EQ(kinds.at(1).at(0).value<LoaderType>(), FloorSpecLoader);
    EXPECT_EQ(emitted, (QStringList{"hide 0", "type 0"}));

    // A refresh after a floor is deleted keeps the rest checked.
    project()->table("Floor").deleteRecord(project()->table("Floor").locate("FloorID", kFloor2));
    // The deleted floor is asked for again on purpose: already before the refresh it must not come
    // back as checked.
    page->floorsTree()->checkFloors({kFloor1, kFloor2});
    EXPECT_EQ(page->floorsTree()->checkedFloorIds(), IdList{kFloor1});
    window->refresh();
    EXPECT_EQ(page->floorsTree()->checkedFloorIds(), IdList{kFloor1});
}

TEST_F(LoaderTreesTest, SpecialtyTreeGroupsByCategoryAndAnnouncesChecks)
{
    addCatalogue();
    // The tree's own bus: what it sends, not what it hears.
    DLXUIEventDispatcher dispatcher;
    BusRecorder bus;
    for (const int id : {266, 275})
        dispatcher.registerEvent(id, &bus);
    DLXSpecialtyElementTreeView tree(nullptr, &dispatcher);
    tree.setProject(project());
    // The events below carry the addresses of these two lists, so they have to live as long as
    // events are sent. sendEvent delivers at once, which lets each result be read on the next
    // line.
    IdList floors{kFloor2}, specialties{kStructure, kArchitecture};
    DLXCustomUIEvent event;
    event.setCommandId(768);
    event.params() = {busPointer(&floors), busPointer(&specialties)}; // no restore flag: 0
    QCoreApplication::sendEvent(&dispatcher, &event);
    // The fixture's wall and slab are not in the catalogue, nor is the hidden type shown; a
    // specialty without types is a leaf of its own.
    const QStringList expected = {"Structure:2", "  Footing:2",  "  Frames:2",
                                  "    Beam:2",  "    Column:2", "Architecture:2"};
    EXPECT_EQ(rows(tree.treeModel()->invisibleRootItem()), expected);
    ASSERT_EQ(bus.commands.size(), 1u);
    // Ids follow the rows from top to bottom: 30, then 11 and 12 under Frames. A specialty without
    // types stands for itself, so the final 2 is Architecture's specialty id, not an element type.
    EXPECT_EQ(bus.commands[0].params, (IdList{30, 11, 12, kArchitecture}));

    // Unchecking Column: its category and specialty partly checked; 275 then 266.
    bus.commands.clear();
    // Structure, then Frames, which comes second after Footing, then Column, second after Beam.
    QStandardItem *column = tree.treeModel()->item(0)->child(1)->child(1);
    column->setCheckState(Qt::Unchecked);
    // The new state is set first and then reported with the row's index, as a click would leave
    // it; 12 drops out of the ids sent.
    tree.updateVisibleElement(column->index());
    EXPECT_EQ(bus.ids(), (std::vector<int>{275, 266}));
    EXPECT_EQ(bus.commands[0].params, (IdList{30, 11, kArchitecture}));
    EXPECT_EQ(tree.treeModel()->item(0)->child(1)->checkState(), Qt::PartiallyChecked);
    EXPECT_EQ(tree.treeModel()->item(0)->checkState(), Qt::PartiallyChecked);

    // Rebuilt with the restore flag: Column stays unchecked. 771 checks exactly its list.
    bus.commands.clear();
    event.params() = {busPointer(&floors), busPointer(&specialties), 1};
    QCoreApplication::sendEvent(&dispatcher, &event);
    EXPECT_EQ(bus.commands.back().params, (IdList{30, 11, kArchitecture}));
    DLXCustomUIEvent apply;
    apply.setCommandId(771);
    // Unlike 768, this command holds the element type ids directly. 77 has no row: it is passed on
    // in the command sent but does not appear among the checked types. Architecture, not in the
    // list, loses its check.
    apply.params() = {30, 77};
    QCoreApplication::sendEvent(&dispatcher, &apply);
    EXPECT_EQ(bus.commands.back().params, (IdList{30, 77}));
    EXPECT_EQ(tree.checkedElementTypeIds(), IdList{30});

    // Short or null blocks are ignored.
    bus.commands.clear();
    // Three ways to be incomplete: no parameters, floors without specialties, and full length with
    // null addresses. The event still has command id 768 from above.
    for (const std::vector<quint64> &params :
         {IdList{}, IdList{busPointer(&floors)}, IdList{0, 0, 1}}) {
        event.params() = params;
        QCoreApplication::sendEvent(&dispatcher, &event);
    }
    EXPECT_TRUE(bus.commands.empty());
}

// The program names the browser's registration; the context registers it when it opens the
// system database.
TEST(ModelBrowserRegistration, TheContextRegistersTheBrowserUnderItsCodeAndIcon)
{
    // The registry and the registration function are shared by the whole process. They are emptied
    // here so that entries of earlier tests do not count, and again at the end so that later
    // contexts do not register the browser.
    moduleRegistry().clear();
    DLXAppContext::setModuleFactoryRegistration(&registerModelBrowserModuleFactory);
    XKQMessageBoxRecorder boxes;
    DLXAppContext context;
    context.openSystemDatabase();
    context.registerModuleFactories();
    // Opening the database and the explicit registration call together must leave a single entry,
    // not one each.
    ASSERT_EQ(moduleRegistry().size(), 1u);
    EXPECT_EQ(moduleRegistry()[0].code, QStringLiteral("ModelBrowser"));
    EXPECT_EQ(moduleRegistry()[0].iconPath,
              QStringLiteral(":/Navigator/Resources/Navigator/ModelBrowser.png"));
    EXPECT_NE(moduleRegistry()[0].factory, nullptr);
    DLXAppContext::setModuleFactoryRegistration(nullptr);
    moduleRegistry().clear();
}

} // namespace
} // namespace browsertest
