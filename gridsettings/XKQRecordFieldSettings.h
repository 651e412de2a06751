#pragma once

#include "GObjectList.h"
#include "XKQCustomFieldSetting.h"

#include <vector>

class XKQRecordFieldSettings;
class XKQRecordGridSetting;

// A cell of a record grid: a field setting fed by the record setting at DataSourceID.
class XKQRecordFieldSetting : public virtual XKQCustomFieldSetting
{
public:
    explicit XKQRecordFieldSetting(XKQRecordFieldSettings *owner);

    // Failures are swallowed when the document ignores invalid cells.
    void prepare() override;
    void beginUpdate() override;
    int index() const override;
    void loadFromStream(QIODevice *device) override;
    void saveToStream(QIODevice *device) const override;
    void checkRunState() const override;
    bool isMarked() const override { return m_marked; }
    void setMarked(bool marked) override { m_marked = marked; }
    bool isDesigning() const override;
    int tableIndex() const override;
    // The table of the record setting at DataSourceID; empty when there is none.
    QString tableName() const override;
    XKQCustomGridSetting *gridSetting() const override;

    XKQRecordFieldSettings *owner() const { return m_owner; }
    XKQRecordGridSetting *document() const;
    qint32 dataSourceId() const { return m_dataSourceId; }
    void setDataSourceId(qint32 id) { m_dataSourceId = id; }
    bool isPasswordChar() const { return m_isPasswordChar; }
    void setIsPasswordChar(bool on) { m_isPasswordChar = on; }
    // A run-time switch, not stored: a first-row cell switched off leaves its column out of
    // the record grid.
    bool isVisible() const { return m_visible; }
    void setVisible(bool visible) { m_visible = visible; }
    QString visibleCondition() const { return m_visibleCondition; }
    void setVisibleCondition(const QString &condition) { m_visibleCondition = condition; }
    // The visibility condition without its "=", taken at prepare for the record framework.
    QString preparedVisibleCondition() const { return m_preparedVisibleCondition; }

private:
    XKQRecordFieldSettings *m_owner;
    bool m_marked = false;
    qint32 m_dataSourceId = 0;
    bool m_isPasswordChar = false;
    bool m_visible = true;
    QString m_visibleCondition;
    QString m_preparedVisibleCondition;
};

class XKQRecordFieldSettings
{
public:
    explicit XKQRecordFieldSettings(XKQRecordGridSetting *owner);
    virtual ~XKQRecordFieldSettings();
    XKQRecordFieldSettings(const XKQRecordFieldSettings &) = delete;
    XKQRecordFieldSettings &operator=(const XKQRecordFieldSettings &) = delete;

    virtual XKQRecordFieldSetting *createRecordFieldSetting();

    XKQRecordGridSetting *owner() const { return m_owner; }
    XKQRecordFieldSetting *insertRecordFieldSetting(int index);
    int count() const { return m_items.count(); }
    XKQRecordFieldSetting *item(int index) const { return m_items.at(index); }
    int indexOf(const XKQRecordFieldSetting *item) const { return m_items.indexOf(item); }
    void insertAt(int index, XKQRecordFieldSetting *item) { m_items.insert(index, item); }
    void deleteAt(int index) { m_items.erase(index); }
    void clear() { m_items.clear(); }
    // Hands every cell to the caller, who gives them back (or others) with adopt().
    std::vector<XKQRecordFieldSetting *> takeAll();
    void adopt(const std::vector<XKQRecordFieldSetting *> &items);

private:
    XKQRecordGridSetting *m_owner;
    GObjectList<XKQRecordFieldSetting *> m_items;
};
