#include "text/table_description.h"

#include <elf.h>
#include <link.h>

#include <cstdint>
#include <cstring>
#include <string_view>

#include "lookup/table_note.h"

namespace movaro::text {
namespace {

// What the search over the loaded modules looks for and finds.
struct Search {
  std::uintptr_t address;
  std::optional<std::string> description;
};

// Returns the size of a note's field, padded to the notes' 4-byte alignment.
std::size_t Padded(std::size_t size) { return (size + 3) & ~std::size_t{3}; }

// Reads the table note from the PT_NOTE segments of a module that holds the address.
int VisitModule(dl_phdr_info* info, std::size_t, void* data) {
  Search& search = *static_cast<Search*>(data);
  bool holds = false;
  for (int i = 0; i < info->dlpi_phnum; ++i) {
    const ElfW(Phdr)& header = info->dlpi_phdr[i];
    const std::uintptr_t start = info->dlpi_addr + header.p_vaddr;
    if (header.p_type == PT_LOAD && search.address >= start &&
        search.address < start + header.p_memsz) {
      holds = true;
    }
  }
  if (!holds) return 0;
  constexpr std::string_view kName(MOVARO_TABLE_NOTE_NAME, sizeof(MOVARO_TABLE_NOTE_NAME));
  for (int i = 0; i < info->dlpi_phnum; ++i) {
    const ElfW(Phdr)& header = info->dlpi_phdr[i];
    if (header.p_type != PT_NOTE) continue;
    const char* note = reinterpret_cast<const char*>(info->dlpi_addr + header.p_vaddr);
    const char* end = note + header.p_memsz;
    while (end - note >= static_cast<std::ptrdiff_t>(sizeof(ElfW(Nhdr)))) {
      ElfW(Nhdr) note_header;
      std::memcpy(&note_header, note, sizeof note_header);
      const char* name = note + sizeof note_header;
      const char* descriptor = name + Padded(note_header.n_namesz);
      const char* next = descriptor + Padded(note_header.n_descsz);
      if (next > end) break;
      if (note_header.n_type == MOVARO_TABLE_NOTE_TYPE &&
          std::string_view(name, note_header.n_namesz) == kName && note_header.n_descsz > 0) {
        search.description.emplace(descriptor, strnlen(descriptor, note_header.n_descsz));
        return 1;
      }
      note = next;
    }
  }
  return 1;
}

}  // namespace

std::optional<std::string> LoadedTableDescription(const void* address) {
  Search search{reinterpret_cast<std::uintptr_t>(address), std::nullopt};
  dl_iterate_phdr(VisitModule, &search);
  return search.description;
}

}  // namespace movaro::text
