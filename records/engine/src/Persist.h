// The persistence interfaces that models and tables answer by QueryInterface.
#pragma once

#include "EngineObject.h"

namespace tvqe {

class Model;
class Table;

// Stateless apart from its target: each call works on the live model, and loading replaces that
// model's content in place.
class ModelPersist : public EngineObject<ITVQPersist, iidITVQPersist>
{
public:
    explicit ModelPersist(Model *model);
    ~ModelPersist() override;
    void loadFromStream(IStream *stream, bool option1, bool option2) override;
    void saveStateToStream(IStream *stream, bool withUndo) override;
    void saveToStream(IStream *stream, bool option, int flags) override;
    void loadFromFile(const QString &path, bool option1, bool option2) override;
    void saveToFile(const QString &path, bool option1, bool option2) override;
    void saveToFileReporting(const QString &path, ITVQProgressSink *progress) override;

private:
    // A counted reference beside the typed pointer: the model cannot go away while a caller still
    // holds this object.
    Ref<ITVQModel> m_keep;
    Model *m_model;
};

// The same arrangement for one table, whose schema and records are replaced together on loading.
class TableStreamPersist : public EngineObject<ITVQStreamPersist, iidITVQStreamPersist>
{
public:
    explicit TableStreamPersist(Table *table);
    ~TableStreamPersist() override;
    void loadFromStream(IStream *stream, bool extensionFields) override;
    void saveToStream(IStream *stream, bool withCalculatedValues, bool option) override;

private:
    // Holds the table alive for m_table, which counts nothing itself.
    Ref<ITVQTable> m_keep;
    Table *m_table;
};

} // namespace tvqe
