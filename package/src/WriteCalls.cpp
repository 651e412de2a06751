// The write calls: the model, its catalogue additions, entities, properties and links.

#include "CEdge.h"
#include "Model.h"
#include "ObjectId.h"
#include "TempPaths.h"

#include <filesystem>
#include <memory>

using namespace ikat;

namespace {

// Shared body of the iwCreate calls. The model makes the entity and keeps it in its own lists, so
// the handle returned lives no longer than the model. The result is null when the handle does not
// name a live model.
template<class T>
_IW_STRUCT *createEntity(_IW_STRUCT *modelHandle)
{
    return guarded<_IW_STRUCT *>(nullptr, [&]() -> _IW_STRUCT * {
        Model *model = required<Model>(modelHandle);
        return model ? model->create<T>()->handle() : nullptr;
    });
}

// The target of a link call: a live entity of the kind (error 5) in the owner's model (error 6).
template<class T>
T *linkTarget(const Entity *owner, const _IW_STRUCT *handle)
{
    // The kind is checked first because target->model may be read only once the handle is known to
    // name a live T.
    T *target = required<T>(handle);
    if (target && target->model != owner->model) {
        setLastError(IKAT_ERR_OTHER_MODEL);
        return nullptr;
    }
    return target;
}

// Resolves a reference argument that must be null or a live entity of the same model as the
// entity it is stored in; a reference into another model would dangle once that model goes.
template<class T>
bool sameModelReference(const Entity *owner, const _IW_STRUCT *handle, T *&out)
{
    // out is null both for a null handle and for a refused one, so callers must go by the result:
    // null handle gives true, refused handle gives false. Setters can therefore clear a reference
    // by passing null, and still stop on a bad one.
    out = handle ? linkTarget<T>(owner, handle) : nullptr;
    return !handle || out;
}

// Builds the record that both attribute calls append. The three label texts go through the model's
// propertyLabels, and the record keeps what intern returns for them; the value and display value
// are copied into the record itself, with null turned into the empty text.
EntityProperty makeProperty(Model &model, const char16_t *name, const char16_t *displayName,
                            const char16_t *displayCategory, int32_t valueType,
                            const char16_t *value, const char16_t *displayValue, bool isDisplay,
                            int32_t orderNum)
{
    return EntityProperty{model.propertyLabels.intern(name, displayName, displayCategory),
                          valueType,
                          fromC(value),
                          fromC(displayValue),
                          isDisplay,
                          orderNum};
}

// Copies a bar picture into the model's folder under a new id; 0 when the copy fails.
uint64_t copyBarPicture(const Model &model, const std::u16string &picturePath)
{
    // A path that is not well-formed UTF-16 has no UTF-8 form to open, so it counts as a failed
    // copy.
    const std::optional<std::string> source = filePath(picturePath);
    if (!source)
        return 0;
    const uint64_t id = newObjectId();
    // The copy is named by the decimal id alone, without the source's extension: id 42 becomes the
    // file "42". When the folder path is too long joinPath gives an empty target, the copy then
    // fails and the result is 0.
    const std::string target = joinPath(model.tempFolder, std::to_string(id));
    std::error_code error;
    // The overload with an error code reports a failed copy through error instead of throwing, so
    // a missing or unreadable picture ends in 0.
    const bool copied = std::filesystem::copy_file(
        *source, target, std::filesystem::copy_options::overwrite_existing, error);
    return copied && !error ? id : 0;
}

} // namespace

