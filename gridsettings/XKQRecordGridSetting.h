/*
 * Declares a grid layout whose state sits in two bundles: Matrix holds the plain values, such as
 * counts, sizes and flags, and Parts holds pointers to the record settings and the cells. The
 * inline accessors read and write the current pair, m_matrix and m_parts. A second pair stands
 * beside it for the overrides that set parts aside, drop them or restore them. Setters that can
 * change the shape or a list are defined out of line, while simple flags are stored directly.
 */
#pragma once

#include "XKQCustomGridSetting.h"

#include <QStringList>
#include <QVector>

class XKQRecordFieldSetting;
class XKQRecordFieldSettings;
class XKQRecordSettings;

// The layout of a form-like grid over records (".RGF"): a RowCount x ColCount matrix of cells,
// each a field setting fed by one of the record settings.
class XKQRecordGridSetting : public XKQCustomGridSetting
{
public:
    // The most cells a matrix may have; a larger one (from a file or a call) raises.
    static constexpr qint64 maxCellCount = 100000;

    XKQRecordGridSetting();
    ~XKQRecordGridSetting() override;

    static XKQRecordGridSetting *createRecordGridSetting();

    // Virtual, so a derived class can supply other parts. A virtual call made from a base
    // constructor does not reach a derived override, which matters when deciding where to call
    // this.
    virtual void createParts();

    void clear() override;
    void saveToFile(const QString &fileName) override;
    void endUpdate() override;
    void beginUpdate() override;
    QString fileExtension() const override { return QStringLiteral("RGF"); }
    QString fileFilter() const override
    {
        return QStringLiteral("RecordGridSetting files(*.RGF)|*.RGF");
    }
    void loadFromXml(const QDomDocument &document) override;
    void loadFromFile(const QString &fileName) override;
    void saveToXml(QDomDocument &document) const override;

    // The pointer is read from m_parts at each call, so after the parts are replaced only a new
    // call gives the new object. A const setting still hands out modifiable parts.
    XKQRecordSettings *recordSettings() const { return m_parts.recordSettings; }
    XKQRecordFieldSettings *fieldSettings() const { return m_parts.fieldSettings; }
    XKQRecordFieldSetting *cellFieldSetting(int row, int column) const;

    int rowCount() const { return m_matrix.rowCount; }
    int colCount() const { return m_matrix.colCount; }
    void setRowCount(int n);
    void setColCount(int n);
    void insertRow(int index);
    void deleteRow(int index);
    void insertColumn(int index);
    void deleteColumn(int index);

    qint16 fixedRows() const { return m_matrix.fixedRows; }
    // Stored as given, without comparing it with rowCount, so it may be set before or after the
    // counts.
    void setFixedRows(qint16 count) { m_matrix.fixedRows = count; }
    bool ignoreInvalidCell() const { return m_matrix.ignoreInvalidCell; }
    void setIgnoreInvalidCell(bool on) { m_matrix.ignoreInvalidCell = on; }
    bool allowLabelSelection() const { return m_matrix.allowLabelSelection; }
    void setAllowLabelSelection(bool on) { m_matrix.allowLabelSelection = on; }

    // The row must lie in 0 to the list's length minus 1. QVector::at neither grows the list nor
    // returns a default, and it checks the index only by an assertion in debug builds. The column
    // getters below have the same precondition.
    qint32 rowHeight(int row) const { return m_matrix.rowHeights.at(row); }
    void setRowHeight(int row, qint32 height);
    qint32 colWidth(int column) const { return m_matrix.colWidths.at(column); }
    void setColWidth(int column, qint32 width);
    qint32 minColWidth(int column) const { return m_matrix.minColWidths.at(column); }
    void setMinColWidth(int column, qint32 width);
    qint32 colStyle(int column) const { return m_matrix.colStyles.at(column); }
    void setColStyle(int column, qint32 style);
    QString colIdentity(int column) const { return m_matrix.colIdentitys.at(column); }
    void setColIdentity(int column, const QString &identity);
    // Positions of the columns with a style, rebuilt at endUpdate.
    const QVector<int> &styledColumns() const { return m_styledColumns; }

    // The list texts of the stored forms: numbers joined by ";", identities by "*##*". A text
    // with more parts than columns keeps the first ones; the row heights grow the matrix.
    QString rowHeightsText() const;
    QString colWidthsText() const;
    QString minColWidthsText() const;
    QString colStylesText() const;
    // Because identities are split at "*##*" only, one may itself contain a semicolon.
    QString colIdentitysText() const;
    void setRowHeightsText(const QString &text);
    void setColWidthsText(const QString &text);
    void setMinColWidthsText(const QString &text);
    void setColStylesText(const QString &text);
    void setColIdentitysText(const QString &text);

protected:
    void installParts(XKQRecordSettings *recordSettings, XKQRecordFieldSettings *fieldSettings);

    void readParts(QIODevice *device) override;
    void writeParts(QIODevice *device) const override;
    void setPartsAside() override;
    void dropPartsSetAside() override;
    void restorePartsSetAside() override;
    void copyUnstreamedMembers(const XKQCustomGridSetting &source) override;

private:
    struct Matrix
    {
        // This and ignoreInvalidCell start at 1 and true, whereas the XML reader takes 0 and false
        // when their elements are absent. A new setting and one loaded from a sparse document
        // therefore differ.
        qint16 fixedRows = 1;
        bool ignoreInvalidCell = true;
        bool allowLabelSelection = false;
        int rowCount = 0;
        int colCount = 0;
        QVector<qint32> rowHeights;
        QVector<qint32> colWidths;
        QVector<qint32> colStyles;
        QStringList colIdentitys;
        QVector<qint32> loadedWidths;
        QVector<qint32> minColWidths;
    };
    // Copying this struct copies addresses, not objects, so two copies refer to the same parts and
    // only one of them may delete them.
    struct Parts
    {
        XKQRecordSettings *recordSettings = nullptr;
        XKQRecordFieldSettings *fieldSettings = nullptr;
    };

    static void deleteParts(Parts &parts);
    void keepUnstreamedMembersOfCellsAside();
    // The 64-bit parameters keep the product from overflowing: 70000 x 70000 is 4900000000, too
    // large for a 32-bit int.
    void checkCellCount(qint64 rows, qint64 columns) const;

    Matrix m_matrix;
    Parts m_parts;
    QVector<int> m_styledColumns;
    Matrix m_matrixAside;
    Parts m_partsAside;
};
