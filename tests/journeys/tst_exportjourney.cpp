// A user's journey through the exports of a project, driven through the X server on the built
// program (its Chinese texts): the quantities of a selected element exported as workbooks, a
// slice of the model framed in the view, filed and exported as a PDF, the model exported as a
// package and imported into a second project; each file read back with the program users open
// it with. The first project, saved, closed and opened again from its tile, still lists its
// slice and draws its model.
#include "ExportReaders.h"
#include "ProjectJourney.h"
#include "XlsxReadBack.h"

#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>

namespace {

using namespace journey;

// Window titles.
const QString kExportElementQuantities = QStringLiteral("^构件工程量$");
const QString kExportRebarQuantities = QStringLiteral("^钢筋工程量$");
const QString kExportQuantityDialog = QStringLiteral("^导出工程量$");
const QString kExportPrompt = QStringLiteral("^提示$");
const QString kExportSetDepth = QStringLiteral("^设置深度$");
const QString kExportSliceEdit = QStringLiteral("^三维切片编辑$");
const QString kExportSliceManage = QStringLiteral("^三维切片管理$");
const QString kExportSliceName = QStringLiteral("^切片名称$");
const QString kExportSlicePdf = QStringLiteral("^导出为 PDF$");
const QString kExportPackageDialog = QStringLiteral("^导出 iKAT$");
const QString kExportInformation = QStringLiteral("^信息$");

// Places in the main window, from its layout. The information panel, opened below the view: its
// buttons beside the quantity tabs.
const QPoint kExportElementQuantitiesButton(1463, 735);
const QPoint kExportRebarQuantitiesButton(1545, 735);
// The view above the information panel.
const QRect kExportViewAboveInfo(320, 70, 960, 600);
// The model browser's tool bar: the clip-plane and slice button's menu arrow and the menu below
// it ("Define Slice" and "Manage Slice" are its last entries), "Export iKAT".
const QPoint kExportSliceMenuArrow(937, 44);
const QRect kExportSliceMenu(895, 55, 190, 230);
const QPoint kExportPackageButton(351, 44);
// The frame dragged over the view, about its centre, and the view left of it.
const QPoint kExportSliceFrameHalf(150, 100);
const QRect kExportLeftOfFrame(320, 70, 320, 600);

// Places inside windows, from their top left corner. A quantity window's "Export Selection",
// first in its tool bar.
const QPoint kExportSelectionAction(50, 18);
// The slice edit window's "Save image" in its tool bar, and its "Cancel" (its OK is hidden).
const QPoint kExportSaveSliceImage(538, 31);
const QPoint kExportSliceEditCancel(632, 476);
// The slice management dialog: "Export" in its tool bar, the tree's root row, the check box of
// the root's first slice, "SaveTo" (shown when filing a picture), the tree.
const QPoint kExportSliceManageExport(139, 30);
const QPoint kExportSliceTreeRoot(93, 98);
const QPoint kExportFirstSliceCheck(73, 118);
const QPoint kExportSliceSaveTo(650, 475);
const QRect kExportSliceTree(10, 80, 210, 300);

const QString kExportSliceTitle = QStringLiteral("Duplex core");

class ExportJourney : public ProjectJourney
{
protected:
    QString inHome(const QString &name) const { return driver.homeFolder() + '/' + name; }

    // The information panel from the browser's "Window" menu: the quantities of the selected
    // element, with the buttons that open the quantity windows.
    void openTheInformationPanel()
    {
        chooseFromWindowMenu(QStringLiteral("Down Down Down Return"));
        driver.screenshot(QStringLiteral("information-panel"));
    }
    // A quantity window opened by its button in the panel, its "Export Selection" answered with
    // a typed path and the success prompt; the window closed. Returns the workbook read back.
    XlsxReadBack exportQuantities(QPoint button, const QString &title, const QString &name)
    {
        click(button);
        const Window window = driver.waitForWindow(title, kReaction);
        driver.screenshot(name + QStringLiteral("-window"));
        driver.clickAt(window, kExportSelectionAction);
        answerDialog(kExportQuantityDialog, inHome(name), QStringLiteral("Return"),
                     name + QStringLiteral("-file"));
        answerDialog(kExportPrompt, QString(), QStringLiteral("Return"),
                     name + QStringLiteral("-exported"));
        driver.activate(window);
        driver.key(QStringLiteral("alt+F4"));
        driver.waitForNoWindow(title, kReaction);
        return readXlsx(inHome(name + QStringLiteral(".xlsx")));
    }

