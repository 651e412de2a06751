/*
 * Collects the sheets and cells of one workbook through libxlsxwriter and puts the finished file
 * at a target path. A sheet starts as an entry in m_sheets and gets its libxlsxwriter worksheet in
 * materialize(), which writeCell() and saveAs() call. Errors go through fail(), which keeps the
 * first message; saveAs() refuses a book that has one. saveAs() lets the library write the working
 * file and then copies it over the target, while close() gives up the book unwritten. Both leave
 * m_book null, and checkSheet() then turns away further writes.
 */
#include "XlsxBook.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QTemporaryFile>

#include <xlsxwriter.h>

#include <cmath>
#include <cstdio>

namespace vmk {

namespace {

QString lxwMessage(lxw_error error)
{
    return QString::fromUtf8(lxw_strerror(error));
}

// The numbers of the two enums differ, so a cast will not do: Hairline is 1 here, while 1 in
// libxlsxwriter is a thin line.
uint8_t lxwBorderStyle(XlsxBorderWeight weight)
{
    switch (weight) {
    case XlsxBorderWeight::Hairline:
        return LXW_BORDER_HAIR;
    case XlsxBorderWeight::Thin:
        return LXW_BORDER_THIN;
    case XlsxBorderWeight::Medium:
        return LXW_BORDER_MEDIUM;
    case XlsxBorderWeight::Thick:
        return LXW_BORDER_THICK;
    case XlsxBorderWeight::None:
        break;
    }
    return LXW_BORDER_NONE;
}

// Bool is left out so that writeCell() reaches its own branch for it. The integer types listed
// here are written as doubles, so whole numbers beyond 2^53 can lose their last digits.
bool isNumber(int type)
{
    switch (type) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

} // namespace

XlsxBook::XlsxBook()
{
    // libxlsxwriter names its output when the workbook is made; the target is known only at
    // the save, so the book is assembled in a working file and copied next to the target then.
    QTemporaryFile working(QDir::tempPath() + QStringLiteral("/loftwise-book-XXXXXX.xlsx"));
    // The QTemporaryFile object ends with this constructor, but the file must last until
    // discardWorkingFile() removes it.
    working.setAutoRemove(false);
    if (!working.open()) {
        // m_book stays null and m_sheets empty, so isOpen() is false and checkSheet() refuses
        // later calls.
        fail(QStringLiteral("Cannot create a working file in %1").arg(QDir::tempPath()));
        return;
    }
    m_workingFile = working.fileName();
    working.close();

    lxw_workbook_options options{};
    // Rows go to a temporary file per sheet instead of staying in memory, which is why writeCell()
    // insists on ascending rows.
    options.constant_memory = LXW_TRUE;
    m_book = workbook_new_opt(QFile::encodeName(m_workingFile).constData(), &options);
    if (!m_book) {
        fail(QStringLiteral("libxlsxwriter cannot open a workbook"));
        discardWorkingFile();
        return;
    }
    addSheet();
}

XlsxBook::~XlsxBook()
{
    close();
}

// The number comes from the count before the append, so the first sheet is Sheet1. The append may
// move the vector's elements: do not hold a Sheet reference across this call.
void XlsxBook::addSheet()
{
    Sheet sheet;
    sheet.name = QStringLiteral("Sheet%1").arg(m_sheets.size() + 1);
    m_sheets.push_back(sheet);
}

// The index counts from 0; one outside the range gives a null string.
QString XlsxBook::sheetName(int sheet) const
{
    return sheet >= 0 && sheet < sheetCount() ? m_sheets[sheet].name : QString();
}

// Returns false so that a caller can report and leave in one statement.
bool XlsxBook::fail(const QString &message)
{
    if (m_firstError.isEmpty())
        m_firstError = message;
    return false;
}

// The closed book is tested first, because the worksheet pointers in m_sheets are dangling once
// the book is freed. Indexes count from 0 but messages from 1: index 2 is reported as sheet 3.
bool XlsxBook::checkSheet(int sheet)
{
    if (!m_book)
        return fail(QStringLiteral("The workbook is closed"));
    if (sheet < 0 || sheet >= sheetCount())
        return fail(QStringLiteral("There is no sheet %1").arg(sheet + 1));
    return true;
}

bool XlsxBook::setSheetName(int sheet, const QString &name)
{
    if (!checkSheet(sheet))
        return false;
    // The library takes the name when it creates the worksheet. Writing to a later sheet creates
    // this one too, so that also fixes its name.
    if (m_sheets[sheet].worksheet)
        return fail(QStringLiteral("Sheet \"%1\" is named after its first cell").arg(name));
    const lxw_error error = workbook_validate_sheet_name(m_book, name.toUtf8().constData());
    if (error != LXW_NO_ERROR)
        return fail(QStringLiteral("Sheet name \"%1\": %2").arg(name, lxwMessage(error)));
    // The library knows only the names of worksheets already created; this loop also covers those
    // still waiting in m_sheets. Skipping the sheet itself lets it change just the case of its own
    // name.
    for (int i = 0; i < sheetCount(); ++i) {
        if (i != sheet && m_sheets[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return fail(QStringLiteral("Sheet name \"%1\" is in use").arg(name));
    }
    m_sheets[sheet].name = name;
    return true;
}

bool XlsxBook::setOutline(int sheet, const XlsxOutline &outline)
{
    if (!checkSheet(sheet))
        return false;
    Sheet &target = m_sheets[sheet];
    target.outline = outline;
    // Without this mark materialize() leaves the library's own outline defaults in place.
    target.outlineSet = true;
    if (target.worksheet)
        worksheet_outline_settings(target.worksheet, LXW_TRUE, outline.summaryBelow,
                                   outline.summaryRight, outline.automaticStyles);
    return true;
}

// The library appends worksheets, so their order in the file is the order of creation. A first
// cell in sheet index 2 therefore creates 0 and 1 before it. The caller has checked the index.
bool XlsxBook::materialize(int sheet)
{
    for (int i = 0; i <= sheet; ++i) {
        Sheet &each = m_sheets[i];
        if (each.worksheet)
            continue;
        each.worksheet = workbook_add_worksheet(m_book, each.name.toUtf8().constData());
        if (!each.worksheet)
            return fail(QStringLiteral("libxlsxwriter refuses sheet \"%1\"").arg(each.name));
        if (each.outlineSet)
            worksheet_outline_settings(each.worksheet, LXW_TRUE, each.outline.summaryBelow,
                                       each.outline.summaryRight, each.outline.automaticStyles);
    }
    return true;
}

// Keeps one format per weight, since workbook_add_format() adds a new one to the book at each
// call. The book owns the formats, so the cached pointers are good only while m_book is open. None
// gives a null format, which means the default one.
lxw_format *XlsxBook::borderFormat(XlsxBorderWeight weight)
{
    if (weight == XlsxBorderWeight::None)
        return nullptr;
    for (const auto &[known, format] : m_borderFormats) {
        if (known == weight)
            return format;
    }
    lxw_format *format = workbook_add_format(m_book);
    format_set_border(format, lxwBorderStyle(weight));
    m_borderFormats.emplace_back(weight, format);
    return format;
}

bool XlsxBook::writeCell(int sheet, int row, int column, const QVariant &value,
                         XlsxBorderWeight border)
{
    if (!checkSheet(sheet))
        return false;
    Sheet &target = m_sheets[sheet];
    if (row < 1 || column < 1)
        return fail(QStringLiteral("Cell (%1, %2) lies outside the sheet").arg(row).arg(column));
    // libxlsxwriter flushes a row when the next one starts; an earlier row would be lost.
    if (row < target.lastRow)
        return fail(QStringLiteral("Row %1 is written after row %2").arg(row).arg(target.lastRow));
    // Done after the row checks, so that a refused cell does not yet fix the sheet's name.
    if (!materialize(sheet))
        return false;
    lxw_worksheet *ws = target.worksheet;
    lxw_format *format = borderFormat(border);
    // The library counts from 0: row 1, column 1 becomes (0, 0).
    const lxw_row_t r = lxw_row_t(row - 1);
    const lxw_col_t c = lxw_col_t(column - 1);
    // The variant's own type decides, not what it could be converted to: the text "12" stays a
    // text.
    const int type = value.userType();
    lxw_error error = LXW_NO_ERROR;
    // A number that is not finite has no form in a sheet: its cell stays empty.
    if (value.isNull() || !value.isValid() || (isNumber(type) && !std::isfinite(value.toDouble())))
        error = worksheet_write_blank(ws, r, c, format);
    else if (type == QMetaType::QString)
        error = worksheet_write_string(ws, r, c, value.toString().toUtf8().constData(), format);
    else if (type == QMetaType::Bool)
        error = worksheet_write_boolean(ws, r, c, value.toBool(), format);
    else if (isNumber(type))
        error = worksheet_write_number(ws, r, c, value.toDouble(), format);
    else
        return fail(QStringLiteral("Cell (%1, %2): a value of type %3 cannot be written")
                        .arg(row)
                        .arg(column)
                        .arg(QString::fromLatin1(value.typeName())));
    if (error != LXW_NO_ERROR)
        return fail(
            QStringLiteral("Cell (%1, %2): %3").arg(row).arg(column).arg(lxwMessage(error)));
    // Moves on only after a successful write. With 3 here, row 3 may be written again but row 2 is
    // refused.
    target.lastRow = row;
    return true;
}

bool XlsxBook::saveAs(const QString &path)
{
    // Creating the remaining worksheets first puts sheets without cells into the file as well. A
    // refusal here leaves the book open, and close() releases it later.
    if (!checkSheet(0) || !materialize(sheetCount() - 1) || !m_firstError.isEmpty())
        return false;
    // Writes the working file and frees the workbook even when it reports an error, so the pointer
    // must be dropped at once or close() would free it twice.
    const lxw_error error = workbook_close(m_book);
    m_book = nullptr;
    const bool written = error == LXW_NO_ERROR
                             ? writeFile(path)
                             : fail(QStringLiteral("libxlsxwriter: %1").arg(lxwMessage(error)));
    discardWorkingFile();
    return written;
}

bool XlsxBook::writeFile(const QString &path)
{
    QFile working(m_workingFile);
    if (!working.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("Cannot read the working file %1").arg(m_workingFile));
    // QSaveFile writes to a temporary file beside the target and replaces the target only in
    // commit(), so the early returns leave the old file alone.
    QSaveFile target(path);
    if (!target.open(QIODevice::WriteOnly))
        return fail(QStringLiteral("Cannot write %1: %2").arg(path, target.errorString()));
    char buffer[1 << 16];
    for (qint64 n; (n = working.read(buffer, sizeof buffer)) > 0;) {
        if (target.write(buffer, n) != n) {
            target.cancelWriting();
            return fail(QStringLiteral("Cannot write %1: %2").arg(path, target.errorString()));
        }
    }
    // read() ends the loop both at the end of the file and on an error; only this test tells a
    // complete copy from a broken one.
    if (working.error() != QFileDevice::NoError) {
        target.cancelWriting();
        return fail(QStringLiteral("Cannot read the working file %1").arg(m_workingFile));
    }
    if (!target.commit())
        return fail(QStringLiteral("Cannot write %1: %2").arg(path, target.errorString()));
    return true;
}

// May be called repeatedly, and after saveAs(): the null m_book and the empty file name turn the
// steps into no-ops.
void XlsxBook::close()
{
    if (m_book) {
        // Freeing a workbook that was never written leaves the temporary files of its
        // constant-memory sheets open.
        for (Sheet &sheet : m_sheets) {
            if (sheet.worksheet && sheet.worksheet->optimize_tmpfile) {
                fclose(sheet.worksheet->optimize_tmpfile);
                sheet.worksheet->optimize_tmpfile = nullptr;
            }
        }
        lxw_workbook_free(m_book);
        m_book = nullptr;
    }
    discardWorkingFile();
}

void XlsxBook::discardWorkingFile()
{
    // The name is cleared with the file, so a second call does not remove anything.
    if (!m_workingFile.isEmpty()) {
        QFile::remove(m_workingFile);
        m_workingFile.clear();
    }
}

} // namespace vmk
