/*
 * Joins the configured hosts into display text and http addresses; a host's port passes through
 * unchanged.
 */
#include "frontend/core/settings.h"

#include "frontend/core/build_settings.h"

namespace telvane::core {

// The order must match the fields of Settings, as both are strings.
Settings BuiltInSettings() { return {kShopHost, kSiteHost}; }

std::string ShopNotice(const Settings& settings) {
  return "Quvora购物网\r\n网址：" + settings.shop_host + "\r\n";
}

std::string ShopAddress(const Settings& settings) { return "http://" + settings.shop_host; }

std::string MapPageAddress(const Settings& settings) {
  return "http://" + settings.site_host + "/map/zl_ditu.htm";
}

}  // namespace telvane::core
