#ifndef MOVARO_LOOKUP_TESTING_TABLE_FILE_H_
#define MOVARO_LOOKUP_TESTING_TABLE_FILE_H_

// The file of the table that a test program embeds: each edition's test program is linked
// from the same test objects with its own table, and names that table's file here.
namespace movaro::testing {

// Returns the path of the table file whose bytes the test program's table block holds.
const char* EmbeddedTableFile();

}  // namespace movaro::testing

#endif  // MOVARO_LOOKUP_TESTING_TABLE_FILE_H_
