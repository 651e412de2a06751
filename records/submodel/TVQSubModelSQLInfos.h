// The "pre" or "post" SQL statements of a sub-model definition.
#pragma once

#include "TVQSubModelList.h"
#include "TVQSubModelSQLInfo.h"

class CTVQSubModelInfo;

class TVQSubModelSQLInfos : public TVQSubModelList<TVQSubModelSQLInfo, CTVQSubModelInfo>
{
public:
    using TVQSubModelList::TVQSubModelList;

    TVQSubModelSQLInfo *add() { return insert(-1); }
    // A negative index, or one at or past the end, appends. The new statement starts with empty
    // texts and this list as its owner.
    TVQSubModelSQLInfo *insert(int index)
    {
        return place(index, std::make_unique<TVQSubModelSQLInfo>(this));
    }
    void save(QIODevice *device) const override;
    // Existing statements are dropped even if the stream then raises.
    void load(QIODevice *device) override;
};
