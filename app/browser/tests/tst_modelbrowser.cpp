// The model browser as a user meets it, drawn by Mesa: a new project in the program window,
// the duplex sample converted by ifc2ikat and imported through the module's button, floors
// checked and unchecked, an EDO double-clicked with its properties, the full-screen switch,
// the package export and the project thumbnail, two model files in one building, a model file
// updated and its revisions listed from its row, and the browser of the Chinese program. Pictures
// go to <build>/pictures/browser.
#include "BrowserFixture.h"

#include "DLX3DSliceEditWnd.h"
#include "DLXAdvancedFeaturesToolBar.h"
#include "DLXAppContext.h"
#include "DLXAppPaths.h"
#include "DLXAutoMatchBuildingDlg.h"
#include "DLXAxisToolBar.h"
#include "DLXBasicVisibleFilter.h"
#include "DLXBrowserBusIds.h"
#include "DLXCameraParameter.h"
#include "DLXCommonCtrlRegistration.h"
#include "DLXComponentModel.h"
#include "DLXCustomDockWidget.h"
#include "DLXCustomTableView.h"
#include "DLXCustomUIEvent.h"
#include "DLXEDOBarQuantityWnd.h"
#include "DLXEDOElementQuantityWnd.h"
#include "DLXEdoData.h"
#include "DLXEdoInfoTab.h"
#include "DLXEdoInfoWnd.h"
#include "DLXEdoProperty.h"
#include "DLXEdoPropertyPanel.h"
#include "DLXFileBuildingDetail.h"
#include "DLXIfcSystemSetting.h"
#include "DLXImportModules.h"
#include "DLXMainWindow.h"
#include "DLXModelBrowserModule.h"
#include "DLXModelDataManager.h"
#include "DLXModelElementQuantityWidget.h"
#include "DLXModelFileRevisionWnd.h"
#include "DLXModelImport.h"
#include "DLXModelTree.h"
#include "DLXModelViewerUI.h"
#include "DLXModuleRegistry.h"
#include "DLXProgressBar.h"
#include "DLXProject.h"
#include "DLXProjectModuleFactory.h"
#include "DLXProjectWindow.h"
#include "DLXPropData.h"
#include "DLXPropertyModel.h"
#include "DLXQuantityWindowActions.h"
#include "DLXSelectionSet.h"
#include "DLXStartup.h"
#include "DLXTreeView.h"
#include "DLXUIEventDispatcher.h"
#include "DLXUpdateModelDLG.h"
#include "DLXViewPointManageWindow.h"
#include "DLXViewPointTree.h"
#include "DLXViewToolBar.h"
#include "DLXWalkPathCtrlWnd.h"
#include "DLXViewerRegistration.h"
#include "DataTestEnvironment.h"
#include "DockLayout.h"
#include "IDLXDataProxy.h"
#include "IfcEdits.h"
#include "SliceDialogAnswers.h"
#include "TVQGridDataSourceModel.h"
#include "TVQRecordList.h"
#include "VisibleTexts.h"
#include "XKQDialogs.h"
#include "XKQMessageBox.h"
#include "XKQZipFunctions.h"
#include "XlsxReadBack.h"

#include <CCommandManager.h>
#include <CViewer.h>

#include <algorithm>
#include <set>

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QDockWidget>
#include <QFileInfo>
#include <QImage>
#include <QInputDialog>
#include <QItemSelectionModel>
#include <QJsonValue>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMouseEvent>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStackedWidget>
#include <QStandardItem>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include <map>

namespace browsertest {
namespace {

using namespace browserbus;
using Item = DLXTreeItemModel::TreeItem;

// Element types of the converted duplex.
enum : int { kDuplexDoor = 20054, kDuplexWindow = 20055 };

QString browserPicture(const QString &name)
{
    QDir dir(QCoreApplication::applicationDirPath() + QStringLiteral("/../pictures/browser"));
    dir.mkpath(QStringLiteral("."));
    return dir.absoluteFilePath(name + QStringLiteral(".png"));
}

int differingPixels(const QImage &a, const QImage &b)
{
    int count = 0;
    for (int y = 0; y < std::min(a.height(), b.height()); ++y)
        for (int x = 0; x < std::min(a.width(), b.width()); ++x)
            count += a.pixel(x, y) != b.pixel(x, y);
    return count;
}

class ModelBrowserTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // The sample converted once for the whole suite, outside the data folder, and once
        // more: a second model file of the same building.
        const QDir folder(QStringLiteral(LOFTWISE_PROGRAM_DIR "/../test-data/browser"));
        s_package = folder.absoluteFilePath(QStringLiteral("duplex.ikat"));
        s_again = folder.absoluteFilePath(QStringLiteral("duplex-again.ikat"));
        QDir().mkpath(folder.path());
        QProcess converters[2];
        const QString targets[] = {s_package, s_again};
        for (int i = 0; i < 2; ++i) {
            QFile::remove(targets[i]);
            converters[i].start(QStringLiteral(IFC2IKAT_PATH),
                                {QStringLiteral(SAMPLE_IFC), targets[i]});
        }
        for (QProcess &converter : converters)
            converter.waitForFinished(600000);
    }
    void SetUp() override
    {
        ASSERT_TRUE(QFile::exists(s_package)) << "ifc2ikat did not convert the sample";
        datatest::resetEnvironment();
        QDir().mkpath(QFileInfo(historyDatabasePath()).path());
        registerViewerUIFactories();
        registerCommonCtrlUIFactories();
        moduleRegistry().clear();
        registerModelBrowserModule();
        registerModelImportOperations();
        m_context.openSystemDatabase();
        // A new project: the template with nothing in it.
        QString file;
        {
            BrowserTestProject project(kProjectId);
            file = QDir(dataFolderPath()).filePath(QStringLiteral("browser.ZPJ"));
            ASSERT_TRUE(project.project()->save(file));
        }
        m_files = setFileDialogHandler([this](const XKQFileDialogRequest &) {
            ++m_fileDialogs;
            return m_picked.isEmpty() ? QStringList() : QStringList{m_picked};
        });
        m_boxes = setMessageBoxHandler([this](const XKQMessageBoxRequest &request) {
            m_messages << request.text;
            return int(QMessageBox::Ok);
        });
        openInNewWindow(file);
        for (const int id : {int(ZoomAll), int(Refresh), int(ShowElementTypes), int(HideFloors),
                             int(ClearSelection), int(ZoomToEdo), int(SelectEdos), 1024})
            m_module->dispatcher()->registerEvent(id, &m_bus);
    }
    // A program window opening the project, which shows it in the model browser.
    void openInNewWindow(const QString &file)
    {
        m_window = std::make_unique<DLXMainWindow>();
        m_window->resize(1400, 860);
        m_window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_window.get()));
        m_window->openProject(file);
        takeTheBrowser();
    }
    // The model browser the window shows the opened project in.
    void takeTheBrowser()
    {
        m_module = dynamic_cast<DLXModelBrowserModule *>(
            m_window->projectWindow()->pages()->currentWidget());
        ASSERT_NE(m_module, nullptr);
    }
    // The project saved, closed and opened again from its file in the same window.
    void saveCloseAndReopen()
    {
        ASSERT_TRUE(m_window->projectWindow()->saveProjectFile(false));
        const QString file = project()->filePath();
        m_window->slotClose();
        ASSERT_EQ(m_window->project(), nullptr);
        m_window->openProject(file);
        takeTheBrowser();
    }
    void TearDown() override
    {
        m_window.reset();
        moduleRegistry().clear();
        setFileDialogHandler(m_files);
        setMessageBoxHandler(m_boxes);
    }
    QImage frame() const
    {
        QCoreApplication::processEvents();
        return m_module->view()->viewer()->GrabFrame();
    }
    void saveWindow(const QString &name) const
    {
        QCoreApplication::processEvents();
        m_window->screen()->grabWindow(m_window->winId()).save(browserPicture(name));
    }
    DLXContainmentModel &tree() const { return *m_module->modelTree()->containmentModel(); }
    DLXProject *project() const { return m_module->project(); }
    void importDuplex(const QString &package = s_package)
    {
        m_picked = package;
        m_module->importButton()->click();
        m_picked.clear();
    }

    // The converted duplex with an element for each EDO (the converter writes none), as a
    // package made by a program that lists elements would be.
    static QString duplexWithElements()
    {
        const QString folder =
            QDir(QFileInfo(s_package).path()).filePath(QStringLiteral("with-elements"));
        const QString package = folder + QStringLiteral(".ikat");
        QDir(folder).removeRecursively();
        EXPECT_GT(unzipToFolder(s_package, folder, QString()), 0);
        {
            QSqlDatabase db =
                QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("elements"));
            db.setDatabaseName(QDir(folder).filePath(QStringLiteral("model.db")));
            EXPECT_TRUE(db.open());
            QSqlQuery query(db);
            for (const char *statement : {"INSERT INTO element (id, name, model_key, element_type, "
                                          "source_file_id, floor_id) "
                                          "SELECT 7000000 + id, 'E' || id, 'element-' || "
                                          "model_key, element_type, source_file_id, "
                                          "floor_id FROM edo",
                                          "INSERT INTO rel_element_edo (element_id, edo_id) SELECT "
                                          "7000000 + id, id FROM edo"})
                EXPECT_TRUE(query.exec(QLatin1String(statement)))
                    << qPrintable(query.lastError().text());
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("elements"));
        QFile::remove(package);
        EXPECT_GT(zipFolder(package, folder, QString()), 0);
        return package;
    }
    // Each EDO of the open project (that keep takes) by its key: name, element type and its
    // properties.
    QStringList edoSnapshot(const std::function<bool(const TVQRecord &)> &keep = {}) const
    {
        QStringList lines;
        const TVQTable edos = project()->table(QStringLiteral("EDO"));
        for (int i = 0; i < edos.recordCount(); ++i) {
            const TVQRecord edo = edos.recordAt(i);
            if (keep && !keep(edo))
                continue;
            const int type = edo.asInteger(QStringLiteral("ElementTypeID"));
            QStringList line{edo.asString(QStringLiteral("DLXKey")),
                             edo.asString(QStringLiteral("Name")), QString::number(type)};
            std::vector<DLXEdoDetailInfo *> details;
            IDLXDataProxy::instance()->getEdoDetailList(project()->projectId(),
                                                        edo.asUInt64(QStringLiteral("EDOID")), type,
                                                        nullptr, &details, 1);
            for (DLXEdoDetailInfo *detail : details) {
                if (const auto *property = dynamic_cast<DLXEdoProperty *>(detail))
                    line << property->m_name + QLatin1Char('=') + property->m_value;
                delete detail;
            }
            lines << line.join(QLatin1Char('|'));
        }
        lines.sort();
        return lines;
    }
    // A bus command as the module's parts send it.
    void send(int id, std::vector<quint64> params) const
    {
        DLXCustomUIEvent event;
        event.setCommandId(id);
        event.params() = std::move(params);
        QCoreApplication::sendEvent(m_module->dispatcher(), &event);
    }
    // Opens a project made from the empty template under another id.
    void openFreshProject(quint64 projectId)
    {
        const QString file =
            QDir(dataFolderPath()).filePath(QStringLiteral("fresh-%1.ZPJ").arg(projectId));
        {
            BrowserTestProject fresh(projectId);
            ASSERT_TRUE(fresh.project()->save(file));
        }
        // The open project's import is an edit: replacing the project drops it unsaved.
        const XKQMessageBoxHandler messages = setMessageBoxHandler(
            [](const XKQMessageBoxRequest &) { return int(QMessageBox::No); });
        m_window->openProject(file);
        setMessageBoxHandler(messages);
        takeTheBrowser();
        ASSERT_EQ(project()->projectId(), projectId);
    }

    // The chunks of the model files whose EDOs the view shows.
    std::set<quint64> shownChunks() const
    {
        std::set<quint64> chunks;
        const DLXBasicVisibleFilter *filter = m_module->view()->visibleFilter();
        for (const auto &[id, node] : m_module->view()->edoNodes()) {
            const DLXEdoData *edo = project()->modelDataManager()->edo(id);
            if (edo && node && filter->matchesEdo(*edo))
                chunks.insert(edo->chunkId());
        }
        return chunks;
    }
    // The model tree's menus choose the entry of that text.
    void chooseInMenus(const QString &text)
    {
        m_module->modelTree()->setMenuRunner([text](QMenu *menu, const QPoint &) {
            for (QAction *action : menu->actions()) {
                if (action->text() == text)
                    action->trigger();
            }
        });
    }

    static QString s_package;
    static QString s_again;
    DLXAppContext m_context;
    XKQFileDialogHandler m_files;
    XKQMessageBoxHandler m_boxes;
    QString m_picked;
    int m_fileDialogs = 0;
    QStringList m_messages;
    std::unique_ptr<DLXMainWindow> m_window;
    DLXModelBrowserModule *m_module = nullptr;
    BusRecorder m_bus;
};

