/*
 * Turns each remote call into a reply. answer() finds the handler by method name, checks that the
 * peer is admitted, decodes the request, lets holdProjectOf() secure the project and then runs the
 * handler. Handlers read their arguments by key, work on the project store and add named values to
 * the response; an exception they throw becomes a failure reply in answer(). Both kinds of save
 * run through saveOnce(), so a repeated request is answered from the outcome the store noted.
 * Tables keyed by peer hold admission, refusals and project locks, and are emptied when the peer
 * goes.
 */
#include "DLXServerCalls.h"

#include "DLXChangeLogApplier.h"
#include "DLXChangelog.h"
#include "DLXEdoDetailJson.h"
#include "DLXEdoPropLocalPersistence.h"
#include "DLXProjectTables.h"
#include "DLXRequestPackage.h"
#include "TVQRecord.h"
#include "TVQTable.h"
#include "XKQException.h"
#include "XKQFile.h"
#include "XKQString.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDataStream>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcServerCalls, "loftwise.server.calls")

namespace {

// Malformed means the request bytes did not decode, Failed an unknown method or an error thrown
// while serving the call, Refused a missing or wrong token or a request over the size limit. A
// save whose predecessor was not made has its own code, DLXResponsePackage::NotAfterSave.
enum Status { Ok = 0, Failed = 1, Malformed = 2, Refused = 3 };

QString tr(const char *text)
{
    return QCoreApplication::translate("DLXServerCalls", text);
}

// Finds the first value with this key and raises when there is none, so handlers use the result
// without a check. The reference is good only while the request lives.
const DLXKeyValue &valueOf(const DLXRequestPackage &request, const wchar_t *key)
{
    for (const DLXKeyValue &value : request.values()) {
        if (value.key() == key)
            return value;
    }
    raiseXKQException(
        tr("The call %1 has no value %2")
            .arg(QString::fromStdWString(request.method()), QString::fromWCharArray(key)));
}

// The value the call may leave out; null then.
const DLXKeyValue *optionalValue(const DLXRequestPackage &request, const wchar_t *key)
{
    for (const DLXKeyValue &value : request.values()) {
        if (value.key() == key)
            return &value;
    }
    return nullptr;
}

// A missing key and an empty text give the same empty string, so a caller cannot tell them apart.
QString optionalText(const DLXRequestPackage &request, const wchar_t *key)
{
    const DLXKeyValue *value = optionalValue(request, key);
    return value ? QString::fromStdWString(value->asWString()) : QString();
}

// saveOnce() builds on the empty result: a request without "SaveID" reads as one whose id is
// empty, which switches the bookkeeping by id off.
QByteArray optionalBytes(const DLXRequestPackage &request, const wchar_t *key)
{
    const DLXKeyValue *value = optionalValue(request, key);
    return value ? value->asBytes() : QByteArray();
}

// The message with, after it, the reason the store gave for a failure.
QString withReason(const QString &message, const QString &reason)
{
    return reason.isEmpty() ? message : message + QStringLiteral(": ") + reason;
}

// Runs a save of the store; its failure is raised as the message with the store's reason.
template<class Save>
void failWithReason(const QString &message, Save save)
{
    // Only an XKQException is reworded; another exception type passes through with its own text.
    try {
        save();
    } catch (const XKQException &error) {
        raiseXKQException(withReason(message, error.message()));
    }
}

quint64 idOf(const DLXRequestPackage &request, const wchar_t *key)
{
    const DLXKeyValue &value = valueOf(request, key);
    // A key sent as text or as a bool is refused here, before it is read as a number that might
    // name some project.
    if (value.type() != DLXKeyValue::UInt64)
        raiseXKQException(tr("The value %1 is no id").arg(QString::fromWCharArray(key)));
    return value.asUInt64();
}

quint64 projectIdOf(const DLXRequestPackage &request)
{
    return idOf(request, L"ProjectID");
}

void answerBool(DLXResponsePackage &response, bool value)
{
    response.add(L"Result", DLXKeyValue::Bool, value);
}

void answerModel(DLXResponsePackage &response, const TVQModel &model)
{
    response.add(L"Model", DLXKeyValue::Model, QVariant::fromValue(model));
}

// What tells a save apart from the one before it: its edits and, for a chunk, its geometry.
QByteArray saveDigest(const DLXChangelog &changelog, const QByteArray &geometry = QByteArray())
{
    // The change log is written to memory because the hash needs its bytes. Edits go in first,
    // then geometry, so equal edits with different geometry give different digests; with the
    // default argument the second addData() adds nothing.
    QBuffer edits;
    edits.open(QIODevice::WriteOnly);
    changelog.saveToStream(&edits);
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(edits.data());
    hash.addData(geometry);
    return hash.result();
}

} // namespace

