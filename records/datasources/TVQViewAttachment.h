// Registering a data source with the engine views it shows, once each, and leaving them again.
#pragma once

#include "TVQView.h"

#include <QVector>

class TVQViewNode;

// Adds the observer to the observer list of every node's view that does not hold it yet and
// remembers those views in attached.
void attachViewObserver(ITVQViewObserver *observer, const QVector<TVQViewNode *> &nodes,
                        QVector<TVQView> &attached);
// Removes the observer from the remembered views and forgets them.
void detachViewObserver(ITVQViewObserver *observer, QVector<TVQView> &attached);
