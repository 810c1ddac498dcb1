/*
 * Fills a live block with start-up values, taking offsets from the block's own layout so that one
 * routine serves both families. initFamilyDefaults clears the block, writes the status words, then
 * gives each output its bands, mix and channel settings. The order matters: initEqBands enables
 * the two crossover bands, and the output loop then overwrites part of them.
 */
#include "device/DefaultParams.h"

namespace DefaultParams {

namespace {

constexpr float DefaultBandQ = 5.8f;                            // bits 0x40B9999A
constexpr float ButterworthQ = float(BandNumbers::FamilyQBase); // bits 0x3F3504F3
constexpr float RoutedVolume = 0.0f;
constexpr float MutedVolume = -40.0f;
constexpr float StereoOwnSide = -15.0f;
constexpr int DefaultSpeakerTypes[8] = {3, 4, 1, 2, 19, 20, 0, 0};

// Leaves the band's type word alone; a caller that needs a particular type writes it itself.
void writeBand(LiveBlock& b, int off, float enable, float freq, float gain, float q)
{
    b.setF32(off + FamilyLayout::BandEnable, enable);
    b.setF32(off + FamilyLayout::BandFreq, freq);
    b.setF32(off + FamilyLayout::BandGain, gain);
    b.setF32(off + FamilyLayout::BandQ, q);
}

// Both source tables of an output get the same routing. Below defaultRoutedInputs only the slot
// with the output's own number is on, at 0, and the others are off at -40; slots from there up are
// off but hold volume 0. With four routed inputs, output 2 would have slot 2 on and slots 0, 1 and
// 3 at -40.
void writeMix(LiveBlock& b, int ch)
{
    const FamilyLayout& l = b.layout();
    const int rec = b.record(ch);
    for (int src = 0; src < 2; ++src) {
        for (int k = 0; k < l.inputSlots; ++k) {
            float vol = RoutedVolume;
            bool on = false;
            if (k < l.defaultRoutedInputs) {
                on = k == ch;
                vol = on ? RoutedVolume : MutedVolume;
            }
            b.setF32(rec + l.recSourceVolumes[src] + 4 * k, vol);
            b.setFlag(rec + l.recSourceEnables[src] + 4 * k, on);
        }
    }
    // Even outputs take the left side of every stereo source, odd outputs the right.
    const bool left = ch % 2 == 0;
    // Output 4 is even, so its left side is on at -15 and its right off at -40; output 5 gets the
    // reverse.
    for (int g = 0; g < FamilyLayout::StereoGroups; ++g) {
        const int off = rec + l.recStereoGroups + g * FamilyLayout::StereoGroupSize;
        b.setF32(off, left ? StereoOwnSide : MutedVolume);
        b.setF32(off + 4, left ? MutedVolume : StereoOwnSide);
        b.setFlag(off + 8, left);
        b.setFlag(off + 12, !left);
    }
}

} // namespace

void initEqBands(LiveBlock& block, int ch)
{
    writeBand(block, block.band(ch, BandNumbers::HighPass), 1.0f, 20.0f, 0.0f, ButterworthQ);
    block.setF32(block.band(ch, BandNumbers::HighPass) + FamilyLayout::BandType, 0.0f);
    writeBand(block, block.band(ch, BandNumbers::LowPass), 1.0f, 20000.0f, 0.0f, ButterworthQ);
    block.setF32(block.band(ch, BandNumbers::LowPass) + FamilyLayout::BandType, 0.0f);
    for (int b = 0; b < BandNumbers::EqCount; ++b)
        writeBand(block, block.band(ch, b), 1.0f, float(BandNumbers::isoFrequency(b)), 0.0f, DefaultBandQ);
}

void initFamilyDefaults(LiveBlock& block)
{
    const FamilyLayout& l = block.layout();
    // Clearing first also settles the type word of bands 0..30, which initEqBands does not write.
    block.clear();

    block.setF32(block.status(l.stSourceVolume), 0.0f);
    block.setF32(block.status(l.stMainVolume), 0.0f);
    block.setFlag(block.status(l.stSourceOn), true);
    block.setFlag(block.status(l.stMainOn), true);
    block.setU32(block.status(l.stModelId), l.defaultModelId);
    block.setU32(block.status(l.stVersion), l.defaultVersion);

    for (int ch = 0; ch < l.outputs; ++ch) {
        const int rec = block.record(ch);
        initEqBands(block, ch);
        writeMix(block, ch);
        // The table covers eight outputs; the test keeps output 8 and above from reading past its
        // end and gives them 0.
        block.setI32(rec + l.recChnType, ch < 8 ? DefaultSpeakerTypes[ch] : 0);
        block.setI32(rec + l.recChnType2, 0);
        block.setFlag(rec + l.recOn, true);
        block.setF32(rec + l.recGain, 0.0f);
        block.setF32(rec + l.recDelay, 0.0f);
        block.setF32(rec + l.recPhase, 0.0f);
        block.setFlag(rec + l.recBypass, false);

        // Must follow initEqBands, which left both bands enabled with gain 0 and type 0. Their
        // frequencies and Q stay as written there.
        const int hp = block.band(ch, BandNumbers::HighPass);
        const int lp = block.band(ch, BandNumbers::LowPass);
        block.setF32(hp + FamilyLayout::BandEnable, 0.0f);
        block.setF32(hp + FamilyLayout::BandGain, -6.0f);
        block.setF32(hp + FamilyLayout::BandType, float(BandNumbers::HighPassType));
        block.setF32(lp + FamilyLayout::BandEnable, 0.0f);
        block.setF32(lp + FamilyLayout::BandGain, -6.0f);
        block.setF32(lp + FamilyLayout::BandType, float(BandNumbers::LowPassType));
    }
}

LiveBlock initI16O16Defaults()
{
    LiveBlock block(FamilyLayout::i16o16());
    initFamilyDefaults(block);
    return block;
}

LiveBlock initI8O12Defaults()
{
    LiveBlock block(FamilyLayout::i8o12());
    initFamilyDefaults(block);
    return block;
}

} // namespace DefaultParams
