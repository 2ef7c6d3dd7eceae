/*
 * Describes mainland Chinese numbers through libphonenumber, keeping its types and ICU's out of
 * the header behind State.
 */
#include "tools/tablegen/phone_number_geocoder.h"

#include <phonenumbers/geocoding/phonenumber_offline_geocoder.h>
#include <phonenumbers/phonenumber.pb.h>
#include <unicode/locid.h>

namespace movaro::tablegen {

struct PhoneNumberGeocoder::State {
  i18n::phonenumbers::PhoneNumberOfflineGeocoder geocoder;
  icu::Locale chinese{"zh", "CN"};
};

PhoneNumberGeocoder::PhoneNumberGeocoder() : state_(std::make_unique<State>()) {}

// Defined here because unique_ptr can delete State only where the type is complete.
PhoneNumberGeocoder::~PhoneNumberGeocoder() = default;

std::string PhoneNumberGeocoder::Describe(std::uint64_t national_number) const {
  i18n::phonenumbers::PhoneNumber number;
  number.set_country_code(86);
  // An integer holds no leading zero: area code 010 arrives as 10.
  number.set_national_number(national_number);
  return state_->geocoder.GetDescriptionForNumber(number, state_->chinese);
}

}  // namespace movaro::tablegen