QString ModelBrowserTest::s_package;
QString ModelBrowserTest::s_again;

int packageEdoCount(const QString &package)
{
    const QString folder = package + QStringLiteral(".parts");
    QDir(folder).removeRecursively();
    if (unzipToFolder(package, folder, QString()) <= 0)
        return -1;
    int count = -1;
    {
        QSqlDatabase db =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("exported"));
        db.setDatabaseName(QDir(folder).filePath(QStringLiteral("model.db")));
        QSqlQuery query(db);
        if (db.open() && query.exec(QStringLiteral("SELECT count(*) FROM edo")) && query.next())
            count = query.value(0).toInt();
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("exported"));
    return count;
}

TEST_F(ModelBrowserTest, ImportedModelIsCheckedDrawnAndFollowsTheTree)
{
    const QImage empty = frame();
    importDuplex();
    ASSERT_TRUE(m_messages.isEmpty()) << qPrintable(m_messages.join('\n'));
    // The tree shows the package's building and floors checked, and the view was told to load
    // them and show everything.
    Item *root = tree().rootItem();
    ASSERT_EQ(root->childCount(), 1);
    Item *file = root->child(0);
    EXPECT_EQ(file->checkState(), Qt::Checked);
    const QVector<Item *> floors = tree().itemsAtLevel(DLXContainmentModel::FloorLevel, file);
    ASSERT_GE(floors.size(), 2);
    for (Item *floor : floors)
        EXPECT_EQ(floor->checkState(), Qt::Checked);
    const std::vector<int> afterImport = m_bus.ids();
    ASSERT_GE(afterImport.size(), 2u);
    EXPECT_EQ(afterImport[0], ShowElementTypes);
    EXPECT_EQ(afterImport[1], ZoomAll);
    const QImage imported = frame();
    EXPECT_GT(differingPixels(empty, imported), 20000);
    m_module->modelTree()->containmentView()->expandToDepth(2);
    saveWindow(QStringLiteral("imported"));

    // Floor -> specialty -> type: the EDO rows are the records.
    Item *floor = floors.first();
    Item *type = tree().itemsAtLevel(DLXContainmentModel::ElementTypeLevel, floor).value(0);
    ASSERT_NE(type, nullptr);
    tree().fetchMore(type);
    const int records = project()
                            ->table(QStringLiteral("EDO"))
                            .selectRecords(QStringLiteral("(FloorID = %1) and (ElementTypeID = %2) "
                                                          "and (ParentID = 0)")
                                               .arg(floor->key())
                                               .arg(type->key()))
                            .count();
    EXPECT_EQ(type->childCount(), records);
    EXPECT_GT(records, 0);

    // Unchecking the floor hides it: 282 then 267, and the picture changes.
    m_bus.commands.clear();
    floor->setCheckState(Qt::Unchecked);
    EXPECT_EQ(m_bus.ids(), (std::vector<int>{HideFloors, Refresh}));
    const QImage unchecked = frame();
    EXPECT_GT(differingPixels(imported, unchecked), 1000);
    saveWindow(QStringLiteral("floor-unchecked"));
    floor->setCheckState(Qt::Checked);

    // Double-click on an EDO row: selection cleared, zoomed, selected; the view announces it
    // and the property dock shows the displayed properties of the store, in order.
    QDockWidget *properties = m_module->dock(QStringLiteral("PropertySheet"));
    ASSERT_NE(properties, nullptr);
    properties->show();
    properties->raise();
    Item *edo = type->child(0);
    const QModelIndex index = tree().indexFromItem(edo);
    m_module->modelTree()->containmentView()->scrollTo(index);
    m_module->modelTree()->containmentView()->setCurrentIndex(index);
    m_bus.commands.clear();
    emit m_module->modelTree()->containmentView()->doubleClicked(index);
    // The panel's three commands in order, and the view's announcement of the selection.
    std::vector<int> zoom = m_bus.ids();
    EXPECT_NE(std::find(zoom.begin(), zoom.end(), 1024), zoom.end());
    zoom.erase(std::remove(zoom.begin(), zoom.end(), 1024), zoom.end());
    EXPECT_EQ(zoom, (std::vector<int>{ClearSelection, ZoomToEdo, SelectEdos}));
    EXPECT_TRUE(m_module->view()->selectionSet()->contains(edo->key()));

    std::vector<DLXEdoDetailInfo *> details;
    IDLXDataProxy::instance()->getEdoDetailList(project()->projectId(), edo->key(),
                                                int(type->key()), nullptr, &details, 1);
    std::multimap<int, QString> displayed;
    for (DLXEdoDetailInfo *detail : details) {
        if (const auto *p = dynamic_cast<DLXEdoProperty *>(detail); p && p->m_displayed)
            displayed.emplace(p->m_orderNumber, p->m_displayName);
        delete detail;
    }
    QStringList expectedRows, shownRows;
    for (const auto &entry : displayed)
        expectedRows << entry.second;
    DLXPropertyModel *rows = m_module->propertyPanel()->propertyModel();
    for (int r = 0; r < rows->rowCount(); ++r)
        shownRows << rows->data(rows->index(r, 0)).toString();
    EXPECT_EQ(shownRows, expectedRows);
    saveWindow(QStringLiteral("selected-with-properties"));

    // Saving writes the thumbnail of the project, 300 x 190.
    QFile::remove(projectThumbnailPath(project()->projectId()));
    ASSERT_TRUE(m_window->projectWindow()->saveProjectFile(false));
    const QImage thumbnail(projectThumbnailPath(project()->projectId()));
    EXPECT_EQ(thumbnail.size(), QSize(300, 190));
    thumbnail.save(browserPicture(QStringLiteral("thumbnail")));
    // The saved project, kept for a look at the program opening it (scripts/run.sh).
    const QString kept = QFileInfo(s_package).dir().filePath(QStringLiteral("duplex-project.ZPJ"));
    QFile::remove(kept);
    QFile::copy(project()->filePath(), kept);
}

