# Runs telvane_check_host over a table of accepted and refused values: cmake -P this file.
include("${CMAKE_CURRENT_LIST_DIR}/../../cmake/TelvaneHost.cmake")

set(accepted
  "shop.example.com" "www.example.com" "localhost" "127.0.0.1:8080" "a-b.example.com:1"
  "x.example.com:65535" "EXAMPLE.com")
set(refused
  "http://shop.example.com" "shop.example.com/" "shop.example.com/map" "shop example.com"
  "-shop.example.com" "shop-.example.com" "shop..example.com" ".example.com" "example.com."
  "user@example.com" "example.com:" "example.com:0" "example.com:65536" "example.com:080"
  "example.com:80:80" "[::1]:80" "shop.example.com?q=1" "shop.example.com,rm" "shop.example.com\\rm" "例子.com")

set(failures 0)
foreach(value IN LISTS accepted)
  telvane_check_host("${value}" reason)
  if(NOT reason STREQUAL "")
    message(SEND_ERROR "refused \"${value}\": ${reason}")
    math(EXPR failures "${failures} + 1")
  endif()
endforeach()
foreach(value IN LISTS refused)
  telvane_check_host("${value}" reason)
  if(reason STREQUAL "")
    message(SEND_ERROR "accepted \"${value}\"")
    math(EXPR failures "${failures} + 1")
  endif()
endforeach()
# A list cannot hold an empty element, so the empty value is tried on its own.
telvane_check_host("" reason)
if(reason STREQUAL "")
  message(SEND_ERROR "accepted the empty value")
  math(EXPR failures "${failures} + 1")
endif()
if(failures GREATER 0)
  message(FATAL_ERROR "${failures} host values were judged wrongly")
endif()
