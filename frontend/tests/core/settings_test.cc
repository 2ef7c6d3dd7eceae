/*
 * Checks that the shop notice and both page addresses are built from the configured hosts, with
 * any port kept as given.
 */
#include "frontend/core/settings.h"

#include <gtest/gtest.h>

namespace telvane::core {
namespace {

TEST(SettingsTest, TextsCarryTheHosts) {
  const Settings settings = {"shop.example.com:8080", "127.0.0.1:9"};
  EXPECT_EQ(ShopNotice(settings), "Quvora购物网\r\n网址：shop.example.com:8080\r\n");
  EXPECT_EQ(ShopAddress(settings), "http://shop.example.com:8080");
  EXPECT_EQ(MapPageAddress(settings), "http://127.0.0.1:9/map/zl_ditu.htm");
}

}  // namespace
}  // namespace telvane::core
