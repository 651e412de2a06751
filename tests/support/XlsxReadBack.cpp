/*
 * Runs a Python script on a workbook, parses the JSON it prints and gives access to the cells by
 * sheet, row and column.
 */
#include "XlsxReadBack.h"

#include <QJsonDocument>
#include <QProcess>
#include <QStringList>

// Sheets count from 0, rows and columns from 1: cell(0, 1, 2) reads rows[0][1] of the first sheet.
// A position past the end gives an undefined value, which turns into an empty object.
QJsonObject XlsxReadBack::cell(int sheetIndex, int row, int column) const
{
    const QJsonArray rows = sheet(sheetIndex).value(QLatin1String("rows")).toArray();
    return rows.at(row - 1).toArray().at(column - 1).toObject();
}

int XlsxReadBack::rowCount(int sheetIndex) const
{
    return sheet(sheetIndex).value(QLatin1String("rows")).toArray().size();
}

QString XlsxReadBack::rowText(int sheetIndex, int row, int firstColumn, int lastColumn) const
{
    QStringList values;
    for (int column = firstColumn; column <= lastColumn; ++column) {
        const QJsonValue value = cell(sheetIndex, row, column).value(QLatin1String("value"));
        // Twelve digits hide rounding noise: 0.1 + 0.2 reads "0.3". A missing value adds an empty
        // text, so the columns keep their places.
        values << (value.isDouble() ? QString::number(value.toDouble(), 'g', 12)
                                    : value.toString());
    }
    return values.join(QLatin1Char('|'));
}

XlsxReadBack readXlsx(const QString &path)
{
    XlsxReadBack result;
    QProcess python;
    python.start(QStringLiteral(LOFTWISE_PYTHON3),
                 {QStringLiteral(LOFTWISE_TEST_SUPPORT_DIR "/xlsx_readback.py"), path});
    if (!python.waitForFinished(120000) || python.exitStatus() != QProcess::NormalExit ||
        python.exitCode() != 0) {
        result.error = QString::fromUtf8(python.readAllStandardError());
        // A script that never started wrote no message, so the process's own reason is used.
        if (result.error.isEmpty())
            result.error = python.errorString();
        return result;
    }
    QJsonParseError parseError;
    const QJsonDocument document =
        QJsonDocument::fromJson(python.readAllStandardOutput(), &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        result.error = parseError.errorString();
        return result;
    }
    result.sheets = document.object().value(QLatin1String("sheets")).toArray();
    result.ok = true;
    return result;
}
