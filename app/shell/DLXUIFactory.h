// Makes the viewer's UI components by kind, so that one part can create another without
// depending on its class. The kinds are also the sender kinds of the components' bus commands.
#pragma once

class DLXUIEventDispatcher;
class QWidget;

class DLXUIFactory
{
public:
    virtual ~DLXUIFactory() = default;
    virtual QWidget *create(QWidget *parent, DLXUIEventDispatcher *dispatcher) = 0;

    // The new component, owned through its parent; null for a kind without a factory.
    static QWidget *createByKind(QWidget *parent, DLXUIEventDispatcher *dispatcher, int kind);
};

// Takes the factory for the whole run. A kind that already has one keeps it and the new factory
// is deleted.
void registerUIFactory(int kind, DLXUIFactory *factory);

// The factory of one component class.
template<typename Component>
class DLXUIComponentFactory : public DLXUIFactory
{
public:
    QWidget *create(QWidget *parent, DLXUIEventDispatcher *dispatcher) override
    {
        return new Component(parent, dispatcher);
    }
};
