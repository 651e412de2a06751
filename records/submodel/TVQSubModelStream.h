// The compact byte form of a sub-model definition: no header and no version, always the current
// content; an inherited field carries only its used properties. Little-endian integers, GBK texts.
#pragma once

class CTVQSubModelInfo;
class QIODevice;

namespace tvqsubmodel {

void writeDefinitionStream(QIODevice *device, const CTVQSubModelInfo &info);
// Every count and length is bounded by the bytes left; a stream that breaks the bound or ends
// early raises, keeping what was read until then.
void readDefinitionStream(QIODevice *device, CTVQSubModelInfo &info);

} // namespace tvqsubmodel
