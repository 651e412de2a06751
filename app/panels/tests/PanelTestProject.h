// The panels' open project: the quantity tests' project made in code, with the program's local
// data proxy installed in a form that counts its detail lists and can fail as a lost server.
#pragma once

#include "DLXLocalDataProxy.h"
#include "DataProxyInPlace.h"
#include "QuantityTestProject.h"

#include <memory>
#include <vector>

class QAbstractItemModel;

namespace panelstest {

class WatchedProxy : public DLXLocalDataProxy
{
public:
    int lists = 0;
    bool failing = false;
    void getEdoDetailList(quint64 projectId, quint64 edoId, int elementTypeId, const Filter *filter,
                          std::vector<DLXEdoDetailInfo *> *out, int kind) override;
};

struct CleanDataFolder
{
    CleanDataFolder();
};

// While it lives, the watched proxy is the program's data proxy.
class PanelProject : private CleanDataFolder, public quantitytest::TestProject
{
public:
    explicit PanelProject(
        businesstest::ProjectLifecycle lifecycle = businesstest::ProjectLifecycle::New);
    ~PanelProject();
    // Installs the watched proxy; call after the details are stored.
    void watchProxy();
    WatchedProxy &proxy() { return *m_proxy; }

private:
    WatchedProxy *m_proxy = nullptr;
    std::unique_ptr<DLXDataProxyInPlace> m_inPlace;
};

// Every row a model holds, at any depth.
int modelRows(const QAbstractItemModel *model);

} // namespace panelstest
