#include "pages/output/EqBandCurve.h"

#include "device/BandNumbers.h"
#include "device/DataManager.h"
#include "device/OutputChannel.h"
#include "pages/output/EqAxis.h"

#include <QPainter>
#include <QPoint>

#include <algorithm>
#include <cmath>

namespace {

constexpr double Pi = 3.14159265358979323846;
constexpr double DbPerNeper = 4.3429448190325182765; // 10 / ln 10: power ratio to dB
constexpr double EnableFloor = 0.001;                // below this an enable value counts as off
constexpr double WheelQMin = 0.1;
constexpr double WheelQMax = 126.0;
constexpr float CrossoverGain = -3.0f;

long long g_updates = 0;

} // namespace

EqBandCurve::EqBandCurve()
    : m_axis(EqAxis::instance())
    , m_facade(DataManager::instance())
{
    // Sections start as pass-through: a crossover switched off before its first design
    // must not evaluate zero coefficients (0/0 at every frequency).
    m_sections.fill(BiquadCoeffs::passThrough());
}

// The view may be built while a device is attached, before or after its load: a value
// sent from here would land on the device without the user asking, so the fixed values
// go to the local image alone.
void EqBandCurve::bind(int band, OutputChannel* channel)
{
    m_band = band;
    m_channel = channel;
    if (!m_facade || !channel || !isCrossover())
        return;
    m_facade->storeEQGainAndType(channel->id, band, double(CrossoverGain),
                                 band == BandNumbers::HighPass ? BandNumbers::HighPassType : BandNumbers::LowPassType);
}

bool EqBandCurve::isCrossover() const { return m_band >= BandNumbers::EqCount; }

void EqBandCurve::design()
{
    if (!m_channel)
        return;
    const int f = frequency();
    const double bandQ = q();
    if (!isCrossover()) {
        m_peakRate = EqMath::peakSampleRate(f);
        designPeak(float(f), bandQ, gain(), m_peak);
        m_designUsable = bandQ > 0.0 && std::isfinite(bandQ) && std::isfinite(gain()) && m_peak.isFinite();
        return;
    }
    const int slope = EqMath::roundHalfUp(enable());
    m_slopeOff = slope < 1;
    if (m_slopeOff)
        return; // the sections keep what they had
    const CrossoverRow& row = EqMath::crossoverRow(BandNumbers::familyForQ(bandQ), slope);
    bool finite = std::isfinite(bandQ);
    for (int i = 0; i < EqMath::SectionCount; ++i) {
        BiquadCoeffs& s = m_sections[size_t(i)];
        if (m_band == BandNumbers::HighPass)
            designCrossHighPass(double(f) * row.k, 1.0 / row.k, row.q[size_t(i)], s);
        else
            designCrossLowPass(float(double(f) / row.k), row.k, float(row.q[size_t(i)]), s);
        finite = finite && s.isFinite();
    }
    m_designUsable = finite;
}

float EqBandCurve::magnitudeDb(float f) const
{
    if (!isCrossover())
        return float(EqMath::biquadDb(m_peak, 2.0 * Pi * double(f) / m_peakRate));
    const double rate = m_band == BandNumbers::HighPass ? EqMath::LowRate : EqMath::HighRate;
    const double w = 2.0 * Pi * double(f) / rate;
    float sum = 0.0f;
    for (const BiquadCoeffs& s : m_sections)
        sum += float(EqMath::biquadDb(s, w));
    return sum;
}

bool EqBandCurve::isSilent() const
{
    const double g = gain();
    const double en = enable();
    if (g == 0.0 || !std::isfinite(g) || !std::isfinite(en) || (en > -EnableFloor && en < EnableFloor))
        return true;
    if (isCrossover() && m_slopeOff)
        return true;
    return !m_designUsable;
}

bool EqBandCurve::atLowRate() const
{
    if (isCrossover())
        return m_band == BandNumbers::HighPass;
    return m_peakRate == EqMath::LowRate;
}

void EqBandCurve::update()
{
    prepare();
    evaluate(m_axis->columns());
}

EqBandCurve::Values EqBandCurve::currentValues() const { return {frequency(), gain(), q(), enable(), type()}; }

bool EqBandCurve::valuesChanged() const
{
    if (!m_prepared)
        return true;
    // NaN from a device or a file equals itself here, so that it is not recomputed on
    // every edit of another band.
    auto same = [](double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); };
    const Values now = currentValues();
    return now.freq != m_preparedFrom.freq || !same(now.gain, m_preparedFrom.gain) || !same(now.q, m_preparedFrom.q)
        || !same(now.enable, m_preparedFrom.enable) || now.type != m_preparedFrom.type;
}

