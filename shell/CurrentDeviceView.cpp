/*
 * Answers the shell's questions about the current device by calling the functions setSource() has
 * stored, with a fixed answer for each one left empty. The model id bypasses the source and comes
 * from the registry, or is 0 without one.
 */
#include "shell/CurrentDeviceView.h"

#include "device/DevManager.h"

#include <QCoreApplication>

namespace {
CurrentDeviceView* s_instance = nullptr;
} // namespace

CurrentDeviceView* CurrentDeviceView::instance()
{
    if (!s_instance)
        s_instance = new CurrentDeviceView(QCoreApplication::instance());
    return s_instance;
}

CurrentDeviceView::CurrentDeviceView(QObject* parent)
    : QObject(parent)
{
}

CurrentDeviceView::~CurrentDeviceView()
{
    if (s_instance == this)
        s_instance = nullptr;
}

// Replaces the whole set: a function missing from the new source is dropped, not kept from the old
// one.
void CurrentDeviceView::setSource(Source source) { m_source = std::move(source); }

bool CurrentDeviceView::isConnected() const { return m_source.isConnected ? m_source.isConnected() : false; }

quint32 CurrentDeviceView::modelId() const
{
    const DevManager* registry = DevManager::instance();
    return registry ? registry->currentModelId() : 0;
}

QString CurrentDeviceView::versionText() const
{
    if (m_source.versionText)
        return m_source.versionText();
    return QCoreApplication::translate("DSPDevice", "DSP Version: ")
         + QCoreApplication::translate("DSPDevice", "disconnected");
}

QString CurrentDeviceView::deviceName(quint32 modelId) const
{
    // The device object current before any identification (16 outputs) knows no names.
    return m_source.deviceName ? m_source.deviceName(modelId) : QString();
}
