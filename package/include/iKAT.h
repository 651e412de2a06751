/*
 * Corvane.BIM.iKAT: the model package library.
 *
 * A caller builds a model in memory through the iw* calls and saves it as a ".ikat" package.
 * Every call reports failure through its result and one process-wide last error, read with
 * iGetLastError. Texts are NUL-terminated UTF-16; a null text counts as the empty text.
 * Handles are opaque; a handle of the wrong kind or of a destroyed entity is refused with
 * error 5 instead of being used.
 */
#ifndef IKAT_H
#define IKAT_H

#include <stdbool.h>
#include <stdint.h>
#ifndef __cplusplus
#include <uchar.h>
#endif

#if defined(IKAT_BUILDING_LIBRARY)
#define IKAT_API __attribute__((visibility("default")))
#else
#define IKAT_API
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* Handle of a model or of one of its entities. */
typedef struct _IW_STRUCT _IW_STRUCT;

/* Size of the buffer iGetLastError fills: 1023 characters and the terminating NUL. */
#define IKAT_LAST_ERROR_CAPACITY 1024

/* Error codes of the last error. */
enum {
    IKAT_ERR_TEMP_FILE = 1,
    IKAT_ERR_TRADE_EXISTS = 2,
    IKAT_ERR_TRADE_MISSING = 3,
    IKAT_ERR_TYPE_EXISTS = 4,
    IKAT_ERR_INVALID_ARGUMENT = 5,
    IKAT_ERR_OTHER_MODEL = 6,
    IKAT_ERR_GEO_WRITE = 8,
    IKAT_ERR_GEO_SEEK = 9,
    IKAT_ERR_MODEL_NOT_INITIALIZED = 10,
    IKAT_ERR_GEO_TEMP_WRITE = 11,
    IKAT_ERR_GEO_ID_EXISTS = 12,
    IKAT_ERR_ARCHIVE_ADD = 14,
    IKAT_ERR_COPY_REWIND = 16,
    IKAT_ERR_COPY_READ = 17,
    IKAT_ERR_COPY_WRITE = 18,
    IKAT_ERR_COPY_FLUSH = 19,
    IKAT_ERR_DELETE_FILE = 20,
    IKAT_ERR_DATABASE = 1000
};

/* Copies the last error message into buffer (IKAT_LAST_ERROR_CAPACITY characters) and returns
   the last error code. Changes nothing. */
IKAT_API int32_t iGetLastError(char16_t *buffer);

/* Model */
IKAT_API _IW_STRUCT *iwInitializeModel(void);
IKAT_API void iwDestroyModel(_IW_STRUCT *model);

/* Catalogue additions */
IKAT_API bool iwRegisterElementTrade(_IW_STRUCT *model, int32_t tradeId, const char16_t *name,
                                     const char16_t *displayName);
IKAT_API bool iwRegisterElementType(_IW_STRUCT *model, int32_t typeId, const char16_t *name,
                                    const char16_t *displayName, const char16_t *category,
                                    int32_t tradeId);

/* Entities: each returns the new entity's handle, null with error 5 for a bad model handle. */
IKAT_API _IW_STRUCT *iwCreateFloorGroup(_IW_STRUCT *model);
IKAT_API _IW_STRUCT *iwCreateFloor(_IW_STRUCT *model);
IKAT_API _IW_STRUCT *iwCreateSourceFile(_IW_STRUCT *model);
IKAT_API _IW_STRUCT *iwCreateElement(_IW_STRUCT *model);
IKAT_API _IW_STRUCT *iwCreateEDO(_IW_STRUCT *model);
IKAT_API _IW_STRUCT *iwCreateCost(_IW_STRUCT *model);
IKAT_API _IW_STRUCT *iwCreateBar(_IW_STRUCT *model);

/* Setters. A null entity reference clears the reference. */
IKAT_API void iwSourceFileSet(_IW_STRUCT *sourceFile, const char16_t *name);
IKAT_API bool iwFloorGroupSet(_IW_STRUCT *floorGroup, const char16_t *name, _IW_STRUCT *parent);
IKAT_API void iwFloorSet(_IW_STRUCT *floor, const char16_t *name, int32_t floorIndex,
                         double structuralElevation, double architecturalElevation, double height,
                         bool isFirstFloor, _IW_STRUCT *floorGroup);
