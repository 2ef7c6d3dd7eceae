// The guard that turns the library's end of the process into a failure of the tool.
#ifndef MOVARO_PROGRAMS_MOVARO_EXIT_GUARD_H_
#define MOVARO_PROGRAMS_MOVARO_EXIT_GUARD_H_

// The library ends the process with status 0 when it runs out of memory, even inside a call or
// while it is being loaded; a batch job would read that as success. The guard, armed before the
// library is loaded, turns any end of the process before the tool's own into status 1 with a
// "movaro:" message. The flag is kept in exit_guard.cc; the guard itself, one per platform, in
// exit_guard_posix.cc and exit_guard_windows.cc.
namespace movaro::tool {

// Marks the end that follows as the tool's own, with the status that it chose.
void DisarmExitGuard();

// Returns whether DisarmExitGuard has run, from any thread.
bool ExitGuardDisarmed();

}  // namespace movaro::tool

#endif  // MOVARO_PROGRAMS_MOVARO_EXIT_GUARD_H_
