/*
 * Hands persistence calls on to the engine's binary form: a model travels as one block through a
 * stream or goes to tvqfile with a path, a table travels as a block through a stream. Option
 * arguments are ignored, and both ways of saving a model to a stream write its records too.
 */
#include "Persist.h"

#include "Model.h"
#include "ModelStream.h"
#include "StreamIO.h"
#include "Table.h"
#include "TvqFile.h"

namespace tvqe {

ModelPersist::ModelPersist(Model *model)
    : m_keep(model)
    , m_model(model)
{}
ModelPersist::~ModelPersist() = default;

void ModelPersist::loadFromStream(IStream *stream, bool, bool)
{
    stream::loadModel(*m_model, stream::readBlock(stream));
}

void ModelPersist::saveStateToStream(IStream *stream, bool)
{
    stream::writeBlock(stream, stream::saveModel(*m_model, true));
}

void ModelPersist::saveToStream(IStream *stream, bool, int)
{
    stream::writeBlock(stream, stream::saveModel(*m_model, true));
}

void ModelPersist::loadFromFile(const QString &path, bool, bool)
{
    tvqfile::load(*m_model, path);
}

void ModelPersist::saveToFile(const QString &path, bool, bool)
{
    tvqfile::save(*m_model, path);
}

void ModelPersist::saveToFileReporting(const QString &path, ITVQProgressSink *progress)
{
    tvqfile::save(*m_model, path, [progress](int done, int total) {
        // The sink may be null; the save then runs the same way and reports nothing.
        if (progress)
            progress->progress(done, total);
    });
}

TableStreamPersist::TableStreamPersist(Table *table)
    : m_keep(table)
    , m_table(table)
{}
TableStreamPersist::~TableStreamPersist() = default;

void TableStreamPersist::loadFromStream(IStream *stream, bool)
{
    stream::loadTable(*m_table, stream::readBlock(stream));
}

void TableStreamPersist::saveToStream(IStream *stream, bool, bool)
{
    // saveTable's block already starts with its own length, so it goes out as it is, without
    // writeBlock around it.
    stream::writeAll(stream, stream::saveTable(*m_table));
}

} // namespace tvqe
