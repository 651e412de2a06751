// The one way a user adds a model to the project, from the model browser's "Import Model" and
// the project information module's "Add Model" alike: a model package or IFC file picked in the
// folder last used, imported by the central processing unit's operation 257 into the project's
// first model file group, named after the file. A file named as a model file of the project may
// instead become that model file's new revision, as the user answers.
#pragma once

#include <QString>

class DLXProject;
class QWidget;

// Asks for the file (through the file picker seam) and imports it; nothing when none is picked.
// A project without a model file group is told so and asked nothing.
void addModelFile(QWidget *parent, DLXProject *project);

// The folder the model file pickers start in: the one a model was last picked from, else the
// user's documents folder.
QString modelPickerFolder();
