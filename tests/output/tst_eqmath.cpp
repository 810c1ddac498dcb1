/*
 * Drives the EQ curve code from stored band values to plotted points. The helper bandWith writes a
 * band into the local image of channel 0 and recomputes a curve from it; the tests then read back
 * its filter records, its magnitude at a frequency and its points, one per plot column. The
 * fixture, its device and facade, and the single shared EqAxis are set up once in initTestCase,
 * and the axis must be sized before a curve asks it for a column count. The fixture is reset
 * before each test row, so band values do not carry over.
 */
#include "device/BandNumbers.h"
#include "device/DataManager.h"
#include "device/DSPDevice.h"
#include "device/OutputChannel.h"
#include "pages/output/EqAxis.h"
#include "pages/output/EqBandCurve.h"
#include "pages/output/EqChannelCurve.h"
#include "pages/output/EqMath.h"
#include "support/PageFixture.h"

#include <QFile>
#include <QtTest>

#include <cmath>
#include <complex>

// Needed for the BiquadCoeffs column in sectionRecords_data; Qt then also accepts
// QList<BiquadCoeffs>, which golden_data uses.
Q_DECLARE_METATYPE(BiquadCoeffs)

namespace {

// Must stay below BandNumbers::EqCount: bandWith sets a type only for such bands, and the tests
// read peakRecord instead of sectionRecord for them.
constexpr int PeakBand = 5;
// The crossover family code in Q: 0.70710677 + 0.013 x family, in single precision.
constexpr float Butterworth = 0.70710677f;

// Family 2 gives about 0.7331. Callers widen the result to double, but it keeps the rounding of
// the float arithmetic.
float familyQ(int family) { return Butterworth + 0.013f * float(family); }

// Nine significant digits are enough to tell any two floats apart, so a failure message shows even
// a difference in the last bit.
QString show(const BiquadCoeffs& r)
{
    return QString("{%1, %2, %3, %4, %5}")
        .arg(r.a1, 0, 'g', 9)
        .arg(r.a2, 0, 'g', 9)
        .arg(r.b0, 0, 'g', 9)
        .arg(r.b1, 0, 'g', 9)
        .arg(r.b2, 0, 'g', 9);
}

// Within 1e-6, relative for coefficients above 1 in size.
bool near(const BiquadCoeffs& got, const BiquadCoeffs& want, double tol = 1e-6)
{
    const float g[] = {got.a1, got.a2, got.b0, got.b1, got.b2};
    const float w[] = {want.a1, want.a2, want.b0, want.b1, want.b2};
    // For a wanted 2.0 and the default tolerance the difference may be 2e-6, for 0.25 it may be
    // 1e-6. The test is a negated <= so that a NaN on either side counts as a mismatch. With a
    // tolerance of 0 the values must be equal.
    for (int i = 0; i < 5; ++i)
        if (!(std::abs(double(g[i]) - double(w[i])) <= tol * std::max(1.0, std::abs(double(w[i])))))
            return false;
    return true;
}

// |H| in dB of one record by complex arithmetic, the textbook way.
double complexDb(const BiquadCoeffs& r, double w)
{
    // One sample of delay at angle w; its square below is two samples.
    const std::complex<double> z1 = std::polar(1.0, -w);
    const std::complex<double> z2 = z1 * z1;
    // The leading 1.0 in the denominator stands for a0, which the stored records are already
    // divided by. Each coefficient is widened first, so the sums run in double precision.
    const std::complex<double> h =
        (double(r.b0) + double(r.b1) * z1 + double(r.b2) * z2) / (1.0 + double(r.a1) * z1 + double(r.a2) * z2);
    return 20.0 * std::log10(std::abs(h));
}

} // namespace

// The filter designs, their magnitudes and the plot mapping, checked against reference
// values from an independent model (data/eq_golden.py) and against hand-worked cases.
class TestEqMath : public QObject
{
    Q_OBJECT

    std::unique_ptr<PageFixture> fx;
    // Plain pointers fetched from fx once and not deleted here. They are not fetched again after
    // init resets the fixture, so the tests rely on both objects surviving a reset.
    DataManager* facade = nullptr;
    DSPDevice* dev = nullptr;

