// The reminder shown before buildings and floors are added, while the user has not switched it
// off in the system database.
#pragma once

class QWidget;

void showNewFloorPrompt(QWidget *parent);
