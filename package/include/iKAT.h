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
/* iwEDOSetGeometry with the same-body intake on a thread beside the caller's: the call keeps a
   copy of the blob and returns; the EDO has the bodies, in the order of the calls, by the next
   geometry call or save of its model. False only for invalid arguments; a malformed blob adds
   no body, as a failed iwEDOSetGeometry. */
IKAT_API bool iwEDOQueueGeometry(_IW_STRUCT *edo, const uint8_t *blob, int32_t length,
                                 const double matrix[16]);
/* Stores the data as one body, not analysed, under the model's next body id, which only a body
   stored uses up. Returns that id (its low 32 bits), 0 on failure. */
IKAT_API uint32_t iwEDOSetGeometryWithOutAnalyseSameBody(_IW_STRUCT *edo, const uint8_t *data,
                                                         int32_t length, const double matrix[16]);
/* Returns the stored body's length, 0 when no body has that id. */
IKAT_API int32_t iwEDOSetGeometryRef(_IW_STRUCT *edo, uint32_t bodyId, const double matrix[16]);

/* Saves the model as a package (".ikat" is appended when the path lacks it). */
IKAT_API bool iwModelSaveToFile(_IW_STRUCT *model, const char16_t *path);

/* ---- Reading packages ---- */

typedef struct IRPackage IRPackage;
typedef struct IRIterator IRIterator;
typedef struct IRGeoFile IRGeoFile;

/* Progress of irOpenModel: (percent, always 0). */
typedef void (*IRProgress)(int percent, int reserved);

/* Iterator kinds: the table each one walks and the call that reads its rows. */
enum {
    IR_FLOOR_GROUP = 0,      /* irGetFloorGroup */
    IR_FLOOR = 1,            /* irGetFloor */
    IR_ELEMENT = 2,          /* irGetElement */
    IR_EDO = 3,              /* irGetEDO */
    IR_BAR = 4,              /* irGetBar */
    IR_COST = 5,             /* irGetCost */
    IR_ELEMENT_PROPERTY = 6, /* irGetElementAttribute */
    IR_EDO_PROPERTY = 7,     /* irGetEDOAttribute */
    IR_EDO_QUANTITY = 8,     /* irGetEDOQuantity */
    IR_EXTENSION_DATA = 9,   /* irGetExtensionData */
    IR_ELEMENT_COST = 10,    /* irGetElementCost */
    IR_ELEMENT_EDO = 11,     /* irGetElementEDO */
    IR_SOURCE_FILE = 12,     /* irGetSourceFile */
    IR_TRADE = 13,           /* irGetElementTrade */
    IR_ELEMENT_TYPE = 14,    /* irGetElementType */
    IR_FILE_FLOOR_TRADE = 15 /* irGetFileFloorTrade */
};

/* Results of the row readers. */
enum { IR_ROW = 0, IR_END = 1, IR_FAILED = 2 };

/* Opens a package, extracting its geometry and texture files into extractFolder (a new
   temporary folder when null). Null with the last error set when the package is refused. */
IKAT_API IRPackage *irOpenModel(const char16_t *packagePath, const char16_t *extractFolder,
                                IRProgress progress);
/* Fails (error 1000) while iterators of the package are alive. */
IKAT_API bool irCloseModel(IRPackage *package);
IKAT_API IRIterator *irCreateIterator(IRPackage *package, int32_t kind);
IKAT_API int32_t irGetDataCount(IRIterator *iterator);
IKAT_API bool irDestroyIterator(IRIterator *iterator);
/* Paths of the extracted geo and rebar geometry files of a source file, null when absent. */
IKAT_API const char16_t *irGetGeoFilename(IRPackage *package, uint64_t sourceFileId);
IKAT_API const char16_t *irGetBarGeoFilename(IRPackage *package, uint64_t sourceFileId);

/* Row readers: IR_ROW with the row in the out-parameters (any of which may be null), IR_END
   after the last row, IR_FAILED on an error. Texts stay valid until the next read on the
   same iterator. */
IKAT_API int32_t irGetFloorGroup(IRIterator *it, uint64_t *id, const char16_t **name,
                                 uint64_t *parentId);
IKAT_API int32_t irGetFloor(IRIterator *it, uint64_t *id, const char16_t **name,
                            int32_t *floorIndex, double *structuralElevation,
                            double *architecturalElevation, double *height, bool *isFirstFloor,
                            uint64_t *groupId);
IKAT_API int32_t irGetElement(IRIterator *it, uint64_t *id, const char16_t **name,
                              const char16_t **modelKey, int32_t *elementType, uint64_t *floorId,
                              uint64_t *sourceFileId);
IKAT_API int32_t irGetEDO(IRIterator *it, uint64_t *id, const char16_t **name,
                          const char16_t **modelKey, int32_t *elementType, uint64_t *floorId,
                          uint64_t *parentId, uint64_t *sourceFileId);
