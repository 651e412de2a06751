// Answers the data proxy's remote calls from a project store, one call at a time on the
// network worker thread. With a token every peer must first present it in "Hello"; other calls
// before it are refused, and a peer that fails too often is dropped. Any error gives a failure
// reply and leaves the stored projects as they were.
#pragma once

#include "CorvanePeer.h"
#include "DLXProjectStore.h"
#include "DLXResponsePackage.h"

#include <QHash>
#include <QSet>

#include <functional>
#include <map>
#include <mutex>

class DLXRequestPackage;

class DLXServerCalls : public CorvaneNet::ICallHandler
{
public:
    static constexpr int MaxFailures = 3;

    // 'dropPeer' ends a peer's connection; may be empty.
    DLXServerCalls(DLXProjectStore *store, const QByteArray &token,
                   std::function<void(CorvaneNet::PeerId)> dropPeer);

    void OnCall(CorvaneNet::PeerId peer, const std::wstring &method,
                CorvaneNet::MemoryStream &request, CorvaneNet::MemoryStream &response) override;
    void OnPeerGone(CorvaneNet::PeerId peer) override;
    // Only a peer that may call at all sends calls over the bulk path.
    bool AdmitsBulk(CorvaneNet::PeerId peer) override;
    // The failure reply names the call's size and the server's limit.
    void OnCallTooLarge(CorvaneNet::PeerId peer, std::uint64_t size, std::uint64_t limit,
                        CorvaneNet::MemoryStream &response) override;

    // One call from its request bytes to its reply.
    DLXResponsePackage answer(CorvaneNet::PeerId peer, const std::wstring &method,
                              CorvaneNet::MemoryStream &request);

private:
    using Handler = void (DLXServerCalls::*)(const DLXRequestPackage &, DLXResponsePackage &);

    bool isAdmitted(CorvaneNet::PeerId peer) const;
    // The project the call names is kept to this server for the caller, and a save of it that a
    // crash interrupted is finished or dropped before it is used.
    void holdProjectOf(const DLXRequestPackage &request);
    void listUnderItsName(quint64 projectId, const TVQModel &model);
    void refuse(CorvaneNet::PeerId peer, DLXResponsePackage &response, const QString &message);
    // Runs a save at most once per client save id ("SaveID"; may be missing); save(saveId)
    // throws on failure.
    void saveOnce(const DLXRequestPackage &request, DLXResponsePackage &response,
                  const std::function<void(const QByteArray &saveId)> &save);

    void hello(const DLXRequestPackage &request, DLXResponsePackage &response);
    void ping(const DLXRequestPackage &request, DLXResponsePackage &response);
    void getProjectList(const DLXRequestPackage &request, DLXResponsePackage &response);
    void createProject(const DLXRequestPackage &request, DLXResponsePackage &response);
    void deleteProject(const DLXRequestPackage &request, DLXResponsePackage &response);
    void getProjectData(const DLXRequestPackage &request, DLXResponsePackage &response);
    void saveProjectData(const DLXRequestPackage &request, DLXResponsePackage &response);
    void saveModelData(const DLXRequestPackage &request, DLXResponsePackage &response);
    void getPropertyList(const DLXRequestPackage &request, DLXResponsePackage &response);
    void getQuantityList(const DLXRequestPackage &request, DLXResponsePackage &response);
    void getBarDetailList(const DLXRequestPackage &request, DLXResponsePackage &response);
    void getDetailListOfNoKind(const DLXRequestPackage &request, DLXResponsePackage &response);
    void downloadFile(const DLXRequestPackage &request, DLXResponsePackage &response);
    void uploadFile(const DLXRequestPackage &request, DLXResponsePackage &response);
    void deleteGeoFile(const DLXRequestPackage &request, DLXResponsePackage &response);
    void detailList(const DLXRequestPackage &request, DLXResponsePackage &response, int kind);

    DLXProjectStore *m_store;
    QByteArray m_token;
    std::function<void(CorvaneNet::PeerId)> m_dropPeer;
    std::map<std::wstring, Handler> m_handlers;
    CorvaneNet::PeerId m_caller = 0;
    mutable std::mutex m_admittedMutex; // the network thread asks too
    QSet<CorvaneNet::PeerId> m_admitted;
    QHash<CorvaneNet::PeerId, int> m_failures;
    // Projects whose interrupted saves have been seen to in this run.
    QSet<quint64> m_recovered;
    // The projects each peer has used, kept from other processes until the peer is gone.
    QHash<CorvaneNet::PeerId, QHash<quint64, DLXProjectLock>> m_held;
};
