#include "lookup/testing/library_environment.h"

#include "lookup/library.h"
#include "lookup/library_text.h"

namespace movaro::testing {

void AttachTestLibrary() { AttachLibrary(kEmptyText); }

void AttachedLibraryTest::SetUpTestSuite() { AttachTestLibrary(); }

void AttachedLibraryTest::TearDownTestSuite() { UnloadLibrary(); }

}  // namespace movaro::testing
