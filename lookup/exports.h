#ifndef MOVARO_LOOKUP_EXPORTS_H_
#define MOVARO_LOOKUP_EXPORTS_H_

#include "movaro.h"

// What the exports (zhm and VFzhm of movaro.h, in exports.cc) give the rest of the library:
// the release of VFzhm's last answer, which the unload step runs.
namespace movaro {

// Releases the last answer of VFzhm, if there is one.
void ReleaseLastAnswer();

}  // namespace movaro

#endif  // MOVARO_LOOKUP_EXPORTS_H_
