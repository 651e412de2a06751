// One .xlsx workbook written through libxlsxwriter in constant-memory mode: each sheet's rows go
// to disk in ascending order as they are written and nothing is kept per cell. Sheets come into
// being in order, under the name they have when their first cell (or the save) arrives. The
// first failure is kept, and a workbook that failed is never saved.
#pragma once

#include <QString>
#include <QVariant>

#include <memory>
#include <vector>

struct lxw_workbook;
struct lxw_worksheet;
struct lxw_format;

namespace vmk {

// The border weights of a cell, as the automation interface numbers them.
enum class XlsxBorderWeight { None = 0, Hairline = 1, Thin = 2, Medium = -4138, Thick = 4 };

struct XlsxOutline
{
    bool summaryBelow = true;
    bool summaryRight = true;
    bool automaticStyles = false;
};

class XlsxBook
{
public:
    // Opens a workbook with one sheet ("Sheet1"); isOpen() is false when libxlsxwriter cannot
    // make its working file.
    XlsxBook();
    // Drops what was not saved, without writing it.
    ~XlsxBook();
    XlsxBook(const XlsxBook &) = delete;
    XlsxBook &operator=(const XlsxBook &) = delete;

    bool isOpen() const { return m_book != nullptr; }
    int sheetCount() const { return int(m_sheets.size()); }
    // Appends a sheet named "Sheet<n>".
    void addSheet();
    QString sheetName(int sheet) const;
    // Sheets are named before their first cell; false (and a failure kept) later or for a name
    // the file format refuses.
    bool setSheetName(int sheet, const QString &name);
    bool setOutline(int sheet, const XlsxOutline &outline);
    // Row and column count from 1, rows in ascending order per sheet; writing a cell of the
    // current row again replaces it. Texts are always texts, numbers numbers, booleans
    // booleans; an empty value writes a blank that keeps its border.
    bool writeCell(int sheet, int row, int column, const QVariant &value,
                   XlsxBorderWeight border = XlsxBorderWeight::None);
    // Writes the file next to the target under a temporary name and renames it over the target;
    // on any failure the target stays as it was. A workbook is saved at most once.
    bool saveAs(const QString &path);
    // Ends the workbook without writing it.
    void close();

    // The first failure, empty when none; a failure noted here also keeps the book unsaved.
    QString firstError() const { return m_firstError; }
    void noteFailure(const QString &message) { fail(message); }

private:
    struct Sheet
    {
        QString name;
        lxw_worksheet *worksheet = nullptr;
        XlsxOutline outline;
        bool outlineSet = false;
        int lastRow = 0;
    };

    bool fail(const QString &message);
    bool checkSheet(int sheet);
    // Creates the libxlsxwriter sheets up to this one, in order.
    bool materialize(int sheet);
    lxw_format *borderFormat(XlsxBorderWeight weight);
    bool writeFile(const QString &path);
    void discardWorkingFile();

    lxw_workbook *m_book = nullptr;
    QString m_workingFile;
    std::vector<Sheet> m_sheets;
    std::vector<std::pair<XlsxBorderWeight, lxw_format *>> m_borderFormats;
    QString m_firstError;
};

} // namespace vmk
