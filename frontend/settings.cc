/*
 * Turns the host names fixed at build time into a Settings value.
 */
#include "frontend/settings.h"

#include "frontend/build_settings.h"

namespace movaro::telvane {

Settings BuiltInSettings() {
  return {QString::fromLatin1(kShopHost), QString::fromLatin1(kSiteHost)};
}

}  // namespace movaro::telvane