    // "Define Slice": a frame dragged over the middle of the view and closed by a click at its
    // far corner, the proposed depth taken; the edit window opens on the slice.
    Window defineASlice()
    {
        chooseFromMenu(kExportSliceMenuArrow, kExportSliceMenu, QStringLiteral("Up Up Return"));
        const QImage defining = driver.screenshot(QStringLiteral("slice-defining"));
        const QPoint centre = kExportViewAboveInfo.center();
        const QPoint from = centre - kExportSliceFrameHalf, to = centre + kExportSliceFrameHalf;
        driver.dragAt(main, from, to);
        // The frame follows the pointer.
        const QRect frame = windowArea(QRect(from, to).adjusted(-2, -2, 2, 2));
        driver.waitForChange(frame, defining, QStringLiteral("the frame drawn"), kReaction);
        driver.screenshot(QStringLiteral("slice-framed"));
        click(to);
        const Window depth = driver.waitForWindow(kExportSetDepth, kReaction);
        driver.activate(depth);
        // Left of the frame the model is cut away while the depth is asked.
        driver.waitForChange(windowArea(kExportLeftOfFrame), defining,
                             QStringLiteral("the model cut to the frame"), kReaction);
        driver.screenshot(QStringLiteral("slice-depth"));
        driver.key(QStringLiteral("Return"));
        const Window edit = driver.waitForWindow(kExportSliceEdit, kImport);
        driver.activate(edit);
        driver.screenshot(QStringLiteral("slice-edit"));
        return edit;
    }
    // "Save image" files the picture under the tree's root, by a name typed; the management
    // dialog closed with Escape, the edit window left by "Cancel".
    void fileTheSlice(Window edit)
    {
        driver.clickAt(edit, kExportSaveSliceImage);
        const Window manage = driver.waitForWindow(kExportSliceManage, kReaction);
        driver.activate(manage);
        driver.clickAt(manage, kExportSliceTreeRoot);
        driver.clickAt(manage, kExportSliceSaveTo);
        answerDialog(kExportSliceName, kExportSliceTitle, QStringLiteral("Return"),
                     QStringLiteral("slice-name"));
        driver.screenshot(QStringLiteral("slice-filed"));
        closeTheSliceManagement(manage);
        driver.clickAt(edit, kExportSliceEditCancel);
        driver.waitForNoWindow(kExportSliceEdit, kReaction);
        driver.screenshot(QStringLiteral("slice-edit-left"));
    }
    // "Manage Slice" opens the management dialog; returns it, with its picture.
    std::pair<Window, QImage> manageSlices(const QString &stage)
    {
        chooseFromMenu(kExportSliceMenuArrow, kExportSliceMenu, QStringLiteral("Up Return"));
        const Window manage = driver.waitForWindow(kExportSliceManage, kReaction);
        driver.activate(manage);
        return {manage, driver.screenshot(stage)};
    }
    QRect sliceTree(Window manage) const
    {
        return kExportSliceTree.translated(driver.geometry(manage).topLeft());
    }
    void closeTheSliceManagement(Window manage)
    {
        driver.activate(manage);
        driver.key(QStringLiteral("Escape"));
        driver.waitForNoWindow(kExportSliceManage, kReaction);
    }
};

TEST_F(ExportJourney, ExportsQuantitiesASliceAndThePackage)
{
    startAtTheStartPage();
    createProjectAndDeclineTheImport();
    importTheDuplex(QStringLiteral("duplex"), false);
    selectAnElementWithItsProperties();
    openTheInformationPanel();

    // The selected skylight's quantities: a header and its row; the duplex has no rebar, so
    // that workbook holds its header alone.
    const struct
    {
        QPoint button;
        QString title;
        const char *file;
        int columns;
        QString header;
        QStringList rows;
    } workbooks[] = {
        {kExportElementQuantitiesButton,
         kExportElementQuantities,
         "elements",
         6,
         QStringLiteral("专业|构件分类|构件类型|工程量类型|工程量|单位"),
         {QStringLiteral("||Window|数量|1|个")}},
        {kExportRebarQuantitiesButton,
         kExportRebarQuantities,
         "rebar",
         8,
         QStringLiteral("钢筋类型|钢筋归类|级别|直径|重量|单位|搭接数量|搭接形式"),
         {}},
    };
    for (const auto &workbook : workbooks) {
        SCOPED_TRACE(workbook.file);
        const XlsxReadBack book =
            exportQuantities(workbook.button, workbook.title, QLatin1String(workbook.file));
        ASSERT_TRUE(book.ok) << book.error.toStdString();
        ASSERT_EQ(book.sheets.size(), 1);
        EXPECT_EQ(book.sheet(0).value(QLatin1String("title")).toString(), QStringLiteral("工程量"));
        ASSERT_EQ(book.rowCount(0), 1 + workbook.rows.size());
        EXPECT_EQ(book.rowText(0, 1, 1, workbook.columns), workbook.header);
        for (int row = 0; row < workbook.rows.size(); ++row)
            EXPECT_EQ(book.rowText(0, row + 2, 1, workbook.columns), workbook.rows[row]);
    }

    // A slice filed under a name, then checked in the management dialog and exported: one A4
    // page with the slice's name over its picture.
    const QImage beforeTheSlice = driver.stillScreen();
    fileTheSlice(defineASlice());
    const auto [manage, listed] = manageSlices(QStringLiteral("slice-management"));
    driver.clickAt(manage, kExportFirstSliceCheck);
    driver.clickAt(manage, kExportSliceManageExport);
    const QString pdf = inHome(QStringLiteral("slices.pdf"));
    answerDialog(kExportSlicePdf, inHome(QStringLiteral("slices")), QStringLiteral("Return"),
                 QStringLiteral("slice-pdf-file"));
    closeTheSliceManagement(manage);
    const QString info = viewpointtest::runReader(QStringLiteral("pdfinfo"), {pdf});
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n"))))
        << info.toStdString();
    EXPECT_TRUE(info.contains(QStringLiteral("(A4)"))) << info.toStdString();
    EXPECT_EQ(
        viewpointtest::runReader(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")}).trimmed(),
        kExportSliceTitle);
    // Its page beside the pictures of the screen.
    viewpointtest::savePdfPageAsPicture(pdf,
                                        driver.pictureFolder() + QStringLiteral("/slice-pdf-page"));
    // Escape in the view ends the definition: the whole model is drawn again, as before.
    driver.activate(main);
    driver.key(QStringLiteral("Escape"));
    driver.waitForPicture(windowArea(kExportLeftOfFrame), beforeTheSlice,
                          QStringLiteral("the whole model drawn again"), kReaction);
    driver.screenshot(QStringLiteral("slice-definition-ended"));

    // The model exported as a package.
    const QString package = inHome(QStringLiteral("duplex-package.ikat"));
    click(kExportPackageButton);
    answerDialog(kExportPackageDialog, package, QStringLiteral("Return"),
                 QStringLiteral("package-file"));
    answerDialog(kExportInformation, QString(), QStringLiteral("Return"),
                 QStringLiteral("package-exported"));
    EXPECT_GT(QFileInfo(package).size(), 0);

    // Saved, closed and opened again from its tile: the model drawn, the slice listed as it was.
    saveTheNewProject();
    closeTheProject(QStringLiteral("start-page-with-tile"));
    reopenFromTheTile();
    waitForTheModel(kExportViewAboveInfo, QStringLiteral("reopened-drawn"));
    const Window reopened = manageSlices(QStringLiteral("reopened-slice-management")).first;
    driver.waitForPicture(sliceTree(reopened), listed, QStringLiteral("the slice listed as before"),
                          kReaction);
    closeTheSliceManagement(reopened);
    closeTheProject(QStringLiteral("closed"));

    // The package imported into a new project.
    createProjectAndDeclineTheImport();
    click(kImportModelButton);
    answerDialog(kOpenModelFile, package, QStringLiteral("Return"),
                 QStringLiteral("package-picked"));
    waitForTheModel(kExportViewAboveInfo, QStringLiteral("package-drawn"));
    // The second project closed without saving ("No"), then the program.
    closeTheProject(QStringLiteral("second-closed"), QStringLiteral("n"));
    closeTheProgram();
}

} // namespace
