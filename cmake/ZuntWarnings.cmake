# Warning set for the project's own targets (not for JUCE's sources).
add_library(zunt_warnings INTERFACE)
target_compile_options(zunt_warnings INTERFACE -Wall -Wextra -Wno-unused-parameter)

# The DSP library's figures are exact only without fused multiply-add contraction or fast math.
add_library(zunt_strict_fp INTERFACE)
target_compile_options(zunt_strict_fp INTERFACE -ffp-contract=off -fno-fast-math)