// The table's keys must match the method names clients send, letter for letter; a new call needs
// an entry here and a handler of the same signature. The store is a plain pointer that this class
// does not delete, so it has to outlive this object.
DLXServerCalls::DLXServerCalls(DLXProjectStore *store, const QByteArray &token,
                               std::function<void(CorvaneNet::PeerId)> dropPeer)
    : m_store(store)
    , m_token(token)
    , m_dropPeer(std::move(dropPeer))
    , m_handlers{{L"Hello", &DLXServerCalls::hello},
                 {L"Ping", &DLXServerCalls::ping},
                 {L"GetProjectList", &DLXServerCalls::getProjectList},
                 {L"CreateProject", &DLXServerCalls::createProject},
                 {L"DeleteProject", &DLXServerCalls::deleteProject},
                 {L"GetProjectData", &DLXServerCalls::getProjectData},
                 {L"SaveProjectData", &DLXServerCalls::saveProjectData},
                 {L"SaveModelData", &DLXServerCalls::saveModelData},
                 {L"GetEDOPropertyList", &DLXServerCalls::getPropertyList},
                 {L"GetEDOQuantityList", &DLXServerCalls::getQuantityList},
                 {L"GetEDOBarDetailList", &DLXServerCalls::getBarDetailList},
                 {L"", &DLXServerCalls::getDetailListOfNoKind},
                 {L"DownloadFile", &DLXServerCalls::downloadFile},
                 {L"UploadFile", &DLXServerCalls::uploadFile},
                 {L"DeleteGeoFile", &DLXServerCalls::deleteGeoFile}}
{}

void DLXServerCalls::OnCall(CorvaneNet::PeerId peer, const std::wstring &method,
                            CorvaneNet::MemoryStream &request, CorvaneNet::MemoryStream &response)
{
    answer(peer, method, request).writeTo(response);
}

void DLXServerCalls::OnPeerGone(CorvaneNet::PeerId peer)
{
    {
        // Only m_admitted is read from another thread, so the lock ends before the other two
        // tables are touched.
        std::lock_guard<std::mutex> lock(m_admittedMutex);
        m_admitted.remove(peer);
    }
    m_failures.remove(peer);
    // Lets go of the locks held for this peer. Another peer using the same project has its own
    // entry, which stays.
    m_held.remove(peer);
}

bool DLXServerCalls::AdmitsBulk(CorvaneNet::PeerId peer)
{
    return isAdmitted(peer);
}

void DLXServerCalls::OnCallTooLarge(CorvaneNet::PeerId, std::uint64_t size, std::uint64_t limit,
                                    CorvaneNet::MemoryStream &response)
{
    // A request of 1572864 bytes is reported as 1.5 MiB. The limit is shown without decimals
    // because its option takes whole MiB. This refusal does not go through refuse(), so it does
    // not count towards MaxFailures.
    constexpr double mebibyte = 1024.0 * 1024.0;
    DLXResponsePackage refusal;
    refusal.setFailure(Refused, tr("The request of %1 MiB is larger than the data server takes "
                                   "(%2 MiB, its option --max-request-mb)")
                                    .arg(QString::number(size / mebibyte, 'f', 1))
                                    .arg(QString::number(limit / mebibyte, 'f', 0))
                                    .toStdWString());
    refusal.writeTo(response);
}

