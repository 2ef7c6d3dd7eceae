#include "frontend/core/web_hosts.h"

#include <gtest/gtest.h>

namespace telvane::core {
namespace {

TEST(WebHostsTest, TextsCarryTheHosts) {
  const WebHosts web_hosts = {"shop.example.com:8080", "127.0.0.1:9"};
  EXPECT_EQ(ShopNotice(web_hosts), "Quvora购物网\r\n网址：shop.example.com:8080\r\n");
  EXPECT_EQ(ShopAddress(web_hosts), "http://shop.example.com:8080");
  EXPECT_EQ(MapPageAddress(web_hosts), "http://127.0.0.1:9/map/zl_ditu.htm");
}

}  // namespace
}  // namespace telvane::core
