/*
 * Checks how a raw 28-byte device record, or a chosen model id, turns into the channel counts,
 * scene count and capabilities that DevManager reports. Bytes go through DevInfo::parse into
 * setDevInfo, and the getters then answer from that record; without one, they answer from the id
 * given to setModel and from fixed model lists. Family limits set by setRecordLimits cap the
 * channel counts on both paths. No link or simulated device takes part, so each test runs
 * synchronously on objects of its own.
 */
#include "device/DevInfo.h"
#include "device/DevManager.h"

#include <QSignalSpy>
#include <QtTest>

#include <memory>

namespace {

// A 28-byte record with the accepted version (bytes 2..3 = 00 01) and the given bytes.
QByteArray record(std::initializer_list<std::pair<int, quint8>> bytes)
{
    // Bytes a row does not list stay zero, so an omitted count or feature reads as 0. The list is
    // applied after the version byte and could therefore replace it.
    QByteArray r(DevInfo::Size, 0);
    r[3] = 0x01;
    for (const auto& b : bytes)
        r[b.first] = char(b.second);
    return r;
}

// Aborts the run on a bad record, because QVERIFY ends its function with a plain return and cannot
// be used where a value is returned.
DevInfo parsed(const QByteArray& bytes)
{
    DevInfo info;
    if (!DevInfo::parse(bytes, info))
        qFatal("record did not parse");
    return info;
}

// The test's own bits, one for each capability getter, so that one number states what must be
// there and what must not: Aux | Dsd | Usb = 1 + 4 + 8 = 13.
enum Cap { Aux = 1, Spdif = 2, Dsd = 4, Usb = 8, Otg = 16, SubMix = 32, Ktv = 64, Compatible = 128 };

int caps(const DevManager& m)
{
    return (m.hasAux() ? Aux : 0) | (m.hasSpdif() ? Spdif : 0) | (m.hasDsd() ? Dsd : 0) | (m.hasUsb() ? Usb : 0)
         | (m.hasOtg() ? Otg : 0) | (m.hasSubMix() ? SubMix : 0) | (m.hasKtv() ? Ktv : 0)
         | (m.isCompatibleDevice() ? Compatible : 0);
}

} // namespace

class TestDevManager : public QObject
{
    Q_OBJECT

private slots:
    void parseRecord()
    {
        // version 0x0100, firmware 3.2.1, compat word 0x11080000, 6 outputs, 4/2 inputs,
        // features 0x28, 8 scenes, feature word 0x00000009.
        QByteArray r(DevInfo::Size, 0);
        // The version is stored low byte first: 00 01 is 0x0100.
        r[2] = 0x00;
        r[3] = 0x01;
        r[4] = 1;
        r[5] = 2;
        r[6] = 3;
        // Bytes 12..15 form a little-endian word, 00 00 08 11 giving 0x11080000; the 8 in byte 14
        // is what makes the record compatible.
        r[12] = 0x00;
        r[13] = 0x00;
        r[14] = 0x08;
        r[15] = 0x11;
        r[16] = 6;
        r[17] = 4;
        r[18] = 2;
        r[19] = 0x28;
        r[23] = 8;
        r[24] = 0x09;
        DevInfo info;
        QVERIFY(DevInfo::parse(r, info));
        QCOMPARE(info.version, quint16(0x0100));
        QVERIFY(info.isVersionAccepted());
        QCOMPARE(info.firmwarePatch, quint8(1));
        QCOMPARE(info.firmwareMinor, quint8(2));
        QCOMPARE(info.firmwareMajor, quint8(3));
        QCOMPARE(info.compatWord, 0x11080000u);
        QVERIFY(info.isCompatible());
        QCOMPARE(info.outputCount, 6);
        QCOMPARE(info.inputCount, 4);
        QCOMPARE(info.lowInputCount, 2);
        QCOMPARE(info.features, quint8(0x28));
        QCOMPARE(info.sceneCount, 8);
        QCOMPARE(info.featureWord, 9u);
        QCOMPARE(QByteArray(reinterpret_cast<const char*>(info.raw.data()), DevInfo::Size), r);
    }

