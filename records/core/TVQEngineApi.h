// The engine root: makes models, record lists and table-schema lists.
#pragma once

#include "JXPEngine.h"
#include "TVQSubModelDef.h"
#include "TVQValue.h"

class TVQModel;
class TVQRecordList;
class TVQTableSchemaList;

class TVQEngineApi : public TVQValue<ITVQEngine>
{
public:
    using TVQValue::TVQValue;

    // The expression engine argument is not used yet; callers pass an empty one.
    TVQModel createModel(bool option, const JXPEngine &expressionEngine = JXPEngine()) const;
    TVQRecordList createRecordList() const;
    TVQTableSchemaList createTableSchemaList() const;
    JXPEngine expressionEngine() const;
    TVQSubModelDef createSubModelDef() const;
    TVQSubModelDef createSubModelInfo() const { return createSubModelDef(); }
};
