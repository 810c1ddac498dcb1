#pragma once

#include <QObject>
#include <QString>

#include <functional>

// The current device object as the shell's own windows (start panel, about box) read it.
// The device layer installs a source and forwards the signals of both device objects
// here; until it does, no device is connected, the version text says so and the model
// id is the registry's.
class CurrentDeviceView : public QObject
{
    Q_OBJECT

public:
    struct Source
    {
        std::function<bool()> isConnected;
        std::function<QString()> versionText;
        std::function<QString(quint32 modelId)> deviceName;
    };

    // Created on first use as a child of the application object.
    static CurrentDeviceView* instance();

    // Missing functions keep their fallbacks.
    void setSource(Source source);

    bool isConnected() const;
    // The current device's model id: DevManager::currentModelId() (the device's own id
    // while one answers, else the chosen model, 0 before any choice).
    quint32 modelId() const;
    QString versionText() const;
    QString deviceName(quint32 modelId) const;

signals:
    // Forwarded from either device object.
    void connectStateChanged();
    void dspParamLoaded();
    void modeInfoLoaded();

private:
    explicit CurrentDeviceView(QObject* parent);
    ~CurrentDeviceView() override;

    Source m_source;
};
