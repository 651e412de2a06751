/*
 * Gives the calling thread a locale differing in one category, built from a copy of its current
 * one, and puts the saved one back on destruction. Nested scopes must end in reverse order.
 */
#include "vtLocaleScope.h"

namespace vtutil {
namespace {

// newlocale takes bit masks, not category numbers; an unlisted category selects them all.
int categoryMask(int category)
{
    switch (category) {
    case LC_CTYPE:
        return LC_CTYPE_MASK;
    case LC_NUMERIC:
        return LC_NUMERIC_MASK;
    case LC_TIME:
        return LC_TIME_MASK;
    case LC_COLLATE:
        return LC_COLLATE_MASK;
    case LC_MONETARY:
        return LC_MONETARY_MASK;
    case LC_MESSAGES:
        return LC_MESSAGES_MASK;
    default:
        return LC_ALL_MASK;
    }
}

} // namespace

LocaleScope::LocaleScope(int category, const char *name)
{
    // The new locale starts from the thread's current one so the other categories stay.
    const locale_t base = duplocale(uselocale(locale_t(nullptr)));
    if (base == locale_t(nullptr))
        return;
    m_locale = newlocale(categoryMask(category), name, base);
    // newlocale takes over base only on success, so here it is still ours to free.
    if (m_locale == locale_t(nullptr)) {
        freelocale(base);
        return;
    }
    m_saved = uselocale(m_locale);
}

LocaleScope::~LocaleScope()
{
    if (m_locale == locale_t(nullptr))
        return;
    // Switched back first: a locale still in use must not be freed.
    uselocale(m_saved);
    freelocale(m_locale);
}

} // namespace vtutil