bool DLXServerCalls::isAdmitted(CorvaneNet::PeerId peer) const
{
    // AdmitsBulk() can come here while a call is being answered on the worker thread, hence the
    // lock around the lookup.
    std::lock_guard<std::mutex> lock(m_admittedMutex);
    // Without a configured token a peer counts as admitted even if it never sent "Hello".
    return m_token.isEmpty() || m_admitted.contains(peer);
}

void DLXServerCalls::refuse(CorvaneNet::PeerId peer, DLXResponsePackage &response,
                            const QString &message)
{
    response.values().clear();
    response.setFailure(Refused, message.toStdWString());
    // A new peer's count starts at 0, so with MaxFailures at 3 two refusals are just answered and
    // the third also drops the peer. The count stays until a successful "Hello" or OnPeerGone()
    // removes it.
    if (++m_failures[peer] >= MaxFailures && m_dropPeer) {
        qCWarning(lcServerCalls) << "peer" << peer << "dropped after" << MaxFailures
                                 << "refused calls";
        m_dropPeer(peer);
    }
}

DLXResponsePackage DLXServerCalls::answer(CorvaneNet::PeerId peer, const std::wstring &method,
                                          CorvaneNet::MemoryStream &request)
{
    DLXResponsePackage response;
    response.setMethod(method);
    // An unknown name is answered before the admission check and leaves the refusal count alone.
    const auto handler = m_handlers.find(method);
    if (handler == m_handlers.end()) {
        response.setFailure(
            Failed, (tr("No method %1").arg(QString::fromStdWString(method))).toStdWString());
        return response;
    }
    // "Hello" has to pass because it is the call that grants admission. For the others the check
    // comes before readFrom(), so the request of a peer that is not admitted is not even decoded.
    if (method != L"Hello" && !isAdmitted(peer)) {
        refuse(peer, response, tr("Present the server's token first"));
        return response;
    }
    // Decoding has its own try block so that the client can tell unreadable bytes (Malformed) from
    // a call that was understood but went wrong (Failed).
    DLXRequestPackage package;
    try {
        package.readFrom(request);
    } catch (const std::exception &error) {
        response.setFailure(
            Malformed, (tr("The request does not read: %1").arg(QString::fromUtf8(error.what())))
                           .toStdWString());
        return response;
    }
    // Handlers have no peer parameter; hello() and holdProjectOf() take the peer from here. That
    // holds only as long as calls are answered one at a time.
    m_caller = peer;
    try {
        // This stands inside the try block and ahead of the handler: if the project cannot be held
        // or recovered, the handler does not run and the caller gets the reason.
        holdProjectOf(package);
        (this->*handler->second)(package, response);
    } catch (const std::exception &error) {
        qCWarning(lcServerCalls) << QString::fromStdWString(method) << "failed:" << error.what();
        // The handler may have added values before it threw; a failure reply must not carry half a
        // result.
        response.values().clear();
        response.setFailure(Failed, QString::fromUtf8(error.what()).toStdWString());
    }
    return response;
}

// One server process serves a project to all its clients; another process on the same projects
// folder (a second server, the program's local proxy) is refused it while a client here has it.
// A save that a crash interrupted is finished or dropped before the project is used again.
void DLXServerCalls::holdProjectOf(const DLXRequestPackage &request)
{
    for (const DLXKeyValue &value : request.values()) {
        // Calls without a project, such as "Ping", fall through the loop and hold nothing. An id
        // of the wrong type is skipped here and raised later by projectIdOf() in the handlers that
        // need it.
        if (value.key() != L"ProjectID" || value.type() != DLXKeyValue::UInt64)
            continue;
        const quint64 projectId = value.asUInt64();
        // A project that is not there has nothing to keep (and a caller naming any number of
        // them makes no lock files).
        QHash<quint64, DLXProjectLock> &held = m_held[m_caller];
        // The lock is taken before the recovery below, so that no other process works on the
        // project while its interrupted save is being settled. A peer that already has the lock
        // does not ask for it again.
        if (!held.contains(projectId) && directoryExists(m_store->projectFolder(projectId)))
            held.insert(projectId, m_store->lockProject(projectId));
        // The set is shared by all peers, so recovery runs at the first use in this process and
        // not once per client. The id goes in only after the recovery returned; if that throws,
        // the next call tries again.
        if (!m_recovered.contains(projectId)) {
            m_store->recoverModelDataSave(projectId);
            m_recovered.insert(projectId);
        }
        // Only the first "ProjectID" counts, the same one valueOf() gives the handler.
        return;
    }
}

