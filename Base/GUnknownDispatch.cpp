/*
 * Answers IID_IUnknown with a counted reference; for other identifiers this base clears the result
 * pointer and returns E_NOINTERFACE.
 */
#include "GUnknownDispatch.h"

GUnknownDispatch::~GUnknownDispatch() = default;

HRESULT GUnknownDispatch::DoQueryInterface(const IID &iid, void **out)
{
    if (!out)
        return E_POINTER;
    if (iid == iidIUnknown())
        return answerInterface(this, static_cast<IUnknown *>(this), out);
    *out = nullptr;
    return E_NOINTERFACE;
}
