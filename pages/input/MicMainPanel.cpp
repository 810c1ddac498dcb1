/*
 * Stacks the levels panel above the equaliser in one column without margins; both are children of
 * this frame, so Qt deletes them with it.
 */
#include "pages/input/MicMainPanel.h"

#include "pages/input/MicConfPanel.h"
#include "pages/input/MicEQPanel.h"

#include <QVBoxLayout>

MicMainPanel::MicMainPanel(QWidget* parent)
    : QFrame(parent)
    , PagePart(this)
    , m_conf(new MicConfPanel(this))
    , m_eq(new MicEQPanel(this))
{
    setObjectName(QStringLiteral("MicMainPanel"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_conf);
    column->addWidget(m_eq);
}
