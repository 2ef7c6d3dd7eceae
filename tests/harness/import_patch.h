#ifndef MOVARO_TESTS_HARNESS_IMPORT_PATCH_H_
#define MOVARO_TESTS_HARNESS_IMPORT_PATCH_H_

#include <windows.h>

// Redirects a function that a loaded module imports, by rewriting the module's import
// address table. The harness uses it to watch what Movaro.dll asks of Windows, without
// building the DLL any differently from the one that ships.
namespace movaro::harness {

// Points `module`'s import of `function` from `dll` (matched without regard to case) at
// `replacement`; returns the address that the import held, or null when the module does
// not import that function by name.
void* ReplaceImport(HMODULE module, const char* dll, const char* function, void* replacement);

}  // namespace movaro::harness

#endif  // MOVARO_TESTS_HARNESS_IMPORT_PATCH_H_
