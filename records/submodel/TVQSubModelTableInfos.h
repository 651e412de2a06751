// The tables of a sub-model definition, found by their source or their result names.
#pragma once

#include "TVQSubModelFormat.h"
#include "TVQSubModelList.h"
#include "TVQSubModelTableInfo.h"

class CTVQSubModelInfo;

class TVQSubModelTableInfos : public TVQSubModelList<TVQSubModelTableInfo, CTVQSubModelInfo>
{
public:
    using TVQSubModelList::TVQSubModelList;

    TVQSubModelTableInfo *add(const QString &databaseName, const QString &tableName)
    {
        return insert(-1, databaseName, tableName);
    }
    TVQSubModelTableInfo *insert(int index, const QString &databaseName, const QString &tableName);
    // Also clears ForceForeignKey.
    void clear() override;
    void save(QIODevice *device) const override;
    void load(QIODevice *device) override;

    bool forceForeignKey() const { return m_forceForeignKey; }
    void setForceForeignKey(bool value) { m_forceForeignKey = value; }
    // The format version the fields of the tables are read in; current outside a read.
    unsigned cfgVersion() const { return m_cfgVersion; }
    void setCfgVersion(unsigned version) { m_cfgVersion = version; }

    int indexOfSource(const QString &databaseName, const QString &tableName) const;
    TVQSubModelTableInfo *findSource(const QString &databaseName, const QString &tableName) const;
    int indexOfResult(const QString &databaseName, const QString &tableName) const;
    TVQSubModelTableInfo *findResult(const QString &databaseName, const QString &tableName) const;

private:
    bool m_forceForeignKey = false;
    unsigned m_cfgVersion = tvqsubmodel::currentVersion;
};
