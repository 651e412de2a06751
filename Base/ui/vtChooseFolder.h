// The utility library's folder chooser, through the dialog seam that tests answer.
#pragma once

#include "Utility/vtString.h"

#include <string>

class QWidget;

namespace vtutil {

// The chosen folder, or empty when the user cancels.
vtString chooseFolder(QWidget *owner);
void chooseFolder(QWidget *owner, std::u16string &path);

} // namespace vtutil