    // A band curve of channel 0 whose band holds the given values (local image only).
    std::unique_ptr<EqBandCurve> bandWith(int band, int freq, double gain, double q, double enable, int type = 0)
    {
        auto curve = std::make_unique<EqBandCurve>();
        curve->bind(band, facade->channel(0));
        dev->setEQParam(0, band, freq, gain, q, int(enable), false);
        // The enable value doubles as the slope of a crossover band and may have a fraction. The
        // int argument above would turn 0.3 into 0, so such a value is written again as a double.
        if (enable != double(int(enable)) || !std::isfinite(enable))
            dev->setEQEnabled(0, band, enable);
        // Only bands below EqCount get a type; for a crossover band the type argument is ignored.
        if (band < BandNumbers::EqCount)
            dev->setEQBandType(0, band, type);
        // Ties the curve to the current axis size, so points()[i] belongs to column i. A later
        // resize of the shared axis would break that match.
        curve->setPointCount(EqAxis::instance()->columnCount());
        curve->updateHandle();
        curve->update();
        return curve;
    }

private slots:
    void initTestCase()
    {
        fx = std::make_unique<PageFixture>(); // local image only: nothing is sent
        dev = fx->device();
        facade = fx->facade();
        // With this size the plot has 919 columns and 8 pixels per dB, as the axis test works out
        // on an axis of its own.
        EqAxis::instance()->resize(1000, 350);
    }

    // Qt Test calls this before each data row. The arrow matters: it calls the fixture's own reset
    // and keeps the object.
    void init() { fx->reset(); }

    // The dot calls unique_ptr::reset, which destroys the fixture; dev and facade must not be used
    // after this.
    void cleanupTestCase() { fx.reset(); }

    void golden_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("f");
        QTest::addColumn<double>("qOrFamily");
        QTest::addColumn<double>("gainOrSlope");
        QTest::addColumn<float>("F");
        QTest::addColumn<QList<BiquadCoeffs>>("records");
        QTest::addColumn<double>("dB");