TEST_F(ModelBrowserTest, ReopeningTheProjectRestoresTheCameraOfTheLastSave)
{
    importDuplex();
    auto cameraText = [this] {
        DLXCameraParameter camera;
        m_module->view()->cameraParameter(&camera);
        return camera.toText();
    };
    const QString overview = cameraText();
    DLXTreeItemModel::TreeItem *type =
        tree().itemsAtLevel(DLXContainmentModel::ElementTypeLevel, tree().rootItem()).value(0);
    ASSERT_NE(type, nullptr);
    tree().fetchMore(type);
    ASSERT_GT(type->childCount(), 0);
    m_module->modelTree()->slotZoomToEDO(tree().indexFromItem(type->child(0)));
    const QString zoomed = cameraText();
    ASSERT_NE(zoomed, overview);
    ASSERT_TRUE(m_window->projectWindow()->saveProjectFile(false));
    const QString file = project()->filePath();

    m_window.reset();
    openInNewWindow(file);
    ASSERT_NE(m_module, nullptr);
    EXPECT_EQ(cameraText(), zoomed);
}

// A viewpoint the user named "ViewPoint0" before the project had a last viewpoint stays the
// user's: the save keeps the camera in the last viewpoint (IsLast), and opening the project shows
// that camera, not the user's viewpoint of the same name listed before it.
TEST_F(ModelBrowserTest, ReopeningRestoresTheLastViewpointNotTheUsersViewpointOfItsName)
{
    DLXModelViewerUI *view = m_module->view();
    const auto cameraAt = [view](float x) {
        DLXCameraParameter camera;
        view->cameraParameter(&camera);
        camera.position[0] = x;
        view->setCameraParameter(&camera);
        view->cameraParameter(&camera);
        return camera.toText();
    };
    auto *window = m_module->findChild<DLXViewPointManageWindow *>();
    ASSERT_NE(window, nullptr);
    DLXViewPointStore &store = window->store();

    const QString users = cameraAt(-4000.0f);
    QString name;
    const quint64 own = store.saveViewPoint(0, name, QStringLiteral("ViewPoint"), false);
    QString oldName;
    ASSERT_TRUE(store.renameViewPoint(own, QStringLiteral("ViewPoint0"), oldName));
    const QString saved = cameraAt(2500.0f);
    ASSERT_NE(saved, users);
    ASSERT_TRUE(m_window->projectWindow()->saveProjectFile(false));
    ASSERT_NE(store.lastViewPointId(), own);
    ASSERT_EQ(store.viewPointCamera(own), users);
    const QString file = project()->filePath();

    m_window.reset();
    openInNewWindow(file);
    ASSERT_NE(m_module, nullptr);
    DLXCameraParameter shown;
    m_module->view()->cameraParameter(&shown);
    EXPECT_EQ(shown.toText(), saved);
}

// Shown again, the module gives the axis tool bar the floors of every building, which its "All"
// mode sends to the view.
TEST_F(ModelBrowserTest, TheAxisBarKnowsTheProjectsFloorsOnceTheModuleIsShown)
{
    importDuplex();
    ASSERT_NO_FATAL_FAILURE(saveCloseAndReopen());
    auto *axis = m_module->findChild<DLXAxisToolBar *>();
    ASSERT_NE(axis, nullptr);
    std::set<quint64> floors;
    const TVQTable table = project()->table(QStringLiteral("Floor"));
    for (int i = 0; i < table.recordCount(); ++i)
        floors.insert(table.recordAt(i).asUInt64(QStringLiteral("FloorID")));
    ASSERT_FALSE(floors.empty());
    EXPECT_EQ(axis->floorIds(), floors);
}

// A project closed and opened again lists its viewpoints in the viewpoint window as they were
// saved, with the window shown all the while.
TEST_F(ModelBrowserTest, AReopenedProjectListsItsViewpoints)
{
    importDuplex();
    const auto listed = [this] {
        auto *window = m_module->findChild<DLXViewPointManageWindow *>();
        QStringList rows;
        for (QTreeWidgetItemIterator item(window->tree()); *item; ++item)
            rows << (*item)->text(0);
        return rows;
    };
    m_module->dock(QStringLiteral("ViewPointWnd"))->show();
    auto *viewPoints = m_module->findChild<DLXViewPointManageWindow *>();
    viewPoints->SaveViewPoint();
    viewPoints->SaveViewPoint();
    const QStringList saved = listed();
    ASSERT_EQ(saved.mid(1),
              (QStringList{QStringLiteral("ViewPoint1"), QStringLiteral("ViewPoint2")}));
    ASSERT_NO_FATAL_FAILURE(saveCloseAndReopen());
    EXPECT_EQ(listed(), saved);
}

// The floating walk-path window opens over the 3D view's top left, inside the program window,
// clear of the model tree and the tool bars (not at the screen's corner, over "Import Model"
// and the tree). Escape in it closes it, as it ends a dialog, and the tool bar shows it closed.
TEST_F(ModelBrowserTest, TheWalkPathWindowOpensOverTheViewAndEscapeClosesIt)
{
    const auto onScreen = [](const QWidget *widget) {
        return QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size());
    };
    m_window->move(40, 30);
    QCoreApplication::processEvents();
    auto *bar = m_module->findChild<DLXViewToolBar *>();
    QDockWidget *dock = bar->walkPathDock();
    bar->walkPathAction()->trigger();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dock));
    ASSERT_TRUE(dock->isFloating());
    const QRect panel = dock->frameGeometry();
    EXPECT_TRUE(onScreen(m_window.get()).contains(panel));
    EXPECT_TRUE(onScreen(m_module->view()).contains(panel.topLeft()));
    EXPECT_FALSE(panel.intersects(onScreen(m_module->dock(QStringLiteral("ContainmentView")))));
    for (const QToolBar *toolBar : m_module->findChildren<QToolBar *>()) {
        if (toolBar->isVisible() && !dock->isAncestorOf(toolBar)) {
            EXPECT_FALSE(panel.intersects(onScreen(toolBar))) << qPrintable(toolBar->objectName());
        }
    }
    saveWindow(QStringLiteral("walk-path-window"));
    dock->grab().save(browserPicture(QStringLiteral("walk-path-panel")));

    QTest::keyClick(bar->walkPathWindow(), Qt::Key_Escape);
    EXPECT_FALSE(dock->isVisible());
    EXPECT_FALSE(bar->walkPathAction()->isChecked());
    EXPECT_TRUE(bar->walkButton()->isEnabled());

    // Opened again where the user left it, while the program window holds it.
    bar->walkPathAction()->trigger();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dock));
    dock->move(panel.topLeft() + QPoint(60, 40));
    QTest::keyClick(bar->walkPathWindow(), Qt::Key_Escape);
    bar->walkPathAction()->trigger();
    EXPECT_EQ(dock->pos(), panel.topLeft() + QPoint(60, 40));
}