/* The picture path stays valid until the next irGetBar on the package. */
IKAT_API int32_t irGetBar(IRIterator *it, uint64_t *id, const char16_t **barNum, int32_t *level,
                          double *barDiam, const char16_t **expr, const char16_t **formula,
                          int32_t *length, int32_t *count, const char16_t **countExpr,
                          int32_t *joint, const char16_t **jointExpr, double *wastage, bool *isHoop,
                          const char16_t **params, const char16_t **scpj,
                          const char16_t **amountInfo, int32_t *type, int32_t *barLb, bool *isNmBar,
                          double *unitWeight, double *totalWeight, const char16_t **exprExplain,
                          int32_t *jointType, const char16_t **picturePath, uint64_t *edoId,
                          uint64_t *sourceFileId);
IKAT_API int32_t irGetCost(IRIterator *it, uint64_t *id, int32_t *type, const char16_t **code,
                           const char16_t **name, const char16_t **unit, const char16_t **spec,
                           double *rate, double *coefficient, double *usage, uint64_t *parentId,
                           uint64_t *sourceFileId);
IKAT_API int32_t irGetElementAttribute(IRIterator *it, uint64_t *elementId, const char16_t **name,
                                       const char16_t **displayName,
                                       const char16_t **displayCategory, int32_t *valueType,
                                       const char16_t **value, bool *isDisplay, int32_t *orderNum);
/* The display value is null for packages of the older layout. */
IKAT_API int32_t irGetEDOAttribute(IRIterator *it, uint64_t *edoId, const char16_t **name,
                                   const char16_t **displayName, const char16_t **displayCategory,
                                   int32_t *valueType, const char16_t **value,
                                   const char16_t **displayValue, bool *isDisplay,
                                   int32_t *orderNum);
/* unusedQuantityType is never written: the package does not keep that value. */
IKAT_API int32_t irGetEDOQuantity(IRIterator *it, uint64_t *edoId, const char16_t **code,
                                  const char16_t **description, double *quantity,
                                  const char16_t **unit, int32_t *unusedQuantityType,
                                  const char16_t **expression, bool *firstList);
IKAT_API int32_t irGetExtensionData(IRIterator *it, uint64_t *entityId, const char16_t **key,
                                    const char16_t **value);
IKAT_API int32_t irGetElementEDO(IRIterator *it, uint64_t *elementId, uint64_t *edoId);
IKAT_API int32_t irGetElementCost(IRIterator *it, uint64_t *elementId, uint64_t *costId,
                                  const char16_t **quantityExpression);
IKAT_API int32_t irGetSourceFile(IRIterator *it, uint64_t *id, const char16_t **name);
IKAT_API int32_t irGetElementTrade(IRIterator *it, int32_t *id, const char16_t **name,
                                   const char16_t **displayName);
IKAT_API int32_t irGetElementType(IRIterator *it, int32_t *id, const char16_t **name,
                                  const char16_t **displayName, const char16_t **category,
                                  int32_t *tradeId);
IKAT_API int32_t irGetFileFloorTrade(IRIterator *it, uint64_t *fileId, uint64_t *floorId,
                                     int32_t *trade);

/* ---- Package geo files ---- */

/* Opens for reading and writing back a remapped floor table. */
IKAT_API IRGeoFile *irGeoOpenFile(const char16_t *path);
IKAT_API IRGeoFile *irGeoOpenFileRO(const char16_t *path);
IKAT_API bool irGeoCloseFile(IRGeoFile *reader);
IKAT_API bool irGeoGetSummaryInfo(IRGeoFile *reader, int32_t *version, int32_t *edoCount,
                                  int64_t *edoSectionSize, int32_t *bodyCount,
                                  int64_t *geometryDataSize, int32_t *floorCount,
                                  int64_t *edoSectionStart, int64_t *geometryDataStart);
IKAT_API bool irGeoGetFloorCount(IRGeoFile *reader, int32_t *count);
IKAT_API bool irGeoGetFloor(IRGeoFile *reader, uint32_t index, uint64_t *floorId, uint64_t *offset,
                            int32_t *edoCount);
IKAT_API bool irGeoSeekToReadEDOByFloorIndex(IRGeoFile *reader, uint32_t index);
IKAT_API bool irGeoSeekToReadEDO(IRGeoFile *reader);
IKAT_API bool irGeoReadEDO(IRGeoFile *reader, uint64_t *edoId, uint64_t *parentId,
                           int32_t *elementType, uint64_t *floorId, uint32_t *instanceCount,
                           uint64_t *instancePosition);
IKAT_API bool irGeoSetMapFileFloor2ProjectFloor(IRGeoFile *reader, uint64_t fileFloorId,
                                                uint64_t projectFloorId);

#ifdef __cplusplus
} /* extern "C" */

/* These two are exported under C++ names that carry their parameter types. */
IKAT_API void iwEDOSetBarGeometry(_IW_STRUCT *edo, const unsigned char *data, uint32_t length);
IKAT_API uint64_t iwAddTextureFileName(_IW_STRUCT *entity, const char16_t *path);
#endif

#endif /* IKAT_H */
