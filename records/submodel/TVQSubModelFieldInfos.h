// The field selections and overrides of a sub-model table, found by name without regard to case.
#pragma once

#include "TVQSubModelFieldInfo.h"
#include "TVQSubModelList.h"

class TVQSubModelTableInfo;

class TVQSubModelFieldInfos : public TVQSubModelList<TVQSubModelFieldInfo, TVQSubModelTableInfo>
{
public:
    using TVQSubModelList::TVQSubModelList;

    TVQSubModelFieldInfo *add(const QString &fieldName) { return insert(-1, fieldName); }
    TVQSubModelFieldInfo *insert(int index, const QString &fieldName);
    int indexOf(const QString &fieldName) const;
    TVQSubModelFieldInfo *find(const QString &fieldName) const;
    void save(QIODevice *device) const override;
    void load(QIODevice *device) override;
};