void DLXServerCalls::hello(const DLXRequestPackage &request, DLXResponsePackage &response)
{
    // With no token configured the request's "Token" is not looked up, so a "Hello" without values
    // succeeds. The comparison takes constant time so that its duration does not tell how many
    // leading bytes were right.
    if (!m_token.isEmpty() &&
        !bytesEqualInConstantTime(valueOf(request, L"Token").asBytes(), m_token)) {
        refuse(m_caller, response, tr("Wrong token"));
        return;
    }
    {
        std::lock_guard<std::mutex> lock(m_admittedMutex);
        m_admitted.insert(m_caller);
    }
    // Earlier refusals are forgotten: two wrong tokens followed by the right one leave the peer
    // with a clean count.
    m_failures.remove(m_caller);
    answerBool(response, true);
}

void DLXServerCalls::ping(const DLXRequestPackage &, DLXResponsePackage &response)
{
    answerBool(response, true);
}

void DLXServerCalls::getProjectList(const DLXRequestPackage &, DLXResponsePackage &response)
{
    answerModel(response, m_store->projectList());
}

// The project starts with its name and id in its project information, and is listed.
void DLXServerCalls::createProject(const DLXRequestPackage &request, DLXResponsePackage &response)
{
    const quint64 projectId = projectIdOf(request);
    const QString name = optionalText(request, L"ProjectName");
    QString reason;
    if (!m_store->createProject(projectId, &reason)) {
        // Only a project that is there already is answered no; any other failure says why.
        if (!reason.isEmpty())
            raiseXKQException(
                withReason(tr("The project %1 could not be created").arg(projectId), reason));
        answerBool(response, false);
        return;
    }
    try {
        // A failure is kept in reason instead of being passed on at once, because the new folder
        // has to be removed first.
        m_store->saveProjectData(projectId, m_store->projectData(projectId, name, true));
    } catch (const XKQException &error) {
        reason = error.message();
    }
    // The project is listed only if its data was saved. Either failure undoes both the list entry
    // and the folder; deleting the folder is right here because createProject() returned true, so
    // it was made by this call. If only the listing failed, reason is empty and the message stands
    // alone.
    if (!reason.isEmpty() || !m_store->addToProjectList(projectId, name)) {
        m_store->removeFromProjectList(projectId);
        deleteDirectory(m_store->projectFolder(projectId));
        raiseXKQException(
            withReason(tr("The project %1 could not be created").arg(projectId), reason));
    }
    answerBool(response, true);
}

// The project leaves the list; its folder stays, as the local proxy keeps its projects' files.
void DLXServerCalls::deleteProject(const DLXRequestPackage &request, DLXResponsePackage &response)
{
    answerBool(response, m_store->removeFromProjectList(projectIdOf(request)));
}

void DLXServerCalls::getProjectData(const DLXRequestPackage &request, DLXResponsePackage &response)
{
    answerModel(response, m_store->projectData(projectIdOf(request), QString(), false));
}

