#include "frontend/core/settings.h"

#include "frontend/core/build_settings.h"

namespace movaro::core {

Settings BuiltInSettings() {
  return {QString::fromLatin1(kShopHost), QString::fromLatin1(kSiteHost)};
}

}  // namespace movaro::core
