// The program as a new user meets it, in one run on a fresh data folder, every dialog answered
// through its seam and drawn by Mesa: the start page; a new project with a building and its
// floors; an import rule; two IFC files and a model package imported through the model browser;
// a type hidden, isolated, coloured and made transparent; an element selected with its
// properties; a distance measured; a clip plane; viewpoints saved, marked with a red-line and
// exported; a walk path drawn and recorded to a video; a slice cut out of the model, saved and
// exported as a PDF; the model exported as a package; the
// project saved, closed and opened again from its tile on the start page, with the records as
// they were and the model drawn again. Pictures of each stage go to <build>/pictures/journey.
#include "DLXAppContext.h"
#include "DLXAppPaths.h"
#include "DLX3DSliceEditWnd.h"
#include "DLXAdvancedFeaturesToolBar.h"
#include "DLXAutoMatchBuildingDlg.h"
#include "DLXClipPlaneManager.h"
#include "DLXBrowserBusIds.h"
#include "DLXCommonCtrlRegistration.h"
#include "DLXContainmentModel.h"
#include "DLXCustomDockWidget.h"
#include "DLXEdoAppearanceAssignment.h"
#include "DLXFileBuildingDetail.h"
#include "DLXFloorAutoCreateSettingForm.h"
#include "DLXHelloWnd.h"
#include "DLXHistoryView.h"
#include "DLXIfcSystemSetting.h"
#include "DLXImportModules.h"
#include "DLXInsertBuildingAction.h"
#include "DLXMainWindow.h"
#include "DLXModelBrowserModule.h"
#include "DLXModelTree.h"
#include "DLXModelViewerUI.h"
#include "DLXModuleRegistry.h"
#include "DLXNavigateMenu.h"
#include "DLXPlaneParamInputWindow.h"
#include "DLXEdoPropertyPanel.h"
#include "DLXEdoInfoWnd.h"
#include "DLXEdoInfoTab.h"
#include "DLXModelElementQuantityWidget.h"
#include "DLXProject.h"
#include "DLXProjectInfoModule.h"
#include "DLXProjectModuleFactory.h"
#include "DLXProjectWindow.h"
#include "DLXEDOBarQuantityWnd.h"
#include "DLXEDOElementQuantityWnd.h"
#include "DLXQuantityWindow.h"
#include "DLXQuantityWindowActions.h"
#include "DLXPropertyModel.h"
#include "DLXRedLinesToolBar.h"
#include "DLXRecentFileModel.h"
#include "DLXSelectionSet.h"
#include "DLXTreeView.h"
#include "DLXUIEventDispatcher.h"
#include "DLXViewerManager.h"
#include "DLXViewPointManageWindow.h"
#include "DLXViewPointStore.h"
#include "DLXViewPointTree.h"
#include "DLXViewerRegistration.h"
#include "DLXViewToolBar.h"
#include "DLXWalkPathCtrlWnd.h"
#include "DLXWalkPathParamSettingDlg.h"
#include "DLXCustomUIEvent.h"
#include "DataTestEnvironment.h"
#include "ExportReaders.h"
#include "IDLXDataProxy.h"
#include "ImportTestSupport.h"
#include "JourneySlowdown.h"
#include "PackageBuilder.h"
#include "SliceDialogAnswers.h"
#include "TVQGridDataSource.h"
#include "TVQRecordList.h"
#include "VideoProbe.h"
#include "XlsxReadBack.h"
#include "XKQDialogs.h"
#include "XKQMessageBoxRecorder.h"

#include <CViewer.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QInputDialog>
#include <QCoreApplication>
#include <QDir>
#include <QDockWidget>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QProcess>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScreen>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>
#include <utility>

