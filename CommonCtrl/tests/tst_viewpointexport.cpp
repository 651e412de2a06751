// The viewpoint exports from the program's main window with a project made in code, its model
// drawn by Mesa: each export read back by the program a user opens it with, and pictures of what
// the user sees.
#include "DLXAppContext.h"
#include "DLXAppPaths.h"
#include "DLXCustomUIEvent.h"
#include "DLXMainWindow.h"
#include "DLXModuleRegistry.h"
#include "DLXProject.h"
#include "DLXViewPointManageWindow.h"
#include "DLXViewPointTree.h"
#include "DLXViewerCommonToolBar.h"
#include "DLXWalkPathCtrlWnd.h"
#include "DLXModelViewerUI.h"
#include "DataTestEnvironment.h"
#include "ExportReaders.h"
#include "ViewerTestModule.h"
#include "VideoProbe.h"
#include "ViewerTestProject.h"
#include "XKQDialogs.h"
#include "XKQMessageBox.h"

#include <CMouseEventArgs.h>
#include <CViewer.h>

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPointF>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace viewpointtest {
namespace {

using viewertest::ViewerTestModule;

constexpr quint64 kBuilding = 1, kFloor = 10;
constexpr int kWallType = 101, kSlabType = 102;
// Holds markup, quotes, slashes and "..", so one name tests HTML escaping and file naming: the
// documents must show it unchanged, while the picture file becomes _b_&_x__.._y.png.
const QString kHostile = QStringLiteral("<b>&\"x\"/../y");
// Also the marker by which saveViewPoints picks the one viewpoint that goes into the folder.
const QString kChinese = QStringLiteral("北立面");

// The folder is found from the executable, so the pictures land in the same place whatever the
// working directory is. An older picture of the same name may still be there.
QString picturePath(const QString &name)
{
    QDir dir(QCoreApplication::applicationDirPath() + QStringLiteral("/../pictures"));
    // mkpath(".") creates the folder that dir itself names, and succeeds when it already exists.
    dir.mkpath(QStringLiteral("."));
    return dir.absoluteFilePath(name + QStringLiteral(".png"));
}

// Where the slab shows in a frame taken at eye height over it: how many of its (green) pixels,
// their share above the horizon and the share of the bottom rows' width they cover. A walker
// looking ahead sees the floor as a wide band below the middle row, never above it.
struct FloorInFrame
{
    int pixels = 0;
    // A share of the floor's pixels, not of the frame's; it stays 0 when no floor shows.
    double aboveHorizon = 0.0;
    double bottomCover = 0.0;
};

// Classifies each pixel by colour alone, so it needs the slab to be the only green thing in the
// scene.
FloorInFrame floorInFrame(const QImage &frame)
{
    FloorInFrame floor;
    int above = 0, bottom = 0;
    // The line sits at 45% of the height, leaving a margin above the middle row. In a frame 600
    // rows high, rows 0 to 269 count as above the horizon and rows 570 to 599 as the bottom.
    const int horizon = frame.height() * 45 / 100, bottomRows = frame.height() * 95 / 100;
    for (int y = 0; y < frame.height(); ++y) {
        for (int x = 0; x < frame.width(); ++x) {
            const QColor c(frame.pixel(x, y));
            // The slab's colour is 200 green against 50 red and 50 blue. Shaded to 40% it is 80
            // against 20 and just counts; the walls have only 50 green against a 200 channel and
            // drop out.
            if (c.green() < c.red() + 60 || c.green() < c.blue() + 60)
                continue;
            ++floor.pixels;
            above += y < horizon;
            bottom += y >= bottomRows;
        }
    }
    // Without floor pixels this gives 0, which passes the horizon check; the pixel count in
    // expectLevelFloor is what fails such a frame.
    floor.aboveHorizon = floor.pixels ? double(above) / floor.pixels : 0.0;
    floor.bottomCover = double(bottom) / (frame.width() * (frame.height() - bottomRows));
    return floor;
}

// The three checks need each other: enough floor, almost none of it high up, and the bottom rows
// mostly covered. They are non-fatal, so a caller's loop goes on and reports each bad frame by the
// text in what.
void expectLevelFloor(const QImage &frame, const std::string &what)
{
    const FloorInFrame floor = floorInFrame(frame);
    // A twentieth of the frame: 400 by 300 pixels need more than 6000 of floor.
    EXPECT_GT(floor.pixels, frame.width() * frame.height() / 20) << what;
    EXPECT_LT(floor.aboveHorizon, 0.01) << what;
    EXPECT_GT(floor.bottomCover, 0.5) << what;
}

// Every frame of a video, a quarter of its size, in order; none when ffmpeg fails.
QList<QImage> videoFrames(const QString &video, const QString &folder)
{
    QProcess ffmpeg;
    // Passthrough keeps ffmpeg from repeating or dropping frames to even out the rate, so the
    // number of pictures can be compared with the length of the walk. The -2 keeps the proportions
    // and rounds the height to an even number.
    ffmpeg.start(QStringLiteral("ffmpeg"),
                 {"-v", "error", "-y", "-i", video, "-vsync", "passthrough", "-vf", "scale=iw/4:-2",
                  QDir(folder).filePath(QStringLiteral("frame%05d.png"))});
    QList<QImage> frames;
    // A program that doesn't start, runs over two minutes or reports an error gives an empty list,
    // which the caller has to check by size.
    if (!ffmpeg.waitForFinished(120000) || ffmpeg.exitCode() != 0)
        return frames;
    // The five-digit zero-padded numbers make name order the same as frame order. The folder must
    // hold no other frame*.png, as those would be read too.
    for (const QString &name :
         QDir(folder).entryList({QStringLiteral("frame*.png")}, QDir::Files, QDir::Name))
        frames.append(QImage(QDir(folder).filePath(name)));
    return frames;
}

// A slab with two walls standing on it, saved as a project file.
QString writeProjectFile()
{
    viewertest::ViewerTestProject project(8080);
    project.addBuilding(kBuilding);
    project.addFloor(kFloor, kBuilding);
    project.addElementType(kWallType, 0xc83232, 0x000000);
    project.addElementType(kSlabType, 0x32c832, 0x000000);
    // The slab's top is at z = 0, where the walls start. The walls run along the high-y and high-x
    // edges, and the second ends at y = 5800, where the first begins, so they meet without
    // overlapping.
    const struct
    {
        quint64 id;
        int type;
        vmk::CVec3 min, max;
    } boxes[] = {{100, kSlabType, {0, 0, -200}, {8000, 6000, 0}},
                 {101, kWallType, {0, 5800, 0}, {8000, 6000, 2800}},
                 {102, kWallType, {7800, 0, 0}, {8000, 5800, 2800}}};
    // The corners are already in model coordinates, so each body is placed with a zero
    // translation.
    for (const auto &box : boxes)
        project.addEdo(box.id, kFloor, box.type,
                       {{project.addBody(viewertest::boxBlob(box.min, box.max)),
                         datatest::translation(0, 0, 0)}});
    project.writeChunk();
    const QString path = QDir(dataFolderPath()).filePath(QStringLiteral("viewpoints.ZPJ"));
    // A fatal assertion can't be used in a function that returns a value, so a failed save is only
    // recorded and the path is returned all the same.
    EXPECT_TRUE(project.project()->save(path));
    return path;
}

// GoogleTest builds a new fixture for each test, so every test starts from a reset environment, a
// newly written project and the same three viewpoints, and may rename or export them freely.
class ViewPointExportTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Has to come first: the database folder and the project file are made after it, in the
        // environment it sets up.
        datatest::resetEnvironment();
        QDir().mkpath(QFileInfo(historyDatabasePath()).path());
        viewertest::registerAsModelBrowser();
        m_context.openSystemDatabase();
        const QString file = writeProjectFile();
        m_main = std::make_unique<DLXMainWindow>();
        m_module = viewertest::openInWindow(*m_main, file, QSize(1000, 700));
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs with a
        // null module. TearDown still runs.
        ASSERT_NE(m_module, nullptr);
        // Maps the floor to the element types on it. The message carries only a pointer to this
        // local, so the hash has to stay alive until send returns.
        QHash<quint64, QVector<quint64>> floors{{kFloor, {quint64(kWallType), quint64(kSlabType)}}};
        m_module->send(281, {busPointer(&floors)});
        m_module->send(328, {});
        // Lets queued events run before the viewpoints are taken from the view.
        QCoreApplication::processEvents();

        m_window = new DLXViewPointManageWindow(m_module, m_module->dispatcher());
        m_window->setProject(m_module->project());
        saveViewPoints();
        // Installed after the project is open and the viewpoints are saved, so m_boxes holds only
        // the boxes a test itself raises and can be compared as a whole list. Answering Ok at once
        // means no box waits for a user.
        m_previousBox = setMessageBoxHandler([this](const XKQMessageBoxRequest &request) {
            m_boxes << request.text;
            return int(QMessageBox::Ok);
        });
    }
    void TearDown() override
    {
        // The handler captures this fixture, so it must be replaced before the fixture is
        // destroyed; doing it first also keeps boxes raised while the window closes out of
        // m_boxes.
        setMessageBoxHandler(m_previousBox);
        m_main.reset();
        // Undoes the registration made in SetUp, once the window is gone, so that the next test
        // registers afresh.
        moduleRegistry().clear();
    }

    // Three viewpoints from three standard views: one in a folder, two without.
    void saveViewPoints()
    {
        DLXViewPointStore &store = m_window->store();
        // Only scratch for the store's calls; its content isn't read here. The names the tests
        // look for are those given by the renames.
        QString name;
        const quint64 folder = store.createGroup(name, QStringLiteral("Folder"));
        store.renameGroup(folder, QStringLiteral("Views"), name);
        // The order matters: the PDF test expects the names in the text in this order. The number
        // is sent to the module before each save, to set the standard view that is then stored.
        const std::pair<int, QString> views[] = {{1, kChinese}, {5, kHostile}, {3, "Plan"}};
        for (const auto &view : views) {
            m_module->send(323, {quint64(view.first)});
            // Folder 0 means no folder, which is where the second and third viewpoints go.
            const quint64 id = store.saveViewPoint(view.second == kChinese ? folder : 0, name,
                                                   QStringLiteral("ViewPoint"), false);
            store.renameViewPoint(id, view.second, name);
        }
        m_window->refreshTree();
        // Checks everything for export, after the refresh so that the check lands on the tree as
        // it now stands. A test that renames viewpoints has to repeat both steps.
        m_window->tree()->rootItem()->setCheckState(0, Qt::Checked);
    }
    // Answers the save picker with the file and, for the PDF export, the filter.
    void answerSave(XKQDialogAnswers &answers, const QString &file, const QString &filter)
    {
        // Captures copies, because the answer is given later, during the export, when the
        // arguments of this call may be gone.
        answers.onFileDialog([file, filter](const XKQFileDialogRequest &request) {
            // The caller may pass no place for a filter. When it does, the filter decides whether
            // ExportViewPointsToPDF writes a PDF or a folder of pictures.
            if (request.selectedFilter)
                *request.selectedFilter = filter;
            return QStringList{file};
        });
    }

    // A path drawn from the walk-path window through points of the plan, at the height the
    // drawing command gives them.
    DLXWalkPathCtrlWnd *drawPath(const std::vector<QPointF> &plan)
    {
        auto *walks = new DLXWalkPathCtrlWnd(m_module, m_module->dispatcher());
        walks->setProject(m_module->project());
        XKQDialogAnswers answers;
        // Accepts whatever dialog the drawing command opens, so the trigger below returns without
        // a user.
        answers.onExec([](QDialog &) { return int(QDialog::Accepted); });
        walks->drawPathAction()->trigger();
        // Read after the command has been triggered. A base height of 0 gives z = 100, just above
        // the slab's top, so the path isn't hidden in the floor.
        const float z = float(1000 * (walks->drawingBaseHeight() + 0.1));
        std::vector<vmk::CVec3f> points;
        for (const QPointF &point : plan)
            points.emplace_back(float(point.x()), float(point.y()), z);
        walks->addWalkPath(points);
        // Non-fatal because the function returns a value; a test that depends on the path checks
        // again itself.
        EXPECT_EQ(walks->pathModel()->rowCount(), 1);
        return walks;
    }
    // A walk over the slab, east and then north, keeping off the walls so that the floor shows
    // ahead all the way; chosen in the window's list as the user clicks it. Gives its record's
    // walking time.
    DLXWalkPathCtrlWnd *drawWalk(double &walkTime)
    {
        // Legs of 3500 and 1500 units with one left turn. The nearest walls start at x = 7800 and
        // y = 5800, well away from the last point at (4000, 3000).
        DLXWalkPathCtrlWnd *walks = drawPath({{500, 1500}, {4000, 1500}, {4000, 3000}});
        const QModelIndex row = walks->pathModel()->index(0, 0);
        walks->pathTable()->setCurrentIndex(row);
        // The slot is called directly, as a click would reach it, so the choice doesn't depend on
        // how the table signals it.
        walks->slotCurrentPathChanged(row);
        const quint64 id = row.data(DLXWalkPathCtrlWnd::kPathIdRole).value<quint64>();
        // In seconds: the playing test multiplies it by 1000 for ticks, the recording test by 20
        // for frames.
        walkTime = walks->store().pathRecord(id).asFloat(QStringLiteral("WalkTime"));
        return walks;
    }

    // Declared first and so destroyed last, after the other members.
    DLXAppContext m_context;
    std::unique_ptr<DLXMainWindow> m_main;
    // Borrowed from the window opened in SetUp; the fixture doesn't delete it.
    ViewerTestModule *m_module = nullptr;
    DLXViewPointManageWindow *m_window = nullptr;
    XKQMessageBoxHandler m_previousBox;
    QStringList m_boxes;
    // A new folder for each test, removed with its content at the end, so a test may compare the
    // whole listing.
    QTemporaryDir m_out;
};

