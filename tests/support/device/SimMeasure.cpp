/*
 * Plays the measuring half of a simulated device: the constructor installs handlers that store
 * what a start command carries or fill in the answer to a read. All state is kept in named blocks
 * of the SimDevice. Setters write a block, handlers look it up when a packet arrives, and the
 * getters decode what a start command left there. The handlers capture the SimDevice pointer, not
 * this object.
 */
#include "support/device/SimMeasure.h"

#include "support/device/SimDevice.h"
#include "support/device/SimWords.h"

#include <cmath>

namespace {

enum : quint32 {
    StartTest = 0x2000000D,
    TestReply = 0x2000000F,
    ReadDistance = 0x20000010,
    ReadPolarity = 0x20000011,
    StartSweep = 0x20000012,
    SweepReplyA = 0x20000013,
    SweepReplyB = 0x20000014,
    ReadSweep = 0x20000015,
    ReadSpectrum = 0x20000016,
};

using W = SimWords;
quint32 word(const QByteArray& b, int at) { return W::word(b, at); }
QByteArray wordBytes(quint32 v) { return W::bytes(v); }
quint32 bitsOf(float f) { return W::bitsOf(f); }
float floatOf(quint32 v) { return W::floatOf(v); }

QByteArray floats(const QVector<float>& values)
{
    QByteArray b;
    for (float f : values)
        b += wordBytes(bitsOf(f));
    // Pads with zero bytes or cuts to exactly 12 words: three values give 12 bytes plus 36 zeros,
    // which read as 0.0f.
    return b.leftJustified(48, '\0', true);
}

} // namespace

SimMeasure::SimMeasure(SimDevice& sim)
    : m_sim(sim)
{
    SimDevice* s = &sim;
    s->setBlock(QStringLiteral("levels"), QByteArray(32, '\0'));
    // Two words: the first point of the damaged block, then how many damaged answers are left; 0
    // means none.
    s->setBlock(QStringLiteral("badBlock"), wordBytes(0xFFFFFFFF) + wordBytes(0));
    s->setBlock(QStringLiteral("alternate"), wordBytes(0));
    s->setBlock(QStringLiteral("distances"), QByteArray(48, '\0'));
    s->setBlock(QStringLiteral("polarities"), QByteArray(48, '\0'));
    s->setHandler(ReadSpectrum,
                  [s](SimDevice::Exchange& x) { x.answer.replace(8, 32, s->block(QStringLiteral("levels"))); });
    s->setHandler(StartSweep, [s](SimDevice::Exchange& x) {
        s->setBlock(QStringLiteral("sweptOutput"), wordBytes(quint32(int(floatOf(word(x.payload, 4))))));
        // Restarts the alternation, so the first read of a sweep gets SweepReplyA.
        s->setBlock(QStringLiteral("sweepReads"), wordBytes(0));
    });
    s->setHandler(ReadSweep, [s](SimDevice::Exchange& x) {
        const quint32 first = word(x.payload, 0);
        const quint32 reads = word(s->block(QStringLiteral("sweepReads")), 0);
        s->setBlock(QStringLiteral("sweepReads"), wordBytes(reads + 1));
        if (word(s->block(QStringLiteral("alternate")), 0))
            x.answerCode = reads % 2 ? SweepReplyB : SweepReplyA;
        QByteArray bad = s->block(QStringLiteral("badBlock"));
        const bool damaged = word(bad, 0) == first && word(bad, 4) != 0;
        // A count of -1 is stored as 0xFFFFFFFF and is negative as an int, so it is not counted
        // down and the damage stays. A count of 2 damages two answers; the third read is normal.
        if (damaged && int(word(bad, 4)) > 0) {
            bad.replace(4, 4, wordBytes(word(bad, 4) - 1));
            s->setBlock(QStringLiteral("badBlock"), bad);
        }
        for (quint32 i = 0; i < 10; ++i) {
            const int p = int(first + i);
            // Point 23 is -23 dB, so 10^-2.3, about 0.005; point 60 wraps to 0 dB, so 1.0.
            const quint32 v = damaged ? 0xFFFFFFFF : bitsOf(float(std::pow(10.0, pointDb(p) / 10.0)));
            x.answer.replace(int(8 + 4 * i), 4, wordBytes(v));
        }
    });
    s->setHandler(StartTest,
                  [s](SimDevice::Exchange& x) { s->setBlock(QStringLiteral("testGain"), x.payload.left(4)); });
    s->setHandler(ReadDistance, [s](SimDevice::Exchange& x) {
        // Distances go out under the test reply code; the polarity handler leaves the answer code
        // as it is.
        x.answerCode = TestReply;
        x.answer = s->block(QStringLiteral("distances"));
    });
    s->setHandler(ReadPolarity, [s](SimDevice::Exchange& x) { x.answer = s->block(QStringLiteral("polarities")); });
}

// Longer input is cut to the 32 bytes that the spectrum answer replaces; shorter input is not
// padded.
void SimMeasure::setLevels(const QByteArray& levels32) { m_sim.setBlock(QStringLiteral("levels"), levels32.left(32)); }

void SimMeasure::setUnmeasuredBlock(int point, int times)
{
    m_sim.setBlock(QStringLiteral("badBlock"), wordBytes(quint32(point)) + wordBytes(quint32(times)));
}

void SimMeasure::setAlternateReplyCodes(bool on) { m_sim.setBlock(QStringLiteral("alternate"), wordBytes(on)); }

void SimMeasure::setTestResults(const QVector<float>& distances12, const QVector<float>& polarities12)
{
    m_sim.setBlock(QStringLiteral("distances"), floats(distances12));
    m_sim.setBlock(QStringLiteral("polarities"), floats(polarities12));
}

int SimMeasure::sweptOutput() const { return int(word(m_sim.block(QStringLiteral("sweptOutput")), 0)); }

float SimMeasure::testGain() const { return floatOf(word(m_sim.block(QStringLiteral("testGain")), 0)); }
