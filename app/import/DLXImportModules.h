// Makes the modules of this library known to the program: the project information module under
// its module code "ProjectInfo", the model import operations, and the update-model dialog and
// revision window as the model file windows the model browser offers. Called once by the program's start-up (a static initialiser
// would not survive static linking).
#pragma once

void registerImportModules();
