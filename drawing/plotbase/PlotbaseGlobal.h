/*
 * Marks symbols as exported when PLOTBASE_LIBRARY is defined, otherwise imported.
 */
#pragma once

#include <QtCore/qglobal.h>

#if defined(PLOTBASE_LIBRARY)
#define PLOTBASE_EXPORT Q_DECL_EXPORT
#else
#define PLOTBASE_EXPORT Q_DECL_IMPORT
#endif
