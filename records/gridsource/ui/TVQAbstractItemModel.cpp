/*
 * Constructs the model over a private object that adds nothing to its base's.
 */
#include "TVQAbstractItemModel.h"

#include "TVQAbstractItemModel_p.h"

TVQAbstractItemModel::TVQAbstractItemModel(QObject *parent)
    : CorvaneAbstractItemModel(new TVQAbstractItemModelPrivate, parent)
{}

TVQAbstractItemModel::~TVQAbstractItemModel() = default;