// A client that lost the reply to a save sends it again under the id it chose for it, and is
// answered with the first outcome, whatever other clients saved in between. A save that goes on
// from an earlier one ("AfterSave") is made only when that one was.
void DLXServerCalls::saveOnce(const DLXRequestPackage &request, DLXResponsePackage &response,
                              const std::function<void(const QByteArray &saveId)> &save)
{
    const quint64 projectId = projectIdOf(request);
    const QByteArray saveId = optionalBytes(request, L"SaveID");
    if (!saveId.isEmpty()) {
        // Made is answered with true without running the save, and Failed raises the noted text
        // again. With any other outcome the save goes ahead.
        const auto earlier = m_store->clientSave(projectId, saveId);
        if (earlier.outcome == DLXEdoPropLocalPersistence::ClientSave::Made) {
            answerBool(response, true);
            return;
        }
        if (earlier.outcome == DLXEdoPropLocalPersistence::ClientSave::Failed)
            raiseXKQException(earlier.failure);
        // If save B names A as its predecessor and A failed or is unknown, B is turned away
        // without being noted. B can therefore be sent again under the same id once A is made.
        const QByteArray after = optionalBytes(request, L"AfterSave");
        if (!after.isEmpty() && m_store->clientSave(projectId, after).outcome !=
                                    DLXEdoPropLocalPersistence::ClientSave::Made) {
            response.setFailure(DLXResponsePackage::NotAfterSave,
                                tr("The save this one follows was not made").toStdWString());
            return;
        }
    }
    try {
        // The save hands its id to the store together with the edits, so success needs no note
        // here; only a failure is noted separately below.
        save(saveId);
    } catch (const std::exception &error) {
        // Noted as the reply words it (see answer()).
        if (!saveId.isEmpty())
            m_store->noteFailedClientSave(projectId, saveId, QString::fromUtf8(error.what()));
        throw;
    }
    answerBool(response, true);
}

void DLXServerCalls::saveProjectData(const DLXRequestPackage &request, DLXResponsePackage &response)
{
    saveOnce(request, response, [&](const QByteArray &saveId) {
        const quint64 projectId = projectIdOf(request);
        const DLXChangelog &changelog = valueOf(request, L"ChangeLog").changelog();
        // A client without save ids sends the same edits again: the last save's digest knows them.
        const QByteArray digest = saveId.isEmpty() ? saveDigest(changelog) : QByteArray();
        // Leaving the lambda early counts as success: saveOnce() then answers true, as it did for
        // the first copy of these edits.
        if (saveId.isEmpty() && m_store->hasProjectEdits(projectId, digest))
            return;
        // Replayed on a fresh copy: an entry that does not fit throws before anything is written.
        const TVQModel model = m_store->projectData(projectId, QString(), false);
        applyChangelog(changelog, model);
        failWithReason(tr("The project database could not be saved"),
                       [&] { m_store->saveProjectEdits(projectId, model, digest, saveId); });
        // Comes after the save, so the list does not take a name from edits that were not stored.
        listUnderItsName(projectId, model);
    });
}

// The list names a project as its project information does, which a save under another file
// name changes. The edits are in: a list that cannot be saved catches up with a later save.
void DLXServerCalls::listUnderItsName(quint64 projectId, const TVQModel &model)
{
    const TVQTable info = findProjectTable(model, QStringLiteral("ProjectInfo"));
    // Without a project information record, or with an empty name, the list entry stays as it is.
    if (info.isEmpty() || info.recordCount() == 0)
        return;
    const QString name = info.record(0).asString(QStringLiteral("Name"));
    if (name.isEmpty())
        return;
    // The error must not leave this method: saveOnce() would note the save as failed although its
    // edits are already stored, and a repeat would be answered with that failure.
    try {
        m_store->renameInProjectList(projectId, name);
    } catch (const XKQException &error) {
        qCWarning(lcServerCalls) << "the project list keeps the old name of" << projectId << ":"
                                 << error.message();
    }
}

