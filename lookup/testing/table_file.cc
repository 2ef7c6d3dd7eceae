// The table file of one edition's test program, which the build gives as MOVARO_TABLE_PATH.
#include "lookup/testing/table_file.h"

namespace movaro::testing {

const char* EmbeddedTableFile() { return MOVARO_TABLE_PATH; }

}  // namespace movaro::testing
