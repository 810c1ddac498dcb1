#pragma once

#include "controls/PagePart.h"

#include <QFrame>

// An empty frame holding the place of an overlay page that is not built yet; like every
// overlay page it is a page part, laid out by the home overlays.
class KeptPlace : public QFrame, public PagePart
{
    Q_OBJECT

public:
    explicit KeptPlace(QWidget* parent = nullptr)
        : QFrame(parent)
        , PagePart(this)
    {
    }
};