namespace {

using namespace browserbus;
using Item = DLXTreeItemModel::TreeItem;

const QString kSamples = QStringLiteral(LOFTWISE_IFC_SAMPLES);
constexpr int kFormworkType = 1015;
const QString kChinese = QStringLiteral("北立面");
const QString kHostile = QStringLiteral("<b>&\"x\"/../y");
// What a project holds of its models and structure, compared after it is opened again.
const QStringList kProjectTables = {
    "Building", "Floor", "ModelFile", "ModelFileRevision", "ModelFileBuilding", "ModelFileFloor",
    "EDO", "AxisEdo", "Element", "FloorElement", "ElementProp", "ImportEDORuleType",
    "ImportEDORule", "ViewPoint", "SimpleEdo", "ViewpointRedlines", "WalkPath", "TriDSlice"};

QString journeyPicture(const QString &name)
{
    QDir folder(QStringLiteral(LOFTWISE_PICTURES_DIR));
    folder.mkpath(QStringLiteral("."));
    return folder.absoluteFilePath(name + QStringLiteral(".png"));
}

int differingPixels(const QImage &a, const QImage &b)
{
    int count = 0;
    for (int y = 0; y < std::min(a.height(), b.height()); ++y) {
        for (int x = 0; x < std::min(a.width(), b.width()); ++x)
            count += a.pixel(x, y) != b.pixel(x, y);
    }
    return count;
}

class UserJourneyTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        datatest::resetEnvironment();
        QDir().mkpath(QFileInfo(historyDatabasePath()).path());
        registerViewerUIFactories();
        registerCommonCtrlUIFactories();
        moduleRegistry().clear();
        registerImportModules();
        registerModelBrowserModule();
        m_context.openSystemDatabase();
        m_context.systemModel()
            .findTable(QStringLiteral("Option"), QStringLiteral("DB"))
            .record(0)
            .setAsBoolean(QStringLiteral("ShowAddFloorPrompt"), false);
        m_dialogs.onFileDialog([this](const XKQFileDialogRequest &request) {
            if (request.selectedFilter && !m_filter.isEmpty())
                *request.selectedFilter = m_filter;
            return m_picked.isEmpty() ? QStringList() : QStringList{m_picked};
        });
        m_dialogs.onExec([this](QDialog &dialog) { return answer(dialog); });
        m_window = std::make_unique<DLXMainWindow>();
        m_window->resize(1400, 860);
    }
    void TearDown() override
    {
        m_window.reset();
        moduleRegistry().clear();
    }

    // The dialogs of the journey, answered as the user does.
    int answer(QDialog &dialog)
    {
        if (auto *systems = qobject_cast<DLXIfcSystemSetting *>(&dialog)) {
            // A Tekla file's groups are matched; other files skip the matching.
            systems->slotContinue();
            if (systems->result() != QDialog::Accepted)
                systems->slotSkip();
            return systems->result();
        }
        if (auto *matching = qobject_cast<DLXAutoMatchBuildingDlg *>(&dialog)) {
            for (DLXFileBuildingDetail *row : matching->rows()) {
                if (row->matchType() == DLXFileBuildingDetail::NotReady)
                    row->nameEdit()->setText(QStringLiteral("Building %1").arg(++m_namedBuildings));
            }
            if (m_matchingPictures++ == 0) {
                matching->resize(matching->sizeHint());
                matching->grab().save(journeyPicture(QStringLiteral("02-building-matching")));
            }
            matching->slotUpload();
            return matching->result();
        }
        if (auto *walk = qobject_cast<DLXWalkPathParamSettingDlg *>(&dialog)) {
            // Over the duplex's roof, where it shows from above.
            walk->nameEdit()->setText(QStringLiteral("Lobby walk"));
            walk->buildingBox()->setCurrentIndex(walk->buildingBox()->findText(QStringLiteral("Building")));
            walk->floorBox()->setCurrentIndex(walk->floorBox()->findText(QStringLiteral("Roof")));
            EXPECT_NE(walk->floorId(), 0u);
            return int(QDialog::Accepted);
        }
        if (auto *slice = dynamic_cast<DLX3DSliceEditWnd *>(&dialog)) {
            // The edit window: its picture filed under a name, then OK.
            slice->show();
            QCoreApplication::processEvents();
            slice->grab().save(journeyPicture(QStringLiteral("15-slice-edit-window")));
            slice->saveAction()->trigger();
            EXPECT_FALSE(slice->unsaved());
            slice->okButton()->click();
            return int(QDialog::Accepted);
        }
        if (auto *manage = qobject_cast<DLX3DSliceManageDlg *>(&dialog))
            return slicetest::answerSliceManagement(*manage, m_managingSlices);
        if (auto *name = qobject_cast<QInputDialog *>(&dialog)) {
            name->setTextValue(QStringLiteral("Core cut"));
            return int(QDialog::Accepted);
        }
        if (QLatin1String(dialog.metaObject()->className()) ==
            QLatin1String("DLXSimpleDepthSettingDialog")) {
            dialog.accept(); // the depth the dialog proposes
            return int(QDialog::Accepted);
        }
        if (auto *floors = qobject_cast<DLXFloorAutoCreateSettingForm *>(&dialog)) {
            for (QLineEdit *height : {floors->firstFloorHeight(), floors->overGroundHeight(),
                                      floors->underGroundHeight()})
                height->setText(QStringLiteral("3.3"));
            floors->doOk();
            return floors->result();
        }
        ADD_FAILURE() << "unexpected dialog " << dialog.metaObject()->className();
        return int(QDialog::Rejected);
    }

    DLXProject *project() const { return m_window->project(); }
    QWidget *currentPage() const { return m_window->projectWindow()->pages()->currentWidget(); }
    void navigateTo(const QString &code)
    {
        QAction *entry = m_window->projectWindow()->navigateMenu()->moduleAction(code);
        ASSERT_NE(entry, nullptr) << code.toStdString();
        entry->trigger();
        QCoreApplication::processEvents();
    }
    DLXModelBrowserModule *browser() const
    {
        return qobject_cast<DLXModelBrowserModule *>(currentPage());
    }
    void saveWindow(const QString &name) const
    {
        // The view draws what changed before the window is taken.
        if (browser())
            browser()->view()->viewer()->repaint();
        QCoreApplication::processEvents();
        m_window->screen()->grabWindow(m_window->winId()).save(journeyPicture(name));
    }
    QImage frame() const
    {
        QCoreApplication::processEvents();
        return browser()->view()->viewer()->GrabFrame();
    }
    void send(int id, std::vector<quint64> params) const
    {
        DLXCustomUIEvent event;
        event.setCommandId(id);
        event.params() = std::move(params);
        QCoreApplication::sendEvent(browser()->dispatcher(), &event);
    }
    int count(const QString &table, const QString &filter = QString()) const
    {
        const TVQTable records = project()->table(table);
        return filter.isEmpty() ? records.recordCount() : records.selectRecords(filter).count();
    }
    // A copy of a sample in the work folder: its conversion writes the package beside it.
    QString sample(const QString &name) const
    {
        const QString copy = m_work.filePath(name);
        QFile::copy(kSamples + QLatin1Char('/') + name, copy);
        QFile(copy).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        return copy;
    }
    void importThroughTheBrowser(const QString &path)
    {
        m_picked = path;
        browser()->importButton()->click();
        m_picked.clear();
    }
    // Real mouse events through the view's window, as the window system sends them.
    void mouse(QEvent::Type type, const QPoint &at, Qt::MouseButton button) const
    {
        const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::MouseButtons(button)
                                                                       : Qt::NoButton;
        QMouseEvent event(type, at, button, held, Qt::NoModifier);
        QCoreApplication::sendEvent(browser()->view()->viewer(), &event);
    }
    // A click of a drawing command: the pointer moves there, then presses.
    void pressAt(const QPoint &at, Qt::MouseButton button) const
    {
        mouse(QEvent::MouseMove, at, Qt::NoButton);
        mouse(QEvent::MouseButtonPress, at, button);
        mouse(QEvent::MouseButtonRelease, at, button);
    }
    QPoint viewCentre() const { return browser()->view()->viewer()->rect().center(); }
    // The highest and the lowest pixel of the model in the frame, corners of its outline that a
    // measuring click snaps to; the axis
    // cross in the lower left corner is not the model.
    static std::pair<QPoint, QPoint> modelExtremes(const QImage &frame)
    {
        const QRgb background = frame.pixel(frame.width() - 2, 2);
        const QRect axisCross(0, frame.height() - 120, 120, 120);
        QPoint top(-1, -1), bottom(-1, -1);
        for (int y = 0; y < frame.height(); ++y) {
            for (int x = 0; x < frame.width(); ++x) {
                if (QColor(frame.pixel(x, y)).hsvSaturation() < 120 ||
                    frame.pixel(x, y) == background || axisCross.contains(x, y))
                    continue;
                if (top.y() < 0)
                    top = QPoint(x, y + 1);
                bottom = QPoint(x, y - 1);
            }
        }
        return {top, bottom};
    }
    QStringList messages() const
    {
        QStringList texts;
        for (const XKQMessageBoxRequest &request : m_boxes.requests())
            texts << request.text;
        return texts;
    }

    DLXAppContext m_context;
    XKQDialogAnswers m_dialogs;
    XKQMessageBoxRecorder m_boxes;
    QTemporaryDir m_work;
    QString m_picked;
    QString m_filter; // the file type the save picker answers with
    int m_namedBuildings = 0;
    int m_matchingPictures = 0;
    bool m_managingSlices = false; // the slice management dialog exports rather than files
    std::unique_ptr<DLXMainWindow> m_window;
};

