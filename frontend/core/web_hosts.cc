#include "frontend/core/web_hosts.h"

#include "frontend/core/build_settings.h"

namespace telvane::core {

WebHosts BuiltInWebHosts() { return {kShopHost, kSiteHost}; }

std::string ShopNotice(const WebHosts& web_hosts) {
  return "Quvora购物网\r\n网址：" + web_hosts.shop_host + "\r\n";
}

std::string ShopAddress(const WebHosts& web_hosts) { return "http://" + web_hosts.shop_host; }

std::string MapPageAddress(const WebHosts& web_hosts) {
  return "http://" + web_hosts.site_host + "/map/zl_ditu.htm";
}

}  // namespace telvane::core
