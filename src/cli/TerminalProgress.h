#pragma once

#include "core/support/ProgressSink.h"

#include <memory>

namespace tarvelin {

/** Where a run's progress goes: a line redrawn in place on standard error when that is a
    terminal, nowhere otherwise (a script or a log reads only results and errors). */
std::unique_ptr<ProgressSink> commandProgress(bool toTerminal);

}  // namespace tarvelin
