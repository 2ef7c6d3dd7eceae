#include "programs/movaro/exit_guard.h"

#include <atomic>

namespace movaro::tool {
namespace {

std::atomic<bool> disarmed{false};

}  // namespace

void DisarmExitGuard() { disarmed = true; }

bool ExitGuardDisarmed() { return disarmed; }

}  // namespace movaro::tool
