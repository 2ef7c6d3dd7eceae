/* Where a Movaro library file says what its table is: the edition and its data, or the own
   table's file name and digest. On ELF, a note of the table block's source
   (table_block.S), which the reader finds in the loaded module's PT_NOTE segments; on
   Windows, a value of the DLL's version record (movaro.rc). Plain #defines, so that the
   assembler and the resource compiler read this header too. */
#ifndef MOVARO_LOOKUP_TABLE_NOTE_H_
#define MOVARO_LOOKUP_TABLE_NOTE_H_

/* The ELF note's owner and type; its descriptor is the description, NUL-terminated. */
#define MOVARO_TABLE_NOTE_NAME "Movaro"
#define MOVARO_TABLE_NOTE_TYPE 1

/* The version record's string block (Chinese, PRC; UTF-16) and the value that holds the
   description. */
#define MOVARO_VERSION_STRING_BLOCK "080404B0"
#define MOVARO_TABLE_VERSION_VALUE "Comments"

#endif /* MOVARO_LOOKUP_TABLE_NOTE_H_ */