// A project closed and opened again shows nothing selected, in the docks as the user left them:
// the properties and the quantities shown, the viewpoints moved beside the model tree. The
// walk-path window went with the walk in the view.
TEST_F(ModelBrowserTest, AReopenedProjectShowsNothingSelectedInTheDocksAsTheUserLeftThem)
{
    importDuplex();
    const auto docks = [this] {
        QList<QDockWidget *> all;
        for (const char *name :
             {"ContainmentView", "PropertySheet", "EdoInfoWnd", "ViewPointWnd", "EdoAccessory"})
            all << m_module->dock(QLatin1String(name));
        return all;
    };
    const auto quantityRows = [this] {
        return m_module->findChild<DLXEdoInfoWnd *>()
            ->tabs()
            ->elementWidget()
            ->meterage()
            .displayTable()
            .recordCount();
    };
    QDockWidget *viewPoints = m_module->dock(QStringLiteral("ViewPointWnd"));
    auto *workspace = qobject_cast<QMainWindow *>(viewPoints->parentWidget());
    ASSERT_NE(workspace, nullptr);
    workspace->addDockWidget(Qt::LeftDockWidgetArea, viewPoints, Qt::Vertical);
    for (const char *shown : {"PropertySheet", "EdoInfoWnd", "ViewPointWnd"})
        m_module->dock(QLatin1String(shown))->show();
    const TVQRecord edo = project()
                              ->table(QStringLiteral("EDO"))
                              .findFirst(QStringLiteral("ElementTypeID = %1").arg(kDuplexDoor));
    ASSERT_FALSE(edo.isEmpty());
    send(SelectEdos, {edo.asUInt64(QStringLiteral("EDOID"))});
    ASSERT_GT(m_module->propertyPanel()->propertyModel()->rowCount(), 0);
    ASSERT_GT(quantityRows(), 0);
    m_module->findChild<DLXViewToolBar *>()->walkPathAction()->trigger();
    ASSERT_TRUE(m_module->findChild<DLXViewToolBar *>()->walkPathDock()->isVisible());
    const std::string left = dockLayout(docks());
    QList<QSize> sizes;
    for (const QDockWidget *dock : docks())
        sizes << dock->size();
    saveWindow(QStringLiteral("before-closing"));

    ASSERT_NO_FATAL_FAILURE(saveCloseAndReopen());
    QCoreApplication::processEvents();
    EXPECT_EQ(dockLayout(docks()), left);
    // The shown docks keep their sizes, but for the splitters' rounding.
    for (int i = 0; i < sizes.size(); ++i) {
        const QDockWidget *dock = docks().at(i);
        if (dock->isVisible()) {
            EXPECT_NEAR(dock->width(), sizes[i].width(), 20) << qPrintable(dock->objectName());
            EXPECT_NEAR(dock->height(), sizes[i].height(), 20) << qPrintable(dock->objectName());
        }
    }
    EXPECT_FALSE(m_module->findChild<DLXViewToolBar *>()->walkPathDock()->isVisible());
    EXPECT_EQ(m_module->view()->selectionSet()->count(), 0);
    EXPECT_EQ(m_module->propertyPanel()->propertyModel()->rowCount(), 0);
    EXPECT_EQ(quantityRows(), 0);
    EXPECT_TRUE(m_messages.isEmpty()) << qPrintable(m_messages.join('\n'));
    saveWindow(QStringLiteral("reopened"));
}

TEST_F(ModelBrowserTest, FullScreenAndTreeStateCommands)
{
    // The new project without model files asked for one to import when it opened.
    EXPECT_EQ(m_fileDialogs, 1);
    QWidget *viewWindow = m_module->view()->parentWidget();
    send(FullScreen, {1});
    EXPECT_EQ(m_module->view()->parentWidget(), m_module->fullScreenWindow());
    EXPECT_TRUE(m_module->fullScreenWindow()->isVisible());
    EXPECT_TRUE(m_module->view()->fullScreen);
    send(FullScreen, {0});
    EXPECT_EQ(m_module->view()->parentWidget(), viewWindow);
    EXPECT_FALSE(m_module->fullScreenWindow()->isVisible());
    EXPECT_FALSE(m_module->view()->fullScreen);
    send(FullScreen, {}); // short: ignored

    // Escape typed into the view in full screen, with only the default command running, puts it
    // back at once and keeps that command; a running tool is ended by the first Escape and the
    // view stays in full screen until the next one.
    vmk::CCommandManager *commands = m_module->view()->viewer()->CommandManager();
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    for (const bool toolFirst : {false, true}) {
        send(FullScreen, {1});
        if (toolFirst) {
            ASSERT_TRUE(commands->ExecuteCommand(L"clipPlane"));
            QCoreApplication::sendEvent(m_module->view(), &escape);
            EXPECT_TRUE(m_module->view()->fullScreen);
            EXPECT_EQ(m_module->view()->parentWidget(), m_module->fullScreenWindow());
        }
        ASSERT_TRUE(commands->IsCommandActive(L"navigate"));
        QCoreApplication::sendEvent(m_module->view(), &escape);
        EXPECT_EQ(m_module->view()->parentWidget(), viewWindow);
        EXPECT_FALSE(m_module->fullScreenWindow()->isVisible());
        EXPECT_FALSE(m_module->view()->fullScreen);
        EXPECT_TRUE(commands->IsCommandActive(L"navigate"));
    }

    EXPECT_FALSE(m_module->deleteButton()->isEnabled());
    send(ModelTreeState, {1, 1});
    EXPECT_TRUE(m_module->deleteButton()->isEnabled());
    EXPECT_EQ(m_module->dock(QStringLiteral("ContainmentView"))->windowTitle(),
              QStringLiteral("ComponentView"));
    send(ModelTreeState, {0, 0});
    EXPECT_FALSE(m_module->deleteButton()->isEnabled());
    EXPECT_EQ(m_module->dock(QStringLiteral("ContainmentView"))->windowTitle(),
              QStringLiteral("ContainmentView"));
    send(ModelTreeState, {1});
    EXPECT_FALSE(m_module->deleteButton()->isEnabled());
}

TEST_F(ModelBrowserTest, ViewerToolBarsStandAboveAndBelowTheView)
{
    // The view and advanced-features bars are shown beside the axis bar; the building-edit bar
    // waits hidden in the same area, the capture-flag bar below the view, until a command shows
    // them.
    auto *viewWindow = qobject_cast<QMainWindow *>(m_module->view()->parentWidget());
    ASSERT_NE(viewWindow, nullptr);
    const struct
    {
        const char *className;
        QMainWindow *host;
        Qt::ToolBarArea area;
        bool shown;
    } bars[] = {{"DLXAxisToolBar", m_module, Qt::TopToolBarArea, true},
                {"DLXViewToolBar", m_module, Qt::TopToolBarArea, true},
                {"DLXAdvancedFeaturesToolBar", m_module, Qt::TopToolBarArea, true},
                {"DLXBuildingEditToolBar", m_module, Qt::TopToolBarArea, false},
                {"DLXCaptureFlagToolBar", viewWindow, Qt::BottomToolBarArea, false}};
    const QList<QToolBar *> toolBars = m_module->findChildren<QToolBar *>();
    for (const auto &bar : bars) {
        SCOPED_TRACE(bar.className);
        const auto found = std::find_if(toolBars.begin(), toolBars.end(), [&](QToolBar *t) {
            return QLatin1String(t->metaObject()->className()) == QLatin1String(bar.className);
        });
        ASSERT_NE(found, toolBars.end());
        EXPECT_EQ((*found)->parentWidget(), bar.host);
        EXPECT_EQ(bar.host->toolBarArea(*found), bar.area);
        EXPECT_EQ((*found)->isVisibleTo(m_module), bar.shown);
        EXPECT_EQ((*found)->height(), 32);
    }
    // A measuring command shows the capture flags under the view, also after full screen.
    QToolBar *captureFlags =
        viewWindow->findChild<QToolBar *>(QStringLiteral("DLXCaptureFlagToolBar"));
    ASSERT_NE(captureFlags, nullptr);
    send(FullScreen, {1});
    send(FullScreen, {0});
    send(4353, {1});
    EXPECT_TRUE(captureFlags->isVisibleTo(m_module));
    EXPECT_EQ(m_module->view()->parentWidget(), viewWindow);
    EXPECT_EQ(viewWindow->toolBarArea(captureFlags), Qt::BottomToolBarArea);
    saveWindow(QStringLiteral("viewer-tool-bars"));
    send(4353, {0});
    EXPECT_FALSE(captureFlags->isVisibleTo(m_module));
}

