#pragma once

#include <QString>

namespace vmk {

enum class SpecialFolder {
    CommonDocuments, // documents shared by the machine's users
    Personal,        // the user's documents
    AppData          // the root under which programs keep per-user settings
};

// The folder in native form without a trailing delimiter; empty when the system has none.
QString specialFolder(SpecialFolder folder);
// The folder named by a Windows shell-folder registry value ("Personal", "AppData",
// "Common Documents"); empty for a name it does not know.
QString shellFolder(const QString &registryKey, const QString &valueName);
// Where the program writes its own files: LOFTWISE_DATA_DIR when set, else the per-user
// application data folder.
QString userDataFolder();

} // namespace vmk
