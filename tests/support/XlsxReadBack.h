// A workbook as openpyxl reads it (xlsx_readback.py beside this file): the tests of the
// spreadsheet export check what a user's spreadsheet tools see, not what the writer meant.
#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QString>

struct XlsxReadBack
{
    bool ok = false;
    QString error; // openpyxl's complaint when it refuses the file
    QJsonArray sheets;

    QJsonObject sheet(int index) const { return sheets.at(index).toObject(); }
    // Row and column count from 1, as in the sheet; an empty object outside the used range.
    QJsonObject cell(int sheet, int row, int column) const;
    int rowCount(int sheet) const;
    // The row's cells from firstColumn to lastColumn joined by '|', numbers as text.
    QString rowText(int sheet, int row, int firstColumn, int lastColumn) const;
};

XlsxReadBack readXlsx(const QString &path);
