// Intaker: the IFC importer plug-in's interface.
//
// The main program loads the plug-in by file name and binds the six calls below by name. A
// document handle lives from IfcLoadFile to IfcUnloadFile. Texts are 8-bit UTF-8 (the system's
// 8-bit code page on this platform). The name lists and the conversion parameters are standard
// library containers, so the program and the plug-in must be built with the same library.
#ifndef INTAKER_INTAKER_H
#define INTAKER_INTAKER_H

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#define INTAKER_API extern "C" __attribute__((visibility("default")))

// Progress observer: fn(context, position, maximum, step, null, null) on the caller's thread.
using IntakerProgressFn = void (*)(void *context, int position, int maximum, int step, void *,
                                   void *);
struct IntakerProgress
{
    void *context = nullptr;
    IntakerProgressFn function = nullptr;
};

// Step codes reported through IntakerProgress.
enum IntakerStep {
    IntakerStepHeader = 1,
    IntakerStepApplication = 2,
    IntakerStepRelationships = 3,
    IntakerStepTypes = 4,
    IntakerStepPropertySets = 5,
    IntakerStepMaterials = 6,
    IntakerStepGroups = 7,
    IntakerStepGeometry = 8,
    IntakerStepConvert = 9,
    IntakerStepAfterWalk = 10,
    IntakerStepSave = 11
};

// Result of IfcGetFileType.
enum IntakerFileType : int32_t {
    IntakerFileUnknown = -1,
    IntakerFileMagiCAD = 1,
    IntakerFileRevit = 2,
    IntakerFileTekla = 3
};

// One condition of an import rule; see the rule matcher for the codes.
struct IntakerCondition
{
    int32_t action = 0;
    int32_t object = 1;
    std::string property;
    int32_t relation = 0;
    std::string value;
};

// An element type assigned when all conditions hold.
struct IntakerRule
{
    int32_t elementTypeId = 0;
    std::vector<IntakerCondition> conditions;
};

struct IntakerRuleGroup
{
    int32_t defaultElementTypeId = 0;
    std::vector<IntakerRule> rules;
};

// Built by the main program from the project's import rules; read-only for the plug-in.
struct IntakerConversionParameters
{
    std::string reservedText;              // left empty
    std::vector<std::string> reservedList; // left empty
    std::vector<IntakerRule> rules;        // Tekla files, ascending element type id
    std::map<int32_t, std::vector<std::string>> elementRuleProperties;
    std::map<int32_t, std::vector<std::string>> quantityRuleProperties;
    std::map<int32_t, std::string> elementTypeNames;
    std::map<std::string, uint64_t> systemSpecialties;
    std::map<uint64_t, IntakerRuleGroup> ruleGroups;
    // Property path to its quantity code, then its display name, UTF-16.
    std::map<std::string, std::vector<std::u16string>> ifcCodeNames;
};

using IntakerNameList = std::vector<std::string>;

INTAKER_API void *IfcLoadFile(const char *path, const IntakerProgress *progress);
INTAKER_API void IfcUnloadFile(void *document);
INTAKER_API int32_t IfcGetFileType(void *document);
INTAKER_API void IfcGetGroupList(void *document, IntakerNameList *names);
INTAKER_API void IfcGetSystemList(void *document, IntakerNameList *names);
// Returns whether the package file was written. A conversion uses the loaded document up; a
// later call on the same document reads the file again and fails when the file was removed or
// changed since IfcLoadFile.
INTAKER_API bool IfcConvert2IKAT(int32_t fileType, void *document, const char *path,
                                 const IntakerConversionParameters *parameters,
                                 const IntakerProgress *progress);

// Signatures for binding the calls by name.
using IfcLoadFileFn = decltype(&IfcLoadFile);
using IfcUnloadFileFn = decltype(&IfcUnloadFile);
using IfcGetFileTypeFn = decltype(&IfcGetFileType);
using IfcGetGroupListFn = decltype(&IfcGetGroupList);
using IfcGetSystemListFn = decltype(&IfcGetSystemList);
using IfcConvert2IKATFn = decltype(&IfcConvert2IKAT);

#endif
