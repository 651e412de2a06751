// The windows of one model file that the model browser offers on a model file's row, made by
// the library that registers them: the update-model dialog (optionally with the new file picked
// already) and the revision window. Without a registration the entries do nothing.
#pragma once

#include <QString>

#include <functional>

class DLXProject;
class QWidget;

struct DLXModelFileWindows
{
    // Runs the update-model dialog of the model file, its file picker starting in startFolder;
    // pickedFile, when not empty, is the new file already chosen.
    std::function<void(QWidget *owner, DLXProject *project, quint64 modelFileId,
                       const QString &startFolder, const QString &pickedFile)>
        updateModel;
    // Shows the revisions of the model file in the owner's revision window.
    std::function<void(QWidget *owner, DLXProject *project, quint64 modelFileId)> showRevisions;
};

// Replaces the registered windows for the whole run (tests put their own).
void registerModelFileWindows(DLXModelFileWindows windows);
const DLXModelFileWindows &modelFileWindows();
