#ifndef MOVARO_LOOKUP_LIBRARY_H_
#define MOVARO_LOOKUP_LIBRARY_H_

// The library's life in a process: the attach step when it is loaded, the unload step
// when it goes, and the way it ends the process when memory runs out.
namespace movaro {

// Runs the attach step: records the module whose image holds `module`, obtains the
// process heap and builds the table text.
void AttachLibrary(const void* module);

// Runs the unload step: releases the table text, then the last answer of VFzhm. Does
// nothing when it has already run since the last attach.
void UnloadLibrary();

// Applies the out-of-memory rule: tells the user, runs the unload step and ends the
// process with exit code 0.
[[noreturn]] void OutOfMemory();

}  // namespace movaro

#endif  // MOVARO_LOOKUP_LIBRARY_H_
