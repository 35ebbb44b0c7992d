#pragma once

// Runs an engine signal path as the audio thread would: block by block, both channels fed the
// same input, the dry inputs holding a copy of it.

#include "SigPathImpl.h"

#include "framework/FloatBuffer.h"

#include <array>
#include <vector>

#include <gtest/gtest.h>

namespace modeltest
{
class PathRenderer
{
public:
    PathRenderer (qm::zunt::SigPathImpl& pathToRun, int blockSize) : path (pathToRun), block (blockSize)
    {
        for (int c = 0; c < 2; ++c)
        {
            inputs[size_t (c)].resize (block);
            outputs[size_t (c)].resize (block);
            dry[size_t (c)].resize (block);
        }
    }

    /** Channel 0's output for the input, whole blocks only (a last partial block is dropped). */
    std::vector<float> render (const std::vector<float>& input)
    {
        std::vector<float> out;
        out.reserve (input.size());
        for (size_t at = 0; at + size_t (block) <= input.size(); at += size_t (block))
        {
            for (int c = 0; c < 2; ++c)
                for (int i = 0; i < block; ++i)
                    inputs[size_t (c)][i] = dry[size_t (c)][i] = input[at + size_t (i)];
            qm::audioprocessor::AudioBuffers buffers { 2, inputs.data(), outputs.data(), dry.data() };
            EXPECT_TRUE (path.process (buffers));
            out.insert (out.end(), outputs[0].getData(), outputs[0].getData() + block);
        }
        return out;
    }

private:
    qm::zunt::SigPathImpl& path;
    int block;
    std::array<DSPLib::FloatBuffer, 2> inputs, outputs, dry;
};
} // namespace modeltest
