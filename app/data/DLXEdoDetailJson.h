// The JSON text in which the data server sends an EDO's detail list: an array of objects whose
// member names are those of the detail kind (properties "Name", "DisplayName", ...; quantities
// "Code", "Quantity", ...; rebar details "bar_num", "level", ...).
#pragma once

#include <QString>
#include <QVector>

#include <vector>

class DLXEdoDetailInfo;

QString edoDetailsToJson(const QVector<DLXEdoDetailInfo *> &details, int kind);
// Appends a new value per array element, read with jsoncpp (comments allowed; its conversions
// between numbers and flags; a missing member or one of a type that does not convert reads as
// empty); a text that is no JSON array or a kind other than 1-3 appends nothing. Values get the
// EDO id and, for properties, the element type id.
void appendEdoDetailsFromJson(const QString &json, int kind, quint64 edoId, int elementTypeId,
                              std::vector<DLXEdoDetailInfo *> *out);
