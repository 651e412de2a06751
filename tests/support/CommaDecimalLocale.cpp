#include "CommaDecimalLocale.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <stdexcept>

namespace {

// The C library, not only the locale's name, must write the comma.
bool writesDecimalComma()
{
    char text[16];
    std::snprintf(text, sizeof text, "%.1f", 2.5);
    return std::string(text) == "2,5";
}

} // namespace

CommaDecimalLocale::CommaDecimalLocale()
    : m_previousC(std::setlocale(LC_ALL, nullptr))
    , m_previousCpp(std::locale())
{
    try {
        // A named global C++ locale sets the C locale too.
        std::locale::global(std::locale(name));
        m_active = writesDecimalComma();
    } catch (const std::runtime_error &) {
        m_active = false;
    }
    if (!m_active) {
        ADD_FAILURE() << "The decimal-comma locale " << name
                      << " is not available, so this test cannot check what it guards: "
                         "scripts/install-deps.sh generates it";
    }
}

CommaDecimalLocale::~CommaDecimalLocale()
{
    std::locale::global(m_previousCpp);
    std::setlocale(LC_ALL, m_previousC.c_str());
}
