// The export of a quantity table to a spreadsheet workbook, shared by the quantity windows and
// the rebar meterage widget: they give the sheet's content, this writes it through the
// spreadsheet application's automation objects and saves an .xlsx file.
#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>

class QWidget;

namespace vmk {
class AxObject;
}

// The first sheet of the new workbook, as the caller fills it.
class DLXQuantitySheet
{
public:
    explicit DLXQuantitySheet(vmk::AxObject *sheet);

    void setTitle(const QString &title);
    // Row 1, each header cell with a thin border.
    void setHeaders(const QStringList &texts);
    // Data rows from row 2, rows in ascending order; a value keeps its type (a text is written
    // as a text, also when it begins with "="), an empty value leaves the cell blank.
    void setCell(int row, int column, const QVariant &value);

private:
    vmk::AxObject *m_sheet;
};

using DLXQuantitySheetContent = std::function<void(DLXQuantitySheet &)>;

enum class DLXWorkbookResult { Saved, NoSpreadsheetApplication, Failed };

// Writes a workbook whose first sheet the content fills and saves it as .xlsx at the path
// (through a temporary file next to it, so a failure keeps an older file whole). A workbook in
// which any write failed is not saved.
DLXWorkbookResult writeQuantityWorkbook(const QString &path,
                                        const DLXQuantitySheetContent &content);

// The export as the user runs it: asks for the file ("Excel file(*.xlsx)", the suffix added
// when missing; a cancelled dialog ends the export at once), writes the workbook and reports
// "SuccessImport" or "Failed" in the prompt box, or "Excel is not installed." in an
// information box.
void exportQuantitySheet(QWidget *parent, const DLXQuantitySheetContent &content);
