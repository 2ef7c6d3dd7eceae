// make_phone_dat: writes a phone.dat file for the build's tests.
// Usage: make_phone_dat ENTRIES OUTPUT, where ENTRIES holds lines
// "prefix,carrier,province|city|zip|area code".

#include <iostream>

#include "tools/record/table_file_io.h"
#include "tools/tableimport/testing/phone_dat_writer.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: make_phone_dat ENTRIES OUTPUT\n";
    return 2;
  }
  const auto text = movaro::record::ReadFileBytes(argv[1]);
  const auto entries =
      text ? movaro::tableimport::testing::ParsePhoneDatEntries(*text) : std::nullopt;
  if (!entries) {
    std::cerr << "make_phone_dat: cannot read the entries of " << argv[1] << '\n';
    return 1;
  }
  if (!movaro::record::WriteFileBytes(argv[2],
                                      movaro::tableimport::testing::MakePhoneDat(*entries))) {
    std::cerr << "make_phone_dat: cannot write " << argv[2] << '\n';
    return 1;
  }
  return 0;
}
