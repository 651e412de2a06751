// The project's import rules as the importer plug-in takes them for one kind of IFC file, and
// the IFC code names of the project.
#pragma once

#include <intaker/Intaker.h>

#include <QString>

class DLXProject;

// The EDO, element and quantity rules, element type names and systems of the kind (1 MagiCAD,
// 2 Revit, 3 Tekla).
void gatherIfcImportRules(DLXProject &project, int kind, IntakerConversionParameters &rules);

// The project's "IFCCode2Name.TVQ"; the program folder's template when the project has none,
// with warning() called once. Throws XKQException when neither loads.
void gatherIfcCodeNames(DLXProject &project, IntakerConversionParameters &rules,
                        void (*warning)(const QString &));
