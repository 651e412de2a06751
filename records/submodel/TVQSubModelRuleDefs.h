// The constraint rules of a sub-model table; the read-only list makes read-only rules.
#pragma once

#include "TVQSubModelList.h"
#include "TVQSubModelReadonlyRuleDef.h"

class TVQSubModelTableInfo;

// New rules come from the virtual newItem(), so a derived list decides their type for add(),
// insert() and loading alike, as load() also adds its items through add().
class TVQSubModelRuleDefs : public TVQSubModelList<TVQSubModelRuleDef, TVQSubModelTableInfo>
{
public:
    using TVQSubModelList::TVQSubModelList;

    TVQSubModelRuleDef *add() { return insert(-1); }
    TVQSubModelRuleDef *insert(int index) { return place(index, newItem()); }
    void save(QIODevice *device) const override;
    void load(QIODevice *device) override;

protected:
    virtual std::unique_ptr<TVQSubModelRuleDef> newItem() const
    {
        return std::make_unique<TVQSubModelRuleDef>();
    }
};

// The items are still held as TVQSubModelRuleDef; its virtual destructor and virtual load() and
// save() make the read-only rules work through that base type.
class TVQSubModelReadonlyRuleDefs : public TVQSubModelRuleDefs
{
public:
    using TVQSubModelRuleDefs::TVQSubModelRuleDefs;

protected:
    std::unique_ptr<TVQSubModelRuleDef> newItem() const override
    {
        return std::make_unique<TVQSubModelReadonlyRuleDef>();
    }
};
