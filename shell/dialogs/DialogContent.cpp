#include "DialogContent.h"

DialogContent::DialogContent(QWidget* parent)
    : QFrame(parent)
{
}

bool DialogContent::canClose() { return true; }

QSize DialogContent::contentSize() const { return size(); }
