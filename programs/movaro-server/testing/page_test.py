"""The page at / in headless Chromium: typing a number shows its answer, and /?number= opens
with the answer shown."""

import unittest

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.by import By
from selenium.webdriver.support import expected_conditions
from selenium.webdriver.support.ui import WebDriverWait

from server_process import ServerProcess


class PageTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.server = ServerProcess("--threads=1", "--no-access-log")
        options = webdriver.ChromeOptions()
        options.binary_location = "/usr/bin/chromium"
        for argument in ["--headless=new", "--no-sandbox", "--disable-gpu",
                         "--disable-dev-shm-usage"]:
            options.add_argument(argument)
        cls.driver = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)
        cls.base = "http://127.0.0.1:%d/" % cls.server.port

    @classmethod
    def tearDownClass(cls):
        cls.driver.quit()
        cls.server.stop()

    def rows(self, count):
        WebDriverWait(self.driver, 10).until(
            lambda driver: len(driver.find_elements(By.CSS_SELECTOR, "#results tbody tr")) == count
            and driver.find_element(By.ID, "results").is_displayed())
        return [[cell.text for cell in row.find_elements(By.TAG_NAME, "td")]
                for row in self.driver.find_elements(By.CSS_SELECTOR, "#results tbody tr")]

    def test_typed_numbers_show_their_answers(self):
        self.driver.get(self.base)
        box = self.driver.find_element(By.ID, "numbers")
        box.send_keys("+86 139-3939-0587\n<b>1300000</b>\n")
        self.driver.find_element(By.ID, "lookup").click()
        rows = self.rows(2)
        self.assertEqual(rows[0], ["+86 139-3939-0587", "0393", "河南省", "濮阳市",
                                   "河南移动全球通卡", "移动"])
        # The number is shown as text, not as markup, and a number the table lacks says so.
        self.assertEqual(rows[1], ["<b>1300000</b>", "未找到"])

    def test_number_in_the_address_opens_with_its_answer(self):
        self.driver.get(self.base + "?number=18999990000")
        self.assertEqual(self.rows(1)[0], ["18999990000", "0991", "新疆", "乌鲁木齐",
                                           "新疆电信CDMA卡", "电信"])
        self.assertEqual(self.driver.find_element(By.ID, "numbers").get_attribute("value"),
                         "18999990000")


if __name__ == "__main__":
    unittest.main()
