/*
 * Supplies the default answers to the frame's questions and the shared button and row builders for
 * dialog bodies.
 */
#include "shell/dialogs/DialogContent.h"

#include "controls/DesignScale.h"

#include <QHBoxLayout>
#include <QPushButton>

DialogContent::DialogContent(QWidget* parent)
    : QFrame(parent)
{
}

bool DialogContent::canClose() { return true; }

// Unless overridden, the frame takes the size this widget has when the frame is built.
QSize DialogContent::contentSize() const { return size(); }

QPushButton* DialogContent::newButton(const QString& text)
{
    auto* button = new QPushButton(text, this);
    button->setFont(DesignScale::font(13));
    button->setFixedSize(DesignScale::width(90), DesignScale::height(25));
    return button;
}

QHBoxLayout* DialogContent::centredRow(QPushButton* button)
{
    // Has no parent until the caller adds it to a layout.
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(button);
    row->addStretch();
    return row;
}
