/*
 * Answers questions about a model by comparing its id with fixed tables, each list holding the ids
 * that share one trait. An id found in no table is not an error: it gets a null name, 48 kHz and a
 * plain false from the feature checks. The lists are built on the first call that needs them and
 * live until the program ends, so callers may keep the returned references.
 */
#include "device/DeviceModels.h"

namespace DeviceModels {

namespace {

struct Named
{
    quint32 id;
    const char* name;
};

const Named Names[] = {
    {TQW210, "TQW-210"},     {TQX110, "TQX-110"},        {TQZ310, "TQZ-310"},     {TQX150, "TQX-150"},
    {TQJ410, "TQJ-410"},     {TQX170S3S, "TQX-170S3 S"}, {TQX180S3, "TQX-180S3"}, {TQX170LE, "TQX-170LE"},
    {TQX170S5, "TQX-170S5"}, {TQW220, "TQW-220"},        {TQX120, "TQX-120"},     {TQX160S, "TQX-160S"},
    {TQX160S2, "TQX-160S2"}, {TQX130, "TQX-130"},        {TQX140S2, "TQX-140S2"},
};

} // namespace

const char* name(quint32 modelId)
{
    for (const Named& n : Names) {
        if (n.id == modelId)
            return n.name;
    }
    return nullptr;
}

int sampleRateKHz(quint32 modelId)
{
    // The rate cannot be worked out from the channel counts in the id: TQX160S and TQX160S2 both
    // have 8 inputs and 12 outputs, yet the first gives 96 and the second 48.
    static const QList<quint32> fast{TQX130, TQX140S2, TQX160S, TQX170LE, TQX170S3S, TQX170S5};
    return fast.contains(modelId) ? 96 : 48;
}

const QList<quint32>& supported()
{
    static const QList<quint32> models{TQW210,   TQX110, TQX170S3S, TQX170LE, TQX170S5, TQX120, TQZ310, TQX160S,
                                       TQX160S2, TQW220, TQX130,    TQX140S2, TQX180S3, TQX150, TQJ410};
    return models;
}

const QList<quint32>& withSubMix()
{
    static const QList<quint32> models{TQX170S5, TQX120, TQZ310, TQX160S2, TQX140S2, TQX170LE};
    return models;
}

const QList<quint32>& offered()
{
    // Five models in supported(), such as TQW210 and TQJ410, are not in this list.
    static const QList<quint32> models{TQX110, TQX120, TQX140S2, TQX160S,  TQX170S3S,
                                       TQZ310, TQX130, TQX170S5, TQX170LE, TQX160S2};
    return models;
}

bool hasAuxInput(quint32 modelId)
{
    static const QList<quint32> models{TQW210, TQX110, TQX120, TQZ310, TQX150};
    return models.contains(modelId);
}

bool hasSpdifInput(quint32 modelId)
{
    static const QList<quint32> models{TQX170S3S, TQX170LE, TQX170S5, TQX160S, TQX160S2, TQW220,
                                       TQX130,    TQX140S2, TQX180S3, TQX120,  0};
    return models.contains(modelId);
}

bool hasUsbInput(quint32 modelId) { return modelId == TQX150; }

bool hasSixLowInputs(quint32 modelId)
{
    // 0x8A00A101 (8 inputs, 10 outputs) has no entry in the name table.
    return modelId == 0x8A00A101 || modelId == TQX160S;
}

} // namespace DeviceModels
