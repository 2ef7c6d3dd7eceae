#include "utf8/zhm_binding.h"

namespace movaro::utf8 {

// The dynamic loader has bound libMovaro.so.1, a needed library, before this one runs: either
// edition's library answers under that name, and the system's library search finds it.
ZhmFunction BoundZhm() { return &zhm; }

}  // namespace movaro::utf8
