// A project of two model files made in code in its folder, as an import leaves one, and the
// damage a file of it may meet; for the tests that open damaged project files and for the seeds
// of the project-file fuzz target.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

namespace datatest {

struct TwoModelProject
{
    static constexpr quint64 kBuilding = 8101, kFloor = 8201;
    static constexpr quint64 kTowerFile = 8301, kAnnexFile = 8302;
    static constexpr quint64 kTowerChunk = 8401, kAnnexChunk = 8402;
    static constexpr int kPropertiesPerEdo = 4;
    static constexpr int kQuantitiesPerEdo = 2;

    quint64 projectId = 0;
    QList<quint64> towerEdos;
    QList<quint64> annexEdos;

    QString folder() const;
    // Relative to the folder.
    static QString detailStoreName();
    static QString chunkName(quint64 chunkId);
};

// Makes the project through the data proxy and saves it to its folder: a building with one
// floor and the model files "Tower" and "Annex", each with one revision whose chunk file holds
// edosPerModel EDOs of a box body of their own, and each EDO's properties and bill-of-quantities
// quantities in the detail store.
TwoModelProject writeTwoModelProject(quint64 projectId, int edosPerModel);

// A file's bytes damaged as files are met damaged. Flips and noise follow the seed, the same
// in every run.
QByteArray cutTo(const QByteArray &bytes, qint64 size);
QByteArray zeroed(const QByteArray &bytes, qint64 at, qint64 length);
QByteArray flipped(const QByteArray &bytes, int count, quint32 seed, qint64 from = 0);
QByteArray noise(qint64 size, quint32 seed);

} // namespace datatest
