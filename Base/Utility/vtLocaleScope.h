#pragma once

#include <locale.h>

namespace vtutil {

// Switches the calling thread's C library locale for one category while it lives and restores
// it after. Thread-local (uselocale), so other threads and the process locale never see it. An
// unknown locale name leaves everything as it was.
class LocaleScope
{
public:
    LocaleScope(int category, const char *name);
    ~LocaleScope();
    LocaleScope(const LocaleScope &) = delete;
    LocaleScope &operator=(const LocaleScope &) = delete;

    bool isActive() const { return m_locale != locale_t(nullptr); }

private:
    locale_t m_locale = locale_t(nullptr);
    locale_t m_saved = locale_t(nullptr);
};

// The scope the wide-text helpers use: UTF-8 character classes and multibyte conversions.
class Utf8CharacterScope : public LocaleScope
{
public:
    Utf8CharacterScope()
        : LocaleScope(LC_CTYPE, "C.UTF-8")
    {}
};

} // namespace vtutil
