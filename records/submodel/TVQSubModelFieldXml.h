// The "c:FieldInfos" collection of a sub-model table: read in every format version, written in
// the current one. An inherited field stores only the properties it uses; fields that differ only
// in their names are written once with the names joined by ";".
#pragma once

#include <QDomElement>

class TVQSubModelFieldInfo;
class TVQSubModelFieldInfos;

namespace tvqsubmodel {

void writeFieldInfos(QDomElement &collection, const TVQSubModelFieldInfos &fields);
void readFieldInfos(const QDomElement &collection, TVQSubModelFieldInfos &fields, unsigned version);
void writeFieldInfo(QDomElement &element, const TVQSubModelFieldInfo &field);
void readFieldInfo(const QDomElement &element, TVQSubModelFieldInfo &field, unsigned version);

} // namespace tvqsubmodel
