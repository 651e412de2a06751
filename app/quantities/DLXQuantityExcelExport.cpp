/*
 * Writes a quantity sheet to an .xlsx file by driving Excel through automation. The user picks a
 * path first; only then is Excel started, a workbook opened and the caller's content function run
 * on a DLXQuantitySheet, which passes each cell on to Excel at once. The workbook is saved after
 * the content returns, and the outcome comes back as a result code that is turned into a message.
 */
#include "DLXQuantityExcelExport.h"

#include "AxObject.h"
#include "DLXMessages.h"
#include "XKQDialogs.h"
#include "XKQFile.h"
#include "XKQMessageBox.h"

#include <QCoreApplication>
#include <QLoggingCategory>

#include <memory>

namespace {

Q_LOGGING_CATEGORY(lcExport, "loftwise.quantities.export")

struct ExportTexts
{
    Q_DECLARE_TR_FUNCTIONS(DLXQuantityExcelExport)
};

// Excel's number for the .xlsx workbook format.
constexpr int kXlsxFileFormat = 51;
// The automation constants of the outline settings and a thin border.
constexpr int kSummaryAbove = 0;
// The negative constant as an unsigned 32-bit number: 4294967296 - 4152 = 4294963144.
constexpr quint32 kSummaryOnRight = 4294963144u; // -4152
constexpr int kThinBorder = 2;

// The sheet is set only after the workbook, so a caller that finds a sheet can rely on the
// workbook too.
struct OpenedSheet
{
    vmk::AxObject *workbook = nullptr;
    vmk::AxObject *sheet = nullptr;
};

// A new workbook and its first sheet, one added when the workbook has none; null objects when
// the application cannot make them.
OpenedSheet openFirstSheet(vmk::AxObject *application)
{
    OpenedSheet opened;
    vmk::AxObject *workbooks = application->querySubObject("Workbooks");
    if (!workbooks || !workbooks->dynamicCall("Add").isValid())
        return opened;
    opened.workbook = workbooks->querySubObject("Item(const int)", 1);
    vmk::AxObject *sheets = opened.workbook ? opened.workbook->querySubObject("Sheets") : nullptr;
    if (!sheets)
        return opened;
    // Adds at most one sheet: a count of 0 runs the loop once, a count of 1 or more not at all.
    for (int n = sheets->dynamicCall("Count()").toInt(); n < 1; ++n)
        sheets->dynamicCall("Add");
    opened.sheet = sheets->querySubObject("Item(int)", 1);
    return opened;
}

} // namespace

// Keeps the pointer without owning it. It must not be null and must stay valid as long as this
// object is used.
DLXQuantitySheet::DLXQuantitySheet(vmk::AxObject *sheet)
    : m_sheet(sheet)
{}

void DLXQuantitySheet::setTitle(const QString &title)
{
    m_sheet->setProperty("Name", title);
}

void DLXQuantitySheet::setHeaders(const QStringList &texts)
{
    // Excel counts columns from 1 and the list from 0, so texts[0] goes to column 1 of row 1.
    for (int column = 1; column <= texts.size(); ++column) {
        vmk::AxObject *cell = m_sheet->querySubObject("Cells(int, int)", 1, column);
        if (!cell)
            continue; // the workbook keeps the failure and will not be saved
        if (vmk::AxObject *borders = cell->querySubObject("Borders"))
            borders->setProperty("Weight", kThinBorder);
        cell->setProperty("Value", texts[column - 1]);
    }
}

// Row and column count from 1. When Excel returns no cell, the value is dropped without a report
// to the caller.
void DLXQuantitySheet::setCell(int row, int column, const QVariant &value)
{
    if (vmk::AxObject *cell = m_sheet->querySubObject("Cells(int,int)", row, column))
        cell->setProperty("Value", value);
}

// The content function is called only once a sheet exists, so it does not run when Excel is
// missing.
DLXWorkbookResult writeQuantityWorkbook(const QString &path, const DLXQuantitySheetContent &content)
{
    const auto application = std::make_unique<vmk::AxObject>(QStringLiteral("Excel.Application"));
    if (application->isNull())
        return DLXWorkbookResult::NoSpreadsheetApplication;
    application->dynamicCall("SetVisible()", 0);
    const OpenedSheet opened = openFirstSheet(application.get());
    if (!opened.sheet)
        return DLXWorkbookResult::Failed;
    if (vmk::AxObject *outline = opened.sheet->querySubObject("Outline")) {
        outline->setProperty("AutomaticStyles", false);
        outline->setProperty("SummaryRow", kSummaryAbove);
        outline->setProperty("SummaryColumn", kSummaryOnRight);
    }
    DLXQuantitySheet sheet(opened.sheet);
    content(sheet);
    // With alerts off, Excel does not ask before it replaces an existing file; the application is
    // hidden, so nobody would see the question.
    application->setProperty("DisplayAlerts", 0);
    const bool saved =
        opened.workbook->dynamicCall("SaveAs (const QString&,int)", path, kXlsxFileFormat).toBool();
    // False discards unsaved changes. The result of SaveAs has been read by now, so closing does
    // not alter it.
    opened.workbook->dynamicCall("Close (Boolean)", false);
    application->dynamicCall("Quit");
    return saved ? DLXWorkbookResult::Saved : DLXWorkbookResult::Failed;
}

void exportQuantitySheet(QWidget *parent, const DLXQuantitySheetContent &content)
{
    const QString chosen = getSaveFileName(parent, ExportTexts::tr("Export Quantity"), QString(),
                                           ExportTexts::tr("Excel file(*.xlsx)"));
    // An empty path means the dialog was cancelled; Excel is not started then.
    if (chosen.isEmpty())
        return;
    const QString path = withFileSuffix(chosen, QStringLiteral("xlsx"));
    switch (writeQuantityWorkbook(path, content)) {
    case DLXWorkbookResult::Saved:
        showPrompt(ExportTexts::tr("SuccessImport"), true, nullptr);
        break;
    case DLXWorkbookResult::NoSpreadsheetApplication:
        showInformationMessage(ExportTexts::tr("Excel is not installed."));
        break;
    case DLXWorkbookResult::Failed:
        qCWarning(lcExport) << "The export to" << path << "failed";
        showPrompt(ExportTexts::tr("Failed"), true, nullptr);
        break;
    }
}