IKAT_API void iwElementSet(_IW_STRUCT *element, const char16_t *name, const char16_t *modelKey,
                           int32_t elementType, _IW_STRUCT *floor, _IW_STRUCT *sourceFile);
IKAT_API void iwEDOSet(_IW_STRUCT *edo, const char16_t *name, const char16_t *modelKey,
                       int32_t elementType, _IW_STRUCT *floor, _IW_STRUCT *parent,
                       _IW_STRUCT *sourceFile);
IKAT_API void iwEDOSetParent(_IW_STRUCT *edo, _IW_STRUCT *parent);
IKAT_API void iwCostSet(_IW_STRUCT *cost, int32_t type, const char16_t *code, const char16_t *name,
                        const char16_t *unit, const char16_t *spec, double rate, double coefficient,
                        double usage, _IW_STRUCT *parent, _IW_STRUCT *sourceFile);
IKAT_API void iwBarSet(_IW_STRUCT *bar, const char16_t *barNum, int32_t level, double barDiam,
                       const char16_t *expr, const char16_t *formula, int32_t length, int32_t count,
                       const char16_t *countExpr, int32_t joint, const char16_t *jointExpr,
                       double wastage, bool isHoop, const char16_t *params, const char16_t *scpj,
                       const char16_t *amountInfo, int32_t type, int32_t barLb, bool isNmBar,
                       double unitWeight, double totalWeight, const char16_t *exprExplain,
                       int32_t jointType, const char16_t *picturePath, _IW_STRUCT *edo,
                       _IW_STRUCT *sourceFile);

/* Properties and quantities */
IKAT_API void iwElementSetAttribute(_IW_STRUCT *element, const char16_t *name,
                                    const char16_t *displayName, const char16_t *displayCategory,
                                    int32_t valueType, const char16_t *value, bool isDisplay,
                                    int32_t orderNum);
IKAT_API void iwEDOSetAttribute(_IW_STRUCT *edo, const char16_t *name, const char16_t *displayName,
                                const char16_t *displayCategory, int32_t valueType,
                                const char16_t *value, const char16_t *displayValue, bool isDisplay,
                                int32_t orderNum);
IKAT_API void iwEDOSetQuantity(_IW_STRUCT *edo, const char16_t *code, const char16_t *description,
                               double quantity, const char16_t *unit, int32_t quantityType,
                               const char16_t *expression, bool firstList);

/* Links and extension data */
IKAT_API bool iwAddElementEDO(_IW_STRUCT *element, _IW_STRUCT *edo);
IKAT_API bool iwAddElementCost(_IW_STRUCT *element, _IW_STRUCT *cost,
                               const char16_t *quantityExpression);
IKAT_API bool iwSetExtensionData(_IW_STRUCT *entity, const char16_t *key, const char16_t *value);

/* Geometry. Matrices are 16 doubles, row-major, translation in elements 12 to 14. */
IKAT_API bool iwEDOSetGeometry(_IW_STRUCT *edo, const uint8_t *blob, int32_t length,
                               const double matrix[16]);
IKAT_API uint32_t iwEDOSetGeometryWithOutAnalyseSameBody(_IW_STRUCT *edo, const uint8_t *data,
                                                         int32_t length, const double matrix[16]);
/* Returns the stored body's length, 0 when no body has that id. */
IKAT_API int32_t iwEDOSetGeometryRef(_IW_STRUCT *edo, uint32_t bodyId, const double matrix[16]);

/* Saves the model as a package (".ikat" is appended when the path lacks it). */
IKAT_API bool iwModelSaveToFile(_IW_STRUCT *model, const char16_t *path);

#ifdef __cplusplus
} /* extern "C" */

/* These two are exported under C++ names that carry their parameter types. */
IKAT_API void iwEDOSetBarGeometry(_IW_STRUCT *edo, const unsigned char *data, uint32_t length);
IKAT_API uint64_t iwAddTextureFileName(_IW_STRUCT *entity, const char16_t *path);
#endif

#endif /* IKAT_H */