TEST_F(ModelBrowserTest, ThePanelMenuGroupsTheDocksAndBringsThemToTheFront)
{
    const QList<QToolButton *> buttons = m_module->findChildren<QToolButton *>();
    const auto panels = std::find_if(buttons.begin(), buttons.end(), [](QToolButton *button) {
        return button->text() == QStringLiteral("BrowserViewCtrl");
    });
    ASSERT_NE(panels, buttons.end());
    QMenu *menu = (*panels)->menu();
    ASSERT_NE(menu, nullptr);
    QStringList entries;
    for (const QAction *action : menu->actions())
        entries << (action->isSeparator()
                        ? QStringLiteral("-")
                        : action->text() + (action->isChecked() ? QStringLiteral("+") : QString()));
    EXPECT_EQ(entries, (QStringList{"ModelTree+", "-", "PropertySheet", "EdoInfoWnd",
                                    "ViewPointWnd", "EdoAccessoryWnd", "-"}));
    // The menu style's larger icons, under the gradient's style sheet.
    EXPECT_EQ(menu->style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, menu), 24);

    // A dock shown from the menu comes to the front of its tabs; closed, it loses its mark.
    const auto action = [menu](const QString &text) {
        for (QAction *entry : menu->actions())
            if (entry->text() == text)
                return entry;
        return static_cast<QAction *>(nullptr);
    };
    for (const char *name : {"PropertySheet", "ViewPointWnd", "EdoAccessoryWnd"}) {
        SCOPED_TRACE(name);
        action(QLatin1String(name))->trigger();
        QCoreApplication::processEvents();
        const QString dockName =
            QLatin1String(name) == QLatin1String("EdoAccessoryWnd") ? "EdoAccessory" : name;
        EXPECT_FALSE(m_module->dock(dockName)->visibleRegion().isEmpty());
        EXPECT_TRUE(action(QLatin1String(name))->isChecked());
    }
    m_module->dock(QStringLiteral("ViewPointWnd"))->close();
    EXPECT_FALSE(action(QStringLiteral("ViewPointWnd"))->isChecked());
    EXPECT_TRUE(action(QStringLiteral("PropertySheet"))->isChecked());
}

TEST_F(ModelBrowserTest, OffersTheModelFileGroupsRowWritersAndSlots)
{
    TVQTable groups = project()->table(QStringLiteral("ModelFileGroup"));
    TVQRecord second = groups.newRecord();
    second.setAsUInt64(QStringLiteral("ModelFileGroupID"), 4242);
    second.setAsString(QStringLiteral("Name"), QStringLiteral("Second"));
    groups.appendRecord(second);
    QList<quint64> ids;
    QStringList names;
    m_module->modelFileGroups(ids, names);
    ASSERT_EQ(ids.size(), groups.recordCount());
    ASSERT_GE(ids.size(), 2);
    EXPECT_EQ(ids.first(), groups.recordAt(0).asUInt64(QStringLiteral("ModelFileGroupID")));
    EXPECT_EQ(ids.last(), 4242u);
    EXPECT_EQ(names.first(), project()->name());
    EXPECT_EQ(names.last(), QStringLiteral("Second"));

    // The package row writers over the open project: a file row per chunk.
    {
        QSqlDatabase db =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("module-rows"));
        db.setDatabaseName(QStringLiteral(":memory:"));
        ASSERT_TRUE(db.open());
        ASSERT_TRUE(
            QSqlQuery(db).exec(QStringLiteral("CREATE TABLE file (id INTEGER, name TEXT)")));
        EXPECT_TRUE(m_module->writeFiles(db, {5, 6}, QStringLiteral("Tower")));
        QSqlQuery count(db);
        ASSERT_TRUE(count.exec(QStringLiteral("SELECT count(*) FROM file WHERE name = 'Tower'")));
        ASSERT_TRUE(count.next());
        EXPECT_EQ(count.value(0).toInt(), 2);
        EXPECT_FALSE(m_module->writeTrades(db, {1}));
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("module-rows"));

    const QMetaObject &meta = DLXModelBrowserModule::staticMetaObject;
    QStringList slotNames;
    for (int i = meta.methodOffset(); i < meta.methodCount(); ++i) {
        if (meta.method(i).methodType() == QMetaMethod::Slot)
            slotNames << QString::fromLatin1(meta.method(i).methodSignature());
    }
    EXPECT_EQ(slotNames, (QStringList{"slotChooseFloorFilter()", "slotExportIkat()",
                                      "slotLoaderTypeChanged(VPLoaderType)", "slotAddModelFile()",
                                      "slotDeleteFile()", "slotUpdateModelFile(qulonglong)",
                                      "slotShowRevisions(qulonglong)"}));
}

TEST_F(ModelBrowserTest, TheSliceEntriesStartTheDefinitionAndOpenTheManagementDialog)
{
    auto *bar = m_module->findChild<DLXAdvancedFeaturesToolBar *>();
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->defineSliceAction()->isEnabled());
    EXPECT_TRUE(bar->manageSliceAction()->isEnabled()); // a project is open
    bar->defineSliceAction()->trigger();
    EXPECT_TRUE(m_module->view()->viewer()->CommandManager()->IsCommandActive(L"Define3DSlice"));
    EXPECT_TRUE(bar->defineSliceAction()->isChecked());
    EXPECT_EQ(bar->clipButton()->defaultAction(), bar->defineSliceAction());
    m_module->view()->viewer()->CommandManager()->RemoveActiveCommand();

    XKQDialogAnswers answers;
    QStringList shown;
    answers.onExec([&](QDialog &dialog) {
        shown << QLatin1String(dialog.metaObject()->className());
        return int(QDialog::Rejected);
    });
    bar->manageSliceAction()->trigger();
    EXPECT_EQ(shown, QStringList{QStringLiteral("DLX3DSliceManageDlg")});
    EXPECT_EQ(bar->clipButton()->defaultAction(), bar->manageSliceAction());
    // Closed, the dialog leaves the clip button as not pressed.
    EXPECT_FALSE(bar->manageSliceAction()->isChecked());
    EXPECT_FALSE(bar->defineSliceAction()->isChecked());
}

// The edit window's Save opens the management dialog once, in save mode, and the clip button
// shows "Manage Slice" from then on, not the "Define Slice" that made the slice.
TEST_F(ModelBrowserTest, TheEditWindowsSaveManagesTheSliceAndShowsManageSlice)
{
    auto *bar = m_module->findChild<DLXAdvancedFeaturesToolBar *>();
    ASSERT_NE(bar, nullptr);
    auto *edit = bar->findChild<DLX3DSliceEditWnd *>();
    ASSERT_NE(edit, nullptr);
    bar->defineSliceAction()->trigger();
    m_module->view()->viewer()->CommandManager()->RemoveActiveCommand();
    ASSERT_EQ(bar->clipButton()->defaultAction(), bar->defineSliceAction());

    XKQDialogAnswers answers;
    QStringList shown;
    answers.onExec([&](QDialog &dialog) {
        shown << QLatin1String(dialog.metaObject()->className());
        if (auto *manage = dynamic_cast<DLX3DSliceManageDlg *>(&dialog)) {
            EXPECT_NE(manage->saveToButton(), nullptr);
            EXPECT_EQ(bar->clipButton()->defaultAction(), bar->manageSliceAction());
        }
        return int(QDialog::Rejected);
    });
    const vmk::CRefPtr<vmk::CImage> picture(new vmk::CImage(QImage(8, 6, QImage::Format_RGB32)));
    bool unsaved = true;
    emit edit->sigManageSlice(true, picture.get(), &unsaved);
    EXPECT_EQ(shown, QStringList{QStringLiteral("DLX3DSliceManageDlg")});
    EXPECT_EQ(bar->clipButton()->defaultAction(), bar->manageSliceAction());
    EXPECT_FALSE(bar->manageSliceAction()->isChecked());
    EXPECT_FALSE(bar->defineSliceAction()->isChecked());
    EXPECT_TRUE(unsaved); // nothing was filed
}

