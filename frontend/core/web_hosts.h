#ifndef MOVARO_FRONTEND_CORE_WEB_HOSTS_H_
#define MOVARO_FRONTEND_CORE_WEB_HOSTS_H_

#include <string>

// The two web hosts that the build fixes (TELVANE_SHOP_HOST and TELVANE_SITE_HOST), and the
// texts and addresses that the windows make of them.
namespace telvane::core {

// The hosts behind the program's two web addresses, each a host name with an optional port.
struct WebHosts {
  // The shop's web site, shown in the shop notice and opened by the shop button.
  std::string shop_host;
  // The publisher's web site, whose map page the advanced window shows.
  std::string site_host;
};

// Returns the hosts that the build was configured with.
WebHosts BuiltInWebHosts();

// Returns the main window's initial result text (UTF-8): "Quvora购物网" and "网址：" with the
// shop's host, each line ended by CR LF.
std::string ShopNotice(const WebHosts& web_hosts);

// Returns the address that the shop button opens: "http://" and the shop's host.
std::string ShopAddress(const WebHosts& web_hosts);

// Returns the address of the page that the advanced window loads on each activation.
std::string MapPageAddress(const WebHosts& web_hosts);

}  // namespace telvane::core

#endif  // MOVARO_FRONTEND_CORE_WEB_HOSTS_H_
