// Cost of the UI bus: a million commands sent to a module's dispatcher, each handed to the three
// receivers of its id, as the viewer's panels send them while the user works.
#include "DLXBusinessManagerBase.h"
#include "DLXCustomUIEvent.h"
#include "DLXUIEventDispatcher.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <array>

namespace {

class CountingReceiver : public DLXBusinessManagerBase
{
public:
    void handleCommand(int commandId, std::vector<quint64> *params) override
    {
        m_sum += quint64(commandId) + params->size();
    }
    quint64 m_sum = 0;
};

void BM_DispatchAMillionToThreeReceivers(benchmark::State &state)
{
    DLXUIEventDispatcher dispatcher;
    std::array<CountingReceiver, 3> receivers;
    // A map of realistic size: the viewer manager holds every id from 257 to 516.
    for (int id = 257; id <= 516; ++id) {
        for (CountingReceiver &receiver : receivers)
            dispatcher.registerEvent(id, &receiver);
    }
    DLXCustomUIEvent event;
    event.params() = {1, 2};
    for (auto _ : state) {
        for (int i = 0; i < 1000000; ++i) {
            event.setCommandId(257 + i % 260);
            QCoreApplication::sendEvent(&dispatcher, &event);
        }
    }
    benchmark::DoNotOptimize(receivers[0].m_sum);
    state.SetItemsProcessed(state.iterations() * 1000000);
}
BENCHMARK(BM_DispatchAMillionToThreeReceivers)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