        // A row holds kind, f, Q or family, gain or slope and F in cells 0 to 4, up to four
        // records of five cells each in 5 to 24, and the expected dB in 25.
        QFile file(QFINDTESTDATA("data/eq_golden.csv"));
        QVERIFY(file.open(QIODevice::ReadOnly | QIODevice::Text));
        file.readLine(); // header
        int rows = 0;
        while (!file.atEnd()) {
            // The split keeps empty cells, so the later cells stay at their fixed positions when a
            // row has fewer than four records.
            const QStringList c = QString::fromLatin1(file.readLine()).trimmed().split(',');
            QCOMPARE(c.size(), 26);
            QList<BiquadCoeffs> recs;
            // An empty first cell ends the records, so a peak row yields one. Record 2, for
            // example, starts at cell 15.
            for (int s = 0; s < 4 && !c[5 + 5 * s].isEmpty(); ++s) {
                const int at = 5 + 5 * s;
                // The cells follow the field order a1, a2, b0, b1, b2.
                recs << BiquadCoeffs{c[at].toFloat(), c[at + 1].toFloat(), c[at + 2].toFloat(), c[at + 3].toFloat(),
                                     c[at + 4].toFloat()};
            }
            QTest::addRow("%s f %s %s/%s at %s Hz", qPrintable(c[0]), qPrintable(c[1]), qPrintable(c[2]),
                          qPrintable(c[3]), qPrintable(c[4]))
                << c[0] << c[1].toInt() << c[2].toDouble() << c[3].toDouble() << c[4].toFloat() << recs
                << c[25].toDouble();
            ++rows;
        }
        // Guards against a cut-off data file, which would otherwise pass with few rows or none.
        QVERIFY(rows >= 40);
    }
    void golden()
    {
        QFETCH(QString, kind);
        QFETCH(int, f);
        QFETCH(double, qOrFamily);
        QFETCH(double, gainOrSlope);
        QFETCH(float, F);
        QFETCH(QList<BiquadCoeffs>, records);
        QFETCH(double, dB);

        std::unique_ptr<EqBandCurve> curve;
        // The two shared columns change meaning here: for a peak they are Q and gain, for a
        // crossover the family number and the slope.
        if (kind == "peak") {
            curve = bandWith(PeakBand, f, gainOrSlope, qOrFamily, 1.0);
            QCOMPARE(records.size(), 1);
            QVERIFY2(near(curve->peakRecord(), records[0]), qPrintable(show(curve->peakRecord())));
        } else {
            // A kind other than "peak" or "lowpass" is taken as a high-pass.
            const int band = kind == "lowpass" ? BandNumbers::LowPass : BandNumbers::HighPass;
            // The slope goes in as the enable value; the gain is the same -3 dB in all crossover
            // rows.
            curve = bandWith(band, f, -3.0, familyQ(int(qOrFamily)), gainOrSlope);
            QCOMPARE(records.size(), 4);
            for (int s = 0; s < 4; ++s)
                QVERIFY2(near(curve->sectionRecord(s), records[s]),
                         qPrintable(QString("section %1: %2").arg(s).arg(show(curve->sectionRecord(s)))));
        }

        // One ulp of a1 or a2 moves a low corner by decibels, so only the corners where
        // single-precision coefficients are well-conditioned must agree to 0.01 dB.
        const double got = curve->magnitudeDb(F);
        QVERIFY(std::isfinite(got));
        // The limit is higher for the low-pass because it runs at 192 kHz, where a corner is a
        // smaller part of the sample rate: 1000 Hz is about 0.5 percent of it, much as 200 Hz is
        // about 0.4 percent of 48 kHz.
        const bool wellConditioned = kind == "lowpass" ? f >= 1000 : f >= 200;
        // This leaves three levels: a high-pass at 500 Hz must agree to 0.01 dB, a low-pass at 500
        // Hz to 1 dB, and a corner below 50 Hz only has to give a finite value.
        const double tol = wellConditioned ? 0.01 : 1.0;
        if (wellConditioned || f >= 50)
            QVERIFY2(std::abs(got - dB) <= tol, qPrintable(QString("%1 dB, reference %2 dB").arg(got).arg(dB)));
    }

    // Below the corner's well-conditioned range the stop band still falls steadily.
    void lowCornerStopBandIsMonotonic_data()
    {
        QTest::addColumn<int>("band");
        QTest::addColumn<int>("corner");
        QTest::newRow("low-pass 20 Hz slope 8") << int(BandNumbers::LowPass) << 20;
        QTest::newRow("low-pass 30 Hz slope 8") << int(BandNumbers::LowPass) << 30;
        QTest::newRow("high-pass 20 Hz slope 8") << int(BandNumbers::HighPass) << 20;
    }
    void lowCornerStopBandIsMonotonic()
    {
        QFETCH(int, band);
        QFETCH(int, corner);
        const auto curve = bandWith(band, corner, -3.0, double(Butterworth), 8);
        const bool lowPass = band == BandNumbers::LowPass;
        double previous = 0.0;
        // A 20 Hz low-pass is probed from 40 Hz to about 10 kHz in steps of about 15 percent, a 20
        // Hz high-pass from 10 Hz down to about 1.4 Hz.
        for (int i = 0; i <= 40; ++i) {
            // Away from the corner: upwards for a low-pass, downwards for a high-pass.
            const double F = lowPass ? 2.0 * corner * std::pow(10.0, i * 0.06) : corner / 2.0 / std::pow(1.05, i);
            const double v = curve->magnitudeDb(float(F));
            QVERIFY2(std::isfinite(v), qPrintable(QString("%1 Hz").arg(F)));
            // The first probe has no earlier value to compare with. After it the fall must be
            // strict, so a flat stretch fails too.
            if (i > 0)
                QVERIFY2(v < previous, qPrintable(QString("%1 Hz: %2 dB after %3 dB").arg(F).arg(v).arg(previous)));
            previous = v;
        }
    }

    // Hand-worked records: at a quarter of the sample rate cos w = 0 and sin w = 1.
    void sectionRecords_data()
    {
        QTest::addColumn<int>("kind"); // 0 peak, 1 low-pass section, 2 high-pass section
        QTest::addColumn<double>("f");
        QTest::addColumn<double>("q");
        QTest::addColumn<double>("gain");
        QTest::addColumn<BiquadCoeffs>("want");
        // About 12.04 dB, because A is 10^(gain/40).
        const double gainA2 = 40.0 * std::log10(2.0); // A = 2
        // A Q that is zero, negative or NaN has to give the neutral record, b0 = 1 and the rest 0,
        // instead of a division by Q.
        QTest::newRow("peak Q 0 is pass-through") << 0 << 1000.0 << 0.0 << 6.0 << BiquadCoeffs{0, 0, 1, 0, 0};
        QTest::newRow("peak Q -1 is pass-through") << 0 << 1000.0 << -1.0 << 6.0 << BiquadCoeffs{0, 0, 1, 0, 0};
        QTest::newRow("peak Q NaN is pass-through") << 0 << 1000.0 << qQNaN() << 6.0 << BiquadCoeffs{0, 0, 1, 0, 0};
        // fs 192 kHz, w = pi/2, alpha = 1, A = 2: a0 = 1.5, b0 = 3/1.5, b2 = -1/1.5, a2 = 0.5/1.5
        QTest::newRow("peak at fs/4") << 0 << 48000.0 << 0.5 << gainA2 << BiquadCoeffs{0, 1.0f / 3, 2, 0, -2.0f / 3};
        QTest::newRow("low-pass Q 0 is pass-through") << 1 << 1000.0 << 0.0 << 0.0 << BiquadCoeffs{0, 0, 1, 0, 0};
        // fs 192 kHz, w = pi/2, d = 2Q = 1, alpha = 1, a0 = 2
        QTest::newRow("low-pass at fs/4") << 1 << 48000.0 << 0.5 << 0.0 << BiquadCoeffs{0, 0, 0.25f, 0.5f, 0.25f};
        // d = 0.1 in place of 0.08: alpha = 10, a0 = 11
        QTest::newRow("low-pass Q 0.04 uses d 0.1")
            << 1 << 48000.0 << 0.04 << 0.0 << BiquadCoeffs{0, -9.0f / 11, 0.5f / 11, 1.0f / 11, 0.5f / 11};
        QTest::newRow("high-pass Q 0 is pass-through") << 2 << 1000.0 << 0.0 << 0.0 << BiquadCoeffs{0, 0, 1, 0, 0};
        // fs 48 kHz, w = pi/2, alpha = 1, a0 = 2
        QTest::newRow("high-pass at fs/4") << 2 << 12000.0 << 0.5 << 0.0 << BiquadCoeffs{0, 0, 0.25f, -0.5f, 0.25f};
        // no guard: alpha = 1 / 0.08 = 12.5, a0 = 13.5
        QTest::newRow("high-pass Q 0.04 has no guard")
            << 2 << 12000.0 << 0.04 << 0.0
            << BiquadCoeffs{0, -11.5f / 13.5f, 0.5f / 13.5f, -1.0f / 13.5f, 0.5f / 13.5f};
    }
    void sectionRecords()
    {
        QFETCH(int, kind);
        QFETCH(double, f);
        QFETCH(double, q);
        QFETCH(double, gain);
        QFETCH(BiquadCoeffs, want);
        // Starts from values that no row expects, so a field the design fails to write shows up as
        // a mismatch.
        BiquadCoeffs got{9, 9, 9, 9, 9};
        // The peak design gets its frequency as a float, the low-pass both frequency and Q, while
        // the high-pass works from doubles.
        if (kind == 0)
            designPeak(float(f), q, gain, got);
        else if (kind == 1)
            designCrossLowPass(float(f), 1.0, float(q), got);
        else
            designCrossHighPass(f, 1.0, q, got);
        // a1 = -2 cos w / a0 is a few 1e-8 off 0, as pi/2 is in single precision
        QVERIFY2(near(got, want, 1e-6), qPrintable(show(got)));
        // The wanted a1 is 0 in every row, so b0, a2 and b2 tell whether the record is neutral.
        QVERIFY(got.isPassThrough() == (want.b0 == 1.0f && want.a2 == 0.0f && want.b2 == 0.0f));
    }

    // magnitudeDb against a complex evaluation of the stored records at every column:
    // catches a mistyped term, the wrong rate and single-precision evaluation.
    void magnitudeMatchesComplexEvaluation_data()
    {
        QTest::addColumn<int>("band");
        QTest::addColumn<int>("freq");
        QTest::addColumn<double>("q");
        QTest::addColumn<double>("enable");
        QTest::addColumn<double>("gain");
        // This row and the next stand on either side of the rate switch: 1000 Hz still runs at 48
        // kHz, 1001 Hz at 192 kHz.
        QTest::newRow("peak 1000 Hz at 48 kHz") << PeakBand << 1000 << 0.7 << 1.0 << 12.0;
        QTest::newRow("peak 1001 Hz at 192 kHz") << PeakBand << 1001 << 0.7 << 1.0 << 12.0;
        QTest::newRow("peak 25 Hz Q 9") << PeakBand << 25 << 9.0 << 1.0 << -12.0;
        QTest::newRow("high-pass 60 Hz Bessel slope 5")
            << int(BandNumbers::HighPass) << 60 << double(familyQ(1)) << 5.0 << -3.0;
        QTest::newRow("low-pass 20 Hz slope 8")
            << int(BandNumbers::LowPass) << 20 << double(Butterworth) << 8.0 << -3.0;
        QTest::newRow("low-pass 8 kHz Linkwitz 7")
            << int(BandNumbers::LowPass) << 8000 << double(familyQ(2)) << 7.0 << -3.0;
    }
    void magnitudeMatchesComplexEvaluation()
    {
        QFETCH(int, band);
        QFETCH(int, freq);
        QFETCH(double, q);
        QFETCH(double, enable);
        QFETCH(double, gain);
        const auto curve = bandWith(band, freq, gain, q, enable);
        const EqAxis* axis = EqAxis::instance();
        const bool peak = band < BandNumbers::EqCount;
        // Repeats the rate choice of the curve code: peaks switch above 1000 Hz, the high-pass
        // uses 48 kHz and the low-pass 192 kHz. A change of rate there has to be made here as
        // well.
        const double rate =
            peak ? (freq > 1000 ? 192000.0 : 48000.0) : (band == BandNumbers::HighPass ? 48000.0 : 192000.0);
        for (int i = 0; i < axis->columnCount(); ++i) {
            const float F = axis->xToFreq(float(i));
            const double w = 2.0 * M_PI * double(F) / rate;
            // Sections in series multiply their magnitudes, so their dB values add up; a
            // pass-through section adds 0.
            double want = 0.0;
            if (peak)
                want = complexDb(curve->peakRecord(), w);
            else
                for (int s = 0; s < 4; ++s)
                    want += complexDb(curve->sectionRecord(s), w);
            const double got = curve->magnitudeDb(F);
            // The tolerance is 1e-4 dB down to -100 dB and then grows with the depth, to 3e-4 dB
            // at -300 dB, for example.
            QVERIFY2(std::abs(got - want) <= 1e-4 * std::max(1.0, std::abs(want) / 100.0),
                     qPrintable(QString("column %1, %2 Hz: %3 dB, complex %4 dB").arg(i).arg(F).arg(got).arg(want)));
            // The per-pixel value is the same response in plot pixels.
            const float pixels = curve->points()[i];
            // Allows 0.001 pixel for values up to one pixel and one part in a thousand beyond: 10
            // dB is 80 pixels here, so 0.08 pixel.
            QVERIFY2(std::abs(double(pixels) - double(axis->dbToY(float(want))))
                         <= 1e-3 * std::max(1.0, double(std::abs(pixels))),
                     qPrintable(QString("column %1: %2 px").arg(i).arg(pixels)));
        }
    }

    // What a band adds to its channel's curve.
    void bandContribution_data()
    {
        QTest::addColumn<int>("band");
        QTest::addColumn<int>("freq");
        QTest::addColumn<double>("gain");
        QTest::addColumn<double>("q");
        QTest::addColumn<double>("enable");
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("adds");
        QTest::newRow("peak") << PeakBand << 1000 << 6.0 << 2.0 << 1.0 << 0 << true;
        QTest::newRow("unknown type draws as a peak") << PeakBand << 1000 << 6.0 << 2.0 << 1.0 << 5 << true;
        // For the two all-pass rows "adds" speaks only of the channel sum; the band's own curve
        // must still bend.
        QTest::newRow("all-pass type 9") << PeakBand << 1000 << 6.0 << 2.0 << 1.0 << 9 << false;
        QTest::newRow("all-pass type 8") << PeakBand << 1000 << 6.0 << 2.0 << 1.0 << 8 << false;
        QTest::newRow("gain exactly 0") << PeakBand << 1000 << 0.0 << 2.0 << 1.0 << 0 << false;
        QTest::newRow("switched off") << PeakBand << 1000 << 6.0 << 2.0 << 0.0 << 0 << false;
        QTest::newRow("Q 0") << PeakBand << 1000 << 6.0 << 0.0 << 1.0 << 0 << false;
        QTest::newRow("Q NaN") << PeakBand << 1000 << 6.0 << qQNaN() << 1.0 << 0 << false;
        QTest::newRow("Q negative") << PeakBand << 1000 << 6.0 << -2.0 << 1.0 << 0 << false;
        QTest::newRow("high-pass slope 4")
            << int(BandNumbers::HighPass) << 200 << -3.0 << double(Butterworth) << 4.0 << 0 << true;
        QTest::newRow("high-pass slope 0")
            << int(BandNumbers::HighPass) << 200 << -3.0 << double(Butterworth) << 0.0 << 0 << false;
        // A slope below 1 counts as no filter, just like 0.
        QTest::newRow("low-pass slope 0.3")
            << int(BandNumbers::LowPass) << 2000 << -3.0 << double(Butterworth) << 0.3 << 0 << false;
        QTest::newRow("low-pass slope NaN")
            << int(BandNumbers::LowPass) << 2000 << -3.0 << double(Butterworth) << qQNaN() << 0 << false;
        // Here the slope is valid and the Q is not, so the Q has to be checked separately.
        QTest::newRow("low-pass family NaN")
            << int(BandNumbers::LowPass) << 2000 << -3.0 << qQNaN() << 4.0 << 0 << false;
    }
    void bandContribution()
    {
        QFETCH(int, band);
        QFETCH(int, freq);
        QFETCH(double, gain);
        QFETCH(double, q);
        QFETCH(double, enable);
        QFETCH(int, type);
        QFETCH(bool, adds);
        const auto lone = bandWith(band, freq, gain, q, enable, type);
        bool anyNonZero = false;
        for (float v : lone->points()) {
            // Bad input must give a flat curve, never a NaN or infinite point.
            QVERIFY(std::isfinite(v));
            anyNonZero = anyNonZero || v != 0.0f;
        }
        // An all-pass band keeps its own response but is left out of the sum.
        const bool allPass = type == 8 || type == 9;
        QCOMPARE(anyNonZero, adds || allPass);

        // In the channel sum: the band alone differs from the flat line exactly when it adds.
        EqChannelCurve channel(0);
        // Built after bandWith has stored the band, so the sum includes it. The rows that add
        // nothing expect a flat line, which holds only if the reset leaves the other bands of
        // channel 0 without effect.
        channel.setVisible(true);
        channel.resizePoints();
        bool bent = false;
        for (const QPoint& p : channel.points())
            bent = bent || p.y() != 0;
        // Channel points are whole pixels, so a row needs a response large enough to show; 6 dB is
        // 48 pixels at this axis size.
        QCOMPARE(bent, adds);
    }

    // A slope above 8 reads the table's last row; the sections keep their records while
    // the slope is 0.
    void slopeLimits()
    {
        const auto eight = bandWith(BandNumbers::LowPass, 3000, -3.0, double(Butterworth), 8);
        // A copy, taken before the next bandWith call overwrites the same band in the device.
        const BiquadCoeffs s3 = eight->sectionRecord(3);
        const auto nine = bandWith(BandNumbers::LowPass, 3000, -3.0, double(Butterworth), 9);
        // A tolerance of 0 asks for equal coefficients, as both slopes must end on the same table
        // row.
        for (int s = 0; s < 4; ++s)
            QVERIFY(near(nine->sectionRecord(s), eight->sectionRecord(s), 0.0));
        QCOMPARE(nine->points(), eight->points());

        // Changes only the slope and recomputes by hand, without a new bandWith call, so the same
        // curve object goes from designed to switched off.
        dev->setEQEnabled(0, BandNumbers::LowPass, 0.0);
        nine->update();
        QVERIFY(near(nine->sectionRecord(3), s3, 0.0));
        // Without this the check above could pass on a section that never held a real filter.
        QVERIFY(!s3.isPassThrough());
        for (float v : nine->points())
            QCOMPARE(v, 0.0f);

        // A band never designed keeps pass-through sections, not zeros.
        EqBandCurve fresh;
        for (int s = 0; s < 4; ++s)
            QVERIFY(fresh.sectionRecord(s).isPassThrough());
    }

    void axis()
    {
        // A separate object, so the unsized state can be seen and the shared axis keeps its size
        // for the other tests.
        EqAxis axis;
        QVERIFY(!axis.isSized());
        axis.resize(1000, 350);
        QVERIFY(axis.isSized());
        QCOMPARE(axis.plotHeight(), 280.0f);
        QCOMPARE(axis.dbUnit(), 40.0f);
        // The plot starts 35 pixels down and 0 dB lies 15 dB below its top. At 40 pixels per 5 dB
        // that is 35 + 120 = 155.
        QCOMPARE(axis.zeroLineY(), 155.0f);
        QCOMPARE(axis.originX(), 40.00002f);
        QCOMPARE(axis.columnCount(), 919);
        QCOMPARE(axis.freqToX(20.0f), 9.0f);
        // Frequencies are held to 2 Hz at the lower end and, in the next line, to 24 kHz at the
        // upper.
        QCOMPARE(axis.freqToX(1.0f), axis.freqToX(2.0f));
        QCOMPARE(axis.freqToX(30000.0f), axis.freqToX(24000.0f));
        QVERIFY(axis.freqToX(2.0f) < axis.freqToX(3.0f));
        // +15 dB at the top of the plot, -20 dB at its bottom, 35 px apart from the edges
        QCOMPARE(axis.zeroLineY() - axis.dbToY(15.0f), 35.0f);
        // dbToY counts upwards from the zero line, so -20 dB is -160 and its pixel row 155 + 160 =
        // 315, which is 35 short of the height of 350.
        QCOMPARE(axis.zeroLineY() - axis.dbToY(-20.0f), 315.0f);
        QCOMPARE(axis.yToDb(axis.dbToY(-7.5f)), -7.5f);
        QVERIFY(std::abs(axis.xToFreq(9.0f) - 20.0f) < 1e-3f);
        // A decade takes 9/28 of the scale from x0.
        const float decade = (axis.plotWidth() - 9.0f) * 9.0f / 28.0f;
        QVERIFY(std::abs(axis.freqToX(200.0f) - 9.0f - decade) < 1e-3f);
        // Two decades above 20 Hz is 2000 Hz; the wider tolerance allows for float error that
        // grows with the frequency.
        QVERIFY(std::abs(axis.xToFreq(9.0f + 2.0f * decade) - 2000.0f) < 0.5f);
        // Subtracts the origin, turns y upwards and cuts the fraction: 41 - 40.00002 is just below
        // 1 and becomes 0, and 155 - 100 gives 55.
        QCOMPARE(axis.toAxisPoint(41.0f, 100.0f), QPoint(0, 55));
        QCOMPARE(axis.toAxisPoint(540.5f, 200.0f), QPoint(500, -45));
    }
};

// Creates the application object before the first slot runs, with GUI support when the Qt GUI
// modules are linked.
QTEST_MAIN(TestEqMath)
#include "tst_eqmath.moc"
