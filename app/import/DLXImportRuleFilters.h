// The record filters of the import rule grids, built from numbers only.
#pragma once

#include <QString>
#include <QVector>

// "(Field = v1)or(Field = v2)..." of the values; the filter of whenEmpty when there is none.
QString orFilter(const QString &field, const QVector<qint64> &values, qint64 whenEmpty);

// The specialties of a model type's SpecialtyIDList ("6,7,8"): split at "," keeping empty parts,
// each part a 32-bit number (0 when it is none), joined as orFilter joins them.
QString specialtyFilter(const QString &specialtyIdList);
// The same with 64-bit unsigned parts and a blank after each "or", as the quantity rule page
// writes it.
QString quantitySpecialtyFilter(const QString &specialtyIdList);
