// The records the record grid tests show through Project.RGF: one table per record setting.
#pragma once

#include "TVQTable.h"
#include "TVQView.h"
#include "TestModel.h"

namespace gridsource {

// Project(ID pk, Name, Secret), Item(ID pk, Name, Qty, Due), Note(ID pk, Text) with the
// project "Tower" (secret "abc") and the note "Phase one"; the item table starts empty.
struct RecordGridModel
{
    TVQModel model = buildModel();
    TVQTable projects = table("Project");
    TVQTable items = table("Item");
    TVQTable notes = table("Note");

    RecordGridModel();
    static TVQModel buildModel();
    TVQTable table(const char *name) const;
    static TVQRecord add(TVQTable &table, const char *field, const QString &value);
    // One view per record setting, in the setting's order.
    QVector<TVQView> views() const;
};

} // namespace gridsource
