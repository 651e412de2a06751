// A site model built in code for the data source tests: buildings, their floors and the floors'
// elements (64-bit keys whose low 32 bits repeat), a level tree, a property table with its
// options, and records whose keys are null.
#pragma once

#include "TestModel.h"

#include <ostream>

class TVQDataSource;

namespace sitemodel {

// Operating model, database "DB":
//   Building(ID pk uint64, Name)             B1, B2 (ids 0x1'00000001 and 0x2'00000001)
//   Floor(ID pk uint64, BuildingID fk, Name) F1, F2 in B1; F3 in B2; FX without building
//   Element(ID pk uint64, FloorID fk, Name)  E1, E2 on F1; E3 on F3; EN without floor
//   Level(ID pk uint64, ParentID fk Level, Name)  L1 > (L1a > L1a1, L1b); L2
//   Settings (property table, ID pk int, Name) S
//   Option(ID pk int, SettingsID fk, Name)   O1, O2
TVQModel build();

// Every row of the data source, one a line, indented two blanks a level: "Table:Name".
QString printRows(const TVQDataSource &source);

// A record appended to the table with its name, key and master key (0: none, null).
TVQRecord add(const TVQTable &table, const QString &name, quint64 id = 0,
              const char *masterField = nullptr, quint64 masterId = 0);

} // namespace sitemodel

// Texts in failure messages as text.
inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

inline void PrintTo(const QStringList &texts, std::ostream *os)
{
    PrintTo(texts.join(QLatin1Char('|')), os);
}
