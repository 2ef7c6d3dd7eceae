/* find(number): the answer of movaro_find as an object, or null for an unusable number. */
#include <movaro_utf8.h>
#include <node_api.h>

static napi_value Find(napi_env env, napi_callback_info info) {
  size_t argc = 1, length;
  napi_value number, result, value;
  char text[1025]; /* a longer number is unusable, as movaro_find says */
  movaro_answer a;
  napi_get_cb_info(env, info, &argc, &number, NULL, NULL);
  if (napi_get_value_string_utf8(env, number, NULL, 0, &length) || length >= sizeof text ||
      napi_get_value_string_utf8(env, number, text, sizeof text, &length) ||
      movaro_find(text, &a) < 0)
    return napi_get_null(env, &result) == napi_ok ? result : NULL;
  const char* names[] = {"prefix", "area_code", "province", "city", "card_type", "carrier"};
  const char* fields[] = {a.prefix, a.area_code, a.province, a.city, a.card_type, a.carrier};
  napi_create_object(env, &result);
  for (int i = 0; i < 6; ++i) {
    napi_create_string_utf8(env, fields[i], NAPI_AUTO_LENGTH, &value);
    napi_set_named_property(env, result, names[i], value);
  }
  return result;
}

NAPI_MODULE_INIT() {
  napi_value find;
  napi_create_function(env, "find", NAPI_AUTO_LENGTH, Find, NULL, &find);
  return find;
}
