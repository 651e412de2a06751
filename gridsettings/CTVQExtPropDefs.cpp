#include "CTVQExtPropDefs.h"

#include "TVQException.h"
#include "XKQTr.h"

namespace {

constexpr int maxCodeLength = 255;
constexpr int codeTooLong = 27;

ITVQExtPropDef *withReference(CTVQExtPropDef *definition)
{
    if (definition)
        definition->AddRef();
    return definition;
}

} // namespace

CTVQExtPropDef::CTVQExtPropDef(CXKQExtPropDefs *owner)
    : CXKQExtPropDef(owner)
{}

CTVQExtPropDef::~CTVQExtPropDef() = default;

void CTVQExtPropDef::setCode(const QString &code)
{
    const QString trimmed = code.trimmed();
    if (trimmed.size() > maxCodeLength)
        raiseTVQException(TVQ::tr("Length of character string must be less than or equal to 255"),
                          codeTooLong);
    CXKQExtPropDef::setCode(trimmed);
}

HRESULT CTVQExtPropDef::DoQueryInterface(const IID &iid, void **out)
{
    if (out && iid == iidITVQExtPropDef())
        return answerInterface(this, static_cast<ITVQExtPropDef *>(this), out);
    return CXKQExtPropDef::DoQueryInterface(iid, out);
}

CTVQExtPropDefs::CTVQExtPropDefs() = default;

CTVQExtPropDefs::~CTVQExtPropDefs() = default;

CXKQExtPropDef *CTVQExtPropDefs::createExtPropDef()
{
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
    return static_cast<CTVQExtPropDef *>(CXKQExtPropDefs::add());
}

CTVQExtPropDef *CTVQExtPropDefs::insertDefinition(int index)
{
    return static_cast<CTVQExtPropDef *>(CXKQExtPropDefs::insert(index));
}

CTVQExtPropDef *CTVQExtPropDefs::definitionAt(int index) const
{
    return static_cast<CTVQExtPropDef *>(CXKQExtPropDefs::item(index));
}

CTVQExtPropDef *CTVQExtPropDefs::definitionByCode(const QString &code) const
{
    return static_cast<CTVQExtPropDef *>(CXKQExtPropDefs::findByCode(code));
}

ITVQExtPropDef *CTVQExtPropDefs::add()
{
    return withReference(addDefinition());
}

ITVQExtPropDef *CTVQExtPropDefs::insert(int index)
{
    return withReference(insertDefinition(index));
}

ITVQExtPropDef *CTVQExtPropDefs::findByCode(const QString &code)
{
    return withReference(definitionByCode(code));
}

ITVQExtPropDef *CTVQExtPropDefs::item(int index)
{
    return withReference(definitionAt(index));
}
