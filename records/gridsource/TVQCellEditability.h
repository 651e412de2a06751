// Whether a grid cell may be edited, given its field and the rules that apply to it.
#pragma once

#include "TVQField.h"
#include "TVQGridRule.h"
#include "TVQGridRuleKinds.h"
#include "XKQGridRule.h"

namespace tvq {

// match(type) answers the first applying rule of the type, or null. A hidden cell is never
// editable, and no handler is asked about it; a button edit style with an enabled edit form makes
// a read-only field editable; otherwise a read-only rule decides, else the field's own read-only
// state. askHandlers(editable) then gives the data source's handlers the last word.
template<class Match, class AskHandlers>
bool cellEditableByRules(const TVQField &field, const Match &match, const AskHandlers &askHandlers)
{
    constexpr int buttonEditStyle = 4;
    if (match(grtVisible))
        return false;
    bool editable = field && !field.isReadonly();
    const auto *style = dynamic_cast<const XKQEditStyleRule *>(match(grtEditStyle));
    const auto *form = dynamic_cast<const XKQEditFormRule *>(match(grtEditForm));
    if (style && style->editStyle() == buttonEditStyle && form && form->formEnabled())
        editable = true;
    else if (const auto *rule = dynamic_cast<const XKQReadonlyRule *>(match(grtReadonly)))
        editable = !rule->readonly();
    askHandlers(editable);
    return editable;
}

} // namespace tvq
