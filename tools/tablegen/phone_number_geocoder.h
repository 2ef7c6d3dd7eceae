#ifndef MOVARO_TOOLS_TABLEGEN_PHONE_NUMBER_GEOCODER_H_
#define MOVARO_TOOLS_TABLEGEN_PHONE_NUMBER_GEOCODER_H_

#include <cstdint>
#include <memory>
#include <string>

#include "tools/tablegen/table_generator.h"

// The generator's geocoder over libphonenumber, built only where libphonenumber is installed.
namespace movaro::tablegen {

// The geocoder of libphonenumber's offline geocoding data, asked in Simplified Chinese.
class PhoneNumberGeocoder : public Geocoder {
 public:
  PhoneNumberGeocoder();
  ~PhoneNumberGeocoder() override;

  // Returns libphonenumber's Chinese description of +86 `national_number`.
  std::string Describe(std::uint64_t national_number) const override;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace movaro::tablegen

#endif  // MOVARO_TOOLS_TABLEGEN_PHONE_NUMBER_GEOCODER_H_
