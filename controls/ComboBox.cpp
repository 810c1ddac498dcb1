#include "controls/ComboBox.h"

#include "controls/ChnTypeCfgMenu.h"

#include <QStyledItemDelegate>

ComboBox::ComboBox(QWidget* parent)
    : QComboBox(parent)
{
    setItemDelegate(new QStyledItemDelegate(this));
}

ComboBox::~ComboBox()
{
    if (m_openMenu) {
        // The menu deletes itself on close; its destroyed() must not reach a half-gone box.
        disconnect(m_openMenu, nullptr, this, nullptr);
        m_openMenu->close();
    }
}

void ComboBox::showPopup()
{
    if (!m_channel) {
        QComboBox::showPopup();
        return;
    }
    if (m_openMenu)
        return;
    // No parent: the menu is a top-level pop-up that deletes itself when it closes.
    m_openMenu = new ChnTypeCfgMenu(m_channel, nullptr);
    connect(m_openMenu, &QObject::destroyed, this, &ComboBox::doMenuClosed);
    connect(m_openMenu, &ChnTypeCfgMenu::optionChanged, this, &ComboBox::setCurrentIndex);
    m_openMenu->popup(mapToGlobal(QPoint(0, height() + 1)));
}

void ComboBox::hidePopup()
{
    if (!m_channel)
        QComboBox::hidePopup();
}

void ComboBox::doMenuClosed(QObject*)
{
    m_openMenu = nullptr;
    hidePopup();
}
