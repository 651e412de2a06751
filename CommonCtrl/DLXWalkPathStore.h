// Walk paths and walking speeds in the project's tables, and the path map the viewer builds its
// walk-through animations from. The walk path window owns one; every change that the viewer must
// know about is sent over the bus.
#pragma once

#include <values/CVec3.h>

#include <QList>
#include <QString>
#include <QtGlobal>

#include <functional>
#include <map>
#include <vector>

class DLXProject;
class TVQRecord;

class DLXWalkPathStore
{
public:
    using Sender = std::function<void(int, std::vector<quint64>, int)>;
    using Points = std::vector<vmk::CVec3f>;
    using PathMap = std::map<quint64, Points>;

    // The slider ranges; speeds outside them are kept as stored until Apply.
    static constexpr int kMinLinear = 500, kMaxLinear = 3000, kMinAngular = 1, kMaxAngular = 180;

    struct Speeds
    {
        double linear = 1000;    // millimetres per second
        int angularDegrees = 57; // degrees per second
        double angular() const;  // milliradians per second
    };

    explicit DLXWalkPathStore(Sender sender);

    void setProject(DLXProject *project) { m_project = project; }
    DLXProject *project() const { return m_project; }

    static QString pointListText(const Points &points);
    static Points pointsFromText(const QString &text);
    // The floor's elevation (the larger of its structure and building elevation where both are
    // set) plus its height, in metres: the plane new paths are drawn on.
    double drawingBaseHeight(quint64 floorId) const;

    // The stored speeds; false without a WalkSetting record (both fallbacks kept) or with a linear
    // speed that is no speed (its fallback kept, the angular speed still read).
    bool loadSpeeds(Speeds &speeds) const;
    // Stores the speeds (making the record when there is none) and rebuilds every animation.
    void applySpeeds(const Speeds &speeds);
    const Speeds &speeds() const { return m_speeds; }
    void setSpeeds(const Speeds &speeds) { m_speeds = speeds; }

    // Writes the path and announces it to the viewer; throws, announcing nothing, when the record
    // cannot be written.
    quint64 addWalkPath(const Points &points, const QString &name, quint64 floorId);
    // The table's paths in table order; the viewer's old paths are removed first.
    QList<quint64> loadWalkPaths();
    // Forgets the paths without telling the viewer: hiding and speed changes then name none.
    void clearPaths() { m_paths.clear(); }
    void deleteWalkPath(quint64 pathId);
    void setName(quint64 pathId, const QString &name);
    void setRemark(quint64 pathId, const QString &remark);
    const PathMap &paths() const { return m_paths; }

    TVQRecord pathRecord(quint64 pathId) const;
    // "Building-Floor" of the path's floor.
    QString floorText(quint64 pathId) const;

private:
    void announce(quint64 pathId);
    void send(int commandId, std::vector<quint64> params) const;

    Sender m_sender;
    DLXProject *m_project = nullptr;
    PathMap m_paths;
    Speeds m_speeds;
};
