// The project window's way to add a model to the project: a model package or IFC file picked
// by the user, imported by the central processing unit's operation 257.
#pragma once

class DLXProject;
class QWidget;

// Asks for the file (through the file picker seam) and imports it; nothing when none is picked.
void addModelFile(QWidget *parent, DLXProject *project);
