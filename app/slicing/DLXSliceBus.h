// Sends one bus command of the slicing to a module's dispatcher, synchronously; nothing without
// a dispatcher.
#pragma once

#include <QtGlobal>

#include <vector>

class DLXUIEventDispatcher;

void sendSliceBusCommand(DLXUIEventDispatcher *dispatcher, int commandId,
                         std::vector<quint64> params = {});