// The whole slice path as a user takes it: "Define Slice", a frame dragged in the view, the
// depth dialog, the edit window's "Save image" filing the picture and OK; then "Manage Slice",
// both slices checked and exported to a PDF.
TEST_F(ModelBrowserTest, SlicesDefinedInTheViewAreSavedAndExportOneA4PageEach)
{
    importDuplex();
    ASSERT_TRUE(m_messages.isEmpty()) << qPrintable(m_messages.join('\n'));
    auto *bar = m_module->findChild<DLXAdvancedFeaturesToolBar *>();
    ASSERT_NE(bar, nullptr);
    const QString pdf = QDir(dataFolderPath()).filePath(QStringLiteral("slices.pdf"));
    XKQDialogAnswers answers;
    QStringList shown, names{QStringLiteral("North"), QStringLiteral("South")};
    bool managing = false;
    answers.onFileDialog([&](const XKQFileDialogRequest &) { return QStringList{pdf}; });
    answers.onExec([&](QDialog &dialog) {
        shown << QLatin1String(dialog.metaObject()->className());
        if (auto *edit = dynamic_cast<DLX3DSliceEditWnd *>(&dialog)) {
            EXPECT_EQ(edit->pos(), m_window->screen()->geometry().topLeft() + QPoint(100, 100));
            edit->show();
            QCoreApplication::processEvents();
            edit->saveAction()->trigger();
            EXPECT_FALSE(edit->unsaved());
            edit->okButton()->click();
            return int(QDialog::Accepted);
        }
        if (auto *name = dynamic_cast<QInputDialog *>(&dialog)) {
            name->setTextValue(names.takeFirst());
            return int(QDialog::Accepted);
        }
        if (auto *manage = dynamic_cast<DLX3DSliceManageDlg *>(&dialog))
            return slicetest::answerSliceManagement(*manage, managing);
        dialog.accept(); // the depth: as the dialog proposes it
        return int(QDialog::Accepted);
    });
    // A user's click activates the window and focuses the view, which the commands need.
    QApplication::setActiveWindow(m_window.get());
    m_module->view()->setFocus();
    QWidget *view = m_module->view()->viewer();
    const auto mouse = [view](QEvent::Type type, const QPoint &at) {
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, at, button,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(view, &event);
    };
    const QRect frames[] = {QRect(QPoint(view->width() * 3 / 10, view->height() * 3 / 10),
                                  QPoint(view->width() * 7 / 10, view->height() * 7 / 10)),
                            QRect(QPoint(view->width() * 2 / 5, view->height() * 1 / 5),
                                  QPoint(view->width() * 3 / 5, view->height() * 4 / 5))};
    for (const QRect &frame : frames) {
        bar->defineSliceAction()->trigger();
        QCoreApplication::processEvents();
        for (const QPoint &corner : {frame.topLeft(), frame.bottomRight()}) {
            mouse(QEvent::MouseMove, corner);
            mouse(QEvent::MouseButtonPress, corner);
            mouse(QEvent::MouseButtonRelease, corner);
        }
        QCoreApplication::processEvents();
    }
    EXPECT_TRUE(names.isEmpty());
    const TVQTable slices = project()->table(QStringLiteral("TriDSlice"));
    ASSERT_EQ(slices.recordCount(), 2) << qPrintable(shown.join(QLatin1Char(' ')));

    managing = true;
    bar->manageSliceAction()->trigger();
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {pdf});
    ASSERT_TRUE(info.waitForFinished(60000));
    const QString text = QString::fromUtf8(info.readAllStandardOutput());
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("Pages:\\s+2\\n"))))
        << qPrintable(text);
    EXPECT_TRUE(text.contains(QStringLiteral("(A4)"))) << qPrintable(text);
    EXPECT_TRUE(m_messages.isEmpty()) << qPrintable(m_messages.join('\n'));
    QProcess::execute(QStringLiteral("pdftoppm"),
                      {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("50"),
                       QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                       QStringLiteral("1"), pdf,
                       browserPicture(QStringLiteral("slice-pdf")).chopped(4)});
    // The window goes with a definition still running: ending it redraws the view's tool bar.
    EXPECT_TRUE(m_module->view()->viewer()->CommandManager()->IsCommandActive(L"Define3DSlice"));
}

TEST_F(ModelBrowserTest, ExportWritesTheCheckedModelAndReportsIt)
{
    const QString target = QDir(dataFolderPath()).filePath(QStringLiteral("export.ikat"));
    m_picked = target;
    // With nothing checked the prompt is shown over the export's bar, which goes after it.
    const auto progressBars = [] {
        QList<DLXProgressBar *> bars;
        for (QWidget *widget : QApplication::allWidgets()) {
            if (auto *bar = qobject_cast<DLXProgressBar *>(widget))
                bars << bar;
        }
        return bars;
    };
    bool barShownAtPrompt = false;
    const XKQMessageBoxHandler fixtureBoxes =
        setMessageBoxHandler([&](const XKQMessageBoxRequest &request) {
            const QList<DLXProgressBar *> bars = progressBars();
            barShownAtPrompt = bars.size() == 1 && bars.front()->isVisible();
            m_messages << request.text;
            return int(QMessageBox::Ok);
        });
    m_module->exportButton()->click();
    setMessageBoxHandler(fixtureBoxes);
    EXPECT_EQ(m_messages, QStringList{"Please select the edos you want to export."});
    EXPECT_TRUE(barShownAtPrompt);
    EXPECT_EQ(progressBars(), QList<DLXProgressBar *>{});
    EXPECT_FALSE(QFile::exists(target));

    // Each view exports what it has checked: the containment view the whole imported duplex,
    // the component view only two elements (of the duplex with elements). The EDOs exported (taken
    // by the filter each case returns) come back alike from the package. A name typed without
    // ".ikat" gets it, so that the import's filter lists the package.
    using Keep = std::function<bool(const TVQRecord &)>;
    struct Case
    {
        const char *view;
        const char *typed;
        std::function<Keep(quint64 projectId)> openAndCheck;
    };
    const QString typedWithoutSuffix = QDir(dataFolderPath()).filePath(QStringLiteral("export"));
    const Case cases[] = {
        {"containment", "export",
         [this](quint64 projectId) {
             openFreshProject(projectId);
             importDuplex();
             return Keep();
         }},
        {"component", "export.ikat",
         [this](quint64 projectId) {
             openFreshProject(projectId);
             importDuplex(duplexWithElements());
             DLXModelTree *panel = m_module->modelTree();
             panel->componentViewAction()->trigger();
             DLXComponentModel &components = *panel->componentModel();
             components.fetchMore(components.rootItem());
             Item *modelFile = components.rootItem()->child(0);
             components.fetchMore(modelFile);
             Item *specialty = modelFile ? modelFile->child(0) : nullptr;
             Item *type = specialty ? specialty->child(0) : nullptr;
             if (!type || type->childCount() < 3) {
                 ADD_FAILURE() << "no element type with elements in the component tree";
                 return Keep();
             }
             // Unchecked, then two elements of the type checked as the user clicks their boxes:
             // type, specialty and model file are partially checked.
             components.setData(components.indexFromItem(modelFile), Qt::Unchecked,
                                Qt::CheckStateRole);
             for (const int row : {0, 2})
                 components.setData(components.indexFromItem(type->child(row)), Qt::Checked,
                                    Qt::CheckStateRole);
             EXPECT_EQ(modelFile->checkState(), Qt::PartiallyChecked);
             panel->componentView()->expandToDepth(2);
             saveWindow(QStringLiteral("component-export"));
             const QVector<quint64> elements = components.keysAtLevelWithCheckState(
                 DLXComponentModel::ElementLevel, Qt::Checked, components.rootItem());
             return Keep([elements](const TVQRecord &edo) {
                 return elements.contains(edo.asUInt64(QStringLiteral("ElementID")));
             });
         }},
    };
    quint64 projectId = kProjectId;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.view);
        m_picked.clear(); // the empty project's import prompt is cancelled
        const Keep keep = c.openAndCheck(++projectId);
        QFile::remove(target);
        m_messages.clear();
        m_picked = QDir(dataFolderPath()).filePath(QLatin1String(c.typed));
        m_module->exportButton()->click();
        EXPECT_EQ(m_messages, QStringList{"Export complete."});
        EXPECT_TRUE(QFile::exists(target));
        EXPECT_FALSE(QFile::exists(typedWithoutSuffix));
        saveWindow(QStringLiteral("after-export-%1").arg(QLatin1String(c.view)));

        // The package imports into a fresh project as the same EDOs with the same properties.
        const QStringList exported = edoSnapshot(keep);
        ASSERT_FALSE(exported.isEmpty());
        if (keep) {
            EXPECT_LT(exported.size(), edoSnapshot().size()) << "only part of the model checked";
        }
        m_picked.clear();
        openFreshProject(++projectId);
        ASSERT_EQ(project()->table(QStringLiteral("EDO")).recordCount(), 0);
        m_messages.clear();
        m_picked = target;
        m_module->importButton()->click();
        EXPECT_EQ(m_messages, QStringList{});
        EXPECT_EQ(edoSnapshot(), exported);
        m_module->modelTree()->containmentViewAction()->trigger();
    }
}

