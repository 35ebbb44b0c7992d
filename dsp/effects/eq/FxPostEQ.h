#pragma once

#include "FxPreEQ.h"

namespace DSPLib
{
/** "PostEQ": the same tone control as "PreEQ", placed after the amp under its own name. */
class FxPostEQ : public FxPreEQ
{
};
} // namespace DSPLib
