#include "NetworkAdapters.h"

#include <QNetworkInterface>

namespace vmk {

QStringList networkAdapterAddresses()
{
    QStringList addresses;
    const auto interfaces = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface &adapter : interfaces) {
        if (adapter.flags().testFlag(QNetworkInterface::IsLoopBack))
            continue;
        const QString address = adapter.hardwareAddress();
        if (address.isEmpty() || address == QLatin1String("00:00:00:00:00:00"))
            continue;
        addresses.append(address.toUpper().replace(QLatin1Char(':'), QLatin1Char('-')));
    }
    return addresses;
}

} // namespace vmk