// A second model whose building matching is cancelled leaves nothing behind: no model file in
// the project, and no row of it in the tree, though the dialog ran events while the import's
// edit was open, as a user's dialog does.
TEST_F(ModelBrowserTest, ACancelledBuildingMatchingLeavesNoModelFileRow)
{
    importDuplex();
    XKQDialogAnswers answers;
    answers.onFileDialog([this](const XKQFileDialogRequest &) { return QStringList{m_picked}; });
    answers.onExec([](QDialog &) {
        QCoreApplication::processEvents();
        return int(QDialog::Rejected);
    });
    importDuplex(s_again);
    QCoreApplication::processEvents();
    EXPECT_EQ(project()->table(QStringLiteral("ModelFile")).recordCount(), 1);
    EXPECT_EQ(tree().rootItem()->childCount(), 1);
}

// Two model files placed into one building (the duplex converted twice, the second matched onto
// the first one's buildings by the matching dialog's guess): each model file's rows hold its own
// objects, unchecking one hides its objects only (also after a viewpoint showed every model
// file's floors), and the export of one holds its objects once.
TEST_F(ModelBrowserTest, TwoModelFilesInOneBuildingShowHideAndExportTheirOwnObjects)
{
    importDuplex();
    XKQDialogAnswers answers;
    answers.onFileDialog([this](const XKQFileDialogRequest &) { return QStringList{m_picked}; });
    int guessedMatches = 0;
    answers.onExec([&](QDialog &dialog) {
        auto *matching = qobject_cast<DLXAutoMatchBuildingDlg *>(&dialog);
        if (!matching)
            return int(QDialog::Rejected);
        for (const DLXFileBuildingDetail *row : matching->rows())
            guessedMatches += row->matchType() == DLXFileBuildingDetail::Match;
        matching->slotUpload();
        return matching->result();
    });
    importDuplex(s_again);
    ASSERT_TRUE(m_messages.isEmpty()) << qPrintable(m_messages.join('\n'));
    ASSERT_EQ(project()->table(QStringLiteral("ModelFile")).recordCount(), 2);
    EXPECT_GT(guessedMatches, 0);
    Item *root = tree().rootItem();
    ASSERT_EQ(root->childCount(), 2);
    Item *first = root->child(0);
    Item *second = root->child(1);
    const quint64 firstChunk = tree().chunkOf(first), secondChunk = tree().chunkOf(second);
    ASSERT_NE(firstChunk, secondChunk);

    // Every element type row of a model file holds its revision's EDOs of that floor and type.
    const TVQTable edos = project()->table(QStringLiteral("EDO"));
    for (Item *file : {first, second}) {
        const QVector<Item *> types =
            tree().itemsAtLevel(DLXContainmentModel::ElementTypeLevel, file);
        ASSERT_FALSE(types.isEmpty());
        for (Item *type : types) {
            tree().fetchMore(type);
            const Item *floor = tree().ancestorAtLevel(DLXContainmentModel::FloorLevel, type);
            EXPECT_EQ(type->childCount(),
                      edos.selectRecords(QStringLiteral("(ChunkID = %1) and (FloorID = %2) and "
                                                        "(ElementTypeID = %3) and (ParentID = 0)")
                                             .arg(tree().chunkOf(file))
                                             .arg(floor->key())
                                             .arg(type->key()))
                          .count());
        }
    }

    // Unchecked, a model file's objects leave the view; the other's stay.
    second->setCheckState(Qt::Unchecked);
    EXPECT_EQ(shownChunks(), std::set<quint64>{firstChunk});
    second->setCheckState(Qt::Checked);
    first->setCheckState(Qt::Unchecked);
    EXPECT_EQ(shownChunks(), std::set<quint64>{secondChunk});
    saveWindow(QStringLiteral("shared-building-second-only"));
    // A viewpoint loads floors for every model file; unchecking one afterwards still hides its
    // own objects only.
    first->setCheckState(Qt::Checked);
    QHash<quint64, QVector<quint64>> everything;
    const QHash<quint64, QSet<quint64>> shown =
        m_module->view()->visibleFilter()->floorElementTypes();
    for (auto floor = shown.constBegin(); floor != shown.constEnd(); ++floor)
        everything.insert(floor.key(), floor.value().values().toVector());
    send(279, {});
    send(ShowElementTypes, {busPointer(&everything)});
    EXPECT_EQ(shownChunks(), (std::set<quint64>{firstChunk, secondChunk}));
    second->setCheckState(Qt::Unchecked);
    EXPECT_EQ(shownChunks(), std::set<quint64>{firstChunk});

    // The export of the first model file holds its EDOs, each once.
    const QString target = QDir(dataFolderPath()).filePath(QStringLiteral("first.ikat"));
    m_messages.clear();
    m_module->exportByContainment(target);
    EXPECT_EQ(m_messages, QStringList{"Export complete."});
    EXPECT_EQ(packageEdoCount(target),
              edos.selectRecords(QStringLiteral("ChunkID = %1").arg(firstChunk)).count());
}

// A model converted from IFC, updated from its row: "Update Model..." opens the update dialog,
// the next version of the file (five walls less) becomes the model file's next revision, whose
// objects alone the tree shows, and "Revisions..." lists both revisions. Importing a file named
// as the model file asks whether it is that model file's next revision.
TEST_F(ModelBrowserTest, AModelFileIsUpdatedFromItsRowAndItsRevisionsListed)
{
    registerImportModules(); // the update dialog and revision window the row offers
    QTemporaryDir work;
    const QString ifc = work.filePath(QStringLiteral("duplex.ifc"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(SAMPLE_IFC), ifc));
    importtest::IfcCopy next(ifc);
    ASSERT_EQ(next.removeWalls(5), 5);
    const QString nextIfc = work.filePath(QStringLiteral("duplex-next.ifc"));
    ASSERT_TRUE(next.save(nextIfc));

    XKQDialogAnswers answers;
    answers.onFileDialog([this](const XKQFileDialogRequest &) { return QStringList{m_picked}; });
    QString updateFile, updateStatus, updatePath;
    answers.onExec([&](QDialog &dialog) {
        if (auto *systems = qobject_cast<DLXIfcSystemSetting *>(&dialog)) {
            systems->slotSkip();
            return systems->result();
        }
        auto *update = qobject_cast<DLXUpdateModelDLG *>(&dialog);
        if (!update)
            return int(QDialog::Rejected);
        updatePath = update->pathEdit()->text();
        if (!updateFile.isEmpty()) {
            m_picked = updateFile;
            update->slotChooseFile();
            update->slotOK();
            updateStatus = update->statusLabel()->text();
        }
        update->accept();
        return int(QDialog::Accepted);
    });
    importDuplex(ifc);
    ASSERT_TRUE(m_messages.isEmpty()) << qPrintable(m_messages.join('\n'));
    Item *file = tree().rootItem()->child(0);
    ASSERT_NE(file, nullptr);
    const quint64 firstChunk = tree().chunkOf(file);
    const TVQTable edos = project()->table(QStringLiteral("EDO"));
    const int firstEdos = edos.recordCount();

    DLXTreeView *view = m_module->modelTree()->containmentView();
    chooseInMenus(QStringLiteral("Update Model..."));
    updateFile = nextIfc;
    rightClick(view, tree().indexFromItem(file));
    EXPECT_TRUE(updatePath.isEmpty()) << "nothing picked before the user picks";
    EXPECT_EQ(updateStatus, QStringLiteral("Load complete."));
    const quint64 secondChunk = tree().chunkOf(file);
    ASSERT_NE(secondChunk, firstChunk);
    EXPECT_EQ(edos.selectRecords(QStringLiteral("ChunkID = %1").arg(firstChunk)).count(), 0);
    EXPECT_LT(edos.recordCount(), firstEdos);
    // The row was read again for the new revision and is shown checked.
    EXPECT_EQ(file->checkState(), Qt::Checked);
    Item *type = tree().itemsAtLevel(DLXContainmentModel::ElementTypeLevel, file).value(0);
    ASSERT_NE(type, nullptr);
    tree().fetchMore(type);
    ASSERT_GT(type->childCount(), 0);
    EXPECT_EQ(edos.locate(QStringLiteral("EDOID"), type->child(0)->key())
                  .asUInt64(QStringLiteral("ChunkID")),
              secondChunk);
    EXPECT_EQ(shownChunks(), std::set<quint64>{secondChunk});

    chooseInMenus(QStringLiteral("Revisions..."));
    rightClick(view, tree().indexFromItem(file));
    auto *revisions = m_module->findChild<DLXModelFileRevisionWnd *>();
    ASSERT_NE(revisions, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(revisions));
    EXPECT_EQ(revisions->windowTitle(), QStringLiteral("Revisions of duplex"));
    EXPECT_EQ(revisions->model()->rowCount(), 2);
    revisions->grab().save(browserPicture(QStringLiteral("revisions")));
    // Escape in its grid closes it, as it ends a dialog.
    QTest::keyClick(revisions->view(), Qt::Key_Escape);
    EXPECT_FALSE(revisions->isVisible());

    // A file of the model file's name: Yes opens the update dialog with the file picked.
    QStringList asked;
    const XKQMessageBoxHandler boxes = setMessageBoxHandler([&](const XKQMessageBoxRequest &box) {
        asked << box.text;
        return int(QMessageBox::Yes);
    });
    updateFile.clear();
    updatePath.clear();
    importDuplex(ifc);
    setMessageBoxHandler(boxes);
    ASSERT_EQ(asked.size(), 1);
    EXPECT_TRUE(asked[0].startsWith(QStringLiteral("The project has a model file named duplex.")))
        << qPrintable(asked[0]);
    EXPECT_EQ(updatePath, ifc);
    EXPECT_EQ(project()->table(QStringLiteral("ModelFile")).recordCount(), 1);
}

