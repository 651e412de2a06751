// Stepweave: the IFC engine's C interface.
//
// Every handle is reference-counted and carries one reference for its receiver, who gives it back
// with Stepweave_CloseHandle. Handles drawn from a document keep that document alive. A null
// handle gives 0, -1, null, false or 0.0. Texts are zero-terminated UTF-8.
//
// Text results come in two forms: the original one writes into a buffer that must hold the whole
// text, and the bounded "N" form takes the buffer's capacity, writes at most capacity-1 bytes plus
// a terminating zero and returns the full length (a null buffer only asks the length).
#ifndef STEPWEAVE_STEPWEAVE_H
#define STEPWEAVE_STEPWEAVE_H

#include <stddef.h>

#if defined(_WIN32)
#define STEPWEAVE_API __declspec(dllexport)
#else
#define STEPWEAVE_API __attribute__((visibility("default")))
#endif

#ifdef __cplusplus
extern "C" {
#endif

typedef void *StepweaveHandle;

/* Receives each syntax message of an open, formatted as "-- line L col C: text". */
typedef void (*StepweaveDiagnosticFn)(void *user, const char *message);

/* Value kinds of attributes and list items. */
enum {
    STEPWEAVE_KIND_NONE = 0,
    STEPWEAVE_KIND_INTEGER = 1,
    STEPWEAVE_KIND_REAL = 2,
    STEPWEAVE_KIND_STRING = 3,
    STEPWEAVE_KIND_LIST = 4,
    STEPWEAVE_KIND_ENTITY = 5,
    STEPWEAVE_KIND_ENUMERATION = 6
};

/* Server and documents. */
STEPWEAVE_API StepweaveHandle Stepweave_CreateServer(void);
STEPWEAVE_API StepweaveHandle CreateIfcSvr(void);
/* Documents opened through this server report their syntax messages to fn (null: none). */
STEPWEAVE_API void IfcSvr_SetDiagnostics(StepweaveHandle server, StepweaveDiagnosticFn fn,
                                         void *user);
/* Null on failure; Stepweave_GetLastError then tells why. */
STEPWEAVE_API StepweaveHandle IfcSvr_OpenDocument(StepweaveHandle server, const char *path);
STEPWEAVE_API StepweaveHandle OpenDocument(StepweaveHandle server, const char *path);
/* Reads an exchange file held in memory (size bytes, need not be zero-terminated). */
STEPWEAVE_API StepweaveHandle IfcSvr_OpenDocumentFromMemory(StepweaveHandle server,
                                                            const char *data, size_t size);
/* The reason of this thread's last failed open; returns its length. */
STEPWEAVE_API int Stepweave_GetLastError(char *buffer, int capacity);
/* The engine reads IFC2X3 files only: when this thread's last open refused a file because its
   header names another schema, that schema as the header names it ("IFC4"; several joined by
   ", "), in the bounded text form; empty after any other outcome. */
STEPWEAVE_API int Stepweave_GetLastUnreadSchema(char *buffer, int capacity);

STEPWEAVE_API StepweaveHandle IfcDocument_FindEntities(StepweaveHandle document,
                                                       const char *typeName);
STEPWEAVE_API StepweaveHandle FindEntities(StepweaveHandle document, const char *typeName);
STEPWEAVE_API StepweaveHandle IfcDocument_FindEntityByID(StepweaveHandle document, int id);
STEPWEAVE_API StepweaveHandle FindEntityByID(StepweaveHandle document, int id);
STEPWEAVE_API int IfcDocument_GetHeaderParameter(StepweaveHandle document, const char *entity,
                                                 const char *key, char *buffer);
STEPWEAVE_API int IfcDocument_GetHeaderParameterN(StepweaveHandle document, const char *entity,
                                                  const char *key, char *buffer, int capacity);

/* Entity lists. An index outside 0..count-1 gives null. */
STEPWEAVE_API int IfcEntities_GetCount(StepweaveHandle list);
STEPWEAVE_API int GetEntityCount(StepweaveHandle list);
STEPWEAVE_API StepweaveHandle IfcEntities_GetEntityByIndex(StepweaveHandle list, int index);
STEPWEAVE_API StepweaveHandle GetEntityByIndex(StepweaveHandle list, int index);

/* Entities. */
STEPWEAVE_API int IfcEntity_GetId(StepweaveHandle entity);
STEPWEAVE_API int EntityId(StepweaveHandle entity);
STEPWEAVE_API int IfcEntity_GetType(StepweaveHandle entity, char *buffer);
STEPWEAVE_API int EntityType(StepweaveHandle entity, char *buffer);
STEPWEAVE_API int IfcEntity_GetTypeN(StepweaveHandle entity, char *buffer, int capacity);
STEPWEAVE_API bool IfcEntity_InstanceOf(StepweaveHandle entity, const char *typeName);
STEPWEAVE_API bool EntityInstanceOf(StepweaveHandle entity, const char *typeName);
/* What IfcEntity_InstanceOf answers for an entity of type typeName, without an entity: for a
   caller that kept the type names of a document it let go. */
STEPWEAVE_API bool Stepweave_IsTypeOf(const char *typeName, const char *wanted);
STEPWEAVE_API int IfcEntity_GetAttributeCount(StepweaveHandle entity);
STEPWEAVE_API int EntityAttributeCount(StepweaveHandle entity);
STEPWEAVE_API StepweaveHandle IfcEntity_GetAttributeByIndex(StepweaveHandle entity, int index);
STEPWEAVE_API StepweaveHandle EntityAttributeByIndex(StepweaveHandle entity, int index);
STEPWEAVE_API StepweaveHandle IfcEntity_GetAttributeByName(StepweaveHandle entity,
                                                           const char *name);
STEPWEAVE_API StepweaveHandle EntityAttributeByName(StepweaveHandle entity, const char *name);

/* Attribute and list-item values (both handle kinds are accepted by every row). */
STEPWEAVE_API int IfcAttribute_GetType(StepweaveHandle value);
STEPWEAVE_API int AttributeType(StepweaveHandle value);
STEPWEAVE_API int IfcListItem_GetType(StepweaveHandle value);
STEPWEAVE_API int ListItemType(StepweaveHandle value);
STEPWEAVE_API int IfcAttribute_AsInteger(StepweaveHandle value);
STEPWEAVE_API int AttributeAsInteger(StepweaveHandle value);
STEPWEAVE_API int IfcListItem_AsInteger(StepweaveHandle value);
STEPWEAVE_API int ListItemAsInteger(StepweaveHandle value);
STEPWEAVE_API double IfcAttribute_AsDouble(StepweaveHandle value);
STEPWEAVE_API double AttributeAsDouble(StepweaveHandle value);
STEPWEAVE_API double IfcListItem_AsDouble(StepweaveHandle value);
STEPWEAVE_API double ListItemAsDouble(StepweaveHandle value);
/* measureKind (when given) receives 0 none, 1 length, 2 area, 3 mass. */
STEPWEAVE_API double IfcAttribute_AsDoubleEx(StepweaveHandle value, int *measureKind);
STEPWEAVE_API double IfcListItem_AsDoubleEx(StepweaveHandle value, int *measureKind);
STEPWEAVE_API int IfcAttribute_AsString(StepweaveHandle value, char *buffer);
STEPWEAVE_API int AttributeAsString(StepweaveHandle value, char *buffer);
STEPWEAVE_API int IfcListItem_AsString(StepweaveHandle value, char *buffer);
STEPWEAVE_API int ListItemAsString(StepweaveHandle value, char *buffer);
STEPWEAVE_API int IfcAttribute_AsStringN(StepweaveHandle value, char *buffer, int capacity);
STEPWEAVE_API int IfcListItem_AsStringN(StepweaveHandle value, char *buffer, int capacity);
STEPWEAVE_API StepweaveHandle IfcAttribute_AsEntity(StepweaveHandle value);
STEPWEAVE_API StepweaveHandle AttributeAsEntity(StepweaveHandle value);
STEPWEAVE_API StepweaveHandle IfcListItem_AsEntity(StepweaveHandle value);
STEPWEAVE_API StepweaveHandle ListItemAsEntity(StepweaveHandle value);
STEPWEAVE_API StepweaveHandle IfcAttribute_AsList(StepweaveHandle value);
STEPWEAVE_API StepweaveHandle AttributeAsList(StepweaveHandle value);
STEPWEAVE_API StepweaveHandle IfcListItem_AsList(StepweaveHandle value);
STEPWEAVE_API StepweaveHandle ListItemAsList(StepweaveHandle value);

/* Lists. */
STEPWEAVE_API int IfcList_GetCount(StepweaveHandle list);
STEPWEAVE_API int GetListCount(StepweaveHandle list);
STEPWEAVE_API StepweaveHandle IfcList_GetItemByIndex(StepweaveHandle list, int index);
STEPWEAVE_API StepweaveHandle GetListItem(StepweaveHandle list, int index);

/* Geometry enumeration. EnumIfcObjects4 reports each object with a geometry blob (length > 0)
   or, for a use of a shared shape, its index in blobOrIndex with length 0 and a column-major
   matrix. EnumIfcObjects reports kernel bodies in model millimetres, openings cut: an int16
   precision field (1: float32 coordinates, when the low byte of flags is non-zero) and the
   records; it returns 0 for a null document or callback. */
typedef int (*ObjectBlobCallback)(int id, StepweaveHandle entity, int typeCode, int storey,
                                  const void *blob, int length, void *user);
typedef int (*ObjectBodiesCallback)(int id, StepweaveHandle entity, int typeCode, int storey,
                                    void **bodies, int count, void *user);
typedef void (*ObjectGeometryCallback)(int id, StepweaveHandle entity, int typeCode, int storey,
                                       const void *blobOrIndex, int length, const double *box,
                                       const double *matrix, void *user);
typedef void (*SharedShapeCallback)(int index, const void *blob, int length, const double *box,
                                    void *user);
STEPWEAVE_API int EnumIfcObjects(StepweaveHandle document, int flags, ObjectBlobCallback fn,
                                 void *user);
STEPWEAVE_API int EnumIfcObjects2(StepweaveHandle document, ObjectBlobCallback fn, void *user);
STEPWEAVE_API int EnumIfcObjects3(StepweaveHandle document, ObjectBodiesCallback fn, void *user);
STEPWEAVE_API int EnumIfcObjects4(StepweaveHandle document, ObjectGeometryCallback fn,
                                  SharedShapeCallback shared, void *user);
/* What this thread's last geometry enumeration left out: the number of representation items
   that gave no geometry for a reason the engine names (a reference that does not resolve, a
   curve without points) and the first of them with its reason, in the bounded text form; empty
   when none did. The enumeration goes on past such an item; an object none of whose items gives
   geometry is not reported. */
STEPWEAVE_API int Stepweave_GetLastSkipped(char *buffer, int capacity);

/* Gives back one reference of any handle; null is ignored. */
STEPWEAVE_API void Stepweave_CloseHandle(StepweaveHandle handle);
STEPWEAVE_API void DeleteIfcObject(StepweaveHandle handle);

#ifdef __cplusplus
}
#endif

#endif
