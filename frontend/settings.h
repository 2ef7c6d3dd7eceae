#ifndef MOVARO_FRONTEND_SETTINGS_H_
#define MOVARO_FRONTEND_SETTINGS_H_

#include <QString>

namespace movaro::telvane {

// The hosts behind the program's two web addresses, each a host name with an optional port.
struct Settings {
  // The shop's web site, shown in the shop notice and opened by the shop button.
  QString shop_host;
  // The publisher's web site, whose map page the advanced window shows.
  QString site_host;
};

// Returns the hosts that the build was configured with.
Settings BuiltInSettings();

}  // namespace movaro::telvane

#endif  // MOVARO_FRONTEND_SETTINGS_H_
