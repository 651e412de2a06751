// The engine root: makes models, record lists and schema lists.
#pragma once

#include "EngineObject.h"

namespace tvqe {

class Engine : public EngineObject<ITVQEngine, iidITVQEngine>
{
public:
    ITVQModel *createModel(bool option, IUnknown *expressionEngine) override;
    ITVQRecordList *createRecordList() override;
    ITVQTableSchemaList *createTableSchemaList() override;
    IJXPEngine *expressionEngine() override;
    ITVQSubModelInfo *createSubModelInfo() override;
    int streamVersion() override;
};

} // namespace tvqe
