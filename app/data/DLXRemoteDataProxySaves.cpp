// The remote proxy's saves: each under a save id of its own, sent again or gone on from when its
// reply never came (see DLXRemoteDataProxy.h).
#include "DLXRemoteDataProxy.h"

#include "DLXChangelog.h"
#include "DLXRequestPackage.h"
#include "DLXResponsePackage.h"
#include "IDLXProjectData.h"
#include "TVQStreamCommandLog.h"
#include "XKQException.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QRandomGenerator>

#include <algorithm>

namespace {

// Built in place: a large log is never copied.
QVariant editsSince(TVQStreamCommandLog *log, const DLXCommandLogMark *mark)
{
    QVariant value = QVariant::fromValue(DLXChangelog());
    auto *changelog = static_cast<DLXChangelog *>(value.data());
    if (mark)
        changelog->buildSince(log, mark->position);
    else
        changelog->buildFrom(log);
    return value;
}

QByteArray newSaveId()
{
    QByteArray id(16, Qt::Uninitialized);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(id.data()), 4);
    return id;
}

QByteArray callDigest(const std::wstring &method, const QVariant &edits,
                      const QByteArrayList &carried)
{
    QBuffer bytes;
    bytes.open(QIODevice::WriteOnly);
    static_cast<const DLXChangelog *>(edits.constData())->saveToStream(&bytes);
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(QString::fromStdWString(method).toUtf8());
    hash.addData(bytes.data());
    for (const QByteArray &part : carried) {
        hash.addData(QByteArray::number(part.size()));
        hash.addData(part);
    }
    return hash.result();
}

// The entries from the one of that id on go (none when no entry has it).
void dropFrom(QVector<DLXUnansweredSave> &saves, const QByteArray &id)
{
    for (int i = 0; i < saves.size(); ++i) {
        if (saves[i].id == id) {
            saves.resize(i);
            return;
        }
    }
}

} // namespace

bool DLXRemoteDataProxy::sendSave(IDLXProjectData *project, const DLXRequestPackage &call,
                                  const wchar_t *editsKey, const QByteArrayList &carried)
{
    TVQStreamCommandLog *log = project->commandLog();
    const quint64 projectId = project->projectId();
    const QVariant allEdits = editsSince(log, nullptr);
    // Hashing a chunk's geometry takes a while: only for a save that meets an unanswered one.
    QByteArray digest;
    const auto digestOfCall = [&] {
        if (digest.isEmpty())
            digest = callDigest(call.method(), allEdits, carried);
        return digest;
    };
    DLXUnansweredSave next;
    next.upTo = DLXCommandLogMark::of(*log);

    // The same call again: sent under its own id, answered with its first outcome.
    const QVector<DLXUnansweredSave> before = m_unanswered.value(projectId);
    if (!before.isEmpty() && before.last().digest == digestOfCall()) {
        const DLXUnansweredSave &last = before.last();
        if (last.after.isEmpty() || last.from.holds(*log)) {
            const QVariant edits = last.after.isEmpty() ? allEdits : editsSince(log, &last.from);
            const SaveReply reply = trySave(projectId, call, editsKey, edits, last, digestOfCall);
            if (reply != SaveReply::NotAfter)
                return reply == SaveReply::Made;
        }
    }
    // Going on from the newest unanswered save the server made; each one it did not make goes.
    for (;;) {
        const QVector<DLXUnansweredSave> unanswered = m_unanswered.value(projectId);
        auto earlier =
            std::find_if(unanswered.rbegin(), unanswered.rend(),
                         [log](const DLXUnansweredSave &save) { return save.upTo.holds(*log); });
        if (earlier == unanswered.rend())
            break;
        DLXUnansweredSave save = next;
        save.id = newSaveId();
        save.after = earlier->id;
        save.from = earlier->upTo;
        const SaveReply reply =
            trySave(projectId, call, editsKey, editsSince(log, &save.from), save, digestOfCall);
        if (reply != SaveReply::NotAfter)
            return reply == SaveReply::Made;
    }
    DLXUnansweredSave save = next;
    save.id = newSaveId();
    return trySave(projectId, call, editsKey, allEdits, save, digestOfCall) == SaveReply::Made;
}

DLXRemoteDataProxy::SaveReply
DLXRemoteDataProxy::trySave(quint64 projectId, DLXRequestPackage request, const wchar_t *editsKey,
                            const QVariant &edits, DLXUnansweredSave save,
                            const std::function<QByteArray()> &digest)
{
    for (DLXKeyValue &value : request.values()) {
        if (value.key() == editsKey)
            value.setValue(edits);
    }
    request.add(L"SaveID", DLXKeyValue::Bytes, save.id);
    if (!save.after.isEmpty())
        request.add(L"AfterSave", DLXKeyValue::Bytes, save.after);
    DLXResponsePackage response;
    try {
        callRemote(request, response);
    } catch (const XKQException &) {
        QVector<DLXUnansweredSave> &unanswered = m_unanswered[projectId];
        if (response.status() == DLXResponsePackage::NotAfterSave) {
            // Neither the save it followed nor any after that one was made.
            dropFrom(unanswered, save.after);
            return SaveReply::NotAfter;
        }
        if (response.status() != 0) {
            // Refused, and nothing made: the save it followed is now where the server stands.
            const auto followed = std::find_if(
                unanswered.cbegin(), unanswered.cend(),
                [&save](const DLXUnansweredSave &earlier) { return earlier.id == save.after; });
            const QVector<DLXUnansweredSave> kept = followed == unanswered.cend()
                                                        ? QVector<DLXUnansweredSave>()
                                                        : QVector<DLXUnansweredSave>{*followed};
            unanswered = kept;
        } else if (unanswered.isEmpty() || unanswered.last().id != save.id) {
            save.digest = digest();
            unanswered.append(save);
        }
        if (unanswered.isEmpty())
            m_unanswered.remove(projectId);
        throw;
    }
    m_unanswered.remove(projectId);
    return resultAt(response, 0).asBool() ? SaveReply::Made : SaveReply::NotMade;
}
