#ifndef MOVARO_LOOKUP_LIBRARY_H_
#define MOVARO_LOOKUP_LIBRARY_H_

// The library's life in a process: the attach step when it is loaded, the unload step
// when it goes, and (declared with the allocator, which applies it) the way it ends the
// process when memory runs out.
namespace movaro {

// Runs the attach step: records the module whose image holds `module`, obtains the
// process heap and builds the table text.
void AttachLibrary(const void* module);

// Runs the unload step: releases the table text, then the last answer of VFzhm. Does
// nothing when it has already run since the last attach.
void UnloadLibrary();

}  // namespace movaro

#endif  // MOVARO_LOOKUP_LIBRARY_H_
