/*
 * Describes the record tables behind a record grid as an ownership chain: a grid setting has a
 * list, the list holds record settings, and each of these may hold one rules object. Each class
 * here keeps a plain pointer to the one above, so questions from the rules travel upwards and an
 * owner must outlive what it holds. The create methods are virtual, so a derived list or setting
 * can supply its own types while insertRecordSetting keeps the order of steps.
 */
#pragma once

#include "GObjectList.h"
#include "XKQCustomGridRules.h"

#include <QString>

class XKQRecordGridSetting;
class XKQRecordSetting;
class XKQRecordSettings;

// The rules of a record setting of a record grid layout.
class XKQRecordGridRules : public virtual XKQCustomGridRules
{
public:
    explicit XKQRecordGridRules(XKQRecordSetting *owner);

    XKQCustomGridSetting *gridSetting() const override;
    QString tableName() const override;
    bool isDesigning() const override;
    // Stays 0 wherever the record setting stands in its list.
    int tableIndex() const override { return 0; }

    XKQRecordSetting *owner() const { return m_owner; }

private:
    XKQRecordSetting *m_owner;
};

// One record table that feeds cells of a record grid.
class XKQRecordSetting
{
public:
    explicit XKQRecordSetting(XKQRecordSettings *owner);
    virtual ~XKQRecordSetting();
    XKQRecordSetting(const XKQRecordSetting &) = delete;
    XKQRecordSetting &operator=(const XKQRecordSetting &) = delete;

    virtual XKQRecordGridRules *createRules();

    XKQRecordSettings *owner() const { return m_owner; }
    XKQRecordGridRules *rules() const { return m_rules; }
    void setRules(XKQRecordGridRules *rules);
    QString refDatabaseName() const { return m_refDatabaseName; }
    void setRefDatabaseName(const QString &name) { m_refDatabaseName = name; }
    QString refTableName() const { return m_refTableName; }
    void setRefTableName(const QString &name) { m_refTableName = name; }
    QString tableName() const;

private:
    XKQRecordSettings *m_owner;
    // Owned, and null until setRules runs; insertRecordSetting does that before the setting joins
    // the list.
    XKQRecordGridRules *m_rules = nullptr;
    QString m_refDatabaseName;
    QString m_refTableName;
};

class XKQRecordSettings
{
public:
    explicit XKQRecordSettings(XKQRecordGridSetting *owner);
    virtual ~XKQRecordSettings();
    XKQRecordSettings(const XKQRecordSettings &) = delete;
    XKQRecordSettings &operator=(const XKQRecordSettings &) = delete;

    virtual XKQRecordSetting *createRecordSetting();

    XKQRecordGridSetting *owner() const { return m_owner; }
    XKQRecordSetting *insertRecordSetting(int index);
    int count() const { return m_items.count(); }
    XKQRecordSetting *item(int index) const { return m_items.at(index); }
    void clear() { m_items.clear(); }

private:
    XKQRecordGridSetting *m_owner;
    GObjectList<XKQRecordSetting *> m_items;
};
