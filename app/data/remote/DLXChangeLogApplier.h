// Replays a change log on a record model in the entries' order: inserts make records with the
// entry's object id, updates and deletes find theirs by it. The first entry that does not fit
// the model (a missing table, record or field, an id already taken) throws XKQException; the
// caller discards the model then, so a failed replay writes nothing.
#pragma once

class DLXChangelog;
class TVQModel;

void applyChangelog(const DLXChangelog &changelog, const TVQModel &model);