void EqBandCurve::prepare()
{
    ++g_updates;
    design();
    m_preparedFrom = currentValues();
    m_prepared = m_channel != nullptr;
    m_silent = isSilent();
    if (m_points.size() != m_count)
        m_points = QVector<float>(m_count, 0.0f);
}

void EqBandCurve::evaluate(const EqAxis::ColumnTable& columns)
{
    const int n = m_points.size();
    float* out = m_points.data();
    if (m_silent) {
        std::fill(out, out + n, 0.0f);
        return;
    }
    if (columns.size() < n) {
        for (int i = 0; i < n; ++i) {
            const float y = m_axis->dbToY(magnitudeDb(m_axis->xToFreq(float(i))));
            out[i] = std::isfinite(y) ? y : 0.0f;
        }
        return;
    }
    // |H|^2 per column first, in loops without calls, then one logarithm per column: a
    // crossover multiplies its sections' powers instead of adding their logarithms.
    thread_local std::vector<double> powers;
    powers.resize(size_t(n));
    double* p = powers.data();
    const bool low = atLowRate();
    const double* c = low ? columns.cosLow.data() : columns.cosHigh.data();
    const double* s2 = low ? columns.sin2Low.data() : columns.sin2High.data();
    if (!isCrossover()) {
        const BiquadCoeffs r = m_peak;
        for (int i = 0; i < n; ++i)
            p[i] = EqMath::biquadPower(r, c[i], s2[i]);
    } else {
        std::fill(p, p + n, 1.0);
        for (const BiquadCoeffs& section : m_sections) {
            if (section.isPassThrough())
                continue;
            const BiquadCoeffs r = section;
            for (int i = 0; i < n; ++i)
                p[i] *= EqMath::biquadPower(r, c[i], s2[i]);
        }
    }
    for (int i = 0; i < n; ++i) {
        const float y = m_axis->dbToY(float(DbPerNeper * std::log(p[i])));
        out[i] = std::isfinite(y) ? y : 0.0f;
    }
}

void EqBandCurve::updateHandle()
{
    if (!m_channel)
        return;
    m_handleX = m_axis->freqToX(float(frequency()));
    m_handleY = m_axis->dbToY(float(gain()));
}

void EqBandCurve::refresh()
{
    updateHandle();
    update();
}

void EqBandCurve::setPointCount(int n)
{
    m_count = std::max(0, n);
    if (m_points.size() != m_count)
        m_points = QVector<float>();
}

void EqBandCurve::resizePoints(int n)
{
    setPointCount(n);
    update();
}

void EqBandCurve::drawPoints(QPainter* painter) const
{
    QVector<QPoint> dots;
    dots.reserve(m_points.size());
    for (int i = 0; i < m_points.size(); ++i)
        dots.append(QPoint(i, EqMath::truncToInt(m_points[i])));
    painter->drawPoints(dots.constData(), dots.size());
}

double EqBandCurve::enable() const { return m_channel ? m_channel->eqEnable(m_band) : 0.0; }
int EqBandCurve::frequency() const { return m_channel ? m_channel->eqFreq(m_band) : 0; }
double EqBandCurve::q() const { return m_channel ? m_channel->eqQ(m_band) : 0.0; }
double EqBandCurve::gain() const { return m_channel ? m_channel->eqGain(m_band) : 0.0; }
int EqBandCurve::type() const { return m_channel ? m_channel->eqBandType(m_band) : 0; }

void EqBandCurve::setParams(int freq, double gain, double q, int enable, bool send)
{
    if (!m_channel || !m_facade)
        return;
    // The facade's limits as whole numbers: Q is held within 0..9 here and within
    // 0.7..9 by the facade.
    freq = std::clamp(freq, int(m_facade->freqMin), int(m_facade->freqMax));
    gain = std::clamp(gain, double(int(m_facade->gainMin)), double(int(m_facade->gainMax)));
    q = std::clamp(q, double(int(m_facade->qMin)), double(int(m_facade->qMax)));
    m_facade->setEQParam(m_channel->id, m_band, freq, gain, q, enable, send);
}

void EqBandCurve::wheel(double step)
{
    if (!m_channel || !m_facade)
        return;
    if (isCrossover()) {
        // Towards the user (negative steps) steepens; a step of 0 (less than one notch)
        // counts as away.
        const int slope = EqMath::roundHalfUp(enable()) + (step < 0.0 ? 1 : -1);
        m_facade->setEQEnabled(m_band, double(std::clamp(slope, 1, EqMath::MaxSlope)));
        return;
    }
    m_facade->setEQQ(m_band, std::clamp(q() + step, WheelQMin, WheelQMax));
}

long long EqBandCurve::updateCount() { return g_updates; }