    void parseRejects_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("27 bytes") << QByteArray(27, 1);
        QTest::newRow("29 bytes") << QByteArray(29, 1);
        QTest::newRow("empty") << QByteArray();
    }
    void parseRejects()
    {
        QFETCH(QByteArray, bytes);
        // Starting from the defaults makes a partial write visible: the 27- and 29-byte rows are
        // filled with 1, so a parse that stored before checking the length would change the 12
        // outputs.
        DevInfo info = DevInfo::defaults();
        QVERIFY(!DevInfo::parse(bytes, info));
        QCOMPARE(info.outputCount, 12); // untouched
    }

    void versionByteOrder()
    {
        QByteArray swapped(DevInfo::Size, 0);
        swapped[2] = 0x01; // 01 00 reads as 0x0001
        QVERIFY(!parsed(swapped).isVersionAccepted());
        QVERIFY(parsed(record({})).isVersionAccepted());
    }

    // Without any device information: counts from the chosen model id's bits
    // (28..31 inputs, 24..27 outputs), features from the fixed model lists.
    void chosenModel_data()
    {
        QTest::addColumn<bool>("choose");
        QTest::addColumn<quint32>("id");
        QTest::addColumn<int>("inputs");
        QTest::addColumn<int>("outputs");
        QTest::addColumn<int>("scenes");
        QTest::addColumn<int>("capabilities");
        // This row and the next share id 0 but differ in counts: with no call to setModel the
        // manager reports 16 and 16, while a chosen 0 is decoded by its bits to 0 and 0.
        QTest::newRow("nothing chosen") << false << 0u << 16 << 16 << 10 << (Spdif | Dsd);
        QTest::newRow("0 chosen") << true << 0u << 0 << 0 << 10 << (Spdif | Dsd);
        QTest::newRow("TQW-210") << true << 0x22EDA101u << 2 << 2 << 10 << (Aux | Dsd);
        // The top byte 0x46 splits into 4 inputs and 6 outputs; this id is also the one row here
        // with 6 scenes instead of 10.
        QTest::newRow("TQX-110") << true << 0x4600A101u << 4 << 6 << 6 << (Aux | Dsd);
        QTest::newRow("TQZ-310") << true << 0x4800A101u << 4 << 8 << 10 << (Aux | Dsd);
        // Differs from the id above just in its last digit, yet adds Usb, so the lists must match
        // the full id and not its channel counts.
        QTest::newRow("TQX-150") << true << 0x4800A102u << 4 << 8 << 10 << (Aux | Dsd | Usb);
        QTest::newRow("TQX-170S3 S") << true << 0x6800A102u << 6 << 8 << 10 << (Spdif | Dsd);
        QTest::newRow("TQX-180S3") << true << 0x6800A103u << 6 << 8 << 10 << (Spdif | Dsd);
        QTest::newRow("TQX-170LE") << true << 0x6800A104u << 6 << 8 << 10 << (Spdif | Dsd);
        QTest::newRow("TQX-170S5") << true << 0x6800A105u << 6 << 8 << 10 << (Spdif | Dsd);
        QTest::newRow("TQW-220") << true << 0x68EDA103u << 6 << 8 << 10 << (Spdif | Dsd);
        QTest::newRow("TQX-120") << true << 0x6A00A101u << 6 << 10 << 10 << (Aux | Spdif | Dsd);
        QTest::newRow("TQX-160S") << true << 0x8C00A101u << 8 << 12 << 10 << (Spdif | Dsd);
        QTest::newRow("TQX-160S2") << true << 0x8C00A102u << 8 << 12 << 10 << (Spdif | Dsd);
        QTest::newRow("TQX-130") << true << 0x8CEDA101u << 8 << 12 << 10 << (Spdif | Dsd);
        QTest::newRow("TQX-140S2") << true << 0x8CEDA102u << 8 << 12 << 10 << (Spdif | Dsd);
        // 0xCC gives 12 and 12. An id in no list keeps Dsd alone; the cast is needed because the
        // column holds int, while a lone Dsd has the enum's type.
        QTest::newRow("unlisted 16-out default") << true << 0xCC00B101u << 12 << 12 << 10 << int(Dsd);
    }
    void chosenModel()
    {
        QFETCH(bool, choose);
        QFETCH(quint32, id);
        QFETCH(int, inputs);
        QFETCH(int, outputs);
        QFETCH(int, scenes);
        QFETCH(int, capabilities);
        DevManager m;
        QSignalSpy changed(&m, &DevManager::DspDevChanged);
        if (choose)
            m.setModel(id);
        QCOMPARE(changed.count(), choose ? 1 : 0);
        QCOMPARE(m.modelId(), id);
        QCOMPARE(m.inputCount(), inputs);
        QCOMPARE(m.lowInputCount(), inputs);
        QCOMPARE(m.maxInputCount(), inputs);
        QCOMPARE(m.outputCount(), outputs);
        QCOMPARE(m.sceneCount(), scenes);
        QCOMPARE(caps(m), capabilities);
        QCOMPARE(m.versionText(), QStringLiteral("V1.0.0"));
        QVERIFY(!m.isValid());
    }

    // The capability lists are checked against the current device's model id, which
    // may differ from the chosen one once a device has reported its own.
    void currentModelIdSource()
    {
        DevManager m;
        m.setModel(0x8C00A101);
        QVERIFY(!m.hasAux());
        quint32 deviceModel = 0x4600A101;
        // The source is a callback asked for the current id; it captures deviceModel by reference,
        // so the variable has to live as long as the getters are used.
        m.setCurrentModelIdSource([&] { return deviceModel; });
        QVERIFY(m.hasAux());
        QVERIFY(!m.hasSpdif());
        QCOMPARE(m.sceneCount(), 6);
        QCOMPARE(m.modelId(), 0x8C00A101u); // the chosen one, whatever the device says
        QCOMPARE(m.outputCount(), 12);      // counts still from the chosen id
    }

    void deviceInformation_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("outputs");
        QTest::addColumn<int>("inputs");
        QTest::addColumn<int>("lowInputs");
        QTest::addColumn<int>("scenes");
        QTest::addColumn<int>("capabilities");
        // Features byte 0x28 sets bits 3 and 5, and the next row's 0x50 sets bits 4 and 6, so
        // between them the rows show both groups of capabilities without overlap.
        QTest::newRow("aux, spdif, usb; no dsd, no otg")
            << record({{16, 8}, {17, 4}, {18, 2}, {19, 0x28}, {23, 10}}) << 8 << 4 << 2 << 10 << (Aux | Spdif | Usb);
        QTest::newRow("dsd, otg, sub-mix, ktv, compatible")
            << record({{14, 8}, {16, 12}, {17, 6}, {18, 8}, {19, 0x50}, {23, 4}, {24, 0x09}}) << 12 << 6 << 8 << 4
            << (Dsd | Otg | SubMix | Ktv | Compatible);
        QTest::newRow("no scenes, byte 14 not 8")
            << record({{14, 9}, {16, 10}, {17, 10}, {18, 10}}) << 10 << 10 << 10 << 0 << 0;
        QTest::newRow("feature word bits 1, 2 are neither")
            << record({{16, 6}, {17, 6}, {18, 6}, {24, 0x06}}) << 6 << 6 << 6 << 0 << 0;
    }
    void deviceInformation()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, outputs);
        QFETCH(int, inputs);
        QFETCH(int, lowInputs);
        QFETCH(int, scenes);
        QFETCH(int, capabilities);
        DevManager m;
        m.setModel(0x6A00A101); // a chosen model gives way to the device's own record
        // Attached after setModel, whose own signal would otherwise make the count 3.
        QSignalSpy changed(&m, &DevManager::DspDevChanged);
        m.setDevInfo(parsed(bytes));
        m.doDevInfoLoaded(); // an identification announces itself twice
        QCOMPARE(changed.count(), 2);
        QVERIFY(m.isValid());
        QCOMPARE(m.outputCount(), outputs);
        QCOMPARE(m.inputCount(), inputs);
        QCOMPARE(m.lowInputCount(), lowInputs);
        QCOMPARE(m.maxInputCount(), qMax(inputs, lowInputs));
        QCOMPARE(m.sceneCount(), scenes);
        QCOMPARE(caps(m), capabilities);
    }

    // The order is reversed here: the new id is stored and announced, but the counts stay with the
    // record, 8 and 4 instead of the 12 and 8 in the id's bits.
    void modelChosenAfterDevice()
    {
        DevManager m;
        m.setDevInfo(parsed(record({{16, 8}, {17, 4}, {18, 4}})));
        QSignalSpy changed(&m, &DevManager::DspDevChanged);
        m.setModel(0x8C00A101);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(m.modelId(), 0x8C00A101u);
        QCOMPARE(m.outputCount(), 8);
        QCOMPARE(m.inputCount(), 4);
    }

    void versionText()
    {
        DevManager m;
        m.setDevInfo(parsed(record({{4, 7}, {5, 12}, {6, 2}})));
        QCOMPARE(m.versionText(), QStringLiteral("V2.12.7"));
    }

    // A device (or a model id) claiming more channels than its family has records must
    // never let a page index past them.
    void countsCappedToFamily_data()
    {
        QTest::addColumn<int>("maxOutputs");
        QTest::addColumn<int>("maxInputs");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("outputs");
        QTest::addColumn<int>("inputs");
        QTest::addColumn<int>("lowInputs");
        QTest::newRow("16-out family, 255 claimed")
            << 16 << 16 << record({{16, 255}, {17, 255}, {18, 200}}) << 16 << 16 << 16;
        // Each count is cut on its own: 16 outputs to 12, 16 inputs to 14, and 15 low inputs to
        // 14.
        QTest::newRow("12-out family, 16 claimed")
            << 12 << 14 << record({{16, 16}, {17, 16}, {18, 15}}) << 12 << 14 << 14;
        QTest::newRow("12-out family, within") << 12 << 14 << record({{16, 12}, {17, 14}, {18, 2}}) << 12 << 14 << 2;
        // The limits are bounded too: 40 is cut to 16, so 30 claimed channels still end at 16.
        QTest::newRow("limits above the largest family")
            << 40 << 40 << record({{16, 30}, {17, 30}, {18, 30}}) << 16 << 16 << 16;
    }
    void countsCappedToFamily()
    {
        QFETCH(int, maxOutputs);
        QFETCH(int, maxInputs);
        QFETCH(QByteArray, bytes);
        QFETCH(int, outputs);
        QFETCH(int, inputs);
        QFETCH(int, lowInputs);
        DevManager m;
        m.setRecordLimits(maxOutputs, maxInputs);
        m.setDevInfo(parsed(bytes));
        m.doDevInfoLoaded();
        QCOMPARE(m.outputCount(), outputs);
        QCOMPARE(m.inputCount(), inputs);
        QCOMPARE(m.lowInputCount(), lowInputs);
        QCOMPARE(m.maxInputCount(), qMax(inputs, lowInputs));
    }

    void chosenCountsCappedToFamily()
    {
        DevManager m;
        m.setRecordLimits(12, 14);
        // The caps hold without a record as well: min(15, 12) = 12 and min(15, 14) = 14.
        m.setModel(0xFF00A101); // 15 inputs, 15 outputs by its bits
        QCOMPARE(m.outputCount(), 12);
        QCOMPARE(m.inputCount(), 14);
    }

    void sceneCountCapped()
    {
        DevManager m;
        m.setDevInfo(parsed(record({{23, 200}})));
        QCOMPARE(m.sceneCount(), 10);
    }

    void singleInstance()
    {
        QVERIFY(!DevManager::instance());
        // Gone also when a check below fails.
        std::unique_ptr<DevManager> a(DevManager::createInstance());
        // A second create hands back the existing object rather than a new one, so a stays the
        // sole owner.
        QCOMPARE(DevManager::createInstance(), a.get());
        QCOMPARE(DevManager::instance(), a.get());
        QVERIFY(!a->parent());
        // Destruction must clear the shared pointer, or instance() would return a dangling
        // address.
        a.reset();
        QVERIFY(!DevManager::instance());
    }
};

QTEST_GUILESS_MAIN(TestDevManager)
#include "tst_devmanager.moc"
