#pragma once

// The checks every host runs on the plug-in, written once against a small interface that each
// host implements: renders of a guitar-like signal at fixed and random block sizes that must agree,
// automation every 32 samples, and the audio-thread watch over every block after the first.

#include "AudioThreadWatch.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace hostsupport
{
/** Two channels of equal length. */
struct Stereo
{
    std::vector<float> left, right;
    size_t size() const { return left.size(); }
};

/** Plucked notes, a different string on each side, peaking at 0.5. */
Stereo guitarInput (double rate, size_t length);

/** One plug-in instance in one host, as the sweep drives it. */
class HostedPlugin
{
public:
    virtual ~HostedPlugin() = default;
    /** Audio thread: sets parameter index to a normalised value (0..1) before the next block. */
    virtual void setParameter (int index, float normalised) = 0;
    /** Audio thread: processes n samples (0 allowed) of two channels. */
    virtual void process (const float* const* inputs, float* const* outputs, int n) = 0;
};

/** Makes a fresh instance prepared for the rate and blocks up to maxBlock; null on failure. */
using PluginFactory = std::function<std::unique_ptr<HostedPlugin> (double rate, int maxBlock)>;

inline constexpr int kMaxBlock = 4096;
inline constexpr int kNumHostParameters = 6;

/** Renders the whole input through the plug-in in consecutive blocks of the given sizes; a size
    list that ends before the input does starts again from its beginning. */
Stereo render (HostedPlugin& plugin, const Stereo& input, const std::vector<int>& blockSizes);

/** `count` block sizes from 0 to kMaxBlock, spread evenly on a log scale, including 0 and 1. */
std::vector<int> randomBlockSizes (uint32_t seed, int count);

/** Sum of a size list. */
size_t totalLength (const std::vector<int>& blockSizes);

/** Largest absolute difference of two renders of one length. */
float maxDifference (const Stereo& a, const Stereo& b);

/** Samples that are NaN, infinite, or subnormal (non-zero below the smallest normal float). */
struct SampleFaults
{
    long nonFinite = 0;
    long subnormal = 0;
};
SampleFaults findFaults (const Stereo& s);

/** Root mean square over both channels. */
double rms (const Stereo& s);

/** A render with every host parameter set to a new value every 32 samples (blocks of random
    sizes, 0 to 32, cut at those points), and what the audio thread did after the first 32
    samples (blocks of 0, 1 and 31 samples): in the blocks that carried parameter changes (with
    the changes themselves) and in the others. */
struct AutomatedRender
{
    Stereo output;
    ThreadActivity changeBlocks, plainBlocks;
};
AutomatedRender renderWithAutomation (HostedPlugin& plugin, const Stereo& input, uint32_t seed);
} // namespace hostsupport