TEST_F(UserJourneyTest, FromTheStartPageToAnImportedProjectAndBackFromItsTile)
{
    // The start page of a fresh data folder.
    m_window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_window.get()));
    EXPECT_TRUE(m_window->startPage()->isVisible());
    saveWindow(QStringLiteral("00-start-page"));

    // A new project opens in the project information: a building with three floors above
    // ground, one below and the foundation floor the module adds under them.
    m_window->startPage()->newProjectButton()->click();
    ASSERT_NE(project(), nullptr);
    auto *information = qobject_cast<DLXProjectInfoModule *>(currentPage());
    ASSERT_NE(information, nullptr);
    information->insertBuildingAction()->executeTarget();
    ASSERT_EQ(count(QStringLiteral("Building")), 1);
    const TVQRecord building = project()->table(QStringLiteral("Building")).record(0);
    building.setAsInteger(QStringLiteral("GroundFloor"), 3);
    building.setAsInteger(QStringLiteral("UndergroundFloor"), 1);
    information->floorSource()->setCurrentRecord(building);
    information->autoCreateFloor();
    EXPECT_EQ(count(QStringLiteral("Floor")), 5);
    information->pages()->setCurrentIndex(1);
    saveWindow(QStringLiteral("01-project-information"));

    // An import rule: Tekla beams named "BEKISTING..." become formwork.
    importtest::addNamePrefixRule(*project(), kFormworkType, 3, "Formwork", "BEKISTING");

    // The model browser: two IFC files and a package imported through its button.
    navigateTo(QStringLiteral("ModelBrowser"));
    ASSERT_NE(browser(), nullptr);
    const QImage empty = frame();
    importThroughTheBrowser(sample(QStringLiteral("duplex-revit.ifc")));
    ASSERT_EQ(count(QStringLiteral("ModelFile")), 1) << messages().join('\n').toStdString();
    importThroughTheBrowser(sample(QStringLiteral("carwash-tekla.ifc")));
    ASSERT_EQ(count(QStringLiteral("ModelFile")), 2) << messages().join('\n').toStdString();
    const TVQRecordList formwork =
        project()->table(QStringLiteral("EDO")).selectRecords(
            QStringLiteral("ElementTypeID = %1").arg(kFormworkType));
    EXPECT_GT(formwork.count(), 0);
    importThroughTheBrowser(importtest::writeTwoBuildingPackage(m_work.path(), "tower"));
    ASSERT_EQ(count(QStringLiteral("ModelFile")), 3) << messages().join('\n').toStdString();
    EXPECT_TRUE(messages().isEmpty()) << messages().join('\n').toStdString();
    const QImage imported = frame();
    EXPECT_GT(differingPixels(empty, imported), 20000);
    browser()->modelTree()->containmentView()->expandToDepth(1);
    saveWindow(QStringLiteral("03-imported"));

    // The first floor's first element type of the duplex, as the tree shows it: hidden and
    // shown again, coloured through its row, made see-through.
    DLXContainmentModel &tree = *browser()->modelTree()->containmentModel();
    Item *file = tree.rootItem()->child(0);
    ASSERT_NE(file, nullptr);
    const QVector<Item *> floors = tree.itemsAtLevel(DLXContainmentModel::FloorLevel, file);
    ASSERT_FALSE(floors.isEmpty());
    Item *type = tree.itemsAtLevel(DLXContainmentModel::ElementTypeLevel, floors.first()).value(0);
    ASSERT_NE(type, nullptr);
    QHash<quint64, QVector<quint64>> typeOnFloor{{floors.first()->key(), {type->key()}}};
    send(HideElementTypes, {busPointer(&typeOnFloor)});
    send(Refresh, {});
    const QImage hidden = frame();
    EXPECT_GT(differingPixels(imported, hidden), 100);
    hidden.save(journeyPicture(QStringLiteral("04-type-hidden")));
    send(ShowElementTypes, {busPointer(&typeOnFloor)});
    send(Refresh, {});
    EXPECT_EQ(differingPixels(imported, frame()), 0);

    browser()->modelTree()->assignColor(&tree, type, QColor(255, 0, 255));
    const QImage coloured = frame();
    EXPECT_GT(differingPixels(imported, coloured), 100);
    coloured.save(journeyPicture(QStringLiteral("05-type-magenta")));
    std::vector<quint64> seeThrough{77};
    DLXEdoAppearanceAssignment rows(project(), &tree);
    for (const TVQRecord &edo : rows.edosOfRow(type))
        seeThrough.push_back(edo.uniqueId());
    send(295, seeThrough);
    const QImage transparent = frame();
    EXPECT_GT(differingPixels(coloured, transparent), 100);
    transparent.save(journeyPicture(QStringLiteral("06-type-transparent")));

    // The type isolated by the tree's check boxes: every model file unchecked, then the type
    // checked alone; checking the files again gives the picture back.
    Item *files = tree.rootItem();
    for (int i = 0; i < files->childCount(); ++i)
        files->child(i)->setCheckState(Qt::Unchecked);
    type->setCheckState(Qt::Checked);
    const QImage isolated = frame();
    EXPECT_GT(differingPixels(transparent, isolated), 20000);
    EXPECT_GT(differingPixels(empty, isolated), 100);
    isolated.save(journeyPicture(QStringLiteral("07-type-isolated")));
    for (int i = 0; i < files->childCount(); ++i)
        files->child(i)->setCheckState(Qt::Checked);
    EXPECT_EQ(differingPixels(transparent, frame()), 0);

    // An element double-clicked in the tree: selected in the view, its properties in the dock...
    tree.fetchMore(type);
    ASSERT_GT(type->childCount(), 0);
    Item *edo = type->child(0);
    QDockWidget *properties = browser()->dock(QStringLiteral("PropertySheet"));
    ASSERT_NE(properties, nullptr);
    properties->show();
    const QModelIndex row = tree.indexFromItem(edo);
    browser()->modelTree()->containmentView()->scrollTo(row);
    emit browser()->modelTree()->containmentView()->doubleClicked(row);
    EXPECT_TRUE(browser()->view()->selectionSet()->contains(edo->key()));
    EXPECT_GT(browser()->propertyPanel()->propertyModel()->rowCount(), 0);
    // ... and its quantities in the information dock below the view.
    browser()->dock(QStringLiteral("EdoInfoWnd"))->show();
    auto *quantities = browser()->findChild<DLXEdoInfoWnd *>();
    ASSERT_NE(quantities, nullptr);
    EXPECT_GT(quantities->tabs()->elementWidget()->meterage().displayTable().recordCount(), 0);
    saveWindow(QStringLiteral("08-selected-with-properties"));

    // The element and rebar quantities of the selection, opened by the buttons beside the
    // quantity tabs, exported as workbooks and read back as a spreadsheet user's tools read
    // them: the window counted once; the duplex has no rebar, so that sheet is its header.
    auto *quantityButtons = qobject_cast<QToolBar *>(
        quantities->tabs()->cornerWidget(Qt::TopRightCorner));
    ASSERT_NE(quantityButtons, nullptr);
    DLXQuantityWindowActions *windows = quantities->quantityWindows();
    const struct
    {
        QAction *action;
        std::function<DLXQuantityWindow *()> window;
        const char *file;
        QString firstRow;
        int rows;
    } workbooks[] = {
        {windows->elementAction(), [windows] { return windows->elementWindow(); }, "elements",
         QStringLiteral("Window|数量|1|个"), 2},
        {windows->rebarAction(), [windows] { return windows->rebarWindow(); }, "rebar",
         QString(), 1},
    };
    for (const auto &workbook : workbooks) {
        SCOPED_TRACE(workbook.file);
        QTest::mouseClick(quantityButtons->widgetForAction(workbook.action), Qt::LeftButton);
        DLXQuantityWindow *window = workbook.window();
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        window->grab().save(journeyPicture(QStringLiteral("08-%1-quantities").arg(workbook.file)));
        m_picked = m_work.filePath(QLatin1String(workbook.file));
        window->exportAction()->trigger();
        window->close();
        const XlsxReadBack book = readXlsx(m_picked + QStringLiteral(".xlsx"));
        m_picked.clear();
        ASSERT_TRUE(book.ok) << book.error.toStdString();
        EXPECT_EQ(book.rowCount(0), workbook.rows);
        if (workbook.firstRow.isEmpty())
            continue;
        // From the element type on.
        EXPECT_EQ(book.rowText(0, 2, 3, 6), workbook.firstRow);
    }
    EXPECT_EQ(messages().count(QStringLiteral("SuccessImport")), 2)
        << messages().join('\n').toStdString();

    // A distance measured between two points of the whole model: one mark, its length in
    // metres.
    send(ClearSelection, {});
    send(328, {}); // everything in view
    send(341, {busPointer(L"MeasureDistance")});
    // A user's click into the view activates the window and focuses the view, which the
    // commands need; without a window manager, and for events a test sends, Qt does neither.
    QApplication::setActiveWindow(m_window.get());
    browser()->view()->setFocus();
    const auto [top, bottom] = modelExtremes(frame());
    for (const QPoint &at : {top, bottom})
        pressAt(at, Qt::LeftButton);
    const auto &marks = browser()->viewerManager()->markupResults();
    ASSERT_EQ(marks.size(), 1u);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d+\\.\\d\\dm$"))
                    .match(marks.begin()->second)
                    .hasMatch())
        << marks.begin()->second.toStdString();
    saveWindow(QStringLiteral("09-distance-measured"));
    mouse(QEvent::MouseButtonPress, bottom, Qt::RightButton);
    mouse(QEvent::MouseButtonPress, bottom, Qt::RightButton);

    // A horizontal clip plane at 3 m, typed into its dialog: the model above it is cut away.
    send(358, {}); // the measure marks go
    EXPECT_TRUE(browser()->viewerManager()->markupResults().empty());
    const QImage beforeCut = frame();
    DLXPlaneParamInputWindow::Runner previous =
        DLXPlaneParamInputWindow::setRunner([](DLXPlaneParamInputWindow &dialog) {
            QTest::mouseClick(dialog.valueButton(), Qt::LeftButton);
            dialog.valueEdit()->setText(QStringLiteral("3.000"));
            QTest::mouseClick(dialog.okButton(), Qt::LeftButton);
            return dialog.result();
        });
    send(331, {busPointer(L"CreateHoriPlane")});
    QCoreApplication::processEvents();
    DLXPlaneParamInputWindow::setRunner(previous);
    const QImage cut = frame();
    EXPECT_GT(differingPixels(beforeCut, cut), 20000);
    saveWindow(QStringLiteral("10-clip-plane"));

    // Three views of the imported models kept as viewpoints: the user's own save renamed
    // "Plan", one in a folder under a Chinese name, one under a name that is markup and a path;
    // exported as a PDF and as a web page, each read back with the program users open it with.
    auto *viewPoints = browser()->findChild<DLXViewPointManageWindow *>();
    ASSERT_NE(viewPoints, nullptr);
    browser()->dock(QStringLiteral("ViewPointWnd"))->show();
    DLXViewPointStore &store = viewPoints->store();
    const int savedViewPoints = count(QStringLiteral("ViewPoint"));
    viewPoints->SaveViewPoint();
    ASSERT_EQ(count(QStringLiteral("ViewPoint")), savedViewPoints + 1);
    QString oldName;
    const TVQTable viewPointRows = project()->table(QStringLiteral("ViewPoint"));
    const quint64 plan =
        viewPointRows.record(viewPointRows.recordCount() - 1).asUInt64(QStringLiteral("ViewPointID"));
    store.renameViewPoint(plan, QStringLiteral("Plan"), oldName);
    const quint64 folder = store.createGroup(oldName, QStringLiteral("Folder"));
    store.renameGroup(folder, QStringLiteral("Views"), oldName);
    for (const auto &[standardView, name] : {std::pair<quint64, QString>{1, kChinese}, {5, kHostile}}) {
        send(323, {standardView});
        const quint64 id = store.saveViewPoint(name == kChinese ? folder : 0, oldName,
                                               QStringLiteral("ViewPoint"), false);
        store.renameViewPoint(id, name, oldName);
    }
    viewPoints->refreshTree();
    for (int i = 0; i < viewPoints->tree()->topLevelItemCount(); ++i)
        viewPoints->tree()->topLevelItem(i)->setCheckState(0, Qt::Checked);

    const QString pdf = m_work.filePath(QStringLiteral("viewpoints.pdf"));
    m_picked = pdf;
    m_filter = QStringLiteral("PDF (*.pdf)");
    viewPoints->ExportViewPointsToPDF();
    EXPECT_EQ(viewpointtest::pdfPageCount(pdf), 2); // two viewpoints a page
    EXPECT_EQ(viewpointtest::pdfPictureCount(pdf), 3);
    const QString text = viewpointtest::runReader(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    const int chinese = text.indexOf(QStringLiteral("Views-") + kChinese);
    EXPECT_GE(chinese, 0) << text.toStdString();
    EXPECT_GT(text.indexOf(QStringLiteral("Plan")), chinese) << text.toStdString();
    EXPECT_GT(text.indexOf(kHostile), text.indexOf(QStringLiteral("Plan"))) << text.toStdString();
    EXPECT_EQ(QDir(m_work.path()).entryList({QStringLiteral("viewpoints")}, QDir::Dirs),
              QStringList()); // the pictures of the pages are gone

    const QString html = m_work.filePath(QStringLiteral("viewpoints.html"));
    m_picked = html;
    m_filter.clear();
    viewPoints->ExportViewPointsToHtml();
    m_picked.clear();
    EXPECT_EQ(QDir(m_work.filePath(QStringLiteral("viewpoints_files")))
                  .entryList({QStringLiteral("*.png")}, QDir::Files)
                  .size(),
              3);
    const QString dom = viewpointtest::chromium({QStringLiteral("--dump-dom")}, html);
    EXPECT_TRUE(dom.contains(QStringLiteral("&lt;b&gt;&amp;\"x\"/../y"))) << dom.toStdString();
    EXPECT_FALSE(dom.contains(QStringLiteral("<b>")));
    const QString printed = m_work.filePath(QStringLiteral("printed.pdf"));
    viewpointtest::chromium({QStringLiteral("--print-to-pdf=") + printed,
                             QStringLiteral("--no-pdf-header-footer")},
                            html);
    EXPECT_EQ(viewpointtest::pdfPictureCount(printed), 3); // the page loaded its pictures
    EXPECT_EQ(messages().count(QStringLiteral("Export complete.")), 2)
        << messages().join('\n').toStdString();
    // Showing the viewpoint again for its picture left the tree as it was.
    EXPECT_EQ(type->checkState(), Qt::Checked);
    saveWindow(QStringLiteral("11-viewpoint-saved"));

    // A red-line polyline drawn over the "Plan" viewpoint, shown again from the viewpoint
    // window: stored as a shape and linked to that viewpoint.
    viewPoints->DoViewPointSelected(plan);
    auto *redLines = viewPoints->findChild<DLXRedLinesToolBar *>();
    ASSERT_NE(redLines, nullptr);
    ASSERT_TRUE(redLines->isEnabled());
    const QImage beforeRedLine = frame();
    redLines->polylineAction()->trigger();
    const QPoint centre = viewCentre();
    pressAt(centre - QPoint(200, 100), Qt::LeftButton);
    pressAt(centre + QPoint(0, 120), Qt::LeftButton);
    pressAt(centre + QPoint(220, -80), Qt::LeftButton);
    pressAt(centre + QPoint(220, -80), Qt::RightButton);
    pressAt(centre, Qt::RightButton); // ends the command
    ASSERT_EQ(count(QStringLiteral("SimpleEdo")), 1);
    const quint64 shape =
        project()->table(QStringLiteral("SimpleEdo")).record(0).asUInt64(QStringLiteral("SimpleEdoID"));
    EXPECT_EQ(count(QStringLiteral("ViewpointRedlines"),
                    QStringLiteral("SimpleEdoID = %1 AND ViewPointID = %2").arg(shape).arg(plan)),
              1);
    EXPECT_GT(differingPixels(beforeRedLine, frame()), 200);
    saveWindow(QStringLiteral("12-red-line"));

    // The clip plane clicked away from above.
    send(323, {0}); // from above
    send(ZoomAll, {});
    const QImage clipped = frame();
    send(331, {busPointer(L"DeletePlane")});
    pressAt(centre, Qt::LeftButton);
    EXPECT_EQ(browser()->view()->clipPlaneManager()->firstFreeSlot(), 0);
    EXPECT_GT(differingPixels(clipped, frame()), 20000);

    // A walk path drawn from above through the view tool bar's walk-path window, then walked
    // and recorded: a video of a frame each 20th of a second of its walking time.
    auto *viewBar = browser()->findChild<DLXViewToolBar *>();
    ASSERT_NE(viewBar, nullptr);
    ASSERT_NE(viewBar->walkPathAction(), nullptr);
    viewBar->walkPathAction()->trigger();
    DLXWalkPathCtrlWnd *walks = viewBar->walkPathWindow();
    ASSERT_NE(walks, nullptr);
    EXPECT_TRUE(viewBar->walkPathDock()->isVisible());
    walks->drawPathAction()->trigger();
    pressAt(centre - QPoint(40, 0), Qt::LeftButton);
    pressAt(centre + QPoint(40, 0), Qt::LeftButton);
    pressAt(centre + QPoint(40, 30), Qt::LeftButton);
    pressAt(centre + QPoint(40, 30), Qt::RightButton);
    ASSERT_EQ(count(QStringLiteral("WalkPath")), 1) << messages().join('\n').toStdString();
    const TVQRecord walkPath = project()->table(QStringLiteral("WalkPath")).record(0);
    EXPECT_EQ(walkPath.asString(QStringLiteral("Name")), QStringLiteral("Lobby walk"));
    EXPECT_EQ(walks->pathModel()->item(0, 1)->text(), QStringLiteral("Building-Roof"));
    const double walkTime = walkPath.asFloat(QStringLiteral("WalkTime"));
    ASSERT_GT(walkTime, 0.0);
    saveWindow(QStringLiteral("13-walk-path"));
    const QString videos = m_work.filePath(QStringLiteral("videos"));
    walks->videoFolderEdit()->setText(videos);
    emit walks->videoFolderEdit()->editingFinished();
    walks->slotEnableRecord(true);
    walks->slotPlay();
    EXPECT_TRUE(QTest::qWaitFor(
        [walks] { return walks->playState() == DLXWalkPathCtrlWnd::Stopped; },
        300000 * journeySlowdown()));
    const QStringList recorded = QDir(videos).entryList({QStringLiteral("*.avi")}, QDir::Files);
    ASSERT_EQ(recorded.size(), 1) << QDir(videos).entryList().join(' ').toStdString();
    const QSize viewSize = browser()->view()->viewer()->size() * browser()->view()->devicePixelRatio();
    // The writer rounds odd sizes down to even ones, which 4:2:0 video needs.
    expectVideo(QDir(videos).filePath(recorded.first()), qMax(1, qRound(walkTime * 20)),
                viewSize.width() & ~1, viewSize.height() & ~1);
    const QImage lastFrame = extractVideoFrame(QDir(videos).filePath(recorded.first()),
                                               qMax(1, qRound(walkTime * 20)) - 1,
                                               journeyPicture(QStringLiteral("14-walk-last-frame")));
    EXPECT_FALSE(lastFrame.isNull());
    walks->slotEnableRecord(false);

    // A slice through the middle of the model: "Define Slice", a frame dragged over the view,
    // the depth proposed, the picture filed and OK; then "Manage Slice" exports it as a PDF.
    send(ZoomAll, {});
    auto *advanced = browser()->findChild<DLXAdvancedFeaturesToolBar *>();
    ASSERT_NE(advanced, nullptr);
    advanced->defineSliceAction()->trigger();
    QCoreApplication::processEvents();
    for (const QPoint &corner : {centre - QPoint(150, 100), centre + QPoint(150, 100)})
        pressAt(corner, Qt::LeftButton);
    QCoreApplication::processEvents();
    ASSERT_EQ(count(QStringLiteral("TriDSlice")), 1) << messages().join('\n').toStdString();
    const QString slicePdf = m_work.filePath(QStringLiteral("slices.pdf"));
    m_picked = slicePdf;
    m_managingSlices = true;
    advanced->manageSliceAction()->trigger();
    m_managingSlices = false;
    m_picked.clear();
    const QString sliceInfo = viewpointtest::runReader(QStringLiteral("pdfinfo"), {slicePdf});
    EXPECT_TRUE(sliceInfo.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n"))))
        << sliceInfo.toStdString();
    EXPECT_TRUE(sliceInfo.contains(QStringLiteral("(A4)"))) << sliceInfo.toStdString();
    QProcess::execute(QStringLiteral("pdftoppm"),
                      {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("50"),
                       QStringLiteral("-singlefile"), slicePdf,
                       journeyPicture(QStringLiteral("16-slice-pdf")).chopped(4)});
    send(334, {}); // the definition ends

    // The checked model exported as a package.
    const QString exported = m_work.filePath(QStringLiteral("exported.ikat"));
    m_picked = exported;
    browser()->exportButton()->click();
    m_picked.clear();
    EXPECT_GT(QFileInfo(exported).size(), 0);

    // Saved, closed, opened again from its tile: the same records, the model drawn again.
    const QString path = m_work.filePath(QStringLiteral("Journey.ZPJ"));
    m_picked = path;
    m_window->slotSave();
    m_picked.clear();
    ASSERT_TRUE(QFileInfo::exists(path)) << messages().join('\n').toStdString();
    const QString saved = importtest::dumpTables(*project(), kProjectTables);
    const quint64 projectId = project()->projectId();
    {
        XKQMessageBoxRecorder cancel(QMessageBox::Cancel);
        m_window->slotClose();
        EXPECT_TRUE(cancel.requests().isEmpty()) << cancel.requests().value(0).text.toStdString();
    }
    ASSERT_EQ(project(), nullptr);
    ASSERT_EQ(m_window->startPage()->recentModel()->rowCount(), 1);
    saveWindow(QStringLiteral("17-start-page-tile"));
    DLXHistoryView *tiles = m_window->startPage()->historyView();
    const QRect tile = tiles->visualRect(tiles->model()->index(0, 0));
    QTest::mouseClick(tiles->viewport(), Qt::LeftButton, Qt::NoModifier, tile.center());
    ASSERT_NE(project(), nullptr);
    EXPECT_EQ(project()->projectId(), projectId);
    EXPECT_EQ(importtest::dumpTables(*project(), kProjectTables), saved);
    navigateTo(QStringLiteral("ModelBrowser"));
    ASSERT_NE(browser(), nullptr);
    // The model files come back unchecked; checked, they are drawn.
    files = browser()->modelTree()->containmentModel()->rootItem();
    ASSERT_EQ(files->childCount(), 3);
    for (int i = 0; i < files->childCount(); ++i)
        files->child(i)->setCheckState(Qt::Checked);
    send(ZoomAll, {});
    EXPECT_GT(differingPixels(empty, frame()), 20000);
    saveWindow(QStringLiteral("18-reopened"));
}

} // namespace
