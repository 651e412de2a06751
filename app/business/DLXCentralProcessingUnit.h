// Performs the project's business operations on the GUI thread and notifies the receivers
// registered for each notification code. Failures of an operation, of any exception type, end
// at the unit: their message is shown and the sender returns normally.
#pragma once

#include "IDLXBizObserver.h"

#include <QObject>
#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <vector>

class DLXBusinessDataProcessor;
class DLXProgressBar;
class DLXProject;

class DLXCentralProcessingUnit : public QObject, public IDLXBizObserver
{
    Q_OBJECT

public:
    explicit DLXCentralProcessingUnit(QObject *parent = nullptr);
    ~DLXCentralProcessingUnit() override;

    // Connects the unit to its project and makes its business data processor; operations are
    // ignored before.
    void attachProject(DLXProject *project);
    DLXBusinessDataProcessor *businessDataProcessor() const { return m_processor.get(); }

    // What refreshes an element type's display style; the 3D viewer registers it.
    using StyleRefresher = std::function<void(int elementTypeId)>;
    static void setElementTypeStyleRefresher(StyleRefresher refresher);

    // What performs an operation of a module above the business core (the model import); it may
    // append to the arguments, which its notification carries.
    using OperationHandler = std::function<void(DLXCentralProcessingUnit &unit, DLXProject &project,
                                                std::vector<quint64> &arguments)>;
    static void setOperationHandler(int code, OperationHandler handler);

    void registerObserver(int code, QObject *receiver);
    void notifyObservers(int code, const std::vector<quint64> &arguments);

    QString failureMessage() const { return m_failureMessage; }
    // Whether the last operation ended by an exception (shown already, or the user's cancel).
    bool lastOperationFailed() const { return m_lastOperationFailed; }
    DLXProgressBar *progressBar() const { return m_progressBar.get(); }

    void step(int value) override;
    void resetProgress(int maximum) override;
    void statusText(const QString &text) override;
    void showProgress(bool visible) override;
    bool askQuestion(const QString &text, bool *yesToAll) override;
    [[noreturn]] void fail(const QString &message) override;

protected:
    void customEvent(QEvent *event) override;

private:
    void perform(int code, const std::vector<quint64> &arguments);
    static void refreshStyles(const std::vector<quint64> &elementTypeIds);

    std::multimap<int, QObject *> m_observers;
    std::unique_ptr<DLXBusinessDataProcessor> m_processor;
    std::unique_ptr<DLXProgressBar> m_progressBar;
    DLXProject *m_project = nullptr;
    QString m_failureMessage;
    bool m_lastOperationFailed = false;
};
