/*
 * Narrows a general list of property definitions to its own definition type and limits the length
 * of a code. Creation goes through createExtPropDef, which is what makes the unchecked casts in
 * the accessors valid. The methods named after definitions use the base's plain calls, while the
 * interface methods use its Referenced ones, and the two sets shouldn't be mixed.
 */
#include "CTVQExtPropDefs.h"

#include "TVQException.h"
#include "XKQTr.h"

namespace {

constexpr int maxCodeLength = 255;
constexpr int codeTooLong = 27;

// Every definition of this list is made by createExtPropDef below.
CTVQExtPropDef *ownDefinition(CXKQExtPropDef *definition)
{
    // The cast isn't checked at run time; a null pointer stays null.
    return static_cast<CTVQExtPropDef *>(definition);
}

} // namespace

CTVQExtPropDef::CTVQExtPropDef(CXKQExtPropDefs *owner)
    : CXKQExtPropDef(owner)
{}

CTVQExtPropDef::~CTVQExtPropDef() = default;

void CTVQExtPropDef::setCode(const QString &code)
{
    const QString trimmed = code.trimmed();
    // The limit applies after trimming: 255 letters between two blanks pass. The check relies on
    // raiseTVQException not returning, or the long code would still reach the base class.
    if (trimmed.size() > maxCodeLength)
        raiseTVQException(TVQ::tr("Length of character string must be less than or equal to 255"),
                          codeTooLong);
    CXKQExtPropDef::setCode(trimmed);
}

HRESULT CTVQExtPropDef::DoQueryInterface(const IID &iid, void **out)
{
    // A null out falls through to the base class. The cast picks the interface's own part of the
    // object, whose address may differ from this.
    if (out && iid == iidITVQExtPropDef())
        return answerInterface(this, static_cast<ITVQExtPropDef *>(this), out);
    return CXKQExtPropDef::DoQueryInterface(iid, out);
}

CTVQExtPropDefs::CTVQExtPropDefs() = default;

CTVQExtPropDefs::~CTVQExtPropDefs() = default;

CXKQExtPropDef *CTVQExtPropDefs::createExtPropDef()
{
    // Returning another type here would break ownDefinition.
    return new CTVQExtPropDef(this);
}

HRESULT CTVQExtPropDefs::DoQueryInterface(const IID &iid, void **out)
{
    if (out && iid == iidITVQExtPropDefs())
        return answerInterface(this, static_cast<ITVQExtPropDefs *>(this), out);
    return CXKQExtPropDefs::DoQueryInterface(iid, out);
}

CTVQExtPropDef *CTVQExtPropDefs::addDefinition()
{
    return ownDefinition(CXKQExtPropDefs::add());
}

CTVQExtPropDef *CTVQExtPropDefs::insertDefinition(int index)
{
    return ownDefinition(CXKQExtPropDefs::insert(index));
}

CTVQExtPropDef *CTVQExtPropDefs::definitionAt(int index) const
{
    return ownDefinition(CXKQExtPropDefs::item(index));
}

CTVQExtPropDef *CTVQExtPropDefs::definitionByCode(const QString &code) const
{
    return ownDefinition(CXKQExtPropDefs::findByCode(code));
}

ITVQExtPropDef *CTVQExtPropDefs::add()
{
    return ownDefinition(addReferenced());
}

ITVQExtPropDef *CTVQExtPropDefs::insert(int index)
{
    return ownDefinition(insertReferenced(index));
}

ITVQExtPropDef *CTVQExtPropDefs::findByCode(const QString &code)
{
    return ownDefinition(findByCodeReferenced(code));
}

ITVQExtPropDef *CTVQExtPropDefs::item(int index)
{
    return ownDefinition(itemReferenced(index));
}