// The quantity windows opened from the information dock over a selection of the view, exported
// through the file picker and read back as spreadsheet users' scripts read them (openpyxl).
TEST_F(ModelBrowserTest, QuantityWindowsOpenOverTheSelectionAndExportIt)
{
    importDuplex();
    auto *info =
        qobject_cast<DLXEdoInfoWnd *>(m_module->dock(QStringLiteral("EdoInfoWnd"))->widget());
    ASSERT_NE(info, nullptr);
    DLXQuantityWindowActions *windows = info->quantityWindows();
    EXPECT_FALSE(windows->elementAction()->isEnabled()) << "nothing selected";

    // Three doors and two windows without child EDOs (each has one quantity "数量" of 1 个).
    const TVQTable edos = project()->table(QStringLiteral("EDO"));
    std::map<int, int> wanted{{kDuplexDoor, 3}, {kDuplexWindow, 2}};
    std::vector<quint64> selection;
    for (int i = 0; i < edos.recordCount(); ++i) {
        const TVQRecord edo = edos.recordAt(i);
        const quint64 id = edo.asUInt64(QStringLiteral("EDOID"));
        int &left = wanted[edo.asInteger(QStringLiteral("ElementTypeID"))];
        if (left > 0 && edo.asUInt64(QStringLiteral("ParentID")) == 0 &&
            edos.findFirst(QStringLiteral("ParentID = %1").arg(id)).isEmpty()) {
            selection.push_back(id);
            --left;
        }
    }
    ASSERT_EQ(selection.size(), 5u);
    send(SelectEdos, selection);
    ASSERT_TRUE(windows->elementAction()->isEnabled());
    m_module->dock(QStringLiteral("EdoInfoWnd"))->show();
    saveWindow(QStringLiteral("quantity-actions"));

    // The actions are the buttons in the corner of the information tabs.
    auto *corner = qobject_cast<QToolBar *>(info->tabs()->cornerWidget(Qt::TopRightCorner));
    ASSERT_NE(corner, nullptr);
    // Columns from the element type on: the specialty and category columns come from the
    // element-type catalogue, which lists the catalogue's types only, not a package's own.
    struct Case
    {
        QAction *action;
        std::function<DLXQuantityWindow *()> window;
        const char *file;
        int firstColumn;
        QStringList rows;
    };
    const Case cases[] = {
        {windows->elementAction(),
         [windows] { return windows->elementWindow(); },
         "elements",
         3,
         {"ElementType|QuantityType|Quantity|Unit", "Door|数量|3|个", "Window|数量|2|个"}},
        // The duplex has no rebar: the sheet is its header.
        {windows->rebarAction(),
         [windows] { return windows->rebarWindow(); },
         "rebar",
         1,
         {"BarType|BarClasstion|BarLevel|Diam|Weight|Unit|JoinCount|Joint"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file);
        QTest::mouseClick(corner->widgetForAction(c.action), Qt::LeftButton);
        DLXQuantityWindow *window = c.window();
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        EXPECT_EQ(window->windowTitle(), c.action->text());
        window->grab().save(browserPicture(QStringLiteral("quantity-window-%1").arg(c.file)));

        const QString path = QDir(dataFolderPath()).filePath(QLatin1String(c.file));
        m_messages.clear();
        m_picked = path;
        window->exportAction()->trigger();
        EXPECT_EQ(m_messages, QStringList{"SuccessImport"});
        const XlsxReadBack book = readXlsx(path + QStringLiteral(".xlsx"));
        ASSERT_TRUE(book.ok) << book.error.toStdString();
        const int lastColumn = c.firstColumn + c.rows.first().count('|');
        QStringList rows;
        for (int r = 1; r <= book.rowCount(0); ++r)
            rows << book.rowText(0, r, c.firstColumn, lastColumn);
        EXPECT_EQ(rows, c.rows);
    }

    // Without a project the windows close, empty, and the actions wait for a selection.
    info->setProject(nullptr);
    EXPECT_FALSE(windows->elementAction()->isEnabled());
    EXPECT_FALSE(windows->elementWindow()->isVisible());
    EXPECT_EQ(windows->elementWindow()->tree().table().recordCount(), 0);
}

// The Chinese program: every text of the browser's tool bars, docks and menus (the axis mode
// menu, the panels menu) reads Chinese. Pictures "chinese-browser" and "chinese-axis-menu".
TEST_F(ModelBrowserTest, TheChineseProgramShowsTheBrowserInChinese)
{
    const auto translators =
        DLXStartup::installTranslators(QStringLiteral("chs"), QStringLiteral(LOFTWISE_PROGRAM_DIR));
    // The window made again, so that its texts are made with the translations in place.
    m_window.reset();
    openInNewWindow(QDir(dataFolderPath()).filePath(QStringLiteral("browser.ZPJ")));
    importDuplex();
    ASSERT_TRUE(m_messages.isEmpty()) << qPrintable(m_messages.join('\n'));
    m_module->modelTree()->containmentView()->expandToDepth(1);
    for (const char *panel : {"PropertySheet", "EdoInfoWnd"})
        m_module->dock(QLatin1String(panel))->show();

    auto *axis = m_module->findChild<DLXAxisToolBar *>();
    ASSERT_NE(axis, nullptr);
    axis->switchAction()->trigger();
    ASSERT_TRUE(axis->modeButton()->isEnabled());
    EXPECT_EQ(visibletexts::textsWithoutChinese(m_module), QStringList());
    EXPECT_EQ(m_module->dock(QStringLiteral("ContainmentView"))->windowTitle(),
              QString::fromUtf8("空间结构"));
    saveWindow(QStringLiteral("chinese-browser"));

    QMenu *modes = axis->modeButton()->menu();
    modes->popup(axis->modeButton()->mapToGlobal(QPoint(0, axis->modeButton()->height())));
    QCoreApplication::processEvents();
    QStringList modeTexts;
    for (const QAction *mode : modes->actions())
        modeTexts << mode->text();
    EXPECT_EQ(modeTexts, QString::fromUtf8("上下层 上层 下层 全部 固定").split(' '));
    const QRect button(axis->modeButton()->mapToGlobal(QPoint(0, 0)), axis->modeButton()->size());
    const QPixmap screen = m_window->screen()->grabWindow(0);
    screen.copy(modes->geometry().united(button))
        .save(browserPicture(QStringLiteral("chinese-axis-menu")));
    modes->hide();
}

} // namespace
} // namespace browsertest
