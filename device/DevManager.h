#pragma once

#include "device/DevInfo.h"
#include "device/FamilyLayout.h"

#include <functional>
#include <QObject>
#include <QString>

// Model registry: which model the application works with and what it offers. Counts and
// features come from the last accepted device information once a device has reported,
// before that from the model id chosen on the start panel and fixed model lists.
class DevManager : public QObject
{
    Q_OBJECT

public:
    // The program's one registry: createInstance() once at start-up, instance() after.
    // Tests may also build a registry of their own with the constructor.
    static DevManager* createInstance();
    static DevManager* instance();

    DevManager();
    ~DevManager() override;

    // The model id of the current device object, which falls back to modelId() while
    // the device has reported none. Installed by the device layer; without a source
    // the chosen model id is the current one.
    void setCurrentModelIdSource(std::function<quint32()> source);
    quint32 currentModelId() const;

    // Channel counts are never reported above the current device family's records
    // (outputs, input slots per source), whatever a device or a model id claims.
    // The device object that becomes current sets its family's counts here.
    void setRecordLimits(int maxOutputs, int maxInputs);

    quint32 modelId() const { return m_modelId; }
    int inputCount() const;
    int lowInputCount() const;
    int maxInputCount() const;
    int outputCount() const;
    // The registry's output count, or every output record when there is no registry.
    static int currentOutputCount();
    bool hasAux() const;
    bool hasSpdif() const;
    bool hasDsd() const;
    bool hasUsb() const;
    bool hasOtg() const;
    bool hasSubMix() const;
    bool hasKtv() const;
    bool isCompatibleDevice() const;
    int sceneCount() const;
    QString versionText() const;

    bool isValid() const { return m_valid; }
    const DevInfo& devInfo() const { return m_devInfo; }

    // Start panel: the user confirmed a model.
    void setModel(quint32 id);
    // Device object: a device information with the accepted version arrived.
    void setDevInfo(const DevInfo& info);

signals:
    void DspDevChanged();
    void DspDevDataError();

public slots:
    void doDevInfoLoaded();

private:
    int capOutputs(int n) const;
    int capInputs(int n) const;

    quint32 m_modelId = 0;
    int m_inputCount = FamilyLayout::MaxInputSlots;
    int m_lowInputCount = FamilyLayout::MaxInputSlots;
    int m_outputCount = FamilyLayout::MaxOutputs;
    DevInfo m_devInfo = DevInfo::defaults();
    bool m_valid = false;

    // The largest family's record counts until a device object sets its own.
    int m_maxOutputs = FamilyLayout::MaxOutputs;
    int m_maxInputs = FamilyLayout::MaxInputSlots;
    std::function<quint32()> m_currentModelId;
};
