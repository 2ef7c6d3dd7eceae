/*
 * Keeps one image's address range, replaced by each RecordModule call; before the first it is
 * empty and matches no address.
 */
#include "lookup/platform.h"

namespace movaro::platform {
namespace {

ImageRange image;

}  // namespace

void RecordModule(const void* module) { image = FindModuleImage(module); }

bool InModuleImage(const void* address) {
  const auto value = reinterpret_cast<std::uintptr_t>(address);
  return value >= image.begin && value < image.end;
}

}  // namespace movaro::platform