// Three viewpoints at two a page make two pages. The folder "plan" beside plan.pdf must come
// through the export with the user's file and nothing added.
TEST_F(ViewPointExportTest, ThePdfHoldsTwoViewPointsAPageAndLeavesNoPictures)
{
    // A folder of the pictures' old name keeps what the user put there.
    const QString same = m_out.filePath(QStringLiteral("plan"));
    QDir().mkpath(same);
    QFile own(same + QStringLiteral("/mine.txt"));
    ASSERT_TRUE(own.open(QIODevice::WriteOnly));
    own.write("mine");
    own.close();

    XKQDialogAnswers answers;
    const QString pdf = m_out.filePath(QStringLiteral("plan.pdf"));
    answerSave(answers, pdf, QStringLiteral("PDF (*.pdf)"));
    m_window->ExportViewPointsToPDF();
    EXPECT_EQ(m_boxes, QStringList{"Export complete."});

    EXPECT_EQ(pdfPageCount(pdf), 2);
    EXPECT_EQ(pdfPictureCount(pdf), 3);
    const QString text = runReader(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    // A viewpoint in a folder is shown with the folder's name in front.
    const int chinese = text.indexOf(QStringLiteral("Views-") + kChinese);
    const int hostile = text.indexOf(kHostile);
    const int plan = text.indexOf(QStringLiteral("Plan"));
    EXPECT_GE(chinese, 0) << text.toStdString();
    // indexOf gives -1 for a missing text, so each comparison proves both that the name is there
    // and that it follows the one before.
    EXPECT_GT(hostile, chinese);
    EXPECT_GT(plan, hostile);
    EXPECT_TRUE(QFile::exists(same + QStringLiteral("/mine.txt")));
    EXPECT_EQ(QDir(same).entryList(QDir::Files), QStringList{"mine.txt"});

    // With -singlefile the output is page.png, without a page number in its name.
    runReader(QStringLiteral("pdftoppm"),
              {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("40"),
               QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"),
               QStringLiteral("-singlefile"), pdf, m_out.filePath(QStringLiteral("page"))});
    // QFile::copy doesn't overwrite, so the picture of an earlier run has to go first.
    QFile::remove(picturePath(QStringLiteral("viewpoints-pdf-page1")));
    EXPECT_TRUE(QFile::copy(m_out.filePath(QStringLiteral("page.png")),
                            picturePath(QStringLiteral("viewpoints-pdf-page1"))));
}

TEST_F(ViewPointExportTest, TheImageFilterWritesSafelyNamedPictures)
{
    XKQDialogAnswers answers;
    answerSave(answers, m_out.filePath(QStringLiteral("shots.jpg")), QStringLiteral("Image (*.jpg)"));
    m_window->ExportViewPointsToPDF();
    // The chosen name only provides the folder: shots.jpg becomes the folder "shots", with PNG
    // files in it.
    EXPECT_FALSE(QFile::exists(m_out.filePath(QStringLiteral("shots.jpg"))));
    QStringList pictures = QDir(m_out.filePath(QStringLiteral("shots"))).entryList(QDir::Files);
    pictures.sort();
    // In the hostile name <, >, the quotes and both slashes each become an underscore, while & and
    // the dots stay. With no slash left, ".." is just part of a file name.
    EXPECT_EQ(pictures, (QStringList{"Plan.png", "Views-" + kChinese + ".png",
                                     "_b_&_x__.._y.png"}));
}

TEST_F(ViewPointExportTest, TheHtmlPageShowsTheNamesAsTextAndLoadsItsPictures)
{
    XKQDialogAnswers answers;
    const QString html = m_out.filePath(QStringLiteral("report.html"));
    answerSave(answers, html, QString());
    m_window->ExportViewPointsToHtml();
    EXPECT_EQ(m_boxes, QStringList{"Export complete."});
    EXPECT_EQ(QDir(m_out.filePath(QStringLiteral("report_files"))).entryList(QDir::Files).size(), 3);

    // Chromium writes out the page as it parsed it: text has <, > and & escaped but quotes plain.
    // The expected heading therefore shows that the name arrived as text, and a bare <b> would
    // mean that it became an element.
    const QString dom = chromium({QStringLiteral("--dump-dom")}, html);
    EXPECT_TRUE(dom.contains(QStringLiteral("<h2>&lt;b&gt;&amp;\"x\"/../y</h2>"))) << dom.toStdString();
    EXPECT_FALSE(dom.contains(QStringLiteral("<b>")));
    EXPECT_TRUE(dom.contains(QStringLiteral("Views-") + kChinese));

    // Printing shows that the pictures really load, since a broken link would leave fewer than
    // three in the PDF.
    const QString printed = m_out.filePath(QStringLiteral("printed.pdf"));
    chromium({QStringLiteral("--print-to-pdf=") + printed, QStringLiteral("--no-pdf-header-footer")},
             html);
    EXPECT_EQ(pdfPictureCount(printed), 3);
    const QString shot = picturePath(QStringLiteral("viewpoints-html-chromium"));
    // Removed first, so that the check below proves this run wrote it.
    QFile::remove(shot);
    chromium({QStringLiteral("--screenshot=") + shot, QStringLiteral("--window-size=900,1400")},
             html);
    EXPECT_TRUE(QFile::exists(shot));
}

TEST_F(ViewPointExportTest, TypedNamesTakeTheSuffixOfTheirFormat)
{
    const struct
    {
        const char *typed;
        const char *filter; // none: the HTML export
    } exports[] = {{"plan", "PDF (*.pdf)"}, {"report.htm", nullptr}, {"shots", "Image (*.jpg)"}};
    for (const auto &e : exports) {
        XKQDialogAnswers answers;
        answerSave(answers, m_out.filePath(QLatin1String(e.typed)), QLatin1String(e.filter));
        if (e.filter)
            m_window->ExportViewPointsToPDF();
        else
            m_window->ExportViewPointsToHtml();
    }
    EXPECT_EQ(m_boxes, (QStringList{"Export complete.", "Export complete.", "Export complete."}));
    QStringList written = QDir(m_out.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    written.sort();
    // "plan" gains .pdf, "report.htm" becomes report.html with its picture folder, and "shots"
    // stays bare because it names a folder. The full listing also shows that nothing else was left
    // behind.
    EXPECT_EQ(written, (QStringList{"plan.pdf", "report.html", "report_files", "shots"}));
    EXPECT_EQ(pdfPageCount(m_out.filePath(QStringLiteral("plan.pdf"))), 2);
}

// A name of 100 Chinese characters takes 300 bytes, more than a file name holds.
TEST_F(ViewPointExportTest, NamesLongerThanAFileNameStayWholeInTheDocuments)
{
    // The two names differ only in their 100th character. At three bytes each, 85 characters fill
    // 255 bytes, so names merely cut to fit would be equal and one picture would replace the
    // other.
    const QString stem = QString(99, QChar(0x7acb));
    const QStringList longNames{stem + QStringLiteral("东"), stem + QStringLiteral("西")};
    DLXViewPointStore &store = m_window->store();
    QStringList names;
    // The viewpoints outside the folder: the hostile one and "Plan".
    const QList<GOBJECTID> loose =
        store.viewPointList(DLXViewPointStore::kWithoutFolder, names, false);
    ASSERT_EQ(loose.size(), 2);
    QString old;
    for (int i = 0; i < 2; ++i)
        ASSERT_TRUE(store.renameViewPoint(loose[i], longNames[i], old));
    m_window->refreshTree();
    m_window->tree()->rootItem()->setCheckState(0, Qt::Checked);
    // Long names wrap across lines in the documents, so all white space is removed before the
    // search. The text is taken by value because it is changed.
    const auto showsBothNames = [&](QString text) {
        text.remove(QRegularExpression(QStringLiteral("\\s")));
        return text.contains(longNames[0]) && text.contains(longNames[1]);
    };

    XKQDialogAnswers answers;
    const QString pdf = m_out.filePath(QStringLiteral("long.pdf"));
    answerSave(answers, pdf, QStringLiteral("PDF (*.pdf)"));
    m_window->ExportViewPointsToPDF();
    EXPECT_EQ(pdfPictureCount(pdf), 3);
    EXPECT_TRUE(showsBothNames(runReader(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")})));

    answerSave(answers, m_out.filePath(QStringLiteral("shots.jpg")), QStringLiteral("Image (*.jpg)"));
    m_window->ExportViewPointsToPDF();
    const QStringList pictures = QDir(m_out.filePath(QStringLiteral("shots"))).entryList(QDir::Files);
    EXPECT_EQ(pictures.size(), 3);
    // encodeName gives the bytes the file system sees, which is what the limit counts, not the
    // characters.
    for (const QString &picture : pictures)
        EXPECT_LE(QFile::encodeName(picture).size(), 255);

    const QString html = m_out.filePath(QStringLiteral("long.html"));
    answerSave(answers, html, QString());
    m_window->ExportViewPointsToHtml();
    EXPECT_TRUE(showsBothNames(chromium({QStringLiteral("--dump-dom")}, html)));
    const QString printed = m_out.filePath(QStringLiteral("printed.pdf"));
    chromium({QStringLiteral("--print-to-pdf=") + printed, QStringLiteral("--no-pdf-header-footer")},
             html);
    EXPECT_EQ(pdfPictureCount(printed), 3); // every picture found

    EXPECT_EQ(m_boxes, (QStringList{"Export complete.", "Export complete.", "Export complete."}));
}

TEST_F(ViewPointExportTest, AWalkPathIsDrawnInTheView)
{
    DLXWalkPathCtrlWnd *walks = drawPath({{500, 500}, {6500, 500}, {6500, 4500}, {2500, 4500}});
    ASSERT_EQ(walks->pathModel()->rowCount(), 1);
    m_module->send(328, {});
    QCoreApplication::processEvents();
    const QImage frame = m_module->view()->viewer()->GrabFrame();
    int pathPixels = 0;
    for (int y = 0; y < frame.height(); ++y) {
        for (int x = 0; x < frame.width(); ++x) {
            const QColor c(frame.pixel(x, y));
            // Only nearly pure red counts. The walls' own colour, 200 against 50 and 50, fails on
            // all three limits.
            pathPixels += c.red() > 230 && c.green() < 40 && c.blue() < 40;
        }
    }
    EXPECT_GT(pathPixels, 100);
    EXPECT_TRUE(frame.save(picturePath(QStringLiteral("walkpath-in-view"))));
}

// The in-view tool bar over the model, expanded with Rotate checked and Pan under the pointer,
// then collapsed to its handle: the view shows through where the buttons were.
TEST_F(ViewPointExportTest, TheInViewToolBarIsDrawnOverTheModelExpandedAndCollapsed)
{
    vmk::CViewer *viewer = m_module->view()->viewer();
    // Taken before the bar is added, as the reference for both counts; the camera must not move
    // until the last frame is grabbed.
    const QImage bare = viewer->GrabFrame();
    vmk::CRefPtr<DLXViewerCommonToolBar> bar(new DLXViewerCommonToolBar(m_module->dispatcher()));
    bar->buildButtons();
    m_module->view()->addOverlay(bar.get());
    m_module->send(2306, {19, 1});
    const QRect area = bar->PlacedRect(viewer->rect());
    ASSERT_EQ(area.size(), QSize(48, 300));
    // Takes y upwards from the bottom row of the bar. In its 300 rows, 264 is 35 rows below the
    // top, and 295 is 4 rows below it, in the strip.
    const auto pointerAt = [&](int kind, int button, int x, int y) {
        bar->processEvent(vmk::CMouseEventArgs(kind, button, area.left() + x, area.bottom() - y,
                                               0, false, false, false));
    };
    pointerAt(vmk::eMouseMove, vmk::eNoButton, 24, 264); // over Pan
    ASSERT_EQ(bar->hoverIndex(), bar->panIndex());

    // Pixels of the button column that differ from the view without the bar, and the light
    // pixels of the glyphs.
    const auto countPixels = [&](const QImage &frame, int &changed, int &light) {
        changed = light = 0;
        // Starts below the strip, because the handle stays visible there after collapsing and
        // would otherwise count as a change.
        for (int y = area.top() + DLXViewerBaseToolBar::kStrip; y <= area.bottom(); ++y) {
            for (int x = area.left(); x <= area.right(); ++x) {
                const QColor c(frame.pixel(x, y));
                changed += frame.pixel(x, y) != bare.pixel(x, y);
                light += c.red() > 225 && c.green() > 225 && c.blue() > 225;
            }
        }
    };
    const QImage expanded = viewer->GrabFrame();
    int changed = 0, light = 0;
    countPixels(expanded, changed, light);
    // More than half of the 48 by 288 button column, that is over 6912 pixels.
    EXPECT_GT(changed, 48 * 288 / 2);
    EXPECT_GT(light, 6 * 40);
    // Rotate's checked picture is blue.
    const QColor rotate(expanded.pixel(area.left() + 8, area.bottom() - 4 * 48 - 8));
    EXPECT_GT(rotate.blue(), rotate.red() + 60) << rotate.name().toStdString();
    EXPECT_TRUE(expanded.save(picturePath(QStringLiteral("inview-toolbar-expanded"))));

    pointerAt(vmk::eMouseRelease, vmk::eLeftButton, 5, 295);
    ASSERT_FALSE(bar->isExpanded());
    const QImage collapsed = viewer->GrabFrame();
    countPixels(collapsed, changed, light);
    // An exact zero: the collapsed bar must leave the view below its strip just as it was.
    EXPECT_EQ(changed, 0);
    // The handle: a light grey triangle in the corner.
    const QColor handle(collapsed.pixel(area.left() + 9, area.top() + 9));
    EXPECT_EQ(handle, QColor(192, 192, 192)) << handle.name().toStdString();
    EXPECT_TRUE(collapsed.save(picturePath(QStringLiteral("inview-toolbar-collapsed"))));
}

// The path was drawn in the top view; played, the walker looks ahead with the floor below the
// horizon, along the first leg, through the turn and along the second.
TEST_F(ViewPointExportTest, APlayedWalkLooksAheadLevel)
{
    double walkTime = 0.0;
    DLXWalkPathCtrlWnd *walks = drawWalk(walkTime);
    // Guards against a record without a usable time, which would make the steps below meaningless.
    ASSERT_GT(walkTime, 1.0);
    vmk::CViewer *viewer = m_module->view()->viewer();
    walks->slotPlay();
    // The view shows the walk from its first tick on.
    const int steps = 16;
    int elapsed = 0;
    for (int step = 0; step <= steps; ++step) {
        // Times in milliseconds from the start. For a walk of 8 s the steps are at 1, 500, 1000
        // and so on to 8000; the minimum of 1 makes the first tick non-zero. Tick takes the
        // difference from the step before.
        const int at = std::max(1, int(walkTime * 1000 * step / steps));
        viewer->Tick(at - elapsed);
        elapsed = at;
        const QImage frame = viewer->GrabFrame();
        expectLevelFloor(frame, "at " + std::to_string(step) + "/" + std::to_string(steps));
        // Keeps the start, the middle and the end, as pictures 0, 1 and 2.
        if (step % 8 == 0)
            frame.save(picturePath(QStringLiteral("walkpath-played-%1").arg(step / 8)));
    }
    walks->slotStop();
}

// However slowly Mesa draws, the video holds the whole walk at 20 frames a second, every frame
// looking ahead level.
TEST_F(ViewPointExportTest, ARecordedWalkHoldsItsWholeWalkTime)
{
    double walkTime = 0.0;
    DLXWalkPathCtrlWnd *walks = drawWalk(walkTime);
    ASSERT_GT(walkTime, 1.0);

    // Apart from m_out, which takes the extracted frames later, so that the recording is the only
    // file here.
    QTemporaryDir videos;
    walks->videoFolderEdit()->setText(videos.path());
    // setText doesn't emit editingFinished, so the signal is sent by hand for the window to take
    // the folder over.
    emit walks->videoFolderEdit()->editingFinished();
    walks->slotEnableRecord(true);
    walks->slotPlay();
    // Keeps the event loop running while the walk is recorded, for up to five minutes.
    EXPECT_TRUE(QTest::qWaitFor(
        [walks] { return walks->playState() == DLXWalkPathCtrlWnd::Stopped; }, 300000));

    const QStringList files = QDir(videos.path()).entryList({QStringLiteral("*.avi")});
    ASSERT_EQ(files.size(), 1);
    const QString video = QDir(videos.path()).filePath(files.front());
    const QMap<QString, QString> probe = probeVideo(video);
    EXPECT_EQ(probe.value("format_name"), "avi");
    EXPECT_EQ(probe.value("codec_name"), "mpeg4");
    EXPECT_EQ(probe.value("r_frame_rate"), "20/1");
    // Frames follow the walk's time, not the drawing speed: 8 s make 160 frames.
    EXPECT_EQ(probe.value("nb_read_frames").toInt(), qRound(walkTime * 20));
    // The tolerance is one frame at 20 frames a second.
    EXPECT_NEAR(probe.value("duration").toDouble(), walkTime, 0.05);
    const QSize viewSize = m_module->view()->viewer()->size();
    // Clears the lowest bit, as the video's sides are even: a view 701 wide gives 700.
    EXPECT_EQ(probe.value("width").toInt(), viewSize.width() & ~1);
    EXPECT_EQ(probe.value("height").toInt(), viewSize.height() & ~1);

    // Halfway the camera walks behind the walker over the slab, between the walls.
    const QImage middle = extractVideoFrame(video, qRound(walkTime * 10),
                                            picturePath(QStringLiteral("walkpath-video-middle")));
    ASSERT_FALSE(middle.isNull());
    int modelPixels = 0;
    // Looks at every second pixel both ways, a quarter of them all, so the limit of a fortieth of
    // the frame means a tenth of those looked at.
    for (int y = 0; y < middle.height(); y += 2) {
        for (int x = 0; x < middle.width(); x += 2) {
            const QColor c(middle.pixel(x, y));
            // Counts slab and walls alike: both are strongly coloured, while grey or white has
            // little or no saturation.
            modelPixels += c.saturation() > 80;
        }
    }
    EXPECT_GT(modelPixels, middle.width() * middle.height() / 40);

    const QList<QImage> frames = videoFrames(video, m_out.path());
    // Fatal, since an empty list from a failed ffmpeg would let the loop below pass without
    // checking a frame.
    ASSERT_EQ(frames.size(), qRound(walkTime * 20));
    for (int i = 0; i < frames.size(); ++i)
        expectLevelFloor(frames[i], "frame " + std::to_string(i));
    extractVideoFrame(video, 0, picturePath(QStringLiteral("walkpath-video-first")));
}

} // namespace
} // namespace viewpointtest
