#pragma once

#include "CXKQExtPropDefs.h"
#include "CellFormat.h"

#include <QString>

class QIODevice;
class XKQCustomGridSetting;

// How one cell shows and saves a field: the field it edits, the expression it displays, where an
// edited value goes, how it looks. The checks of prepare() run when the layout leaves the design
// state; the name checks themselves are the record framework's (this base accepts no name).
class XKQCustomFieldSetting
{
public:
    XKQCustomFieldSetting();
    virtual ~XKQCustomFieldSetting();
    XKQCustomFieldSetting(const XKQCustomFieldSetting &) = delete;
    XKQCustomFieldSetting &operator=(const XKQCustomFieldSetting &) = delete;

    virtual void prepare();
    virtual void beginUpdate();
    virtual int index() const = 0;
    virtual void loadFromStream(QIODevice *device);
    virtual void saveToStream(QIODevice *device) const;
    virtual QString cellIdentity() const { return m_cellIdentity; }
    virtual void checkRunState() const = 0;
    virtual bool isMarked() const { return false; }
    virtual int dataFieldIndex() const { return -1; }
    virtual QString dataFieldText(int index) const;
    virtual bool isValidFieldName(const QString &name) const;
    virtual bool isValidLinkedFieldName(const QString &name) const;
    virtual void prepareDisplayHook() {}
    virtual void prepareSaveHook() {}
    virtual void setMarked(bool marked);
    virtual bool isDesigning() const = 0;
    virtual int tableIndex() const = 0;
    virtual QString tableName() const = 0;
    virtual XKQCustomGridSetting *gridSetting() const = 0;

    // True when the cell shows its field as it is (no display expression, or a plain one).
    bool displaysField() const { return m_displayExpr.isEmpty() || m_plainField; }
    QString displayFieldName() const;
    QString effectiveDisplayExpr() const;

    qint32 mergeId() const { return m_mergeId; }
    void setMergeId(qint32 id) { m_mergeId = id; }
    QString editFieldName() const { return m_editFieldName; }
    void setEditFieldName(const QString &name) { m_editFieldName = name; }
    QString displayExpr() const { return m_displayExpr; }
    void setDisplayExpr(const QString &expr) { m_displayExpr = expr; }
    QString saveFieldName() const { return m_saveFieldName; }
    void setSaveFieldName(const QString &name) { m_saveFieldName = name; }
    QString saveRule() const { return m_saveRule; }
    void setSaveRule(const QString &rule) { m_saveRule = rule; }
    QString nullValDisplayStr() const { return m_nullValDisplayStr; }
    void setNullValDisplayStr(const QString &text) { m_nullValDisplayStr = text; }
    QString extData() const { return m_extData; }
    void setExtData(const QString &data) { m_extData = data; }
    CXKQExtPropDefs *extPropDefs() const { return m_extPropDefs.get(); }
    QString editorName() const { return m_editorName; }
    void setEditorName(const QString &name) { m_editorName = name; }
    QString storedCellIdentity() const { return m_cellIdentity; }
    void setCellIdentity(const QString &identity) { m_cellIdentity = identity; }
    CellFormat &cellFormat() { return m_cellFormat; }
    const CellFormat &cellFormat() const { return m_cellFormat; }
    bool isPlainField() const { return m_plainField; }
    void setPlainField(bool plain) { m_plainField = plain; }
    bool editTextIsDisplayText() const { return m_editTextIsDisplayText; }
    void setEditTextIsDisplayText(bool on) { m_editTextIsDisplayText = on; }

    // Copies what the stream form leaves out.
    void copyUnstreamedMembers(const XKQCustomFieldSetting &source);

private:
    void checkName(const QString &source, const QString &illegalNameMessage) const;

    qint32 m_mergeId = 0;
    QString m_editFieldName;
    QString m_displayExpr;
    QString m_saveFieldName;
    QString m_saveRule;
    QString m_nullValDisplayStr;
    QString m_extData;
    XKQExtPropDefsRef m_extPropDefs;
    QString m_editorName;
    QString m_cellIdentity;
    CellFormat m_cellFormat;
    bool m_plainField = false;
    bool m_editTextIsDisplayText = true;
};
