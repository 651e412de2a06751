// Brings an opened project database up to the program's schema: the template's tables and
// fields merged in, the versions stamped.
#pragma once

#include "TVQModel.h"

#include <QVersionNumber>

class DLXProject;
class TVQDatabase;
class TVQTable;

// True when the database was upgraded; throws XKQException ("Upgrade failure:...") on failure.
bool checkProjectDatabase(DLXProject *project);
// Merges the schema of the source's database "DB" into the target's; answers the target.
TVQModel upgradeModelSchema(const TVQModel &source, const TVQModel &target);

// The program version that last upgraded or created the database, read as the dotted version
// it is ("2.0", "1.9.5"; trailing zeros do not count); empty when absent, 0 when not a version,
// so an absent version is below every other (an empty model has none).
QVersionNumber projectProductVersion(const TVQModel &model);
int projectRevision(const TVQModel &model); // -1 when absent or the model is empty
void setProductVersion(const TVQModel &model, const QVersionNumber &version);
void setRevision(const TVQModel &model, int revision);
// The template database's "Revision", read once a run; -1 (not yet known, read again at the next
// call) when it cannot be read.
int templateRevision();
// The "Revision" of the template file at path: its value read base 10 (0 when it is no number),
// or -1 when the file or the definition is missing.
int readTemplateRevision(const QString &path);
