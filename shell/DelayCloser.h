#pragma once

#include <QObject>

// The second copy's only task: tell the user the program already runs, then end.
class DelayCloser : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

public slots:
    // Shows the modal warning box, then quits the event loop.
    void check();
};
