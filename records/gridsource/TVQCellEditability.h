// Whether a grid cell may be edited, given its field and the rules that apply to it.
#pragma once

#include "TVQField.h"
#include "TVQGridRule.h"
#include "TVQGridRuleKinds.h"
#include "XKQGridRule.h"

namespace tvq {

// match(type) answers the first applying rule of the type, or null. A hidden cell is never
// editable; a button edit style with an enabled edit form makes a read-only field editable;
// otherwise a read-only rule decides, else the field's own read-only state.
template<class Match>
bool cellEditableByRules(const TVQField &field, const Match &match)
{
    constexpr int buttonEditStyle = 4;
    if (match(grtVisible))
        return false;
    const auto *style = dynamic_cast<const XKQEditStyleRule *>(match(grtEditStyle));
    const auto *form = dynamic_cast<const XKQEditFormRule *>(match(grtEditForm));
    if (style && style->editStyle() == buttonEditStyle && form && form->formEnabled())
        return true;
    if (const auto *rule = dynamic_cast<const XKQReadonlyRule *>(match(grtReadonly)))
        return !rule->readonly();
    return field && !field.isReadonly();
}

} // namespace tvq
