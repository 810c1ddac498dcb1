#pragma once

#include <QFrame>

// An empty frame holding the place of an overlay page that is not built yet; like every
// overlay page it offers the layout call the home overlays make by name.
class KeptPlace : public QFrame
{
    Q_OBJECT

public:
    using QFrame::QFrame;

public slots:
    void resizeContents() {}
};
