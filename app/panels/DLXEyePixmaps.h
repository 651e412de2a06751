// The eye symbols of the tree rows (shown, partly shown, hidden; on a plain or a selected row),
// loaded once from the tool-bar pictures.
#pragma once

#include <QPixmap>

const QPixmap &eyePixmap(int checkState, bool selectedRow);
