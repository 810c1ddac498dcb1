#pragma once

#include <QObject>
#include <QSettings>

// The application's saved settings. Every setter writes through to the platform
// store before it returns, so a crash loses nothing already set.
class ConfigManger : public QObject
{
    Q_OBJECT

public:
    // Creates the one object (owned by `parent`) when none exists; returns it.
    static ConfigManger* instance(QObject* parent = nullptr);
    ~ConfigManger() override;

    // "Start/Language": 0 English, 1 Simplified Chinese; 0 when never set.
    unsigned language();
    void setLanguage(int language);

    // Run-time only, off at every start. The setter signals also when the value is unchanged.
    void setHiddenMode(bool on);
    bool isHiddenMode() const { return m_hiddenMode; }

signals:
    void hiddenModeChanged();

private:
    explicit ConfigManger(QObject* parent);

    QSettings m_settings;
    bool m_hiddenMode = false;
};
