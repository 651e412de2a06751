// Switches the process's C and C++ locales to one that writes and reads a decimal comma
// (de_DE.UTF-8, which scripts/install-deps.sh generates) for the life of the scope, and back
// afterwards. Tests that guard against locale-dependent number texts run under it; where the
// locale is missing the test fails instead of passing without testing anything.
#pragma once

#include <locale>
#include <string>

class CommaDecimalLocale
{
public:
    static constexpr const char *name = "de_DE.UTF-8";

    CommaDecimalLocale();
    ~CommaDecimalLocale();
    CommaDecimalLocale(const CommaDecimalLocale &) = delete;
    CommaDecimalLocale &operator=(const CommaDecimalLocale &) = delete;

    // Whether the comma locale is in force; when not, the running test has failed already.
    bool isActive() const { return m_active; }

private:
    std::string m_previousC;
    std::locale m_previousCpp;
    bool m_active = false;
};
