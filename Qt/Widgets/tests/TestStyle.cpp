// Every widget test draws with the Fusion style and the DejaVu font, so sizes and pictures do
// not depend on the machine's desktop settings.
#include <QApplication>
#include <QFont>
#include <QStyleFactory>

#include <gtest/gtest.h>

namespace {

class PinnedStyle : public ::testing::Environment
{
public:
    void SetUp() override
    {
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
        QApplication::setFont(QFont(QStringLiteral("DejaVu Sans"), 9));
    }
};

const auto *const registered = ::testing::AddGlobalTestEnvironment(new PinnedStyle);

} // namespace
