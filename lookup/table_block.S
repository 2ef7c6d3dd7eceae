/* The prefix table block: a dimension count of 1, the number of table bytes, then the
   table bytes themselves, taken from MOVARO_TABLE_FILE when the library is built. On ELF,
   also the note that says what the table is, MOVARO_TABLE_DESCRIPTION (table_note.h). */

#include "lookup/table_note.h"

#define MOVARO_CONCAT2(a, b) a##b
#define MOVARO_CONCAT(a, b) MOVARO_CONCAT2(a, b)
#define MOVARO_SYMBOL(name) MOVARO_CONCAT(__USER_LABEL_PREFIX__, name)

#if defined(__ELF__)
        .section .rodata.movaro_table, "a"
#else
        .section .rdata, "dr"
#endif
        .balign 16
        .globl MOVARO_SYMBOL(movaro_table_block)
#if defined(__ELF__)
        .hidden movaro_table_block
        .type movaro_table_block, @object
#endif
MOVARO_SYMBOL(movaro_table_block):
        .long 1
        .long movaro_table_end - movaro_table_begin
movaro_table_begin:
        .incbin MOVARO_TABLE_FILE
movaro_table_end:
#if defined(__ELF__)
        .size movaro_table_block, . - movaro_table_block

        /* An allocated note: the linker puts it into a PT_NOTE segment, which the loaded
           library's program headers show without opening its file. */
        .section .note.movaro.table, "a", @note
        .balign 4
        .long movaro_note_name_end - movaro_note_name
        .long movaro_note_description_end - movaro_note_description
        .long MOVARO_TABLE_NOTE_TYPE
movaro_note_name:
        .asciz MOVARO_TABLE_NOTE_NAME
movaro_note_name_end:
        .balign 4
movaro_note_description:
        .asciz MOVARO_TABLE_DESCRIPTION
movaro_note_description_end:
        .balign 4

        .section .note.GNU-stack, "", @progbits
#endif
