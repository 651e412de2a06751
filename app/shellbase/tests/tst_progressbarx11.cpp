#include "DLXProgressBar.h"

#include <QWindow>

#include <gtest/gtest.h>

namespace {

class PaintCounter : public QObject
{
public:
    explicit PaintCounter(QWidget *widget) { widget->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        count += event->type() == QEvent::Paint;
        return false;
    }
};

} // namespace

// A real window system maps a new window a round trip later. The job after showProgress lets no
// event through, so the bar must be on the screen when showProgress returns, or it stays blank.
TEST(ProgressBarOnX11, AShownBarIsExposedAndPaintsItsStepsAtOnce)
{
    for (int attempt = 0; attempt < 5; ++attempt) {
        SCOPED_TRACE(attempt);
        DLXProgressBar bar(nullptr, 0, 0, 450, 30);
        bar.showProgress();
        ASSERT_TRUE(bar.windowHandle() && bar.windowHandle()->isExposed());
        PaintCounter paints(&bar);
        bar.resetProgress(10);
        bar.step(5);
        EXPECT_GE(paints.count, 1);
    }
}
