// The pop-up menu that switches between the project's modules. It knows five groups and
// fourteen modules by code; the system database shows some of them with their captions, and
// only modules the registry can create become choosable.
#pragma once

#include <QMap>
#include <QMenu>

class DLXNavigateMenu : public QMenu
{
    Q_OBJECT
public:
    explicit DLXNavigateMenu(QWidget *parent = nullptr);

    void showGroup(const QString &code, const QString &caption);
    // A code without a registry entry stays hidden.
    void addModule(const QString &code, const QString &caption);
    // Moves the check mark; emits nothing.
    void setCurrentModule(const QString &code);
    QString currentModule() const { return m_current; }

    QAction *moduleAction(const QString &code) const { return m_modules.value(code); }
    QAction *groupAction(const QString &code) const { return m_groups.value(code); }

signals:
    // Registry positions of the module that was current and of the one chosen.
    void ActiveModuleChanged(int previous, int next);

private slots:
    void onActiveMoudle();

private:
    QMap<QString, QAction *> m_modules;
    QMap<QString, QAction *> m_groups;
    QMap<QString, int> m_indices;
    QString m_current;
};