extern "C" {

IKAT_API _IW_STRUCT *iwInitializeModel(void)
{
    return guarded<_IW_STRUCT *>(nullptr, []() -> _IW_STRUCT * {
        auto model = std::make_unique<Model>();
        // Until release the unique_ptr owns the model, so a failed initialize also destroys it.
        // After release the handle is the only hold on it, and iwDestroyModel must be called to
        // free it.
        if (!model->initialize())
            return nullptr;
        return model.release()->handle();
    });
}

IKAT_API void iwDestroyModel(_IW_STRUCT *handle)
{
    guardedVoid([&] {
        // A null handle is accepted and does nothing, as with delete; it returns before required
        // looks at it.
        if (!handle)
            return;
        // Only a whole model may be destroyed: its entities belong to its lists.
        delete required<Model>(handle);
    });
}

IKAT_API bool iwRegisterElementTrade(_IW_STRUCT *handle, int32_t tradeId, const char16_t *name,
                                     const char16_t *displayName)
{
    return guarded(false, [&] {
        Model *model = required<Model>(handle);
        if (!model)
            return false;
        // Trade ids are unique within a model. A second registration is refused and leaves the
        // first one's texts as they are.
        if (model->catalogue.trade(tradeId)) {
            setLastError(IKAT_ERR_TRADE_EXISTS);
            return false;
        }
        model->catalogue.addTrade(tradeId, fromC(name), fromC(displayName));
        return true;
    });
}

IKAT_API bool iwRegisterElementType(_IW_STRUCT *handle, int32_t typeId, const char16_t *name,
                                    const char16_t *displayName, const char16_t *category,
                                    int32_t tradeId)
{
    return guarded(false, [&] {
        Model *model = required<Model>(handle);
        if (!model)
            return false;
        // The trade must be registered before its element types. It is also looked up first, so a
        // call with both an unknown trade and a used type id reports the missing trade.
        CatalogueTrade *trade = model->catalogue.trade(tradeId);
        if (!trade) {
            setLastError(IKAT_ERR_TRADE_MISSING);
            return false;
        }
        // Types are looked up by id alone, so one id cannot be used again under a different trade.
        if (model->catalogue.elementType(typeId)) {
            setLastError(IKAT_ERR_TYPE_EXISTS);
            return false;
        }
        model->catalogue.addElementType(typeId, fromC(name), fromC(displayName), fromC(category),
                                        trade);
        return true;
    });
}

IKAT_API _IW_STRUCT *iwCreateFloorGroup(_IW_STRUCT *model)
{
    return createEntity<FloorGroup>(model);
}

IKAT_API _IW_STRUCT *iwCreateFloor(_IW_STRUCT *model)
{
    return createEntity<Floor>(model);
}

IKAT_API _IW_STRUCT *iwCreateSourceFile(_IW_STRUCT *model)
{
    return createEntity<SourceFile>(model);
}

IKAT_API _IW_STRUCT *iwCreateElement(_IW_STRUCT *model)
{
    return createEntity<Element>(model);
}

// A new EDO starts with one property already in its list: QRCode, shown, with order number 0 and
// the EDO's own id in decimal as its value. An EDO with id 42 gets "42". Properties the caller
// adds later follow it.
IKAT_API _IW_STRUCT *iwCreateEDO(_IW_STRUCT *model)
{
    _IW_STRUCT *handle = createEntity<EDO>(model);
    if (handle) {
        EDO *edo = entityAs<EDO>(handle);
        // Kept in a local because iwEDOSetAttribute reads it through c_str; it has to live until
        // that call has copied the text.
        const std::u16string id = decimal(edo->id);
        iwEDOSetAttribute(handle, u"QRCode", u"二维码", u"", 0, id.c_str(), u"", true, 0);
    }
    return handle;
}

IKAT_API _IW_STRUCT *iwCreateCost(_IW_STRUCT *model)
{
    return createEntity<Cost>(model);
}

IKAT_API _IW_STRUCT *iwCreateBar(_IW_STRUCT *model)
{
    return createEntity<Bar>(model);
}

IKAT_API void iwSourceFileSet(_IW_STRUCT *handle, const char16_t *name)
{
    guardedVoid([&] {
        if (SourceFile *file = required<SourceFile>(handle))
            file->name = fromC(name);
    });
}

IKAT_API bool iwFloorGroupSet(_IW_STRUCT *handle, const char16_t *name, _IW_STRUCT *parentHandle)
{
    return guarded(false, [&] {
        // A null handle gives false here, before required is asked about it.
        if (!handle)
            return false;
        FloorGroup *group = required<FloorGroup>(handle);
        if (!group)
            return false;
        // The name is stored before the parent is looked at, so a refused parent returns false
        // with the new name in place and the old parent kept.
        group->name = fromC(name);
        FloorGroup *parent = nullptr;
        if (!sameModelReference(group, parentHandle, parent))
            return false;
        group->parent = parent;
        return true;
    });
}

IKAT_API void iwFloorSet(_IW_STRUCT *handle, const char16_t *name, int32_t floorIndex,
                         double structuralElevation, double architecturalElevation, double height,
                         bool isFirstFloor, _IW_STRUCT *groupHandle)
{
    guardedVoid([&] {
        Floor *floor = required<Floor>(handle);
        FloorGroup *group = nullptr;
        // Both handles are checked before the first assignment, so a refused group leaves the
        // floor entirely unchanged. A null group passes and takes the floor out of its group.
        if (!floor || !sameModelReference(floor, groupHandle, group))
            return;
        floor->name = fromC(name);
        floor->floorIndex = floorIndex;
        floor->structuralElevation = structuralElevation;
        floor->architecturalElevation = architecturalElevation;
        floor->height = height;
        floor->isFirstFloor = isFirstFloor;
        floor->group = group;
    });
}

IKAT_API void iwElementSet(_IW_STRUCT *handle, const char16_t *name, const char16_t *modelKey,
                           int32_t elementType, _IW_STRUCT *floorHandle, _IW_STRUCT *fileHandle)
{
    guardedVoid([&] {
        Element *element = required<Element>(handle);
        Floor *floor = nullptr;
        SourceFile *file = nullptr;
        // The checks stop at the first handle refused, and the fields below are written only when
        // all have passed. Keep new references in this condition, or a failed call could leave the
        // element half updated.
        if (!element || !sameModelReference(element, floorHandle, floor) ||
            !sameModelReference(element, fileHandle, file))
            return;
        element->name = fromC(name);
        element->modelKey = fromC(modelKey);
        // Stored as given: the id is not looked up in the catalogue, so an element can be set
        // before its type is registered.
        element->elementType = elementType;
        element->floor = floor;
        element->sourceFile = file;
    });
}

IKAT_API void iwEDOSet(_IW_STRUCT *handle, const char16_t *name, const char16_t *modelKey,
                       int32_t elementType, _IW_STRUCT *floorHandle, _IW_STRUCT *parentHandle,
                       _IW_STRUCT *fileHandle)
{
    guardedVoid([&] {
        EDO *edo = required<EDO>(handle);
        Floor *floor = nullptr;
        EDO *parent = nullptr;
        SourceFile *file = nullptr;
        // Floor, parent and file may each be null, which clears that reference; one refused handle
        // leaves all six fields as they were.
        if (!edo || !sameModelReference(edo, floorHandle, floor) ||
            !sameModelReference(edo, parentHandle, parent) ||
            !sameModelReference(edo, fileHandle, file))
            return;
        edo->name = fromC(name);
        edo->modelKey = fromC(modelKey);
        edo->elementType = elementType;
        edo->floor = floor;
        edo->parent = parent;
        edo->sourceFile = file;
    });
}

IKAT_API void iwEDOSetParent(_IW_STRUCT *handle, _IW_STRUCT *parentHandle)
{
    guardedVoid([&] {
        EDO *edo = required<EDO>(handle);
        EDO *parent = nullptr;
        // Changes the parent and nothing else, so the tree can be linked after the EDOs have been
        // filled in. A null parent detaches the EDO, a refused one keeps the present parent.
        if (edo && sameModelReference(edo, parentHandle, parent))
            edo->parent = parent;
    });
}

IKAT_API void iwCostSet(_IW_STRUCT *handle, int32_t type, const char16_t *code,
                        const char16_t *name, const char16_t *unit, const char16_t *spec,
                        double rate, double coefficient, double usage, _IW_STRUCT *parentHandle,
                        _IW_STRUCT *fileHandle)
{
    guardedVoid([&] {
        Cost *cost = required<Cost>(handle);
        Cost *parent = nullptr;
        SourceFile *file = nullptr;
        // Runs before any field is written, so a refused parent or file leaves the cost as it was.
        if (!cost || !sameModelReference(cost, parentHandle, parent) ||
            !sameModelReference(cost, fileHandle, file))
            return;
        // The call replaces the whole record rather than merging into it: a null text empties its
        // field, and a null parent or file clears that link.
        cost->type = type;
        cost->code = fromC(code);
        cost->name = fromC(name);
        cost->unit = fromC(unit);
        cost->spec = fromC(spec);
        cost->rate = rate;
        cost->coefficient = coefficient;
        cost->usage = usage;
        cost->parent = parent;
        cost->sourceFile = file;
    });
}

IKAT_API void iwBarSet(_IW_STRUCT *handle, const char16_t *barNum, int32_t level, double barDiam,
                       const char16_t *expr, const char16_t *formula, int32_t length, int32_t count,
                       const char16_t *countExpr, int32_t joint, const char16_t *jointExpr,
                       double wastage, bool isHoop, const char16_t *params, const char16_t *scpj,
                       const char16_t *amountInfo, int32_t type, int32_t barLb, bool isNmBar,
                       double unitWeight, double totalWeight, const char16_t *exprExplain,
                       int32_t jointType, const char16_t *picturePath, _IW_STRUCT *edoHandle,
                       _IW_STRUCT *fileHandle)
{
    guardedVoid([&] {
        Bar *bar = required<Bar>(handle);
        EDO *edo = nullptr;
        SourceFile *file = nullptr;
        // Besides keeping the bar unchanged on a refused handle, the early return comes before the
        // picture is copied, so a refused call puts no file in the model's folder.
        if (!bar || !sameModelReference(bar, edoHandle, edo) ||
            !sameModelReference(bar, fileHandle, file))
            return;
        bar->bar_num = fromC(barNum);
        bar->level = level;
        bar->bar_diam = barDiam;
        bar->expr = fromC(expr);
        bar->formula = fromC(formula);
        bar->length = length;
        bar->count = count;
        bar->count_expr = fromC(countExpr);
        bar->joint = joint;
        bar->joint_expr = fromC(jointExpr);
        bar->wastage = wastage;
        bar->is_hoop = isHoop;
        bar->params = fromC(params);
        bar->scpj = fromC(scpj);
        bar->amount_info = fromC(amountInfo);
        bar->type = type;
        bar->bar_lb = barLb;
        bar->is_nmbar = isNmBar;
        bar->unit_weight = unitWeight;
        bar->total_weight = totalWeight;
        bar->expr_explain = fromC(exprExplain);
        bar->joint_type = jointType;
        bar->edo = edo;
        bar->sourceFile = file;
        const std::u16string picture = fromC(picturePath);
        // A null or empty path leaves bar_pic_filename alone, so a bar set again without a picture
        // keeps the one it had. With a path, the field takes the id of the new copy, or 0 when the
        // copy fails, even if it held an id before.
        if (!picture.empty())
            bar->bar_pic_filename = copyBarPicture(*bar->model, picture);
    });
}

IKAT_API void iwElementSetAttribute(_IW_STRUCT *handle, const char16_t *name,
                                    const char16_t *displayName, const char16_t *displayCategory,
                                    int32_t valueType, const char16_t *value, bool isDisplay,
                                    int32_t orderNum)
{
    guardedVoid([&] {
        if (Element *element = required<Element>(handle))
            element->properties.push_back(makeProperty(*element->model, name, displayName,
                                                       displayCategory, valueType, value, nullptr,
                                                       isDisplay, orderNum));
    });
}

IKAT_API void iwEDOSetAttribute(_IW_STRUCT *handle, const char16_t *name,
                                const char16_t *displayName, const char16_t *displayCategory,
                                int32_t valueType, const char16_t *value,
                                const char16_t *displayValue, bool isDisplay, int32_t orderNum)
{
    guardedVoid([&] {
        // Appends as iwElementSetAttribute does, with a display value besides. iwCreateEDO uses
        // this call for its QRCode entry, so a change here reaches each new EDO.
        if (EDO *edo = required<EDO>(handle))
            edo->properties.push_back(makeProperty(*edo->model, name, displayName, displayCategory,
                                                   valueType, value, displayValue, isDisplay,
                                                   orderNum));
    });
}

IKAT_API void iwEDOSetQuantity(_IW_STRUCT *handle, const char16_t *code,
                               const char16_t *description, double quantity, const char16_t *unit,
                               int32_t quantityType, const char16_t *expression, bool firstList)
{
    guardedVoid([&] {
        EDO *edo = required<EDO>(handle);
        if (!edo)
            return;
        // An EDO keeps two separate quantity lists, and firstList picks the one to extend. The
        // reference matters: with a plain auto the record would go into a copy and be lost.
        auto &list = firstList ? edo->firstQuantities : edo->secondQuantities;
        list.push_back(QuantityRecord{fromC(code), fromC(description), quantity, fromC(unit),
                                      quantityType, fromC(expression)});
    });
}

IKAT_API bool iwAddElementEDO(_IW_STRUCT *elementHandle, _IW_STRUCT *edoHandle)
{
    return guarded(false, [&] {
        Element *element = required<Element>(elementHandle);
        // The element is resolved first because linkTarget reads its model to compare. Calling
        // linkTarget directly makes the EDO mandatory, while sameModelReference would let a null
        // handle through.
        EDO *edo = element ? linkTarget<EDO>(element, edoHandle) : nullptr;
        if (!edo)
            return false;
        // The element stores a pointer, not a copy, so later changes to the EDO show through it.
        // Adding the same EDO twice gives two entries.
        element->edos.push_back(edo);
        return true;
    });
}

IKAT_API bool iwAddElementCost(_IW_STRUCT *elementHandle, _IW_STRUCT *costHandle,
                               const char16_t *quantityExpression)
{
    return guarded(false, [&] {
        Element *element = required<Element>(elementHandle);
        Cost *cost = element ? linkTarget<Cost>(element, costHandle) : nullptr;
        if (!cost)
            return false;
        // The quantity expression belongs to the link and not to the cost, so one cost can hang on
        // several elements with a different expression on each. A null expression is stored as the
        // empty text.
        element->costLinks.push_back(CostLink{cost, fromC(quantityExpression)});
        return true;
    });
}

IKAT_API bool iwSetExtensionData(_IW_STRUCT *handle, const char16_t *key, const char16_t *value)
{
    return guarded(false, [&] {
        // Takes an entity of whatever kind through findEntity, where the other calls ask required
        // for one type; that is why the error is set by hand below.
        Entity *entity = findEntity(handle);
        if (!entity || !entity->model || !key) {
            setLastError(IKAT_ERR_INVALID_ARGUMENT);
            return false;
        }
        // Values are filed in the model under the entity's id and then the key, so two entities
        // can use the same key without clashing. Setting a key again replaces its value, and a
        // null value stores the empty text rather than removing the key.
        entity->model->extensionData[entity->id][key] = fromC(value);
        return true;
    });
}

} // extern "C"
