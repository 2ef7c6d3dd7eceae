#ifndef MOVARO_TESTS_HARNESS_DIFFERENTIAL_SAMPLE_H_
#define MOVARO_TESTS_HARNESS_DIFFERENTIAL_SAMPLE_H_

#include "tests/harness/bound_library.h"
#include "tests/harness/tally.h"

// A differential sample through the real Movaro.dll: what its exports answer, with the
// kernels and the key index of the 32-bit build, against the literal lookup of the
// reference library, which the harness carries with its own copy of the table.
namespace movaro::harness {

// Attaches the harness's own copy of the library's logic, checks for some hundreds of
// numbers (record keys, keys found nowhere, seven bytes cut from anywhere in the table,
// some with a lead byte, CR, LF or comma put in) that zhm and VFzhm of `library` give the
// literal answer byte for byte, and unloads the copy again.
void CheckDifferentialSample(Tally& tally, const BoundLibrary& library);

}  // namespace movaro::harness

#endif  // MOVARO_TESTS_HARNESS_DIFFERENTIAL_SAMPLE_H_
