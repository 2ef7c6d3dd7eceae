#ifndef MOVARO_LOOKUP_EXPORTS_H_
#define MOVARO_LOOKUP_EXPORTS_H_

#include "movaro.h"

namespace movaro {

// Releases the last answer of VFzhm, if there is one.
void ReleaseLastAnswer();

}  // namespace movaro

#endif  // MOVARO_LOOKUP_EXPORTS_H_
