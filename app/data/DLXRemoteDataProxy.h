// The data proxy over the data server: ten operations are named remote calls, whose results are
// taken from the reply's values by position; the others have no server side and answer fixed
// results, except the project file: it names the server's project. Calls block; a lost server
// gives a DLXServerNotAnsweringError (tr("ServerDisconnetError")), a failure status
// tr("ServerError") followed by the server's text.
// Each save goes under an id of its own ("SaveID"). A save whose reply never came is sent again
// under its id while the project's edits are what they were, and the server answers it with its
// first outcome; with more edits made since, the next save carries only those and names the
// save it follows ("AfterSave"), which the server makes only when it made that one, or else
// the client tries the one before it and at last all its edits.
#pragma once

#include "CorvaneNetMethod.h"
#include "DLXUnansweredSave.h"
#include "IDLXDataProxy.h"

#include <QHash>
#include <QVector>

class DLXKeyValue;
class DLXRequestPackage;
class DLXResponsePackage;

class DLXRemoteDataProxy : public IDLXDataProxy
{
public:
    // The folder in which geometry chunk files are kept on this side.
    DLXRemoteDataProxy(const CorvaneNet::SystemAddress &server, const QByteArray &token,
                       const QString &projectsRoot,
                       int connectTimeoutMs = CorvaneNetMethod::DefaultConnectTimeoutMs);
    ~DLXRemoteDataProxy() override;

    bool isRemote() const override { return true; }
    TVQModel getProjectList() override;
    QString geoFolderPath(quint64 projectId) override;
    bool createProject(quint64 projectId, const QString &name) override;
    bool deleteProject(quint64 projectId) override;
    void saveProjectList() override;
    bool writeBackup(IDLXProjectData *project) override;
    bool removeBackup(IDLXProjectData *project) override;
    bool backupExists(quint64 projectId) override;
    bool restoreBackup(quint64 projectId) override;
    TVQModel getProjectData(quint64 projectId, const QString &name, bool isNew) override;
    bool saveProjectData(IDLXProjectData *project) override;
    bool saveModelData(IDLXProjectData *project, quint64 chunkId, QDataStream *geometry,
                       const TVQModel &details) override;
    bool deleteChunk(IDLXProjectData *project, quint64 chunkId) override;
    void getEdoDetailList(quint64 projectId, quint64 edoId, int elementTypeId, const Filter *filter,
                          std::vector<DLXEdoDetailInfo *> *out, int kind) override;
    QVector<DLXEdoDetailInfo *> getEdoDetailLists(quint64 projectId,
                                                  const QHash<int, QVector<quint64>> &edoIds,
                                                  int kind) override;
    QList<quint64> findEdoIdsByBarFilter(quint64 projectId, const Filter *filter,
                                         int kind) override;
    bool downloadFile(quint64 projectId, quint64 fileId, QDataStream *out) override;
    QString uploadFile(quint64 projectId, quint64 fileId, QDataStream *in) override;
    bool deleteGeoFile(quint64 projectId, quint64 chunkId) override;
    bool exportProject(quint64 projectId, QDataStream *out) override;
    bool importProject(QDataStream *in, quint64 *projectId) override;

    // Asks the server for a sign of life; false when there is none.
    bool ping();

    // One blocking call, waited for as DLXRemoteCallWait says: throws XKQException when the
    // server is gone, answers a failure status, sends a reply that does not read, or the user
    // cancelled the wait.
    void callRemote(const DLXRequestPackage &request, DLXResponsePackage &response);
    // Throws XKQException when the status is not 0.
    static void checkResponse(const DLXResponsePackage &response);
    // The reply's value at the index; a reply with fewer values is a server error.
    static const DLXKeyValue &resultAt(const DLXResponsePackage &response, std::size_t index);

private:
    enum class SaveReply { Made, NotMade, NotAfter };

    // The connection, its token and the call, on the worker thread.
    void exchange(const DLXRequestPackage &request, DLXResponsePackage &response);
    void call(const DLXRequestPackage &request, DLXResponsePackage &response);
    bool callForBool(const DLXRequestPackage &request);
    // A save call, its values with an empty 'editsKey' in the place the project's edits take;
    // 'carried' is what else tells this call from another (a chunk's id and geometry).
    bool sendSave(IDLXProjectData *project, const DLXRequestPackage &call, const wchar_t *editsKey,
                  const QByteArrayList &carried);
    // One try of a save with those edits; throws when it failed, or when no reply came and the
    // save is kept as unanswered.
    SaveReply trySave(quint64 projectId, DLXRequestPackage request, const wchar_t *editsKey,
                      const QVariant &edits, DLXUnansweredSave save,
                      const std::function<QByteArray()> &digest);

    CorvaneNetMethod m_connection;
    QString m_projectsRoot;
    // Per project, oldest first; forgotten when the project is opened again.
    QHash<quint64, QVector<DLXUnansweredSave>> m_unanswered;
};

// The data server the configuration names (host, port) and the token of its token file.
struct DLXDataServerEndpoint
{
    CorvaneNet::SystemAddress address;
    QByteArray token;
};
DLXDataServerEndpoint configuredDataServer();

// The proxy to the configured data server.
IDLXDataProxy *createConfiguredRemoteDataProxy();