void DLXServerCalls::saveModelData(const DLXRequestPackage &request, DLXResponsePackage &response)
{
    saveOnce(request, response, [&](const QByteArray &saveId) {
        const quint64 projectId = projectIdOf(request);
        const quint64 chunkId = idOf(request, L"fileID");
        // The spellings "ChageLog", "MemSteam" and "tvqModel" are part of the protocol; valueOf()
        // compares them exactly, so changing one here alone breaks the call.
        const DLXChangelog &changelog = valueOf(request, L"ChageLog").changelog();
        const QByteArray &geometry = valueOf(request, L"MemSteam").asBytes();
        const QByteArray digest = saveId.isEmpty() ? saveDigest(changelog, geometry) : QByteArray();
        // Without a save id, a repeat is recognised by chunk and digest together; the same edits
        // with new geometry are saved.
        if (saveId.isEmpty() && m_store->hasModelData(projectId, chunkId, digest))
            return;
        const TVQModel model = m_store->projectData(projectId, QString(), false);
        // As in saveProjectData(), the edits are replayed before the store writes, so a change log
        // that does not fit leaves both geometry and database untouched.
        applyChangelog(changelog, model);
        failWithReason(tr("The model data could not be saved"), [&] {
            m_store->saveModelData(projectId, chunkId, geometry, model,
                                   valueOf(request, L"tvqModel").asModel(), digest, saveId);
        });
    });
}

void DLXServerCalls::detailList(const DLXRequestPackage &request, DLXResponsePackage &response,
                                int kind)
{
    // The list's objects belong to this method. They are deleted once the JSON text has been
    // built, which no longer refers to them.
    const QVector<DLXEdoDetailInfo *> details =
        m_store->detailStore(projectIdOf(request))
            ->edoDetailList(0, idOf(request, L"edoID"), nullptr, kind);
    const QString json = edoDetailsToJson(details, kind);
    qDeleteAll(details);
    response.add(L"Details", DLXKeyValue::WString, QVariant::fromValue(json.toStdWString()));
}

void DLXServerCalls::getPropertyList(const DLXRequestPackage &request, DLXResponsePackage &response)
{
    detailList(request, response, DLXEdoPropLocalPersistence::Properties);
}

void DLXServerCalls::getQuantityList(const DLXRequestPackage &request, DLXResponsePackage &response)
{
    detailList(request, response, DLXEdoPropLocalPersistence::Quantities);
}

void DLXServerCalls::getBarDetailList(const DLXRequestPackage &request,
                                      DLXResponsePackage &response)
{
    detailList(request, response, DLXEdoPropLocalPersistence::BarDetails);
}

// A client asks for details of a kind that has no method with a call that names none: there
// are none of that kind.
void DLXServerCalls::getDetailListOfNoKind(const DLXRequestPackage &, DLXResponsePackage &response)
{
    // The reply is an empty text and not an empty JSON list, and no "edoID" is asked for.
    response.add(L"Details", DLXKeyValue::WString, QVariant::fromValue(std::wstring()));
}

void DLXServerCalls::downloadFile(const DLXRequestPackage &request, DLXResponsePackage &response)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QDataStream out(&buffer);
    // Raising gives a failure reply, so the client can tell a missing file from an empty one,
    // which arrives as "File" with no bytes.
    if (!m_store->downloadFile(projectIdOf(request), idOf(request, L"FileID"), &out))
        raiseXKQException(tr("No such file"));
    response.add(L"File", DLXKeyValue::Bytes, buffer.data());
}

void DLXServerCalls::uploadFile(const DLXRequestPackage &request, DLXResponsePackage &response)
{
    // QBuffer needs a byte array it can point to for its whole life, hence the local variable
    // declared before it.
    QByteArray bytes = valueOf(request, L"FileSteam").asBytes();
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QDataStream in(&buffer);
    const QString name = m_store->uploadFile(projectIdOf(request), idOf(request, L"FileID"), &in);
    // An empty name from the store means the upload did not succeed. The client then gets an
    // ordinary reply with "Result" false and an empty "FileName", not a failure code.
    answerBool(response, !name.isEmpty());
    response.add(L"FileName", DLXKeyValue::WString, QVariant::fromValue(name.toStdWString()));
}

void DLXServerCalls::deleteGeoFile(const DLXRequestPackage &request, DLXResponsePackage &response)
{
    answerBool(response, m_store->deleteGeoFile(projectIdOf(request), idOf(request, L"FileID")));
}
