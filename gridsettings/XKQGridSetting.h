#pragma once

#include "XKQCustomGridSetting.h"

class XKQColSettings;
class XKQFilterRows;
class XKQTableSettings;
class XKQTitleRows;

// The layout of a grid panel (".TVF"): columns with their title and filter rows, and the table
// settings that feed the rows.
class XKQGridSetting : public XKQCustomGridSetting
{
public:
    XKQGridSetting();
    ~XKQGridSetting() override;

    // Constructs and makes the parts (the parts come from virtual factories, so a subclass is
    // made the same way: construct, then createParts).
    static XKQGridSetting *createGridSetting();

    virtual void createParts();
    virtual void prepareExpandRowCells();

    // Counted holds, taken by whoever shows the setting (a grid data source) and by a caller that
    // keeps it beyond that: the release of the last hold deletes the setting. A setting nobody
    // ever held is its maker's to delete.
    void retain() { ++m_holds; }
    void release();

    void clear() override;
    void saveToFile(const QString &fileName) override;
    void endUpdate() override;
    void beginUpdate() override;
    QString fileExtension() const override { return QStringLiteral("TVF"); }
    QString fileFilter() const override { return QStringLiteral("GridSetting files(*.TVF)|*.TVF"); }
    void loadFromXml(const QDomDocument &document) override;
    void loadFromFile(const QString &fileName) override;
    void saveToXml(QDomDocument &document) const override;

    XKQColSettings *colSettings() const { return m_parts.columns; }
    XKQTitleRows *titleRows() const { return m_parts.titleRows; }
    XKQFilterRows *filterRows() const { return m_parts.filterRows; }
    XKQTableSettings *tableSettings() const { return m_parts.tableSettings; }

    bool allowSort() const { return m_gridProps.allowSort; }
    void setAllowSort(bool on) { m_gridProps.allowSort = on; }
    QString sortFieldNames() const { return m_gridProps.sortFieldNames; }
    void setSortFieldNames(const QString &names) { m_gridProps.sortFieldNames = names; }
    qint32 ascImageIndex() const { return m_gridProps.ascImageIndex; }
    void setAscImageIndex(qint32 index) { m_gridProps.ascImageIndex = index; }
    qint32 descImageIndex() const { return m_gridProps.descImageIndex; }
    void setDescImageIndex(qint32 index) { m_gridProps.descImageIndex = index; }
    bool totalRowAtFooter() const { return m_gridProps.totalRowAtFooter; }
    void setTotalRowAtFooter(bool on) { m_gridProps.totalRowAtFooter = on; }

protected:
    // Takes ownership of the parts that createParts makes.
    void installParts(XKQColSettings *columns, XKQTitleRows *titleRows, XKQFilterRows *filterRows,
                      XKQTableSettings *tableSettings);

    void readParts(QIODevice *device) override;
    void writeParts(QIODevice *device) const override;
    void setPartsAside() override;
    void dropPartsSetAside() override;
    void restorePartsSetAside() override;
    void copyUnstreamedMembers(const XKQCustomGridSetting &source) override;

private:
    struct GridProperties
    {
        bool allowSort = false;
        QString sortFieldNames;
        qint32 ascImageIndex = -1;
        qint32 descImageIndex = -1;
        bool totalRowAtFooter = true;
    };
    struct Parts
    {
        XKQColSettings *columns = nullptr;
        XKQTitleRows *titleRows = nullptr;
        XKQFilterRows *filterRows = nullptr;
        XKQTableSettings *tableSettings = nullptr;
    };

    static void deleteParts(Parts &parts);

    GridProperties m_gridProps;
    Parts m_parts;
    GridProperties m_gridPropsAside;
    Parts m_partsAside;
    int m_holds = 0;
};
